#pragma once
// How the main window's menus and keys reach windows that other libraries
// own. Each library fills in the entries for its windows when it connects to
// the main window; an entry left empty makes its menu command do nothing.
#include <functional>
#include <string>

namespace ui {

// One window as the menus and keys see it.
struct WindowSeam {
    // Loads the window when it is not loaded (its load handler runs), shows
    // it (modeless and owned by the main window unless the window's own rules
    // say otherwise) and brings it forward.
    std::function<void()> show;
    // Unloads the window when it is loaded (its unload handler runs).
    std::function<void()> unload;
    // The window's shown flag: true while it is open (for the two reference
    // boxes: while visible).
    std::function<bool()> loaded;

    void Show() const {
        if (show) show();
    }
    void Unload() const {
        if (unload) unload();
    }
    bool Loaded() const { return loaded && loaded(); }
};

// An editor that opens on one body.
struct EditorSeam {
    // Sets the body the editor opens on (EditObjectIndex) and shows the
    // editor; an editor that is already open is only brought forward and
    // keeps the body it shows.
    std::function<void(int body)> showOn;
    std::function<void()> unload;

    void ShowOn(int body) const {
        if (showOn) showOn(body);
    }
    void Unload() const {
        if (unload) unload();
    }
};

// The windows the menus and keys open, under their own names.
struct WindowSeams {
    // File menu.
    WindowSeam frmAutoSave;
    WindowSeam frmOutputFile;
    WindowSeam frmSystemic;
    WindowSeam frmScreenShots;  // shown without an owner
    WindowSeam frmDescription;
    WindowSeam frmScreenSaverSettings;  // shown modal; the program ends when it closes
    // Objects menu.
    EditorSeam ObjEdit;
    EditorSeam frmEditObjectsElements;
    WindowSeam frmCreateMultipleObjects;
    WindowSeam frmDeleteObjects;  // shown modal; show returns when it closes
    // View menu.
    WindowSeam RefBox1;
    WindowSeam RefBox2;
    WindowSeam RefBoxOrbit1;       // the default orbital-elements box
    WindowSeam RefBoxS;            // the default distance box, in no slot
    WindowSeam OrbitCalculator;    // shown without an owner
    WindowSeam FormControlCenter;  // the default thrust box
    WindowSeam frmSystemEnergy;    // show also sets EnergyShown
    WindowSeam frmSpectrum;        // made visible without an owner
    // The five dash-board windows; their own load and unload handlers keep
    // the check marks of their View menu entries.
    WindowSeam frmScreenScale;
    WindowSeam frmTimeRate;
    WindowSeam frmFocusObject;
    WindowSeam frmDateAndTime;
    WindowSeam frmGraphicsOptions;
    // Menu bar and Time menu.
    WindowSeam frmPreferences;
    WindowSeam frmTimeStepControl;
    WindowSeam frmAutoPilot;
};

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
