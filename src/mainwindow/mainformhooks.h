#pragma once
// Everything the libraries built on the main window plug into it, in one
// struct: the program's wiring fills it and hands it to Form1::SetHooks, and
// the window keeps its own copy. An entry left empty does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/hooks.h"
#include "mainwindow/overlayseams.h"
#include "mainwindow/windowseams.h"

namespace ui {

struct MainFormHooks {
    // The situation-file library (Module1::OpenSituation,
    // Module1::SaveSituation, Module1::LoadAppData). While they are empty, a
    // start reports a missing file as not found and a close writes nothing.
    std::function<void(const std::string&)> openSituation;
    std::function<void(const std::string&)> saveSituation;
    std::function<void()> loadAppData;
    // Refreshes the instrument read-outs on a drawn frame: the default orbit
    // box, the energy window, the distance, orbit and delta-longitude boxes,
    // the reference boxes and the date and time. A failure inside it never
    // costs the main picture its frame.
    std::function<void()> refreshInstruments;
    // The graphics-options window shows the anchor, trails, drawing and labels
    // switches after one of them changed.
    std::function<void()> viewSwitchesChanged;
    // The loop's recording services of one pass (spectrum sample, screen
    // shot, velocity file, elements output table, autosave, in that order).
    std::vector<std::function<void()>> recordingServices;
    // The automatic time-step check the loop runs at a yield while the
    // control is on.
    std::function<void()> autoTimeStepCheck;
    // Runs the next due autopilot command (the autopilot library).
    std::function<void()> runAutoPilotCommand;
    // The time-rate window shows a new time step.
    std::function<void(const engine::TimeRateText&)> timeRateChanged;
    // The screen-width box shows the view's new width.
    std::function<void()> screenWidthChanged;
    // File New's resets of state that other subsystems own: recording and
    // autosave off, the distance, orbit and thrust boxes and the default
    // boxes closed, the current situation path "New", the caption texts
    // emptied. A failure in one of them does not stop File New.
    std::vector<std::function<void()>> onFileNew;

    // Boxes and commands of the other libraries (windowseams.h).
    BoxSeams boxes;
    CommandSeams commands;
    // What lies over the picture (overlayseams.h).
    OverlaySeams overlays;
};

}  // namespace ui
