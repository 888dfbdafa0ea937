// The editor's fields: copying between the controls and
// engine::ApEditorFields, frame by frame, and the control of a value. Body
// names, the comment and the paths are shown as platform::ShownText shows
// them and read back whole.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmAutoPilot_parts.h"
#include "bodies/dialogkit.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/showntext.h"

namespace autopilot {

using namespace parts;
using engine::LengthChoice;

namespace {

LengthChoice UnitOf(const QRadioButton* km, const QRadioButton* au, const QRadioButton* ly) {
    return km->isChecked()   ? LengthChoice::Km
           : au->isChecked() ? LengthChoice::AU
           : ly->isChecked() ? LengthChoice::LY
                             : LengthChoice::None;
}

void ShowUnit(LengthChoice u, QRadioButton* km, QRadioButton* au, QRadioButton* ly) {
    Uncheck({km, au, ly});
    if (u == LengthChoice::Km) km->setChecked(true);
    if (u == LengthChoice::AU) au->setChecked(true);
    if (u == LengthChoice::LY) ly->setChecked(true);
}

}  // namespace

engine::ApEditorFields frmAutoPilot::ReadFields() const {
    engine::ApEditorFields f;
    ReadDate(f);
    ReadThrustAndOrient(f);
    ReadView(f);
    ReadProbeAndFiles(f);
    return f;
}

void frmAutoPilot::WriteFields(const engine::ApEditorFields& f) {
    WriteDate(f);
    WriteThrustAndOrient(f);
    WriteView(f);
    WriteProbeAndFiles(f);
}

// ---- Date, command and comment ----

void frmAutoPilot::ReadDate(engine::ApEditorFields& f) const {
    f.month = S(ComboMonth->currentText());
    f.day = S(ComboDay->currentText());
    f.year = S(TextYear->text());
    f.hour = S(ComboHour->currentText());
    f.minute = S(ComboMinute->currentText());
    f.seconds = S(TextSeconds->text());
    f.command = S(ComboCommand->currentText());
    f.comment = platform::WholeText(Text1);
}

void frmAutoPilot::WriteDate(const engine::ApEditorFields& f) {
    ComboMonth->setEditText(Q(f.month));
    ComboDay->setEditText(Q(f.day));
    TextYear->setText(Q(f.year));
    ComboHour->setEditText(Q(f.hour));
    ComboMinute->setEditText(Q(f.minute));
    TextSeconds->setText(Q(f.seconds));
    platform::SetWholeText(Text1, f.comment);
}

// ---- Thrust and the orient frames ----

void frmAutoPilot::ReadThrustAndOrient(engine::ApEditorFields& f) const {
    f.thrustObject = bodies::BoxName(ComboThrustObject);
    f.thrustRate = S(TextThrustRate->text());
    f.thrustInitiate = OptionInitiateThrust->isChecked();
    for (std::size_t k = 0; k < 4; ++k) {
        f.orientObject[k] = bodies::BoxName(orientObject[k]);
        f.orientReference[k] = bodies::BoxName(orientReference[k]);
    }
    f.customObject = bodies::BoxName(ComboOrientCustom);
    f.azimuth = S(txtAzimuth->text());
    f.altitude = S(txtAltitude->text());
    f.contObject = bodies::BoxName(ComboContinuousOrientationObject);
    f.contReference = bodies::BoxName(ComboContinuousOrientationReference);
    f.contMode = optPrograde->isChecked()     ? 'P'
                 : optRetrograde->isChecked() ? 'R'
                 : optTowards->isChecked()    ? 'T'
                 : optAway->isChecked()       ? 'A'
                                              : 0;
}

void frmAutoPilot::WriteThrustAndOrient(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboThrustObject, f.thrustObject);
    TextThrustRate->setText(Q(f.thrustRate));
    (f.thrustInitiate ? OptionInitiateThrust : OptionCutOffThrust)->setChecked(true);
    TextThrustRate->setEnabled(f.thrustInitiate);
    for (std::size_t k = 0; k < 4; ++k) {
        bodies::ShowName(orientObject[k], f.orientObject[k]);
        bodies::ShowName(orientReference[k], f.orientReference[k]);
    }
    bodies::ShowName(ComboOrientCustom, f.customObject);
    txtAzimuth->setText(Q(f.azimuth));
    txtAltitude->setText(Q(f.altitude));
    bodies::ShowName(ComboContinuousOrientationObject, f.contObject);
    bodies::ShowName(ComboContinuousOrientationReference, f.contReference);
    Uncheck({optPrograde, optRetrograde, optTowards, optAway});
    if (f.contMode == 'P') optPrograde->setChecked(true);
    if (f.contMode == 'R') optRetrograde->setChecked(true);
    if (f.contMode == 'T') optTowards->setChecked(true);
    if (f.contMode == 'A') optAway->setChecked(true);
}

