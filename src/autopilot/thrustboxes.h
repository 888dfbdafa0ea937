#pragma once
// The thrust boxes as the rest of the program reaches them: the slot table's
// boxes (the menu's "Add Thrust Box", the situation files, File New) and the
// default box outside the slots that the older situation formats restore.
#include <optional>
#include <string>
#include <vector>

#include "files/situation_value.h"

namespace autopilot {

class FormControlCenter;

// The rows of platform::Windows(): the default box Win::FormControlCenter and
// the factory of the slot table's boxes Win::ThrustBoxForms.
void AddThrustBoxRows();

// The lowest free slot takes a box (its window created when the slot has
// none), shown modeless owned by the main window, then told its slot.
// Returns the slot; 0 when all 100 are in use, and then nothing changed.
int AddThrustBox();
// Closes the thrust box of slot k and clears its flag.
void CloseThrustBox(int k);

// The open boxes, slots 1..100 ascending: place, azimuth and altitude texts,
// cpObject and cpReference.
std::vector<files::Box> ThrustBoxRecords();
// Opens the box of slot (1..100) from a situation record. False for a slot
// outside 1..100.
bool RestoreThrustBox(int slot, const files::Box& record);

// The default box: created on first use (its window is not shown by that);
// nullptr before the rows are added.
FormControlCenter* DefaultThrustBox(bool create = true);
void ShowDefaultThrustBox();
void UnloadDefaultThrustBox();

// What the older situation readers set on the default box. The window is
// loaded (not shown) when it is not.
struct DefaultThrustPlace {
    std::optional<int> WindowState;  // 0 normal, 1 minimised, 2 maximised
    std::optional<float> Top, Left, Width, Height;  // twips
};
void PlaceDefaultThrustBox(const DefaultThrustPlace& place);
void SetDefaultThrustTexts(const std::string& azimuth, const std::string& altitude);
void SetDefaultThrustNames(const std::string& objectName, const std::string& referenceName);
// The lists' texts set to the names of bodies object and reference (as the
// key/value reader shows them); nothing is selected.
void ShowDefaultThrustPair(int object, int reference);

// What the key/value writer stores of the default box.
struct DefaultThrustState {
    bool Loaded = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    int cpObject = 0, cpReference = 0;
    std::string Azimuth, Altitude;
    float fuelused = 0;
};
DefaultThrustState ReadDefaultThrustBox();

}  // namespace autopilot
