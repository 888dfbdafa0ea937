// The main window's side of the older situation formats (positional and
// key/value): the steps whose windows exist here. Captions and full screen
// reach the main window's own seams, which keep the values until the main
// window shows them.
#include <QScrollBar>

#include <algorithm>

#include "app/situation_host.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "engine/module1.h"
#include "instruments/RefBoxOrbit1.h"
#include "instruments/boxes.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "instruments/toolwindow.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"

// Unlike PrepareTaggedLoad, this leaves the boxes held in slots open. It also resets the width in
// the stored caption records, so that these agree with the labels and hold the value even when no
// label exists yet.
void MainSituationHost::PreparePositionalLoad() {
    for (auto& c : captions_) c.Width = 3;
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetWidth(3);
    instruments::HideAllDashWindows();
    autopilot::UnloadDefaultThrustBox();
}

// Turns a caption's layout fractions into absolute values and keeps both forms. Parts the file
// left out keep what the record and CaptionFracs held before; the text is replaced on every call.
// Slots count from 1, and one outside the range is ignored.
void MainSituationHost::ApplyPositionalCaption(int slot, const files::PositionalCaption& c) {
    if (slot < 1 || slot > files::CaptionCount) return;
    files::CaptionRecord& label = captions_[static_cast<std::size_t>(slot - 1)];
    CaptionFractions& f = CaptionFracs[static_cast<std::size_t>(slot - 1)];
    // The caption reference width: the outer width in twips less the tilt
    // bar's width in drawing units, as the captions' layout takes it.
    const double W = form_.WindowWidthTwips() - (form_.VScroll1 ? form_.VScroll1->width() : 0);
    label.Text = c.Text;
    if (c.FontName) label.FontName = *c.FontName;
    if (c.Attributes) {
        const auto& a = *c.Attributes;
        label.FontBold = a.Bold;
        label.FontItalic = a.Italic;
        label.FontStrikethru = a.Strikethru;
        label.FontUnderline = a.Underline;
        f.Font = a.FontFrac;
        // The font size is a fraction of the reference width: 0.002 with W = 10000 gives 20. The
        // product is formed in double and narrowed once at the end.
        label.FontSize = static_cast<float>(static_cast<double>(a.FontFrac) * W);
        if (a.ForeColor) label.ForeColor = *a.ForeColor;
    }
    if (c.Place) {
        const auto& p = *c.Place;
        f.Top = p.TopFrac;
        f.Height = p.HeightFrac;
        f.Width = p.WidthFrac;
        f.Left = p.LeftFrac;
        // Top and Height are scaled by the width W too, not by the window's height. With W =
        // 12000, a TopFrac of 0.1 gives 1200 whatever the height is.
        label.Top = static_cast<float>(static_cast<double>(p.TopFrac) * W);
        label.Left = static_cast<float>(static_cast<double>(p.LeftFrac) * W);
        label.Height = static_cast<float>(static_cast<double>(p.HeightFrac) * W);
        label.Width = static_cast<float>(static_cast<double>(p.WidthFrac) * W);
    }
    // The caption labels, once the main window has them, show what was read.
    if (overlays::labelCaption(slot)) {
        // The record goes in first, then the fractions as the file gave them, where SetCaptions
        // would recompute them from the labels. The slot order is font, left, top, width, height,
        // which differs from the member order of CaptionFractions.
        overlays::ApplyCaptionRecord(slot, label);
        overlays::SetSlotFractions(slot, {f.Font, f.Left, f.Top, f.Width, f.Height});
    }
}

void MainSituationHost::SetCaptionText(int slot, const std::string& text) {
    if (slot < 1 || slot > files::CaptionCount) return;
    // The stored record is changed as well as the label, so the text is not lost while the label
    // does not exist.
    captions_[static_cast<std::size_t>(slot - 1)].Text = text;
    if (overlays::CaptionLabel* c = overlays::labelCaption(slot)) c->SetText(text);
}

// The form, the stored settings and the existing caption labels change together, so the captions
// keep the same background as the window behind them.
void MainSituationHost::SetMainBackColor(int32_t colour) {
    form_.BackColor = colour;
    window_.BackColor = colour;
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetBackColor(colour);
}

void MainSituationHost::PlaceMainWindow(const files::WindowPlace& p) {
    // A state code outside 0 to 2 is ignored and the window stays as it is. The test on the next
    // line then reads the state now in force, so a place is applied only in state 0, even if the
    // file named no state.
    if (p.WindowState && *p.WindowState >= 0 && *p.WindowState <= 2) form_.SetWindowStateCode(*p.WindowState);
    if (form_.WindowStateCode() != 0 || !(p.Top || p.Left || p.Width || p.Height)) return;
    // A missing value is filled from the window's present geometry. If only Left is given, the
    // window moves sideways and keeps its top, width and height.
    form_.SetWindowTwips(static_cast<double>(p.Left.value_or(static_cast<float>(form_.WindowLeftTwips()))),
                         static_cast<double>(p.Top.value_or(static_cast<float>(form_.WindowTopTwips()))),
                         static_cast<double>(p.Width.value_or(static_cast<float>(form_.WindowWidthTwips()))),
                         static_cast<double>(p.Height.value_or(static_cast<float>(form_.WindowHeightTwips()))));
}

