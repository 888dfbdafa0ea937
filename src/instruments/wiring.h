#pragma once
// What the instrument windows need beyond the main window's public members,
// as plug-in points. Each has a fallback, so the windows run (and are
// tested) before every plug is in place.
#include <functional>

namespace instruments {

// The five dash-board windows, in the order every list of them uses.
enum class Dash { ScreenScale = 0, TimeRate, FocusObject, DateAndTime, GraphicsOptions };
inline constexpr int DashCount = 5;

struct Wiring {
    // The main window's mouse pointer: 0 the default arrow, 99 its own
    // four-arrowhead pointer. Unset: the drawing area's cursor is set here.
    std::function<void(int)> mousePointer;
    // Refreshers of windows built elsewhere that the drawing runs in between
    // the boxes: the energy window (before the slot boxes) and the two
    // reference boxes (after them, before the date and time).
    std::function<void()> energyTick;
    std::function<void()> referenceBoxes;
};

// The program's one set, filled by the wiring while the main window is built;
// Module1::ResetAllState leaves it alone.
extern Wiring InstrumentWiring;
Wiring& Wires();

}  // namespace instruments
