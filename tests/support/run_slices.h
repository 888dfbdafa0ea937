#pragma once
// Lets the event loop run the slices of the active run of passes until the
// run ends (Paused found at the end of a pass) or a time limit passes.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "engine/module1.h"

inline bool RunSlicesToEnd(int limitMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (Module1::Loop.RunActive && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !Module1::Loop.RunActive;
}
