// A tagged situation put into the running program, in the order of a tagged
// load: the reset, the sections Objects, Distance Boxes, Orbit Boxes, SData,
// Command Buttons, Captions, Thrust Box and Auto Pilot, then the closing
// steps.
#include "app/situation_program.h"
#include "app/situation_steps.h"
#include "autopilot/thrustboxes.h"
#include "engine/module1.h"
#include "files/situation.h"
#include "files/situation_state.h"
#include "instruments/boxes.h"
#include "instruments/boxrecords.h"
#include "instruments/install.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"

void ResetWindowsForOpen(Form1& form) {
    overlays::SetPointerControlsVisible(false);
    form.SetChecked(MenuEntry::mnuPointer, false);
    form.UnloadObjectLabels();
}

void OpenDashWindows(const files::Situation& s) {
    for (int w = 0; w < files::DashWindowCount; ++w) {
        const files::DashPlacement& d = s.dash[static_cast<std::size_t>(w)];
        if (d.Shown) instruments::OpenDashWindowAt(static_cast<files::DashWindow>(w), d.Top, d.Left);
    }
}

namespace {

// A tagged file replaces every box in a slot and every dash-board window.
void CloseForTaggedLoad() {
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetWidth(3);
    CloseAllBoxSlots();
    instruments::HideAllDashWindows();
    autopilot::UnloadDefaultThrustBox();
}

void OpenBoxes(const files::Situation& s, files::BoxKind kind) {
    int slot = 0;
    for (const files::Box& box : s.BoxesOf(kind)) {
        ++slot;
        if (kind == files::BoxKind::Thrust)
            autopilot::RestoreThrustBox(slot, box);
        else
            instruments::RestoreBox(kind, slot, box);
    }
}

// The main window's part of the settings section. Module1::View and
// Module1::Clock are already set: the menu check marks follow them. A changed
// tilt bar runs its change handling. Then the pointer's start is its label's
// centre, and the scale bar is rounded.
void ApplyWindowSettings(Form1& form, const files::Situation& s) {
    const files::MainWindow& m = s.main;
    if (m.BackColor) form.SetBackground(*m.BackColor);
    const int16_t state = m.place.WindowState.value_or(0);
    form.SetWindowStateCode(state);
    if (state == 0) {
        form.SetWindowTwips(static_cast<double>(m.place.Left.value_or(0)), static_cast<double>(m.place.Top.value_or(0)),
                            static_cast<double>(m.place.Width.value_or(0)),
                            static_cast<double>(m.place.Height.value_or(0)));
    }
    form.SetTitlebar(m.Titlebar);
    // Setting a bar to a new value runs its change handler, as a user's move
    // would.
    if (m.HScroll1) form.SetHorizontalTilt(*m.HScroll1);
    if (m.VScroll1) form.SetVerticalTilt(*m.VScroll1);
    form.SetChecked(MenuEntry::mnuRotatingFrame, Module1::View.RotatingFrame);
    form.SetChecked(MenuEntry::mnuExaggerateObjectSize, m.ExaggerateChecked);
    form.SetChecked(MenuEntry::mnuTimeForward, Module1::Clock.TimeForward);
    form.SetChecked(MenuEntry::mnutimebackwards, !Module1::Clock.TimeForward);
    overlays::ApplyScaleBarSettings(form, s.scaleBar);
    overlays::ApplyPointerSettings(form, s.pointer);
    form.ssRoundOff();
}

// The closing steps that belong to the windows: the screen width shown, the
// focus list, the anchor button or the focus body's system, the labels, the
// date text.
void FinishWindows(Form1& form) {
    instruments::FinishSituationLoad();
    form.ShowScreenScale();
    if (!Module1::View.anchor) form.AssembleSystemElements();
    form.ResetObjectLabels();
    form.ClearDrawingArea();
    form.ResetScreenPositions();
}

}  // namespace

void MainProgram::ApplyTagged(const files::Situation& s) {
    files::ResetForOpen();
    ResetWindowsForOpen(form_);
    CloseForTaggedLoad();
    files::StartTaggedLoad(s);
    OpenBoxes(s, files::BoxKind::Distance);
    OpenBoxes(s, files::BoxKind::Orbit);
    if (s.held.settings) {
        files::PutTaggedSettings(s);
        ApplyWindowSettings(form_, s);
    }
    OpenDashWindows(s);
    if (s.held.captions) {
        fileCaptions_ = s.captions;
        for (int i = 1; i <= files::CaptionCount; ++i) {
            overlays::ApplyCaptionRecord(i, s.captions[static_cast<std::size_t>(i - 1)]);
            overlays::RecomputeCaptionFractions(i);
        }
    }
    OpenBoxes(s, files::BoxKind::Thrust);
    files::PutTaggedCommands(s);
    FinishWindows(form_);
    files::EndTaggedLoad();
    Module1::RaiseReferenceLabels();
}
