// A situation of the older formats put into the running program: a
// positional file in the order of its items, a key/value file in the order
// of its keys. Only the default instances of the reference, orbit and thrust
// boxes are touched; a value a file leaves out keeps the window's own.
#include <algorithm>

#include "app/situation_program.h"
#include "app/situation_steps.h"
#include "autopilot/FormControlCenter.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "engine/module1.h"
#include "files/situation_state.h"
#include "instruments/RefBox.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/arrange.h"
#include "instruments/boxes.h"
#include "instruments/boxrecords.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "instruments/toolwindow.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"

namespace {

// The check marks of the view menus follow Module1::View and the time
// direction entries Module1::Clock.TimeForward.
void ViewMenusChanged(Form1& form) {
    form.SetChecked(MenuEntry::mnuRotatingFrame, Module1::View.RotatingFrame);
    form.SetChecked(MenuEntry::mnuExaggerateObjectSize, Module1::View.ExaggerateSizes);
    form.SetChecked(MenuEntry::mnuTimeForward, Module1::Clock.TimeForward);
    form.SetChecked(MenuEntry::mnutimebackwards, !Module1::Clock.TimeForward);
}

// The graphics-options anchor button follows anchor; with the anchor off the
// focus body's system is listed.
void AnchorChanged(Form1& form) {
    instruments::SyncGraphicsOptions();
    if (!Module1::View.anchor) form.AssembleSystemElements();
}

// The main window's state, then its place while it is in the normal state.
void PlaceMainWindow(Form1& form, const files::WindowPlace& p) {
    if (p.WindowState && *p.WindowState >= 0 && *p.WindowState <= 2) form.SetWindowStateCode(*p.WindowState);
    if (form.WindowStateCode() != 0 || !(p.Top || p.Left || p.Width || p.Height)) return;
    form.SetWindowTwips(static_cast<double>(p.Left.value_or(static_cast<float>(form.WindowLeftTwips()))),
                        static_cast<double>(p.Top.value_or(static_cast<float>(form.WindowTopTwips()))),
                        static_cast<double>(p.Width.value_or(static_cast<float>(form.WindowWidthTwips()))),
                        static_cast<double>(p.Height.value_or(static_cast<float>(form.WindowHeightTwips()))));
}

// The main window's background colour, the captions' background too.
void SetMainBackColor(Form1& form, int32_t colour) {
    form.SetBackground(colour);
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetBackColor(colour);
}

// Reference box 1 or 2: shown (loaded when closed) and placed (it keeps its
// fixed size: a smaller stored one would cut its text), its lists select the
// last entries bearing the names (each runs its click handling), its bodies
// set (an index that is no body becomes 0), then its caption from its lists.
void RestoreReferenceBox(int which, const files::ReferenceBox& r) {
    instruments::RefBox* box = instruments::ReferenceBox(which, true);
    box->ShowWindow();
    if (r.Left) box->SetLeftTwips(static_cast<double>(*r.Left));
    if (r.Top) box->SetTopTwips(static_cast<double>(*r.Top));
    box->Load();
    box->SelectCombo1(box->Search(box->Combo1, r.First.value_or(std::string())));
    box->SelectCombo2(box->Search(box->Combo2, r.Second.value_or(std::string())));
    if (r.a || r.b) {
        const auto& t = instruments::RefBoxTraitsOf(which);
        auto index = [](int i) { return static_cast<int16_t>(i >= 0 && i <= Module1::Bodies.objects ? i : 0); };
        const int a = r.a.value_or(*t.a);
        const int b = r.b.value_or(*t.b);
        *t.a = index(a);
        *t.b = index(b);
    }
    if (instruments::RefBox* shown = instruments::ReferenceBox(which)) shown->RebuildCaption();
}

void RestoreReferenceBoxes(const files::Situation& s) {
    for (int which = 1; which <= 2; ++which)
        if (s.referenceBoxes[static_cast<std::size_t>(which - 1)].Loaded)
            RestoreReferenceBox(which, s.referenceBoxes[static_cast<std::size_t>(which - 1)]);
}

// The default orbit box shown with its first list on objname(rbo1a) and its
// pick run, then placed; it keeps its fixed size.
void RestoreDefaultOrbitBox(const files::OrbitBox& r) {
    instruments::RefBoxOrbit1* box = instruments::ShowDefaultOrbitBox();
    auto& in = Module1::Instruments;
    const auto& t = Module1::Bodies;
    if (r.rbo1a) in.rbo1a = *r.rbo1a;
    if (r.rbo1b) in.rbo1b = *r.rbo1b;
    const int a = std::clamp<int>(in.rbo1a, 0, t.objects);
    box->SelectCombo1(instruments::LastEntryNamed(box->Combo1, t.objname[a]));
    if (r.rbo1b) {
        const int b = std::clamp<int>(*r.rbo1b, 0, t.objects);
        // The second list starts with "Reference Object" (entry 0).
        box->SelectCombo2(b == 0 ? 0 : instruments::LastEntryNamed(box->Combo2, t.objname[b]));
    }
    if (r.Left) box->SetLeftTwips(static_cast<double>(*r.Left));
    if (r.Top) box->SetTopTwips(static_cast<double>(*r.Top));
}

void PlaceDefaultThrustBox(const files::WindowPlace& p) {
    autopilot::DefaultThrustPlace place;
    if (p.WindowState) place.WindowState = *p.WindowState;
    place.Top = p.Top;
    place.Left = p.Left;
    place.Width = p.Width;
    place.Height = p.Height;
    autopilot::PlaceDefaultThrustBox(place);
}

// The closing steps of an older format's load: the focus-object list on
// focusobj, the graphics-options buttons synchronised, the screen width
// shown, the drawing cleared, every body label rebuilt hidden and, with
// llabels on, those of bodies 1..labelsUpTo shown; the dash-board windows
// kept apart.
void FinishOlderLoad(Form1& form, int labelsUpTo) {
    instruments::ReselectFocusList();
    instruments::SyncGraphicsOptions();
    form.ShowScreenScale();
    form.ClearDrawingArea();
    form.ResetObjectLabels();
    form.HideObjectLabelsAbove(labelsUpTo);
    Module1::KeepDashWindowsApart();
}

// A caption slot of a positional file: what its items give put on the
// caption as it is now, so that a placeholder item leaves the caption's
// property as the user last saw it, its fractions kept and the caption
// placed from them with the caption reference width. label is the program's
// record of the caption, kept in step.
void ApplyScaledCaption(Form1& form, int slot, const files::ScaledCaption& c, files::CaptionRecord& label) {
    const double W = form.WindowWidthTwips() - form.TiltBarWidth().value_or(0);
    const auto scaled = [W](float frac) { return static_cast<float>(static_cast<double>(frac) * W); };
    if (overlays::labelCaption(slot)) label = overlays::CaptionRecordOf(slot);
    overlays::CaptionFractions f = overlays::SlotFractions(slot);
    label.Text = c.Text;
    if (c.FontName) label.FontName = *c.FontName;
    if (c.Attributes) {
        const auto& a = *c.Attributes;
        label.FontBold = a.Bold;
        label.FontItalic = a.Italic;
        label.FontStrikethru = a.Strikethru;
        label.FontUnderline = a.Underline;
        f.Font = a.FontFrac;
        label.FontSize = scaled(a.FontFrac);
        if (a.ForeColor) label.ForeColor = *a.ForeColor;
    }
    if (c.Place) {
        const auto& p = *c.Place;
        f.Top = p.TopFrac;
        f.Height = p.HeightFrac;
        f.Width = p.WidthFrac;
        f.Left = p.LeftFrac;
        label.Top = scaled(p.TopFrac);
        label.Left = scaled(p.LeftFrac);
        label.Height = scaled(p.HeightFrac);
        label.Width = scaled(p.WidthFrac);
    }
    if (overlays::labelCaption(slot)) {
        overlays::ApplyCaptionRecord(slot, label);
        overlays::SetSlotFractions(slot, f);
    }
}

}  // namespace

