#pragma once
// What the body dialogs share. The two editors pause the simulation while
// they are open and let it run on when they close, unless the user had
// paused it. Every dialog is the one window of its kind (its row of
// platform::Windows()), marked loaded for the body-list refresh while it
// is, and its unload step runs once. The
// editors keep their body through changes of the body table and fill their
// lists, colour and pasted value lists the same way.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/qt/textfit.h"
#include "platform/qt/windowregistry.h"
#include "bodies/bodies_state.h"

// The controls of the body dialogs.
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class ColorSwatch;
}

namespace bodies {

// Text between the body table (UTF-8) and the controls.
inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A slot of the body table that may be read (body 0 included); 0 for any
// other index.
int Slot(int i);

// ---- Pausing ------------------------------------------------------------------

// An editor opens: the loop stops, remembering whether the user had paused it.
void PauseForEditor();
// An editor closes: the loop runs on unless the user had paused it before
// the editor opened.
void ResumeAfterEditor();

// ---- One window of a kind -------------------------------------------------------

template <class Dialog>
class SingleDialog;

// A body dialog: owned by the window that opened it and deleted when it
// closes; its unload step runs however it closes (a button, the close box,
// the owner going away), the bookkeeping in it once.
class BodyDialog : public QDialog {
public:
    // Closes the dialog, its unload step run first.
    virtual void Unload();

protected:
    explicit BodyDialog(QWidget* owner);
    // ownerAlive is false while the owner itself is going away.
    virtual void Form_Unload(bool ownerAlive) = 0;
    void closeEvent(QCloseEvent* e) override;

    QPointer<QWidget> owner_;

private:
    template <class Dialog>
    friend class SingleDialog;
    bool unloaded_ = false;
};

// One dialog kind: its row of platform::Windows(), which keeps the open
// window, and the loaded flag the body-list refresh reads. Dialog (a
// BodyDialog) befriends it for its constructor and Form_Load.
template <class Dialog>
class SingleDialog {
public:
    SingleDialog(platform::Win kind, bool BodyDialogState::*loaded) : kind_(kind), loaded_(loaded) {}

    // The name of the row.
    platform::Win Kind() const { return kind_; }
    Dialog* Get() const { return platform::Windows().Find<Dialog>(kind_); }
    // The window while its loaded flag is set.
    Dialog* IfLoaded() const { return BodyDialogs.*loaded_ ? Get() : nullptr; }

    // The row: a dialog owned by the main window, its opening steps run and
    // its texts fitted; it unloads through its own unload step.
    platform::WindowKind WindowRow() const {
        platform::WindowKind kind;
        kind.make = [](QWidget& main) -> QWidget* { return new Dialog(&main); };
        kind.load = [](QWidget& w) { Load(static_cast<Dialog&>(w)); };
        kind.unload = [](QWidget& w) { static_cast<Dialog&>(w).Unload(); };
        return kind;
    }
    // The open window, or a new one owned by owner (the row's load steps
    // run).
    Dialog* LoadOwnedBy(QWidget* owner) const {
        return dynamic_cast<Dialog*>(platform::Windows().ObtainWith(kind_, [owner] { return new Dialog(owner); }));
    }

    // The opening's bookkeeping: d is the loaded window and takes its
    // owner's icon.
    void Enter(Dialog* d) const {
        const BodyDialog& b = *d;
        if (b.owner_) d->setWindowIcon(b.owner_->windowIcon());
        BodyDialogs.*loaded_ = true;
    }
    // The unload's bookkeeping, once per window: false when d has already
    // left. A dialog that left is no longer its kind's window, even before
    // Qt deletes it.
    bool Leave(Dialog* d) const {
        BodyDialog& b = *d;
        if (b.unloaded_) return false;
        b.unloaded_ = true;
        BodyDialogs.*loaded_ = false;
        platform::Windows().Release(d);
        return true;
    }

private:
    static void Load(Dialog& d) {
        d.Form_Load();
        platform::FitToText(&d);
    }

    platform::Win kind_;
    bool BodyDialogState::*loaded_;
};

// ---- The edited body ------------------------------------------------------------

// Fills each list with the names of bodies 1..objects (a long name
// elided), nothing selected.
void FillBodyLists(std::initializer_list<QComboBox*> lists);

// A body name shown in a list's box: a long name elided, and kept whole
// beside the box (platform::SetWholeText).
void ShowName(QComboBox* box, const std::string& name);
// The name a list's box holds: the whole name it was given while it still
// shows it; for an entry showing a long name elided, that body's whole
// name; otherwise the text as it stands.
std::string BoxName(const QComboBox* box);

// After the body table changed: true when the body last shown under
// editedName is still there (index follows it by name when it moved);
// false when it has gone, index then naming the body now at its place
// (or body 0).
bool FollowEditedBody(int& index, const std::string& editedName);
// An editor's body and reference lists after the body table changed:
// refilled, the edited body (index, last shown as editedName) followed as
// FollowEditedBody follows it. True when it is still there: both lists keep
// the texts they showed. False when it has gone: the body list shows the body
// now at index, for the editor to select.
bool RefillEditorLists(QComboBox* body, QComboBox* reference, int& index, const std::string& editedName);
// The body now carrying a name that was shown; 0 for none (or an empty name).
int FollowName(const std::string& name);
// index takes the body the list's text names, when it names one.
void TakeListedBody(int& index, const QComboBox* list);

// The colour choice for body s: the swatch, the body's colour and its trail
// colour take the chosen colour; nothing when s is not a body or the choice
// is cancelled.
void ChooseBodyColour(int s, platform::ColorSwatch* swatch, QWidget* parent);

// After an Apply to body s: every body list refreshed, then the editor's
// lists show the body and its reference as the table now holds them.
void ShowAppliedBody(QComboBox* body, QComboBox* reference, int s);

// Deletes body index and keeps index inside the table; the body-list
// refresh runs. False, and nothing done, when index is not a body.
bool DeleteEditedBody(int& index);

// A list of numbers pasted into first (a text holding a blank): its numbers
// go into first and then into rest in order. splitting guards the text
// changes this makes.
void SplitPastedList(QPlainTextEdit* first, const std::array<QLineEdit*, 5>& rest, bool& splitting);

// ---- Controls ---------------------------------------------------------------------

QGroupBox* Frame(QWidget* parent, const char* caption, int x, int y, int w, int h);
// A text box, 20 high.
QLineEdit* Box(QWidget* parent, int x, int y, int w);
// A text box, 20 high, that shows the body's numbers: fitting keeps it wide
// enough for every digit and the exponent.
QLineEdit* NumberBox(QWidget* parent, int x, int y, int w);
// The width a number box takes in the designs: the widest number at the
// common default font.
inline constexpr int NumberBoxWidth = 160;
// A radio button, 18 high; onChosen runs each time it becomes checked.
QRadioButton* Option(QWidget* parent, const QString& caption, int x, int y, int w,
                     std::function<void()> onChosen = {});
QPushButton* Button(QWidget* parent, const char* caption, const QRect& place, std::function<void()> onClick);
// An editable list of body names that adds nothing typed into it.
QComboBox* BodyCombo(QWidget* parent, int x, int y, int w);
// A one-line box that takes pasted lists: no scroll bars, Tab moves on.
QPlainTextEdit* PasteBox(QWidget* parent, int x, int y, int w);

}  // namespace bodies
