#include "platform/qt/modalbox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/core/modal.h"
#include "platform/qt/popups.h"
#include "platform/qt/windowregistry.h"

namespace platform {

ModalBoxState ModalBoxes;

namespace {

// w is box or lies in it: one of its controls, or a window it owns (a
// combo box's list, a chooser's own popups).
bool Within(const QWidget* w, const QWidget* box) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == box) return true;
    return false;
}

bool IsExitKey(const QKeyEvent& key) {
    return QKeySequence(key.keyCombination()) == QKeySequence(QString::fromLatin1(kExitShortcut));
}

// The other windows are disabled for the box's life, which takes their
// mouse but leaves their close to the user. A box owned by one of them
// would be disabled with it: it is enabled again, the keyboard where the box
// had put it (its default button, for a question).
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(QWidget& keep) {
        const bool keepEnabled = keep.isEnabled();
        const QPointer<QWidget> focus = keep.focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A popup is closed before a box opens, not left greyed and
            // holding the keyboard and mouse.
            if (w == &keep || !w->isVisible() || !w->isEnabled() || PopupOwner(*w)) continue;
            w->setEnabled(false);
            disabled_.emplace_back(w);
        }
        if (keepEnabled && !keep.isEnabled()) {
            keep.setEnabled(true);
            if (QWidget* f = focus.data()) f->setFocus();
        }
    }
    ~OtherWindowsDisabled() {
        for (const QPointer<QWidget>& w : disabled_)
            if (w) w->setEnabled(true);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    std::vector<QPointer<QWidget>> disabled_;
};

// The one watch over the open boxes, listening to the whole program while
// any is open. It decides for every window behind the innermost box: its
// keys go nowhere, its activation brings the box forward, its close waits.
// A popup is decided as the window it was opened for, in each of these: a
// chooser's completion list, made once and kept for the chooser's life,
// belongs to the chooser whenever the chooser is shown again, never to the
// windows behind it.
class BoxWatch : public QObject {
public:
    // Ending the program: the open boxes are ending, and no new one opens
    // until the main window has closed.
    bool Ending() const { return exiting_; }

    void Opened(QDialog& box, QEventLoop& wait) {
        // Installed again at every box, so that it sees each event before
        // any other filter of the program, one installed since included.
        qApp->installEventFilter(this);
        OpenBox o{&box, &wait, {}};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (OwningWindow(*w) == w && !Within(w, &box)) o.behind.emplace_back(w);
        open_.push_back(std::move(o));
        if (QWidget* main = Windows().Main(); main && main != watchedMain_) {
            watchedMain_ = main;
            exiting_ = false;
            mainClosing_ = false;
            connect(main, &QObject::destroyed, this, [this] {
                EndAll();
                exiting_ = false;
                mainClosing_ = false;
            });
        }
    }
    void Closed(const QEventLoop& wait) {
        const auto it = std::find_if(open_.begin(), open_.end(), [&](const OpenBox& o) { return o.wait == &wait; });
        if (it != open_.end()) open_.erase(it);
        if (open_.empty()) qApp->removeEventFilter(this);
        // Posted, so that a window waiting to close closes only once the
        // code after this box has returned to the event loop.
        if (!held_.empty()) QMetaObject::invokeMethod(this, [this] { CarryOutHeld(); }, Qt::QueuedConnection);
    }
    QDialog* Innermost() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->box) return it->box.data();
        return nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Hide:
                // Closed, not minimized: a minimized window is hidden by the
                // system, and the boxes still wait for their answers.
                if (event->spontaneous()) return false;
                if (watched == Windows().Main()) EndAll();
                for (const OpenBox& o : open_)
                    if (watched == o.box.data()) o.wait->quit();
                return false;
            case QEvent::Show:
                DismissPopupBehind(watched);
                return false;
            case QEvent::Close: return HoldClose(watched, *event);
            case QEvent::WindowActivate:
                if (const auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow() && Behind(*w)) BringForward();
                return false;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride: return TakeKey(watched, *static_cast<QKeyEvent*>(event));
            case QEvent::Shortcut: return ShortcutBehind(watched);
            default: return false;
        }
    }