// An absent value leaves its bar where it is, so the two tilts can be restored separately.
void MainSituationHost::SetTiltBars(std::optional<int16_t> h, std::optional<int16_t> v) {
    // A new value runs the bar's change handler, as a user's move would.
    if (h) form_.HScroll1->setValue(*h);
    if (v) form_.VScroll1->setValue(*v);
}

// Copies the switches in Module1 to the menu ticks, so it must follow the change to them. Here the
// exaggeration tick comes from Module1 too, whereas SetWindowSettings takes it from the record.
void MainSituationHost::ViewMenusChanged() {
    if (form_.mnuRotatingFrame) form_.mnuRotatingFrame->setChecked(Module1::View.RotatingFrame);
    if (form_.mnuExaggerateObjectSize) form_.mnuExaggerateObjectSize->setChecked(Module1::View.ExaggerateSizes);
    if (form_.mnuTimeForward) form_.mnuTimeForward->setChecked(Module1::Clock.TimeForward);
    if (form_.mnutimebackwards) form_.mnutimebackwards->setChecked(!Module1::Clock.TimeForward);
}

void MainSituationHost::AnchorChanged() {
    instruments::SyncGraphicsOptions();
    if (!Module1::View.anchor) form_.AssembleSystemElements();
}

void MainSituationHost::PlaceDashWindow(files::DashWindow which, std::optional<float> top,
                                        std::optional<float> left) {
    // The cast relies on both enums numbering the windows alike; a window added to one needs the
    // same number in the other. The window is moved but not shown, and an absent coordinate stays
    // as it was.
    instruments::DashWindowBase* w = instruments::DashWindowOf(static_cast<instruments::Dash>(which));
    if (!w) return;
    if (top) w->SetTopTwips(static_cast<double>(*top));
    if (left) w->SetLeftTwips(static_cast<double>(*left));
}

std::array<files::DashPlacement, files::DashWindowCount> MainSituationHost::DashWindowPlaces() {
    std::array<files::DashPlacement, files::DashWindowCount> out{};
    for (int k = 0; k < files::DashWindowCount; ++k) {
        const auto which = static_cast<instruments::Dash>(k);
        auto& d = out[static_cast<std::size_t>(k)];
        // Passing false only looks the window up, so one that is shown or already made is not
        // created again. Without that argument the call makes the object, as the fallback below
        // needs.
        const instruments::DashWindowBase* w = instruments::DashWindowOf(which, false);
        d.Shown = instruments::ShownFlag(which);
        // The live place counts only while the window is shown. One that was dragged and then
        // hidden reports its opening place, not where it was dragged to.
        if (w && d.Shown) {
            d.Top = w->TopTwips();
            d.Left = w->LeftTwips();
            continue;
        }
        // A closed window gives the place it opens at; creating the window
        // object opens nothing.
        const instruments::DashWindowBase* design = w ? w : instruments::DashWindowOf(which);
        d.Top = static_cast<float>(design->OpenTopTwips());
        d.Left = static_cast<float>(design->OpenLeftTwips());
    }
    return out;
}

// The order matters: selecting a body runs the list's click handler, so the stored indexes are
// written after it and have the last word. The caption is rebuilt at the end, from the lists as
// they then stand.
void MainSituationHost::RestoreReferenceBox(int which, const files::ReferenceBoxRestore& r) {
    ShowReferenceBoxAt(which, r.Left, r.Top, r.Width, r.Height);
    SelectReferenceBodies(which, r.First.value_or(std::string()), r.Second.value_or(std::string()));
    if (r.a || r.b) {
        // The current pair fills in whichever index the file omitted. If a is 3 and b is absent
        // while the box holds 2, the pair written is 3 and 2.
        const ReferenceBoxState now = ReadReferenceBox(which);
        SetReferenceIndexes(which, r.a.value_or(static_cast<int16_t>(now.a)), r.b.value_or(static_cast<int16_t>(now.b)));
    }
    CaptionReferenceBox(which);
}

files::ReferenceBoxRecord MainSituationHost::ReadReferenceBoxRecord(int which) {
    const ReferenceBoxState s = ReadReferenceBox(which);
    // The record is filled by position, so these values must stay in the order of its members.
    return {s.Loaded, s.Left, s.Top, s.Width, s.Height, static_cast<int16_t>(s.a), static_cast<int16_t>(s.b)};
}

bool MainSituationHost::DefaultOrbitBoxOpen() { return Module1::Instruments.refboxorbit1loaded; }

