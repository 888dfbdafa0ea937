/*
 * Carries a situation between the file layer's plain records and the live program: the main form,
 * the overlays, the instrument boxes and the thrust boxes. Getters gather values from windows and
 * Module1's shared state; setters push stored values back and refresh what depends on them. The
 * inherited window_ keeps the last settings applied, so a later read can start from them. For a
 * tagged load, PrepareTaggedLoad has to come before the calls that open boxes and dash windows,
 * because it closes what is open, and FinishTaggedLoad then redraws from the restored state.
 */
#include "app/situation_host.h"

#include "engine/recording.h"

#include <QAction>
#include <QScrollBar>

#include "autopilot/FormControlCenter.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "engine/module1.h"
#include "instruments/RefBox.h"
#include "instruments/boxes.h"
#include "instruments/boxrecords.h"
#include "instruments/install.h"
#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"

QWidget* MainSituationHost::DialogParent() { return &form_; }

void MainSituationHost::MakeMainWindowVisible() {
    if (!form_.isVisible()) form_.show();
}

// Starts from window_, so a setting that neither the overlays nor the form overwrites goes back
// out as it was last read in. The form's values are taken afresh, since the user may have moved or
// resized the window since.
files::WindowSettings MainSituationHost::GetWindowSettings() {
    files::WindowSettings s = window_;
    overlays::ReadScaleBarSettings(s);
    overlays::ReadPointerSettings(s);
    s.HScroll1 = static_cast<int16_t>(form_.HScroll1->value());
    s.VScroll1 = static_cast<int16_t>(form_.VScroll1->value());
    s.BackColor = form_.BackColor;
    s.WindowState = static_cast<int16_t>(form_.WindowStateCode());
    s.Left = static_cast<float>(form_.WindowLeftTwips());
    s.Top = static_cast<float>(form_.WindowTopTwips());
    s.Width = static_cast<float>(form_.WindowWidthTwips());
    s.Height = static_cast<float>(form_.WindowHeightTwips());
    s.Titlebar = form_.mclsStyle.Titlebar();
    s.ExaggerateChecked = Module1::View.ExaggerateSizes;
    return s;
}

void MainSituationHost::ResetForOpen() {
    overlays::SetPointerControlsVisible(false);
    // The menu tick is cleared together with the pointer controls, so the menu does not claim a
    // pointer that is hidden. The menu action may be null, as in SetWindowSettings.
    if (form_.mnuPointer) form_.mnuPointer->setChecked(false);
    form_.objLabel.UnloadAbove(0);
    Module1::Recording.OutputOn = false;
}

void MainSituationHost::SetWindowSettings(const files::WindowSettings& s) {
    // The whole record is kept first, because GetWindowSettings builds its answer on this copy.
    window_ = s;
    form_.BackColor = s.BackColor;
    form_.SetWindowStateCode(s.WindowState);
    // The state is set before the place, and the stored rectangle is used only for state 0. For
    // another state the form keeps the geometry that state gives it.
    if (s.WindowState == 0) {
        form_.SetWindowTwips(static_cast<double>(s.Left), static_cast<double>(s.Top), static_cast<double>(s.Width),
                             static_cast<double>(s.Height));
    }
    form_.mclsStyle.SetTitlebar(s.Titlebar);
    // Setting a bar to a new value runs its change handler, as a user's move
    // would.
    form_.HScroll1->setValue(s.HScroll1);
    // Qt emits no change signal when the value equals the current one, so an unchanged bar does
    // not run its handler here; TiltChanged calls both handlers outright.
    form_.VScroll1->setValue(s.VScroll1);
    // The rotating frame and the time direction come from Module1, not from s, so they must be
    // restored before this call. Both time entries follow one flag, so they are never ticked
    // together.
    if (form_.mnuRotatingFrame) form_.mnuRotatingFrame->setChecked(Module1::View.RotatingFrame);
    if (form_.mnuExaggerateObjectSize) form_.mnuExaggerateObjectSize->setChecked(s.ExaggerateChecked);
    if (form_.mnuTimeForward) form_.mnuTimeForward->setChecked(Module1::Clock.TimeForward);
    if (form_.mnutimebackwards) form_.mnutimebackwards->setChecked(!Module1::Clock.TimeForward);
    overlays::ApplyScaleBarSettings(form_, s);
    overlays::ApplyPointerSettings(form_, s);
    form_.ssRoundOff();
}

