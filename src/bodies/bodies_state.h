#pragma once
// Module-level state of the body dialogs: which of them are loaded, the body
// an editor opens on, the hand-over of a Create Objects command with the
// autopilot editor, and what the create-many dialog remembers between
// openings. One instance each; nothing here is written to a file.
#include <array>
#include <cstdint>
#include <string>

#include "mainwindow/bodypicklist.h"

namespace bodies {

struct BodyDialogState {
    // True while the window is loaded; the body-list refresh visits a window
    // only then.
    bool ObjEditLoaded = false;
    bool EditElementsLoaded = false;
    bool CreateObjectsLoaded = false;
    bool ObjectClassLoaded = false;
    // The body an editor shows when it opens; set by the caller first.
    int16_t EditObjectIndex = 0;
    // Autopilot mode of the create-many dialog, and the command it edits: a
    // whole command line on the way in, the Create Objects block alone on
    // the way out.
    bool CreateObjectsForApc = false;
    std::string CreateObjectsSpec;
    // The orbital-elements editor's body and reference of its last
    // selection, which outlive the window.
    int EditElementsObject = 0;
    int EditElementsReference = 0;
    // The delete dialog's range selection, kept from one opening to the next.
    ui::RangeState DeleteRange;
};

// The create-many dialog's entries that outlive it, until the program ends.
struct CreateObjectsMemory {
    std::string LastSpreadSMA, LastSpreadSize, LastSpreadEcc, LastSpreadIncl, LastSpreadMass, LastSpreadLAN,
        LastSpreadArgPeri, LastSpreadMeanAnom;
    // 1 metres, 2 kilometres, 3 astronomical units, 4 light years; 0 none yet.
    int16_t LastLengthUnit = 0;
    // 1 Sun masses, 2 Jupiter masses, 3 Earth masses, 4 kilograms; 0 none yet.
    int16_t LastMassUnit = 0;
};

extern BodyDialogState BodyDialogs;
extern CreateObjectsMemory CreateMemory;

}  // namespace bodies
