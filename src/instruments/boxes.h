#pragma once
// The slot tables of the distance, orbit and delta-longitude boxes, the two
// default instances outside them, and the operations on all boxes at once.
#include <QWidget>

#include <string>

#include "mainwindow/slottable.h"

namespace instruments {
class RefBoxS;
class RefBoxOrbit1;
class frmDeltaLong;
}  // namespace instruments

namespace Module1 {
// DistBoxForms / DistBoxInUse, OrbitBoxForms / OrbitBoxInUse,
// DeltaLongBoxForms / DeltaLongBoxInUse: slots 1..100. A slot keeps its
// window after the box closes; the box shows again there when the slot is
// next taken.
extern SlotTable<instruments::RefBoxS> DistBoxes;
extern SlotTable<instruments::RefBoxOrbit1> OrbitBoxes;
extern SlotTable<instruments::frmDeltaLong> DeltaLongBoxes;
}  // namespace Module1

namespace instruments {

// The rows of platform::Windows(): the default orbit box Win::RefBoxOrbit1,
// the distance box outside the slots Win::RefBoxS, and the factories of the
// slot tables' boxes Win::DistBoxForms, Win::OrbitBoxForms, Win::DeltaLongBoxForms.
void AddBoxRows();

// A new box of the distance or orbit slot table (the table keeps it);
// nullptr before the rows are added.
RefBoxS* NewDistanceBox();
RefBoxOrbit1* NewOrbitBox();

// The menus' add commands: the lowest free slot is taken, its window created
// when the slot has none, shown modeless owned by the main window (its load
// runs) and told its slot. Return the slot; 0 when all 100 slots are in use,
// and then nothing changed (the menu tells the user).
int AddDistanceBox();
int AddOrbitBox();
int AddDeltaLongBox();
// "Display Orbital Elements" on a box just added: its first list's text
// becomes body, its second's reference (an empty text leaves that list's
// text), then the box adopts the pair (Combo1_Click).
void PresetOrbitBox(int slot, const std::string& body, const std::string& reference);

// The default orbit box ("Show Orbit Reference Box 1...") and the distance
// box outside the slots ("betabox"), shown modeless owned by the main window.
RefBoxOrbit1* ShowDefaultOrbitBox();
RefBoxS* ShowBetaBox();
// The default instances when they exist (nullptr otherwise).
RefBoxOrbit1* DefaultOrbitBox();
RefBoxS* BetaBox();

// The drawing's refresh of every open read-out, in order: the default orbit
// box, the energy window, for each slot 1..100 its distance, orbit and
// delta-longitude box, the reference boxes, the date and time. A failure in
// one read-out costs only that read-out.
void RefreshInstruments();

// Closes the distance and the orbit box of slot k (in that order) and clears
// their flags; CloseAllSlotBoxes does so for slots 1..100 (File New, opening
// a situation). Delta-longitude boxes stay open.
void CloseSlotBoxes(int k);
void CloseAllSlotBoxes();

// A box window is going away: every table entry that holds it is cleared.
void ForgetBox(const QWidget* box);

}  // namespace instruments