void MainSituationHost::CloseDefaultOrbitBox() {
    // With no box object there is nothing to unload and the call does nothing.
    if (instruments::RefBoxOrbit1* box = instruments::DefaultOrbitBox()) box->Unload();
}

void MainSituationHost::RestoreDefaultOrbitBox(const files::OrbitBoxRestore& r) {
    instruments::RefBoxOrbit1* box = instruments::ShowDefaultOrbitBox();
    auto& s = Module1::Instruments;
    const auto& t = Module1::Bodies;
    if (r.rbo1a) s.rbo1a = *r.rbo1a;
    if (r.rbo1b) s.rbo1b = *r.rbo1b;
    // Keeps the subscript into objname within 0 to objects. With 9 bodies, 12 gives 9 and -1 gives
    // 0, unlike SetReferenceIndexes, where 12 would become 0. If the file gave no first index, the
    // current one is used.
    const int a = std::clamp<int>(s.rbo1a, 0, t.objects);
    box->SelectCombo1(instruments::LastEntryNamed(box->Combo1, t.objname[a]));
    // The second list is touched only when the file gave its index; the first is selected on every
    // call.
    if (r.rbo1b) {
        const int b = std::clamp<int>(*r.rbo1b, 0, t.objects);
        // The second list starts with "Reference Object" (entry 0).
        box->SelectCombo2(b == 0 ? 0 : instruments::LastEntryNamed(box->Combo2, t.objname[b]));
    }
    if (r.Left) box->SetLeftTwips(static_cast<double>(*r.Left));
    if (r.Top) box->SetTopTwips(static_cast<double>(*r.Top));
    // The box keeps its fixed size: a smaller stored one would cut its text.
}

files::OrbitBoxRecord MainSituationHost::ReadDefaultOrbitBox() {
    files::OrbitBoxRecord r;
    // The flag and the two indexes are read from shared state, so they are reported even without a
    // box; the place and size are filled only from an existing one.
    r.Loaded = Module1::Instruments.refboxorbit1loaded;
    r.rbo1a = Module1::Instruments.rbo1a;
    r.rbo1b = Module1::Instruments.rbo1b;
    if (const instruments::RefBoxOrbit1* box = instruments::DefaultOrbitBox()) {
        r.Left = box->LeftTwips();
        r.Top = box->TopTwips();
        r.Width = box->WidthTwips();
        r.Height = box->HeightTwips();
    }
    return r;
}

bool MainSituationHost::ThrustBoxFlag() { return Module1::Thrust.formcontrolcenterloaded; }

void MainSituationHost::PlaceDefaultThrustWindow(const files::WindowPlace& p) {
    autopilot::DefaultThrustPlace place;
    // The state is copied only when present, which leaves the default of DefaultThrustPlace in
    // force otherwise. The four coordinates are passed on as they are, absent ones included.
    if (p.WindowState) place.WindowState = *p.WindowState;
    place.Top = p.Top;
    place.Left = p.Left;
    place.Width = p.Width;
    place.Height = p.Height;
    PlaceDefaultThrustBox(place);
}

files::ThrustBoxRecord MainSituationHost::ReadDefaultThrustRecord() {
    const autopilot::DefaultThrustState s = ReadDefaultThrustBox();
    files::ThrustBoxRecord r;
    // Loaded is taken from the shared flag that SetThrustBoxFlag writes, not from the state just
    // read from the box.
    r.Loaded = Module1::Thrust.formcontrolcenterloaded;
    r.Left = s.Left;
    r.Top = s.Top;
    r.Width = s.Width;
    r.Height = s.Height;
    r.cpObject = static_cast<int16_t>(s.cpObject);
    r.cpReference = static_cast<int16_t>(s.cpReference);
    r.Azimuth = s.Azimuth;
    r.Altitude = s.Altitude;
    r.fuelused = s.fuelused;
    return r;
}

// Closing step of an older load, to be run once the bodies and switches are in place. The labels
// are reset before the surplus ones are hidden, so the hiding is what remains.
void MainSituationHost::FinishOlderLoad(int labelsUpTo) {
    instruments::ReselectFocusList();
    // The graphics-options buttons may have opened before the switches were read.
    instruments::SyncGraphicsOptions();
    form_.ShowScreenScale();
    form_.ClearDrawingArea();
    form_.ResetObjectLabels();
    // Labels are shown for bodies 1..labelsUpTo only.
    const int last = std::min(Module1::Bodies.objects, form_.objLabel.UBound());
    // With labelsUpTo 4, 9 bodies and labels up to 12, this hides 5 to 9. A negative limit counts
    // as 0, so hiding starts at body 1.
    for (int i = std::max(labelsUpTo, 0) + 1; i <= last; ++i) {
        // The label array can have gaps, so an index is tested before its label is touched.
        if (form_.objLabel.Loaded(i)) form_.objLabel[i].Visible = false;
    }
}

void MainSituationHost::SetFullScreen(bool on) {
    if (on)
        form_.EnterFullScreen();
    else
        form_.LeaveFullScreen();
}
