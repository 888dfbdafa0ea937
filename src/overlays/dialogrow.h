#pragma once
// The rows of platform::Windows() of the overlays' dialogs, which are built
// on the main window itself (their constructors take Form1&).
#include "mainwindow/Form1.h"
#include "platform/qt/textfit.h"
#include "platform/qt/windowregistry.h"

namespace overlays {

// The row of a dialog that make builds on the main window and load loads,
// its texts fitted afterwards unless fit is false; it opens the usual way.
template <class W, class Make>
platform::WindowKind DialogRow(Make make, void (W::*load)(), bool fit = true) {
    platform::WindowKind kind;
    kind.make = [make](QWidget& main) -> QWidget* { return make(MainWindowOf(main)); };
    kind.load = [load, fit](QWidget& w) {
        auto& d = static_cast<W&>(w);
        (d.*load)();
        if (fit) platform::FitToText(&d);
    };
    return kind;
}

}  // namespace overlays
