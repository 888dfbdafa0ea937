#pragma once
// The one QApplication a widget test program needs: made on first use and
// never destroyed, since windows a test leaves behind may outlive main.
#include <QApplication>
#include <QWidget>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "orvalon_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Windows without an owner outlive the main window (the program ends with
// it, a test program goes on): what a test left open is closed, so that the
// next test opens it afresh.
inline void CloseWindowsLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