// ---- Rotating frame, zoom, graphics, focus and time scale ----

void frmAutoPilot::ReadView(engine::ApEditorFields& f) const {
    f.rotatingObject = bodies::BoxName(ComboRotatingObject);
    f.rotatePeriod = S(TextRotatePeriod->text());
    f.clockwise = Option1->isChecked();
    f.zoom = OptionSpecify->isChecked() ? engine::ZoomChoice::Specify
             : OptionHalf->isChecked()  ? engine::ZoomChoice::Half
                                        : engine::ZoomChoice::Double;
    f.zoomValue = S(TextZoomValue->text());
    f.zoomUnit = UnitOf(OptionKM, OptionAU, OptionLY);
    f.graphics = {CheckTrails->isChecked(), CheckLabels->isChecked(), CheckImage->isChecked(), CheckPlot->isChecked(),
                  CheckExaggerate->isChecked()};
    f.perspective = OptionAbsolute->isChecked() ? 'A' : OptionFloating->isChecked() ? 'F' : 0;
    f.focusObject = bodies::BoxName(ComboFocusObject);
    f.offsetX = S(TextOffsetX->text());
    f.offsetY = S(TextOffsetY->text());
    f.offsetZ = S(TextOffsetZ->text());
    f.offsetUnit = UnitOf(OptionOffsetKm, OptionOffsetAU, OptionOffsetLY);
    f.timeScale = S(TextTimeScale->text());
    f.timeUnit = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (timeUnits[k]->isChecked()) f.timeUnit = static_cast<int>(k) + 1;
    }
}

void frmAutoPilot::WriteView(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboRotatingObject, f.rotatingObject);
    TextRotatePeriod->setText(Q(f.rotatePeriod));
    (f.clockwise ? Option1 : Option2)->setChecked(true);
    switch (f.zoom) {
        case engine::ZoomChoice::Double:
            OptionDouble->setChecked(true);
            break;
        case engine::ZoomChoice::Half:
            OptionHalf->setChecked(true);
            break;
        case engine::ZoomChoice::Specify:
            OptionSpecify->setChecked(true);
            break;
    }
    EnableSpecifyZoom(f.zoom == engine::ZoomChoice::Specify);
    TextZoomValue->setText(Q(f.zoomValue));
    ShowUnit(f.zoomUnit, OptionKM, OptionAU, OptionLY);
    CheckTrails->setChecked(f.graphics.trails);
    CheckLabels->setChecked(f.graphics.labels);
    CheckImage->setChecked(f.graphics.images);
    CheckPlot->setChecked(f.graphics.plot);
    CheckExaggerate->setChecked(f.graphics.exaggerate);
    Uncheck({OptionAbsolute, OptionFloating});
    if (f.perspective == 'A') OptionAbsolute->setChecked(true);
    if (f.perspective == 'F') OptionFloating->setChecked(true);
    bodies::ShowName(ComboFocusObject, f.focusObject);
    TextOffsetX->setText(Q(f.offsetX));
    TextOffsetY->setText(Q(f.offsetY));
    TextOffsetZ->setText(Q(f.offsetZ));
    ShowUnit(f.offsetUnit, OptionOffsetKm, OptionOffsetAU, OptionOffsetLY);
    TextTimeScale->setText(Q(f.timeScale));
    Uncheck({timeUnits[0], timeUnits[1], timeUnits[2], timeUnits[3], timeUnits[4], timeUnits[5]});
    if (f.timeUnit >= 1 && f.timeUnit <= 6) timeUnits[static_cast<std::size_t>(f.timeUnit - 1)]->setChecked(true);
}