private:
    struct OpenBox {
        QPointer<QDialog> box;
        QEventLoop* wait;
        // The windows there when it opened, apart from its own; their
        // popups are decided by them.
        std::vector<QPointer<QWidget>> behind;
    };

    // w's window is behind the innermost box. A window made since (one the
    // box brought up, a help page) is not.
    bool Behind(const QWidget& w) const {
        const QDialog* box = Innermost();
        if (!box || Within(&w, box)) return false;
        const QWidget* window = OwningWindow(w);
        if (Within(window, box)) return false;
        const auto& behind = std::find_if(open_.rbegin(), open_.rend(), [](const OpenBox& o) { return o.box; })->behind;
        return std::any_of(behind.begin(), behind.end(), [&](const QPointer<QWidget>& b) { return b == window; });
    }

    // A popup opened for a window behind the box would take the keys and
    // clicks the box waits for: it goes at once.
    void DismissPopupBehind(QObject* watched) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !PopupOwner(*w) || !Behind(*w)) return;
        const QPointer<QWidget> popup(w);
        QMetaObject::invokeMethod(
            this,
            [popup] {
                if (QWidget* p = popup.data(); p && p->isVisible()) DismissPopup(*p);
            },
            Qt::QueuedConnection);
    }

    // Ctrl+Q ends the program from any window. Any other key typed into a
    // window behind the box, or one forwarded from it, goes nowhere: taken
    // as a plain key (an accepted override), so that no shortcut acts on it.
    bool TakeKey(QObject* watched, QKeyEvent& key) {
        if (key.type() != QEvent::KeyRelease && IsExitKey(key)) {
            key.accept();
            if (key.type() == QEvent::KeyPress) Exit();
            return true;
        }
        // A key reaches a window's controls through the window's handle,
        // which is let through: the control it is handed to decides.
        const auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !Behind(*w)) return false;
        key.accept();
        return true;
    }

    // A shortcut whose widgets all lie behind the box (a menu entry of
    // the main window) does not act.
    bool ShortcutBehind(QObject* owner) const {
        std::vector<const QWidget*> widgets;
        if (const auto* action = qobject_cast<QAction*>(owner)) {
            for (const QObject* o : action->associatedObjects())
                if (const auto* w = qobject_cast<const QWidget*>(o)) widgets.push_back(w);
        } else if (const auto* shortcut = qobject_cast<QShortcut*>(owner)) {
            if (const auto* w = qobject_cast<const QWidget*>(shortcut->parent())) widgets.push_back(w);
        }
        if (widgets.empty()) return false;
        return std::all_of(widgets.begin(), widgets.end(), [this](const QWidget* w) { return Behind(*w); });
    }

    // A window behind the box does not close under it: it is marked and
    // closes once the boxes in front of it have ended. The main window's
    // close ends the program. A popup's close is its dismissal, whoever it
    // belongs to: held, it would stay open behind the box, or in front of
    // its own window, holding the keyboard.
    bool HoldClose(QObject* watched, QEvent& close) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || IsPopup(*w)) return false;
        if (w == Windows().Main()) {
            if (mainClosing_) return false;
            close.ignore();
            Exit();
            return true;
        }
        if (!Behind(*w)) return false;
        close.ignore();
        Hold(w);
        BringForward();
        return true;
    }

    void Hold(QWidget* w) {
        if (std::none_of(held_.begin(), held_.end(), [w](const QPointer<QWidget>& h) { return h == w; }))
            held_.emplace_back(w);
    }

    // The closes that waited for their boxes, each as soon as no box is in
    // front of its window any more; the main window's last, once every box
    // has ended.
    void CarryOutHeld() {
        const std::vector<QPointer<QWidget>> due = std::exchange(held_, {});
        QPointer<QWidget> main;
        for (const QPointer<QWidget>& held : due) {
            QWidget* w = held.data();
            if (!w) continue;
            if (w == Windows().Main()) {
                main = w;
            } else if (Behind(*w)) {
                Hold(w);
            } else if (w->isVisible()) {
                w->close();
            }
        }
        if (!main) return;
        if (!open_.empty()) {
            Hold(main);
            return;
        }
        // A box the closing itself brings up opens as any other.
        exiting_ = false;
        mainClosing_ = true;
        main->close();
    }

    void BringForward() {
        const QPointer<QDialog> box = Innermost();
        if (!box || forwardPosted_) return;
        forwardPosted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, box] {
                forwardPosted_ = false;
                QDialog* b = box.data();
                if (!b || !b->isVisible()) return;
                if (b->isMinimized()) b->showNormal();
                b->raise();
                b->activateWindow();
            },
            Qt::QueuedConnection);
    }

    void EndAll() {
        for (const OpenBox& o : open_) o.wait->quit();
    }

    // The main window's close ends the program as its Exit does: every box
    // ends unanswered, and the main window closes once their callers have
    // returned. A main window already closing, or none, keeps nothing
    // waiting.
    void Exit() {
        exiting_ = true;
        EndAll();
        QWidget* main = Windows().Main();
        if (main && !mainClosing_) {
            Hold(main);
            return;
        }
        QCoreApplication::quit();
    }

    std::vector<OpenBox> open_;
    std::vector<QPointer<QWidget>> held_;
    QPointer<QWidget> watchedMain_;
    bool exiting_ = false;
    bool mainClosing_ = false;
    bool forwardPosted_ = false;
};

