/*
 * Gathers the running program's state into one files::Situation for saving, and sends a loaded one
 * to the apply step for its format. Capture fills a single local record in stages: shared state,
 * main window, captions, slotted boxes, dash places and finally the older unslotted boxes. The
 * other methods hand window steps to the Form1 held by reference, so that form must outlive the
 * calls made here.
 */
#include "app/situation_program.h"

#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "engine/module1.h"
#include "files/situation_state.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/boxes.h"
#include "instruments/boxrecords.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"

void CloseAllBoxSlots() {
    // Slot numbers run from 1 through MaxBoxSlots inclusive. Each number is closed on the
    // instruments' side and then on the autopilot's side before the next one.
    for (int k = 1; k <= files::MaxBoxSlots; ++k) {
        instruments::CloseSlotBoxes(k);
        autopilot::CloseThrustBox(k);
    }
}

namespace {

void CaptureMainWindow(Form1& form, files::Situation& s) {
    files::MainWindow& m = s.main;
    // The record keeps 16-bit integers and floats, so wider window values are narrowed here.
    m.place.WindowState = static_cast<int16_t>(form.WindowStateCode());
    m.place.Left = static_cast<float>(form.WindowLeftTwips());
    m.place.Top = static_cast<float>(form.WindowTopTwips());
    m.place.Width = static_cast<float>(form.WindowWidthTwips());
    m.place.Height = static_cast<float>(form.WindowHeightTwips());
    m.BackColor = form.BackgroundColor();
    m.HScroll1 = static_cast<int16_t>(form.HorizontalTilt());
    m.VScroll1 = static_cast<int16_t>(form.VerticalTilt());
    m.Titlebar = form.Titlebar();
    m.ExaggerateChecked = Module1::View.ExaggerateSizes;
    overlays::ReadScaleBarSettings(s.scaleBar);
    overlays::ReadPointerSettings(s.pointer);
}

void CaptureOlderBoxes(files::Situation& s) {
    const auto& in = Module1::Instruments;
    for (int which = 1; which <= 2; ++which) {
        // Boxes count from 1 but the array from 0: box 2 fills element 1.
        files::ReferenceBox& r = s.referenceBoxes[static_cast<std::size_t>(which - 1)];
        const auto& traits = instruments::RefBoxTraitsOf(which);
        // The pair is copied whether or not the box exists; only the place needs a window. With no
        // window, the place fields stay as the record already had them.
        r.a = *traits.a;
        r.b = *traits.b;
        if (const instruments::RefBox* box = instruments::ReferenceBox(which)) {
            r.Left = box->LeftTwips();
            r.Top = box->TopTwips();
            r.Width = box->WidthTwips();
            r.Height = box->HeightTwips();
        }
    }
    files::OrbitBox& orbit = s.orbitBox;
    orbit.Loaded = in.refboxorbit1loaded;
    orbit.rbo1a = in.rbo1a;
    orbit.rbo1b = in.rbo1b;
    if (const instruments::RefBoxOrbit1* box = instruments::DefaultOrbitBox()) {
        orbit.Left = box->LeftTwips();
        orbit.Top = box->TopTwips();
        orbit.Width = box->WidthTwips();
        orbit.Height = box->HeightTwips();
    }
    const autopilot::DefaultThrustState d = autopilot::ReadDefaultThrustBox();
    files::ThrustBox& thrust = s.thrustBox;
    thrust.Loaded = Module1::Thrust.formcontrolcenterloaded;
    // These values are matched by position: an empty first member, then Top before Left. Swapping
    // two of them would still compile.
    thrust.place = {std::nullopt, d.Top, d.Left, d.Width, d.Height};
    thrust.cpObject = static_cast<int16_t>(d.cpObject);
    thrust.cpReference = static_cast<int16_t>(d.cpReference);
    thrust.Azimuth = d.Azimuth;
    thrust.Altitude = d.Altitude;
    thrust.fuelused = d.fuelused;
}

}  // namespace

files::Situation MainProgram::Capture() {
    files::Situation s;
    files::CaptureState(s);
    CaptureMainWindow(form_, s);
    // Label 1 stands for the whole set: if it exists, all CaptionCount captions are read from the
    // window.
    if (overlays::labelCaption(1)) {
        for (int i = 1; i <= files::CaptionCount; ++i)
            s.captions[static_cast<std::size_t>(i - 1)] = overlays::CaptionRecordOf(i);
    } else {
        s.captions = fileCaptions_;
    }
    s.BoxesOf(files::BoxKind::Distance) = instruments::OpenBoxRecords(files::BoxKind::Distance);
    s.BoxesOf(files::BoxKind::Orbit) = instruments::OpenBoxRecords(files::BoxKind::Orbit);
    s.BoxesOf(files::BoxKind::Thrust) = autopilot::ThrustBoxRecords();
    s.dash = instruments::DashPlacements();
    CaptureOlderBoxes(s);
    return s;
}

void MainProgram::Apply(const files::Situation& s) {
    // A format outside these three applies nothing.
    switch (s.format) {
        case files::SituationFormat::Tagged: ApplyTagged(s); return;
        case files::SituationFormat::Positional: ApplyPositional(s); return;
        case files::SituationFormat::KeyValue: ApplyKeyValue(s); return;
    }
}

QWidget* MainProgram::DialogParent() { return &form_; }

void MainProgram::MakeMainWindowVisible() {
    if (!form_.isVisible()) form_.show();
}

void MainProgram::SetSituationTitle(const std::string& title) {
    form_.SetSituationTitle(title);
}

// Runs both tilt handlers, horizontal first, whichever value changed.
void MainProgram::TiltChanged() {
    form_.HScroll1_Change();
    form_.VScroll1_Change();
}

void MainProgram::SetRecentEntries(const std::array<std::string, files::RecentShown>& paths) {
    form_.SetRecentEntries(paths);
}

void MainProgram::SetFullScreen(bool on) {
    if (on)
        form_.EnterFullScreen();
    else
        form_.LeaveFullScreen();
}