void MainProgram::ApplyPositional(const files::Situation& s) {
    files::ResetForOpen();
    ResetWindowsForOpen(form_);
    for (auto& c : fileCaptions_) c.Width = 3;
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetWidth(3);
    instruments::HideAllDashWindows();
    autopilot::UnloadDefaultThrustBox();

    files::PutPositionalHeader(s);
    ViewMenusChanged(form_);
    OpenDashWindows(s);
    for (int k = 1; k <= files::CaptionCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        ApplyScaledCaption(form_, k, s.scaledCaptions[i], fileCaptions_[i]);
    }
    if (s.held.settings) {
        files::PutPositionalView(s);
        ViewMenusChanged(form_);
        if (s.main.BackColor) SetMainBackColor(form_, *s.main.BackColor);
        PlaceMainWindow(form_, s.main.place);
        AnchorChanged(form_);
        Module1::Thrust.formcontrolcenterloaded = s.thrustBox.Loaded;
        if (s.thrustBox.Loaded) {
            PlaceDefaultThrustBox(s.thrustBox.place);
            autopilot::SetDefaultThrustNames(s.thrustBox.ObjectName.value_or(""), s.thrustBox.ReferenceName.value_or(""));
            autopilot::SetDefaultThrustTexts(s.thrustBox.Azimuth.value_or(""), s.thrustBox.Altitude.value_or(""));
            autopilot::DefaultThrustBox()->Command24_Click();
        }
        files::PutPositionalFiles(s);
    }

    files::PutOlderBodies(s);
    // A new value runs the bar's change handler, as a user's move would.
    if (s.main.HScroll1) form_.SetHorizontalTilt(*s.main.HScroll1);
    if (s.main.VScroll1) form_.SetVerticalTilt(*s.main.VScroll1);
    if (s.orbitBox.Loaded) {
        RestoreDefaultOrbitBox(s.orbitBox);
    } else if (instruments::RefBoxOrbit1* box = instruments::DefaultOrbitBox()) {
        box->Unload();
    }
    files::PutPositionalCommands(s);
    RestoreReferenceBoxes(s);
    files::EndOlderLoad(s);
    FinishOlderLoad(form_, 100);

    if (Module1::Thrust.formcontrolcenterloaded) autopilot::DefaultThrustBox()->Command1_Click();
    // A box the file marks open is shown, not only placed.
    if (s.held.settings && s.thrustBox.Loaded) autopilot::ShowDefaultThrustBox();
    if (!Module1::View.anchor) AnchorChanged(form_);
}

