#pragma once
// The program's windows, one row per kind, and the one window of each kind.
//
// A library adds a row for each of its windows when it connects to the main
// window: how the window is made (its factory is handed the main window, so
// no window looks it up), how it loads, opens and unloads, and when it counts
// as loaded. A menu entry then names the row, and nothing else is needed to
// open the window from the menu.
//
// The registry keeps the window it made until the window goes away: a window
// that deletes itself on close is made afresh at its next opening, one that
// hides on close is shown again. Windows that are not the one of their kind
// (the boxes of a slot table) are made by MakeAnother and kept by their
// caller.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

#include "platform/qt/keyboard.h"
#include "platform/qt/prompts.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowkinds.h"

namespace platform {

struct WindowKind {
    // Builds the window, not shown. main is the main window, whether or not
    // the window is owned by it.
    std::function<QWidget*(QWidget& main)> make;
    // Runs once the registry keeps the new window (a load step that looks
    // the window up finds it). Unset: nothing.
    std::function<void(QWidget& w)> load;
    // Opens the window as its menu entry does. Unset: it is shown, brought
    // forward and given the keyboard. A window this shows takes the
    // keyboard either way.
    std::function<void(QWidget& w)> open;
    // Unloads it, loaded or not (a window that is loaded but hidden counts
    // as not loaded for some kinds, and still unloads). Unset: it is closed.
    std::function<void(QWidget& w)> unload;
    // Whether it is loaded. Unset: while it exists.
    std::function<bool(const QWidget& w)> loaded;
    // A window that opens on a body (an editor) takes the body here before
    // it is made; an open window keeps the body it shows.
    std::function<void(int body)> aim;
    // Every other window gets the program's Esc and Enter (windowkeys.h)
    // when it is made; this one handles both itself (a help page follows a
    // link on Enter). Every window, this one too, is walked by Tab in
    // reading order (keyboard.h).
    bool keysOfItsOwn = false;
};

class WindowRegistry {
public:
    // The main window every factory is handed. Attaching forgets the rows
    // and windows of an earlier main window; detaching (the main window
    // going away) forgets them and deletes the windows without an owner,
    // which would otherwise outlive it.
    void Attach(QWidget& main);
    void Detach(const QWidget& main);
    // The main window while one is attached.
    QWidget* Main() const { return main_; }

    // Adds the row of a kind, in place of any row of the same kind.
    void Add(Win name, WindowKind kind);
    bool Has(Win name) const;
    // The kinds of all rows, in the order they are declared.
    std::vector<Win> Kinds() const;

    // The window of the kind, or nullptr when there is none.
    QWidget* Find(Win name) const;
    // The window of the kind, made (and loaded, not shown) when there is
    // none. nullptr for an unknown kind or without a main window.
    QWidget* Obtain(Win name);
    // As Obtain, but a window to be made is made by make instead of the
    // row's factory (a dialog owned by another window); the row's load step
    // runs on it.
    QWidget* ObtainWith(Win name, const std::function<QWidget*()>& make);
    // Obtains the window and opens it; returns it (nullptr when the opening
    // closed it again).
    QWidget* Open(Win name);
    // Opens a window that shows one body: a new window is aimed at body
    // first, an open one is only opened again.
    QWidget* OpenOn(Win name, int body);
    // Unloads the window when it exists.
    void Unload(Win name);
    // Unloads the window and opens it again (a window that hides on close
    // comes back through its load step).
    QWidget* Reopen(Win name);
    bool Loaded(Win name) const;
    // The window stops being its kind's window (a dialog leaving before
    // Qt deletes it): the next Obtain makes a new one.
    void Release(const QWidget* w);

    // A new window of the kind that the registry does not keep: the boxes of
    // a slot table. Its load step runs. nullptr as for Obtain.
    QWidget* MakeAnother(Win name);

    template <class W>
    W* Find(Win name) const {
        return dynamic_cast<W*>(Find(name));
    }
    template <class W>
    W* Obtain(Win name) {
        return dynamic_cast<W*>(Obtain(name));
    }
    template <class W>
    W* Open(Win name) {
        return dynamic_cast<W*>(Open(name));
    }
    template <class W>
    W* MakeAnother(Win name) {
        return dynamic_cast<W*>(MakeAnother(name));
    }

private:
    struct Row {
        WindowKind kind;
        QPointer<QWidget> window;
    };
    const Row* RowOf(Win name) const;
    Row* RowOf(Win name);
    QWidget* Make(const Row& row);
    static QWidget* Prepared(const Row& row, QWidget* w);
    QWidget* Keep(Row& row, QWidget* w);
    void Forget();

    std::map<Win, Row> rows_;
    QWidget* main_ = nullptr;
};

// The program's windows: each library registers its kinds once at start-up,
// so the registry lives for the whole run and no state reset touches it.
extern WindowRegistry WindowKinds;
WindowRegistry& Windows();

// A window of class W owned by the main window (W(QWidget* owner)).
template <class W>
QWidget* MakeOwned(QWidget& main) {
    return new W(&main);
}

// The row of a dialog owned by the main window whose load step is
// W::Form_Load, its texts fitted afterwards unless fit is false (a dialog
// that fits itself); it opens the usual way.
template <class W>
WindowKind OwnedDialog(bool fit = true) {
    WindowKind kind;
    kind.make = MakeOwned<W>;
    kind.load = [fit](QWidget& w) {
        auto& d = static_cast<W&>(w);
        d.Form_Load();
        if (fit) platform::FitToText(&d);
    };
    return kind;
}

// The row of a modal dialog owned by the main window: each opening makes
// one, runs load on it, fits its texts, runs it as every modal box runs
// (RunModal) and deletes it when it closes; then after runs.
template <class W>
WindowKind ModalDialog(std::function<void(W&)> load = {}, std::function<void()> after = {}) {
    WindowKind kind;
    kind.make = MakeOwned<W>;
    kind.load = [load](QWidget& w) {
        auto& d = static_cast<W&>(w);
        if (load) load(d);
        platform::FitToText(&d);
    };
    kind.open = [after](QWidget& w) {
        platform::RunModal(static_cast<W&>(w));
        delete &w;
        if (after) after();
    };
    return kind;
}

}  // namespace platform