void MainSituationHost::FinishTaggedLoad() {
    instruments::FinishSituationLoad();
    form_.ShowScreenScale();
    // The system elements are assembled here only while the anchor switch is off; AnchorChanged
    // follows the same rule.
    if (!Module1::View.anchor) form_.AssembleSystemElements();
    form_.ResetObjectLabels();
    form_.ClearDrawingArea();
    form_.ResetScreenPositions();
}

void MainSituationHost::SetSituationTitle(const std::string& title) {
    form_.SetMainTitle(title);
    form_.SavedCaption = title;
}

void MainSituationHost::SetFloatingFocus(double x, double y, double z) {
    FloatX = x;
    FloatY = y;
    FloatZ = z;
}

void MainSituationHost::SetLastFocusObj(int index) { Module1::View.LastFocusObj = index; }

// Runs both handlers directly, so the view follows the tilt even where setValue found nothing to
// change.
void MainSituationHost::TiltChanged() {
    form_.HScroll1_Change();
    form_.VScroll1_Change();
}

void MainSituationHost::SetRecentEntries(const std::array<std::string, 4>& paths) { form_.SetRecentEntries(paths); }

// Thrust boxes are kept by the autopilot side and the other kinds by the instruments side. OpenBox
// splits the kinds the same way, so a new kind has to be routed in both.
std::vector<files::BoxRecord> MainSituationHost::OpenBoxes(files::BoxKind kind) {
    if (kind == files::BoxKind::Thrust) return autopilot::ThrustBoxRecords();
    return instruments::OpenBoxRecords(kind);
}

std::array<files::DashPlacement, files::DashWindowCount> MainSituationHost::DashWindows() {
    return instruments::DashPlacements();
}

void CloseAllBoxSlots() {
    // Slots count from 1 and MaxBoxSlots is itself a slot, hence the inclusive bound.
    for (int k = 1; k <= files::MaxBoxSlots; ++k) {
        instruments::CloseSlotBoxes(k);
        autopilot::CloseThrustBox(k);
    }
}

// Clears the way for a tagged load. Run after OpenBox or OpenDashWindow, it would close what they
// had just restored. Caption labels that do not exist yet are skipped.
void MainSituationHost::PrepareTaggedLoad() {
    for (int i = 1; i <= files::CaptionCount; ++i)
        if (overlays::CaptionLabel* c = overlays::labelCaption(i)) c->SetWidth(3);
    CloseAllBoxSlots();
    instruments::HideAllDashWindows();
    autopilot::UnloadDefaultThrustBox();
}

void MainSituationHost::OpenBox(files::BoxKind kind, int slot, const files::BoxRestore& record) {
    if (kind == files::BoxKind::Thrust)
        autopilot::RestoreThrustBox(slot, record);
    else
        instruments::RestoreBox(kind, slot, record);
}

void MainSituationHost::OpenDashWindow(files::DashWindow which, std::optional<float> top,
                                       std::optional<float> left) {
    instruments::OpenDashWindowAt(which, top, left);
}

// ---- The older formats' steps on the reference boxes and the default thrust box

void MainSituationHost::ShowReferenceBoxAt(int which, std::optional<float> left, std::optional<float> top,
                                           std::optional<float> width, std::optional<float> height) {
    // The true argument asks for a box even when there is none yet, so the result is used without
    // a test. CaptionReferenceBox and ReadReferenceBox leave it out and do test for null.
    instruments::RefBox* box = instruments::ReferenceBox(which, true);
    box->ShowWindow();
    if (left) box->SetLeftTwips(static_cast<double>(*left));
    if (top) box->SetTopTwips(static_cast<double>(*top));
    // The box keeps its fixed size: a smaller stored one would cut its text.
    (void)width;
    (void)height;
}

void MainSituationHost::SelectReferenceBodies(int which, const std::string& first, const std::string& second) {
    instruments::RefBox* box = instruments::ReferenceBox(which, true);
    box->Load();
    // Search turns a name into the entry index that the select call takes; each name is looked up
    // in its own list.
    box->SelectCombo1(box->Search(box->Combo1, first));
    box->SelectCombo2(box->Search(box->Combo2, second));
}

