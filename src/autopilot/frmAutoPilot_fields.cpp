// The editor's fields: copying between the controls and
// engine::ApEditorFields, frame by frame, and the control of a value. Body
// names, the comment and the paths are shown as platform::ShownText shows
// them and read back whole.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>

#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmAutoPilot_parts.h"
#include "bodies/dialogkit.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/showntext.h"

namespace autopilot {

using engine::LengthChoice;

namespace {

// The option groups with the values they stand for, each read and shown
// through the same list.
std::array<parts::Choice<LengthChoice>, 3> Units(QRadioButton* km, QRadioButton* au, QRadioButton* ly) {
    // Both the zoom units and the offset units go through this pairing, for reading and for
    // showing, so a change here alters both groups in both directions.
    return {{{km, LengthChoice::Km}, {au, LengthChoice::AU}, {ly, LengthChoice::LY}}};
}

// Built anew at each call, since the option pointers stay null until BuildContinuousFrame has run.
// The letters are the values of contMode; 'A' for Away has nothing to do with the 'A' for Absolute
// that perspective holds.
std::array<parts::Choice<char>, 4> OrientModes(const frmAutoPilot& w) {
    return {{{w.optPrograde, 'P'}, {w.optRetrograde, 'R'}, {w.optTowards, 'T'}, {w.optAway, 'A'}}};
}

std::array<parts::Choice<engine::ZoomChoice>, 3> Zooms(const frmAutoPilot& w) {
    using engine::ZoomChoice;
    return {{{w.OptionDouble, ZoomChoice::Double}, {w.OptionHalf, ZoomChoice::Half},
             {w.OptionSpecify, ZoomChoice::Specify}}};
}

std::array<parts::Choice<char>, 2> Perspectives(const frmAutoPilot& w) {
    return {{{w.OptionAbsolute, 'A'}, {w.OptionFloating, 'F'}}};
}

// Seconds .. Years are 1 .. 6.
std::array<parts::Choice<int>, 6> TimeUnits(const frmAutoPilot& w) {
    std::array<parts::Choice<int>, 6> group{};
    // Adding 1 leaves 0 free for "none checked", which ReadView passes as its fallback: Seconds at
    // k = 0 gives 1, Years at k = 5 gives 6. This relies on timeUnits keeping the order in which
    // BuildTimeScaleFrame fills it.
    for (std::size_t k = 0; k < group.size(); ++k) group[k] = {w.timeUnits[k], static_cast<int>(k) + 1};
    return group;
}

std::array<parts::Choice<engine::ProbeMassUnit>, 4> MassUnits(const frmAutoPilot& w) {
    using engine::ProbeMassUnit;
    return {{{w.opButMassKilograms, ProbeMassUnit::Kg}, {w.opButEarthMasses, ProbeMassUnit::Earth},
             {w.opButSunMasses, ProbeMassUnit::Solar}, {w.opButJupiterMasses, ProbeMassUnit::Jupiter}}};
}

}  // namespace

// Reads all the frames, hidden ones included, and not just the frame of the chosen command. The
// four readers fill separate fields, so their order does not matter, but the controls must already
// be built because no reader tests for null.
engine::ApEditorFields frmAutoPilot::ReadFields() const {
    engine::ApEditorFields f;
    ReadDate(f);
    ReadThrustAndOrient(f);
    ReadView(f);
    ReadProbeAndFiles(f);
    return f;
}

// Leaves ComboCommand as it is: ReadDate reads f.command, but none of the writers shows it, so the
// command choice has to be set separately. Setting controls from code emits neither clicked nor
// activated, so the writers also set the enabled states that the click handlers would otherwise
// look after.
void frmAutoPilot::WriteFields(const engine::ApEditorFields& f) {
    WriteDate(f);
    WriteThrustAndOrient(f);
    WriteView(f);
    WriteProbeAndFiles(f);
}

// ---- Date, command and comment ----

void frmAutoPilot::ReadDate(engine::ApEditorFields& f) const {
    f.month = parts::S(ComboMonth->currentText());
    f.day = parts::S(ComboDay->currentText());
    f.year = parts::S(TextYear->text());
    f.hour = parts::S(ComboHour->currentText());
    f.minute = parts::S(ComboMinute->currentText());
    f.seconds = parts::S(TextSeconds->text());
    f.command = parts::S(ComboCommand->currentText());
    f.comment = platform::WholeText(Text1);
}

void frmAutoPilot::WriteDate(const engine::ApEditorFields& f) {
    // setEditText puts the text in the edit part without looking it up in the list or moving the
    // current index, and it has no effect on a combo that is not editable. ReadDate gets the same
    // text back through currentText.
    ComboMonth->setEditText(parts::Q(f.month));
    ComboDay->setEditText(parts::Q(f.day));
    TextYear->setText(parts::Q(f.year));
    ComboHour->setEditText(parts::Q(f.hour));
    ComboMinute->setEditText(parts::Q(f.minute));
    TextSeconds->setText(parts::Q(f.seconds));
    platform::SetWholeText(Text1, f.comment);
}

// ---- Thrust and the orient frames ----

void frmAutoPilot::ReadThrustAndOrient(engine::ApEditorFields& f) const {
    f.thrustObject = bodies::BoxName(ComboThrustObject);
    f.thrustRate = parts::S(TextThrustRate->text());
    f.thrustInitiate = OptionInitiateThrust->isChecked();
    // Index k means the same command here as in BuildOrientFrames: 0 Prograde, 1 Retrograde, 2
    // Toward, 3 Away.
    for (std::size_t k = 0; k < 4; ++k) {
        f.orientObject[k] = bodies::BoxName(orientObject[k]);
        f.orientReference[k] = bodies::BoxName(orientReference[k]);
    }
    f.customObject = bodies::BoxName(ComboOrientCustom);
    f.azimuth = parts::S(txtAzimuth->text());
    f.altitude = parts::S(txtAltitude->text());
    f.contObject = bodies::BoxName(ComboContinuousOrientationObject);
    f.contReference = bodies::BoxName(ComboContinuousOrientationReference);
    // A zero char stands for no mode chosen. That is the state after building, as
    // BuildContinuousFrame checks none of the four options.
    f.contMode = parts::CheckedValue(OrientModes(*this), char{0});
}

void frmAutoPilot::WriteThrustAndOrient(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboThrustObject, f.thrustObject);
    TextThrustRate->setText(parts::Q(f.thrustRate));
    (f.thrustInitiate ? OptionInitiateThrust : OptionCutOffThrust)->setChecked(true);
    // setChecked does not emit clicked, so the thrust options' handlers do not run here and the
    // rate box must be switched by hand: usable for Initiate, disabled for Cut Off.
    TextThrustRate->setEnabled(f.thrustInitiate);
    for (std::size_t k = 0; k < 4; ++k) {
        bodies::ShowName(orientObject[k], f.orientObject[k]);
        bodies::ShowName(orientReference[k], f.orientReference[k]);
    }
    bodies::ShowName(ComboOrientCustom, f.customObject);
    txtAzimuth->setText(parts::Q(f.azimuth));
    txtAltitude->setText(parts::Q(f.altitude));
    bodies::ShowName(ComboContinuousOrientationObject, f.contObject);
    bodies::ShowName(ComboContinuousOrientationReference, f.contReference);
    parts::ShowValue(OrientModes(*this), f.contMode);
}

