#pragma once
// What the window side keeps for the whole run: the main window while it
// exists, the one filter that forwards the program-wide keys (keyforward.h),
// and the body-list steps of the open windows (listregistry.h). The main
// window and the windows put their parts in and take them out themselves,
// so Module1::ResetAllState leaves this alone.
#include <QObject>
#include <QPointer>

#include "mainwindow/listregistry.h"

class Form1;

namespace ui {

struct WindowSideState {
    Form1* mainForm = nullptr;  // set and cleared by Form1 itself
    QPointer<QObject> keyForwarder;
    ObjectListRegistry bodyLists;
};

extern WindowSideState WindowSide;

}  // namespace ui