// Writes through the pointers in the box's traits, so no box need exist. The lists and the caption
// are left alone; RestoreReferenceBox rebuilds the caption afterwards. With 9 bodies, 9 is kept,
// while 10 and -1 become 0.
void MainSituationHost::SetReferenceIndexes(int which, int a, int b) {
    const auto& t = instruments::RefBoxTraitsOf(which);
    auto index = [](int i) { return static_cast<int16_t>(i >= 0 && i <= Module1::Bodies.objects ? i : 0); };
    *t.a = index(a);
    *t.b = index(b);
}

void MainSituationHost::CaptionReferenceBox(int which) {
    if (instruments::RefBox* box = instruments::ReferenceBox(which)) box->RebuildCaption();
}

MainSituationHost::ReferenceBoxState MainSituationHost::ReadReferenceBox(int which) {
    ReferenceBoxState s;
    const auto& t = instruments::RefBoxTraitsOf(which);
    // The loaded flag and both indexes come from shared state and are valid without a box object.
    // The place and size need the object and stay 0 when there is none.
    s.Loaded = *t.loaded;
    s.a = *t.a;
    s.b = *t.b;
    if (const instruments::RefBox* box = instruments::ReferenceBox(which)) {
        s.Left = box->LeftTwips();
        s.Top = box->TopTwips();
        s.Width = box->WidthTwips();
        s.Height = box->HeightTwips();
    }
    return s;
}

void MainSituationHost::PlaceDefaultThrustBox(const autopilot::DefaultThrustPlace& place) {
    autopilot::PlaceDefaultThrustBox(place);
}

void MainSituationHost::SetDefaultThrustTexts(const std::string& Text1, const std::string& Text2) {
    autopilot::SetDefaultThrustTexts(Text1, Text2);
}

void MainSituationHost::SetDefaultThrustNames(const std::string& CpObjectName, const std::string& CpReferenceName) {
    autopilot::SetDefaultThrustNames(CpObjectName, CpReferenceName);
}

void MainSituationHost::ShowDefaultThrustPair(int cpObject, int cpReference) {
    autopilot::ShowDefaultThrustPair(cpObject, cpReference);
}

// Calls the button's own click handler, so the command has the same effects as a press by the
// user.
void MainSituationHost::DefaultThrustCommand24() { autopilot::DefaultThrustBox()->Command24_Click(); }
void MainSituationHost::DefaultThrustCommand1() { autopilot::DefaultThrustBox()->Command1_Click(); }
void MainSituationHost::ShowDefaultThrustBox() { autopilot::ShowDefaultThrustBox(); }

autopilot::DefaultThrustState MainSituationHost::ReadDefaultThrustBox() { return autopilot::ReadDefaultThrustBox(); }

// Sets the flag alone; no window is opened or closed by it.
void MainSituationHost::SetThrustBoxFlag(bool formcontrolcenterloaded) {
    Module1::Thrust.formcontrolcenterloaded = formcontrolcenterloaded;
}

void MainSituationHost::SetFuelUsed(float fuelused) { Module1::Thrust.fuelused = fuelused; }

// ---- Captions

files::Captions MainSituationHost::GetCaptions() {
    // The first label stands for the whole set: until it exists, the base class answers with the
    // captions it holds. Afterwards the live labels are read, with slot 1 going to element 0.
    if (!overlays::labelCaption(1)) return files::SituationHost::GetCaptions();
    files::Captions c;
    for (int i = 1; i <= files::CaptionCount; ++i) c[static_cast<std::size_t>(i - 1)] = overlays::CaptionRecordOf(i);
    return c;
}

void MainSituationHost::SetCaptions(const files::Captions& c) {
    // The base class takes the captions first, so GetCaptions has something to fall back on while
    // there are no labels.
    files::SituationHost::SetCaptions(c);
    for (int i = 1; i <= files::CaptionCount; ++i) {
        overlays::ApplyCaptionRecord(i, c[static_cast<std::size_t>(i - 1)]);
        overlays::RecomputeCaptionFractions(i);
    }
}
