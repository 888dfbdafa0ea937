#pragma once
// Module-level state of the instrument windows: one instance, reset by tests
// with instruments::ResetInstrumentState().
#include <cstdint>
#include <memory>

namespace instruments {

struct InstrumentState {
    // True exactly while the dash-board window is loaded; everything outside
    // a dash-board window writes into it only while its flag is set.
    bool ScreenScaleShown = false;
    bool TimeRateShown = false;
    bool FocusObjectShown = false;
    bool DateAndTimeShown = false;
    bool GraphicsOptionsShown = false;

    // Click-to-focus mode: a mouse release over the main window makes the
    // clicked point the floating focus point. Switched by the
    // graphics-options window only.
    bool FloatingFocusPointMode = false;

    // The orbit-box pair chosen last in any orbit box. The default orbit box
    // displays it and every orbit box that loads starts with it; rbo1b 0
    // stands for "Reference Object" when a box loads.
    int16_t rbo1a = 0;
    int16_t rbo1b = 0;
    // The default orbit box is open (the drawing refreshes it only then).
    bool refboxorbit1loaded = false;

    // The two reference boxes' bodies (their open flags are
    // Module1::Loop.refbox1loaded and refbox2loaded).
    int16_t rb1a = 0, rb1b = 0;
    int16_t rb2a = 0, rb2b = 0;
    // The orbit calculator is open.
    bool OrbitCalculatorLoaded = false;

    // The dash-board arrangement that waits for the window manager's frames
    // to place the windows again: held here while it is the latest, so a
    // newer arrangement (or a reset) lets an older one go.
    std::shared_ptr<const int> ArrangementWaiting;
};

}  // namespace instruments

namespace Module1 {
extern instruments::InstrumentState Instruments;
}  // namespace Module1

namespace instruments {
// Puts the state back to its start-up values (windows are not touched).
void ResetInstrumentState();
}  // namespace instruments
