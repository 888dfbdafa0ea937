#pragma once
// What the situation files keep of the instrument windows: the open
// distance and orbit boxes (slot order, body pairs, places) and the places of
// the dash-board windows, and how they come back. The program's Capture and
// Apply call these; delta-longitude boxes are not kept.
//
// A tagged load first closes what it replaces: CloseSlotBoxes(k) for k =
// 1..100 (with the thrust box of each slot after them) and then
// HideAllDashWindows(); it ends with FinishSituationLoad() (install.h).
#include <array>
#include <optional>
#include <vector>

#include "files/situation_value.h"

namespace instruments {

// The open boxes of a kind, slots 1..100 ascending, closed slots left out:
// outer Left and Top (twips), the texts of both lists and the two bodies.
// Thrust boxes are not kept here (empty).
std::vector<files::Box> OpenBoxRecords(files::BoxKind kind);

// Each dash-board window, in the order screen width, time step, focus, date
// and time, graphics options: open or not, and its Top and Left (twips); a
// closed window gives the place it opens at. Creates no window.
std::array<files::DashPlacement, files::DashWindowCount> DashPlacements();

// Opens a distance or orbit box in slot (1..100) as a tagged load does: the
// box loads (its default pick), takes the place read, then its lists select
// the bodies read (each the last body bearing the same name), which runs its
// click handling; an orbit box with B 0 ends on "Reference Object". A value
// that could not be read keeps the box's own. False for a slot outside
// 1..100 or a thrust box.
bool RestoreBox(files::BoxKind kind, int slot, const files::Box& record);

// Shows a dash-board window and moves it to the place read (a value that
// could not be read keeps the window's own); the focus window then
// refreshes the body lists.
void OpenDashWindowAt(files::DashWindow which, std::optional<float> top, std::optional<float> left);

}  // namespace instruments