void MainProgram::ApplyKeyValue(const files::Situation& s) {
    Module1::Thrust.formcontrolcenterloaded = s.thrustBox.Loaded;
    files::PutKeyValueView(s);
    ViewMenusChanged(form_);
    for (int w = 0; w < files::DashWindowCount; ++w) {
        const files::DashPlacement& d = s.dash[static_cast<std::size_t>(w)];
        if (!d.Top && !d.Left) continue;
        // A window that is not open is created, not shown.
        instruments::DashWindowBase* window = instruments::DashWindowOf(static_cast<instruments::Dash>(w));
        if (!window) continue;
        window->PutBack(d.Top, d.Left);
    }
    files::PutKeyValueDrawing(s);
    AnchorChanged(form_);
    PlaceMainWindow(form_, s.main.place);
    if (s.captionText) {
        fileCaptions_[0].Text = *s.captionText;
        if (overlays::CaptionLabel* c = overlays::labelCaption(1)) c->SetText(*s.captionText);
    }

    files::PutOlderBodies(s);
    RestoreReferenceBoxes(s);
    if (Module1::Instruments.refboxorbit1loaded) RestoreDefaultOrbitBox(s.orbitBox);
    if (Module1::Thrust.formcontrolcenterloaded) {
        const files::ThrustBox& thrust = s.thrustBox;
        PlaceDefaultThrustBox(thrust.place);
        if (thrust.Azimuth || thrust.Altitude)
            autopilot::SetDefaultThrustTexts(thrust.Azimuth.value_or(""), thrust.Altitude.value_or(""));
        if (thrust.fuelused) Module1::Thrust.fuelused = *thrust.fuelused;
        autopilot::ShowDefaultThrustPair(thrust.cpObject.value_or(0), thrust.cpReference.value_or(0));
        autopilot::ShowDefaultThrustBox();
    }
    files::PutKeyValueCommands(s);
    files::EndOlderLoad(s);
    FinishOlderLoad(form_, Module1::Bodies.objects);
    Module1::DivideTimeStep(1);  // the time-step window shows the step read
}
