#include "platform/qt/questionbox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace platform {

namespace {

// The box is not modal: the system's close of a window that a modal box
// blocks never reaches the program. The other windows are disabled instead,
// which takes their mouse and keys but leaves their close to the user.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(const QWidget& keep) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &keep || !w->isVisible() || !w->isEnabled()) continue;
            w->setEnabled(false);
            disabled_.emplace_back(w);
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

// What ends the program while the box is open: Ctrl+Q, the main window's
// Exit shortcut (pressed in any of the program's windows, the disabled menu
// itself cannot take it), closes the main window; the main window gone, by
// that or by the system's close, the wait ends, whether or not the
// program's own event loop is running yet.
class ExitWatch : public QObject {
public:
    ExitWatch(QWidget* main, QEventLoop& wait) : main_(main), wait_(wait) { qApp->installEventFilter(this); }
    ~ExitWatch() override { qApp->removeEventFilter(this); }
    ExitWatch(const ExitWatch&) = delete;
    ExitWatch& operator=(const ExitWatch&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Closed or gone, not minimized: a minimized window is hidden by the
        // system, and the question still waits for its answer.
        if (watched == main_ && ((type == QEvent::Hide && !event->spontaneous()) || type == QEvent::Destroy)) {
            wait_.quit();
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
    void Exit() {
        if (exiting_) return;
        exiting_ = true;
        if (main_) {
            main_->close();
        } else {
            QCoreApplication::quit();
        }
    }

    QPointer<QWidget> main_;
    QEventLoop& wait_;
    bool exiting_ = false;
};

}  // namespace

bool AskLeavingExitOpen(QMessageBox& box, QWidget* owner) {
    QPointer<QWidget> main = owner ? owner->window() : nullptr;
    box.setWindowModality(Qt::NonModal);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // Kept above the main window as its dialog would be.
    box.winId();
    if (main && main->windowHandle() && box.windowHandle())
        box.windowHandle()->setTransientParent(main->windowHandle());

    const OtherWindowsDisabled others(box);
    QEventLoop wait;
    QObject::connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    // Ended with the program, the box has no answer: that counts as No.
    const ExitWatch watch(main, wait);
    box.show();
    box.raise();
    box.activateWindow();
    wait.exec(QEventLoop::DialogExec);
    const bool yes = box.clickedButton() == box.button(QMessageBox::Yes);
    box.hide();
    return yes;
}

}  // namespace platform
