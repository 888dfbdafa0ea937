#include "platform/qt/modalbox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWindow>

#include <vector>

#include "platform/core/modal.h"
#include "platform/qt/responders.h"
#include "platform/qt/windowregistry.h"

namespace platform {

namespace {

// The other windows are disabled for the box's life, which takes their
// mouse and keys but leaves their close to the user. A box owned by one of
// them would be disabled with it: it is enabled again, the keyboard where
// the box had put it (its default button, for a question).
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(QWidget& keep) {
        const bool keepEnabled = keep.isEnabled();
        const QPointer<QWidget> focus = keep.focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &keep || !w->isVisible() || !w->isEnabled()) continue;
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
// any is open: Ctrl+Q anywhere closes the main window, and the main window
// closed or gone ends every box's wait, whether or not the program's own
// event loop is running yet.
class BoxWatch : public QObject {
public:
    void Opened(QDialog& box, QEventLoop& wait) {
        if (open_.empty()) qApp->installEventFilter(this);
        open_.push_back({&box, &wait});
        if (QWidget* main = Windows().Main(); main && main != watchedMain_) {
            watchedMain_ = main;
            connect(main, &QObject::destroyed, this, [this] { EndAll(); });
        }
    }
    void Closed(const QEventLoop& wait) {
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (it->wait != &wait) continue;
            open_.erase(it);
            break;
        }
        if (!open_.empty()) return;
        qApp->removeEventFilter(this);
        exiting_ = false;
    }
    QDialog* Innermost() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->box) return it->box.data();
        return nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Closed, not minimized: a minimized window is hidden by the
        // system, and the boxes still wait for their answers.
        if (type == QEvent::Hide && !event->spontaneous()) {
            if (watched == Windows().Main()) EndAll();
            for (const OpenBox& o : open_)
                if (watched == o.box.data()) o.wait->quit();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != QKeySequence(QString::fromLatin1(kExitShortcut))) return false;
        // Taken as a plain key, so that no shortcut of a window behind the
        // box acts on it.
        event->accept();
        if (type == QEvent::KeyPress) Exit();
        return true;
    }

private:
    struct OpenBox {
        QPointer<QDialog> box;
        QEventLoop* wait;
    };

    void EndAll() {
        for (const OpenBox& o : open_) o.wait->quit();
    }

    // The main window's close ends the program as its Exit does. A box
    // the closing itself brings up, or a main window already closed, does
    // not keep the boxes waiting.
    void Exit() {
        QWidget* main = Windows().Main();
        if (!exiting_ && main) {
            exiting_ = true;
            const QPointer<QWidget> alive(main);
            main->close();
            if (const QWidget* still = alive.data(); still && still->isVisible()) return;
        }
        EndAll();
        QCoreApplication::quit();
    }

    std::vector<OpenBox> open_;
    QPointer<QWidget> watchedMain_;
    bool exiting_ = false;
};

BoxWatch& TheBoxWatch() {
    if (!Responders.boxWatch) {
        auto* watch = new BoxWatch;
        watch->setParent(QCoreApplication::instance());
        Responders.boxWatch = watch;
    }
    return static_cast<BoxWatch&>(*Responders.boxWatch);
}

// A box without a parent stays above the window it is shown over.
void KeepAbove(QDialog& box, QWidget* over) {
    if (box.parentWidget() || !over) return;
    box.winId();
    if (over->windowHandle() && box.windowHandle()) box.windowHandle()->setTransientParent(over->windowHandle());
}

}  // namespace

int RunModalBox(QDialog& box, QWidget* owner) {
    // No slice may start while the box is open: it may have been raised
    // from inside a pass.
    const ModalScope open;
    QWidget* over = owner ? owner->window() : Windows().Main();
    const bool deleteOnClose = box.testAttribute(Qt::WA_DeleteOnClose);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setWindowModality(Qt::NonModal);
    box.setResult(QDialog::Rejected);
    KeepAbove(box, over);

    const QPointer<QDialog> alive(&box);
    QEventLoop wait;
    QObject::connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    QObject::connect(&box, &QObject::destroyed, &wait, &QEventLoop::quit);
    {
        const OtherWindowsDisabled others(box);
        BoxWatch& watch = TheBoxWatch();
        watch.Opened(box, wait);
        box.show();
        box.raise();
        box.activateWindow();
        if (box.isVisible()) wait.exec(QEventLoop::DialogExec);
        watch.Closed(wait);
        if (alive) box.hide();
    }
    if (!alive) return QDialog::Rejected;
    const int result = box.result();
    if (deleteOnClose) delete &box;
    return result;
}

QDialog* OpenModalBox() { return Responders.boxWatch ? TheBoxWatch().Innermost() : nullptr; }

}  // namespace platform
