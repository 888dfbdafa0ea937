#pragma once
// The one QApplication a widget test program needs: made on first use and
// never destroyed, since windows a test leaves behind may outlive main.
#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "orvalon_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
