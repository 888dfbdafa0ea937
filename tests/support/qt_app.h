#pragma once
// The one QApplication a widget test program needs: made on first use and
// never destroyed, since windows a test leaves behind may outlive main.
// Its slices of a run end at the yield points only (the slice clock stands
// still), so no test depends on how fast the machine runs a pass; a test of
// the time bound sets a clock of its own.
#include <QApplication>

#include "engine/loop.h"

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "orvalon_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        engine::SetSliceClock([] { return 0.0; });
        return new QApplication(argc, argv);
    }();
    return *app;
}