// ---- Rotating frame, zoom, graphics, focus and time scale ----

void frmAutoPilot::ReadView(engine::ApEditorFields& f) const {
    f.rotatingObject = bodies::BoxName(ComboRotatingObject);
    f.rotatePeriod = parts::S(TextRotatePeriod->text());
    // One button is enough to read the pair: the two exclude each other and one is checked from
    // the start, so Option1 unchecked means Counterclockwise.
    f.clockwise = Option1->isChecked();
    f.zoom = parts::CheckedValue(Zooms(*this), engine::ZoomChoice::Double);
    f.zoomValue = parts::S(TextZoomValue->text());
    // None is a real outcome here, since BuildZoomFrame preselects no unit; the offset units below
    // start on Kilometers instead.
    f.zoomUnit = CheckedValue(Units(OptionKM, OptionAU, OptionLY), LengthChoice::None);
    // Filled by position, in the order trails, labels, images, plot, exaggerate. Swapping two
    // entries would still compile and would exchange their flags.
    f.graphics = {CheckTrails->isChecked(), CheckLabels->isChecked(), CheckImage->isChecked(), CheckPlot->isChecked(),
                  CheckExaggerate->isChecked()};
    f.perspective = CheckedValue(Perspectives(*this), char{0});
    f.focusObject = bodies::BoxName(ComboFocusObject);
    f.offsetX = parts::S(TextOffsetX->text());
    f.offsetY = parts::S(TextOffsetY->text());
    f.offsetZ = parts::S(TextOffsetZ->text());
    f.offsetUnit = CheckedValue(Units(OptionOffsetKm, OptionOffsetAU, OptionOffsetLY), LengthChoice::None);
    f.timeScale = parts::S(TextTimeScale->text());
    f.timeUnit = CheckedValue(TimeUnits(*this), 0);
}