// ---- Release Probe, Save, Open and Create Objects ----

void frmAutoPilot::ReadProbeAndFiles(engine::ApEditorFields& f) const {
    f.probeFrom = bodies::BoxName(ComboReleaseProbe);
    f.probeName = platform::WholeText(txtProbeName);
    f.probeSize = S(Text6->text());
    f.probeColor = Shape1->Color();
    f.probeMass = S(Text4->text());
    f.probeMassUnit = opButEarthMasses->isChecked()     ? engine::ProbeMassUnit::Earth
                      : opButSunMasses->isChecked()     ? engine::ProbeMassUnit::Solar
                      : opButJupiterMasses->isChecked() ? engine::ProbeMassUnit::Jupiter
                                                        : engine::ProbeMassUnit::Kg;
    f.deduct = Check1->isChecked();
    f.probeAzimuth = S(Text3->text());
    f.probeAltitude = S(Text5->text());
    f.savePath = platform::WholeText(Text2);
    f.openPath = platform::WholeText(Text7);
    f.createBlock = createBlock_;
}

void frmAutoPilot::WriteProbeAndFiles(const engine::ApEditorFields& f) {
    bodies::ShowName(ComboReleaseProbe, f.probeFrom);
    platform::SetWholeText(txtProbeName, f.probeName);
    Text6->setText(Q(f.probeSize));
    Shape1->SetColor(f.probeColor);
    Text4->setText(Q(f.probeMass));
    switch (f.probeMassUnit) {
        case engine::ProbeMassUnit::Kg:
            opButMassKilograms->setChecked(true);
            break;
        case engine::ProbeMassUnit::Earth:
            opButEarthMasses->setChecked(true);
            break;
        case engine::ProbeMassUnit::Solar:
            opButSunMasses->setChecked(true);
            break;
        case engine::ProbeMassUnit::Jupiter:
            opButJupiterMasses->setChecked(true);
            break;
    }
    Check1->setChecked(f.deduct);
    Text3->setText(Q(f.probeAzimuth));
    Text5->setText(Q(f.probeAltitude));
    platform::SetWholeText(Text2, f.savePath);
    platform::SetWholeText(Text7, f.openPath);
    createBlock_ = f.createBlock;
}

// ---- The control of a value ----

QWidget* frmAutoPilot::FieldWidget(const engine::ApValue& v) const {
    using F = engine::ApEditorFields;
    const std::pair<std::string F::*, QWidget*> texts[] = {
        {&F::thrustRate, TextThrustRate},  {&F::azimuth, txtAzimuth},       {&F::altitude, txtAltitude},
        {&F::rotatePeriod, TextRotatePeriod}, {&F::zoomValue, TextZoomValue}, {&F::offsetX, TextOffsetX},
        {&F::offsetY, TextOffsetY},        {&F::offsetZ, TextOffsetZ},      {&F::timeScale, TextTimeScale},
        {&F::probeSize, Text6},            {&F::probeMass, Text4},          {&F::probeAzimuth, Text3},
        {&F::probeAltitude, Text5},
    };
    for (const auto& [member, widget] : texts) {
        if (v.text == member) return widget;
    }
    return nullptr;
}

}  // namespace autopilot