BoxWatch& TheBoxWatch() {
    if (!ModalBoxes.watch) {
        auto* watch = new BoxWatch;
        watch->setParent(QCoreApplication::instance());
        ModalBoxes.watch = watch;
    }
    return static_cast<BoxWatch&>(*ModalBoxes.watch);
}

// A box without a parent stays above the window it is shown over.
void KeepAbove(QDialog& box, QWidget* over) {
    if (box.parentWidget() || !over) return;
    box.winId();
    if (over->windowHandle() && box.windowHandle()) box.windowHandle()->setTransientParent(over->windowHandle());
}

int ShowAndWait(QDialog& box, QWidget* owner) {
    const bool deleteOnClose = box.testAttribute(Qt::WA_DeleteOnClose);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setResult(QDialog::Rejected);
    BoxWatch& watch = TheBoxWatch();
    // The program is ending: the box is answered as closed unanswered.
    if (watch.Ending()) {
        if (deleteOnClose) delete &box;
        return QDialog::Rejected;
    }
    QWidget* over = owner ? owner->window() : Windows().Main();
    box.setWindowModality(Qt::NonModal);
    KeepAbove(box, over);

    const QPointer<QDialog> alive(&box);
    QEventLoop wait;
    QObject::connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    QObject::connect(&box, &QObject::destroyed, &wait, &QEventLoop::quit);
    // Whatever popup is open (a completion list, a menu) would hold the
    // keyboard and mouse the box needs.
    CloseOpenPopups();
    {
        const OtherWindowsDisabled others(box);
        watch.Opened(box, wait);
        box.show();
        box.raise();
        box.activateWindow();
        if (box.isVisible()) wait.exec(QEventLoop::DialogExec);
        if (alive) {
            box.hide();
            // Its own popups go with it, even where no window's hiding
            // is watched.
            ClosePopupsOf(box);
        }
        watch.Closed(wait);
    }
    if (!alive) return QDialog::Rejected;
    const int result = box.result();
    if (deleteOnClose) delete &box;
    return result;
}

}  // namespace

int RunModalBox(QDialog& box, QWidget* owner) {
    int result = QDialog::Rejected;
    WhileBoxOpen([&] { result = ShowAndWait(box, owner); });
    return result;
}

// The one place a box is counted as open: no slice starts while it is,
// since it may have been raised from inside a pass.
void WhileBoxOpen(const std::function<void()>& f) {
    const ModalScope open;
    f();
}

QDialog* OpenModalBox() { return ModalBoxes.watch ? TheBoxWatch().Innermost() : nullptr; }

}  // namespace platform
