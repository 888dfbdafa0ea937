#pragma once
// The one QApplication a widget test program needs: made on first use and
// never destroyed, since windows a test leaves behind may outlive main.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/modalbox.h"

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "orvalon_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

namespace testsupport {
// w is still there and on the screen.
inline bool IsShown(const QPointer<QWidget>& w) {
    const QWidget* p = w.data();
    return p && p->isVisible();
}
}  // namespace testsupport

// Windows without an owner outlive the main window (the program ends with
// it, a test program goes on): what a test left open is closed, so that the
// next test opens it afresh.
inline void CloseWindowsLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the program's event loop, as main() does, until the program ends it
// or the time limit passes: what exec returned, and whether the limit ended
// it (a program that did not end when it should have).
struct EventLoopEnd {
    int code = 0;
    bool gaveUp = false;
};
inline EventLoopEnd ExecAtMost(int limitMs) {
    EventLoopEnd end;
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&end] {
        end.gaveUp = true;
        QCoreApplication::exit(1);
    });
    safety.start(limitMs);
    end.code = QCoreApplication::exec();
    return end;
}

// Ends the innermost open box as its Cancel would; a box nobody answers
// holds everything below its wait, the test's own loop included.
inline void EndInnermostBox() {
    if (QDialog* box = platform::OpenModalBox()) box->reject();
}

// An event loop of the test's own, which a step of the test ends (End) or
// the time limit does. Unlike the program's own loop, its end does not end
// the program; and unlike QCoreApplication::exit, End leaves the loops
// started later (a box's wait) free to run. So the limit ends those boxes
// too, the innermost first, one at a time (the code after one may raise
// another) until the test's loop has returned.
class TestLoop {
public:
    void End(int code = 0) { loop_.exit(code); }
    EventLoopEnd RunAtMost(int limitMs) {
        EventLoopEnd end;
        QTimer safety, endBoxes;
        safety.setSingleShot(true);
        QObject::connect(&endBoxes, &QTimer::timeout, &endBoxes, &EndInnermostBox);
        QObject::connect(&safety, &QTimer::timeout, &loop_, [&] {
            end.gaveUp = true;
            loop_.exit(1);
            endBoxes.start(10);
        });
        safety.start(limitMs);
        end.code = loop_.exec();
        return end;
    }

private:
    QEventLoop loop_;
};