void frmAutoPilot::WriteView(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboRotatingObject, f.rotatingObject);
    // Showing the body above does not emit activated, so ComboRotatingObject_Click does not run
    // and the period shown is the one held in f.
    TextRotatePeriod->setText(parts::Q(f.rotatePeriod));
    (f.clockwise ? Option1 : Option2)->setChecked(true);
    parts::ShowValue(Zooms(*this), f.zoom);
    // Follows the zoom choice directly because checking OptionSpecify from code does not run its
    // click handler. The value and unit below are shown even when the box is disabled, so they
    // survive a later read.
    EnableSpecifyZoom(f.zoom == engine::ZoomChoice::Specify);
    TextZoomValue->setText(parts::Q(f.zoomValue));
    ShowValue(Units(OptionKM, OptionAU, OptionLY), f.zoomUnit);
    CheckTrails->setChecked(f.graphics.trails);
    CheckLabels->setChecked(f.graphics.labels);
    CheckImage->setChecked(f.graphics.images);
    CheckPlot->setChecked(f.graphics.plot);
    CheckExaggerate->setChecked(f.graphics.exaggerate);
    ShowValue(Perspectives(*this), f.perspective);
    bodies::ShowName(ComboFocusObject, f.focusObject);
    TextOffsetX->setText(parts::Q(f.offsetX));
    TextOffsetY->setText(parts::Q(f.offsetY));
    TextOffsetZ->setText(parts::Q(f.offsetZ));
    ShowValue(Units(OptionOffsetKm, OptionOffsetAU, OptionOffsetLY), f.offsetUnit);
    TextTimeScale->setText(parts::Q(f.timeScale));
    ShowValue(TimeUnits(*this), f.timeUnit);
}

// ---- Release Probe, Save, Open and Create Objects ----

void frmAutoPilot::ReadProbeAndFiles(engine::ApEditorFields& f) const {
    f.probeFrom = bodies::BoxName(ComboReleaseProbe);
    f.probeName = platform::WholeText(txtProbeName);
    f.probeSize = parts::S(Text6->text());
    f.probeColor = Shape1->Color();
    f.probeMass = parts::S(Text4->text());
    f.probeMassUnit = parts::CheckedValue(MassUnits(*this), engine::ProbeMassUnit::Kg);
    f.deduct = Check1->isChecked();
    f.probeAzimuth = parts::S(Text3->text());
    f.probeAltitude = parts::S(Text5->text());
    f.savePath = platform::WholeText(Text2);
    f.openPath = platform::WholeText(Text7);
    // The Create Objects block has no control in this window, so it travels through the member.
    // Without it, fields read after a WriteFields would differ from those written, and Replace
    // compares the two to decide whether to keep a line.
    f.createBlock = createBlock_;
}

void frmAutoPilot::WriteProbeAndFiles(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboReleaseProbe, f.probeFrom);
    platform::SetWholeText(txtProbeName, f.probeName);
    Text6->setText(parts::Q(f.probeSize));
    Shape1->SetColor(f.probeColor);
    Text4->setText(parts::Q(f.probeMass));
    parts::ShowValue(MassUnits(*this), f.probeMassUnit);
    Check1->setChecked(f.deduct);
    Text3->setText(parts::Q(f.probeAzimuth));
    Text5->setText(parts::Q(f.probeAltitude));
    platform::SetWholeText(Text2, f.savePath);
    platform::SetWholeText(Text7, f.openPath);
    // Overwrites the stored block even when f holds an empty one, so writing fresh fields also
    // drops the block of the previous command.
    createBlock_ = f.createBlock;
}

// ---- The control of a value ----

QWidget* frmAutoPilot::FieldWidget(const engine::ApValue& v) const {
    using F = engine::ApEditorFields;
    // Maps a field, named by its pointer to member, to the box that shows it. The table is built
    // at each call because it copies the current widget pointers. A new number field needs a row
    // here before a refusal can be tied to its box.
    const std::pair<std::string F::*, QWidget*> texts[] = {
        {&F::thrustRate, TextThrustRate},  {&F::azimuth, txtAzimuth},       {&F::altitude, txtAltitude},
        {&F::rotatePeriod, TextRotatePeriod}, {&F::zoomValue, TextZoomValue}, {&F::offsetX, TextOffsetX},
        {&F::offsetY, TextOffsetY},        {&F::offsetZ, TextOffsetZ},      {&F::timeScale, TextTimeScale},
        {&F::probeSize, Text6},            {&F::probeMass, Text4},          {&F::probeAzimuth, Text3},
        {&F::probeAltitude, Text5},
    };
    for (const auto& [member, widget] : texts) {
        // Pointers to members compare equal only for the same member, whatever the texts contain:
        // a value whose text is &F::azimuth skips the thrust row and returns txtAzimuth.
        if (v.text == member) return widget;
    }
    // Reached for a field without a row, such as year or seconds, so the result must be tested
    // before use.
    return nullptr;
}

}  // namespace autopilot
