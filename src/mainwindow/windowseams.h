#pragma once
// How the main window's menus and keys reach the boxes and commands that
// other libraries own (their windows are rows of platform::Windows(),
// platform/qt/windowregistry.h). Each library fills in its entries, as part of the
// main window's hooks (mainformhooks.h); an entry left empty makes its menu command
// do nothing.
#include <functional>
#include <string>

namespace ui {

// The four box kinds held in slot tables (slots 1..100). Each add takes the
// lowest free slot of its table (SlotTable::AddBox), shows the box there and
// returns the slot; 0 when all 100 slots are in use, and then nothing changed.
struct BoxSeams {
    std::function<int()> addDistanceBox;   // RefBoxS in DistBoxForms
    std::function<int()> addDeltaLongBox;  // frmDeltaLong in DeltaLongBoxForms
    std::function<int()> addOrbitBox;      // RefBoxOrbit1 in OrbitBoxForms
    std::function<int()> addThrustBox;     // FormControlCenter in ThrustBoxForms
    // The orbital-elements box of the given slot takes two bodies: its first
    // list gets the text body, its second the text reference (either may be
    // empty), then the box's Combo1_Click runs.
    std::function<void(int slot, const std::string& body, const std::string& reference)> presetOrbitBox;
};

// Commands of other libraries that the menus and keys run.
struct CommandSeams {
    // Module1::AlignToolBoxesVertically / AlignToolBoxesHorizontally: the five
    // dash-board windows shown and stacked in a column or a row (F8, F9).
    std::function<void()> alignToolBoxesVertically;
    std::function<void()> alignToolBoxesHorizontally;
    // The hidden File entry "Open Beta" (Form1.mnuOpenBeta_Click).
    std::function<void()> openBeta;
    // File > "Create Sandbox File...": the XML export of the body list.
    std::function<void()> createSandboxFile;
    // Module1::WriteBatchOrbitReport.
    std::function<void()> writeBatchOrbitReport;
    // The time-rate window, while shown, captions its pause button by
    // Module1::Loop.Paused (">" paused, "||" running).
    std::function<void()> pauseStateChanged;
};

}  // namespace ui
