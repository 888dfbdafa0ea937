#include "mainwindow/windowside.h"

namespace ui {
WindowSideState WindowSide;
}  // namespace ui
