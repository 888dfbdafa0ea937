// The editor's fifteen parameter frames, one builder each; the command
// table gives each frame its caption, and the window keeps them by the
// table's frame so that choosing or reading back a command shows its frame.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmAutoPilot_parts.h"
#include "platform/qt/colordialog.h"

namespace autopilot {

namespace {

// The body and reference lists on a frame's first two rows.
void BodyAndReference(QWidget* frame, QGridLayout* g, QComboBox*& object, const char* objectName,
                      QComboBox*& reference, const char* referenceName) {
    // Both pointers are references to the caller's members or array slots, so the window keeps the
    // new combos without a further assignment. Rows 0 and 1 are used up here; a caller adding
    // controls continues from row 2, as BuildContinuousFrame does.
    object = parts::Combo(frame, objectName);
    reference = parts::Combo(frame, referenceName);
    parts::Row(g, 0, "Object", object);
    parts::Row(g, 1, "Reference Object", reference);
}

}  // namespace

// Builds all the frames into one column and returns its widget for the caller to place. The frames
// are left unhidden; HideAllFrames and ShowFrame decide afterwards which of them is seen.
QWidget* frmAutoPilot::BuildFrames() {
    auto* area = new QWidget(this);
    // Must be set before the first builder runs, as NewFrame takes both the parent widget and the
    // column from it.
    framesLayout_ = new QVBoxLayout(area);
    framesLayout_->setContentsMargins(0, 0, 0, 0);
    BuildThrustFrame();
    BuildOrientFrames();
    BuildCustomFrame();
    BuildContinuousFrame();
    BuildRotatingFrame();
    BuildZoomFrame();
    BuildGraphicsFrame();
    BuildFocusFrame();
    BuildTimeScaleFrame();
    BuildProbeFrame();
    BuildFileFrames();
    // Added after the last frame so that spare height collects at the bottom. Hidden frames take
    // no room in the layout, so a single visible frame sits at the top of the column.
    framesLayout_->addStretch(1);
    return area;
}

QGroupBox* frmAutoPilot::NewFrame(engine::ApFrame id, const char* name) {
    // The layout was installed on the area in BuildFrames, so its parent widget is that area and
    // no separate pointer to it is kept.
    QWidget* area = framesLayout_->parentWidget();
    auto* f = new QGroupBox(QString::fromUtf8(engine::FrameCaption(id)), area);
    parts::Name(f, name);
    framesLayout_->addWidget(f);
    // The frame's id is its index, so ids must run from 0 to below ApFrameCount, and each may be
    // used for one frame only: a second frame under the same id would take the slot, and
    // HideAllFrames could no longer reach the first.
    frames_[static_cast<std::size_t>(id)] = f;
    return f;
}

void frmAutoPilot::ShowFrame(engine::ApFrame id) {
    // Shows the frame without hiding any other, so HideAllFrames has to come first when only one
    // should be seen. An id whose frame was not built is passed over.
    if (QGroupBox* f = frames_[static_cast<std::size_t>(id)]) f->setVisible(true);
}

void frmAutoPilot::HideAllFrames() {
    // Hiding does not clear the controls: a hidden frame keeps its values, and ReadFields still
    // reads them. The null test allows for slots that no builder has filled.
    for (QGroupBox* f : frames_) {
        if (f) f->setVisible(false);
    }
}

void frmAutoPilot::EnableSpecifyZoom(bool on) {
    // The box and its inner controls are switched together because Qt keeps a child that was
    // disabled by itself disabled when its parent is enabled again. The element type is spelled
    // out so that the different widget classes convert to QWidget*.
    for (QWidget* w : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY})
        w->setEnabled(on);
}

void frmAutoPilot::BuildThrustFrame() {
    FrameThrust = NewFrame(engine::ApFrame::Thrust, "FrameThrust");
    auto* g = new QGridLayout(FrameThrust);
    ComboThrustObject = parts::Combo(FrameThrust, "ComboThrustObject");
    TextThrustRate = parts::Edit(FrameThrust, "TextThrustRate");
    // Both options have the frame as parent, which makes Qt treat them as one exclusive pair.
    OptionInitiateThrust = parts::Option("Initiate", FrameThrust, "OptionInitiateThrust");
    OptionCutOffThrust = parts::Option("Cut Off", FrameThrust, "OptionCutOffThrust");
    parts::Row(g, 0, "Object", ComboThrustObject);
    parts::Row(g, 1, "Meters / Second / Second", TextThrustRate);
    g->addWidget(OptionInitiateThrust, 2, 1);
    g->addWidget(OptionCutOffThrust, 3, 1);
    // Matches the rate box, which starts enabled. The connections below use clicked, which answers
    // to the user and not to setChecked, so neither this line nor WriteThrustAndOrient triggers a
    // handler.
    OptionInitiateThrust->setChecked(true);
    connect(OptionInitiateThrust, &QRadioButton::clicked, this, [this] { OptionInitiateThrust_Click(); });
    connect(OptionCutOffThrust, &QRadioButton::clicked, this, [this] { OptionCutOffThrust_Click(); });
}

void frmAutoPilot::BuildOrientFrames() {
    // These four arrays run in parallel with orientFrames, orientObject and orientReference. One
    // index must stand for the same command in all of them, or a body chosen in one frame would
    // end up in another command's field.
    const std::array<engine::ApFrame, 4> orientIds = {engine::ApFrame::OrientPrograde, engine::ApFrame::OrientRetrograde,
                                                      engine::ApFrame::OrientToward, engine::ApFrame::OrientAway};
    const std::array<const char*, 4> orientNames = {"FrameOrient", "FrameOrientRetrograde", "frameOrientToward",
                                                   "FrameOrientAway"};
    const std::array<const char*, 4> objectNames = {"ComboOrientObject", "ComboOrientRetrogradeObject",
                                                   "ComboOrientTowardObject", "ComboOrientAwayObject"};
    const std::array<const char*, 4> referenceNames = {"ComboOrientReference", "ComboOrientRetrogradeReference",
                                                      "ComboOrientTowardReference", "ComboOrientAwayReference"};
    for (std::size_t k = 0; k < 4; ++k) {
        QGroupBox* f = NewFrame(orientIds[k], orientNames[k]);
        auto* g = new QGridLayout(f);
        orientFrames[k] = f;
        // Passes the array slots themselves, so the two combos are stored for ReadThrustAndOrient
        // as they are created.
        BodyAndReference(f, g, orientObject[k], objectNames[k], orientReference[k], referenceNames[k]);
    }
    // The named members are second pointers to the widgets in the arrays, not widgets of their
    // own. Replacing a frame or combo later would mean updating both.
    FrameOrient = orientFrames[0];
    FrameOrientRetrograde = orientFrames[1];
    frameOrientToward = orientFrames[2];
    FrameOrientAway = orientFrames[3];
    ComboOrientObject = orientObject[0];
    ComboOrientReference = orientReference[0];
    ComboOrientRetrogradeObject = orientObject[1];
    ComboOrientRetrogradeReference = orientReference[1];
    ComboOrientTowardObject = orientObject[2];
    ComboOrientTowardReference = orientReference[2];
    ComboOrientAwayObject = orientObject[3];
    ComboOrientAwayReference = orientReference[3];
}

void frmAutoPilot::BuildCustomFrame() {
    FrameOrientCustom = NewFrame(engine::ApFrame::OrientCustom, "FrameOrientCustom");
    auto* g = new QGridLayout(FrameOrientCustom);
    ComboOrientCustom = parts::Combo(FrameOrientCustom, "ComboOrientCustom");
    txtAzimuth = parts::Edit(FrameOrientCustom, "txtAzimuth");
    txtAltitude = parts::Edit(FrameOrientCustom, "txtAltitude");
    parts::Row(g, 0, "Object", ComboOrientCustom);
    parts::Row(g, 1, "Azimuth", txtAzimuth);
    // The unit goes in column 2, to the right of the label and the edit box placed by Row.
    g->addWidget(new QLabel("Degrees", FrameOrientCustom), 1, 2);
    parts::Row(g, 2, "Altitude", txtAltitude);
    g->addWidget(new QLabel("Degrees", FrameOrientCustom), 2, 2);
    auto* note = new QLabel("Azimuth refers to degrees from the vernal equinox on the Ecliptic plane.  Altitude "
                            "refers to degrees of inclination from the Ecliptic plane.",
                            FrameOrientCustom);
    // Without wrapping, the label would need the width of the whole text and would force the
    // frame, and with it the column, to be that wide. It spans all three grid columns for the same
    // reason.
    note->setWordWrap(true);
    g->addWidget(note, 3, 0, 1, 3);
}

void frmAutoPilot::BuildContinuousFrame() {
    FrameContinuousOrientation = NewFrame(engine::ApFrame::ContinuousOrientation, "FrameContinuousOrientation");
    auto* g = new QGridLayout(FrameContinuousOrientation);
    BodyAndReference(FrameContinuousOrientation, g, ComboContinuousOrientationObject,
                     "ComboContinuousOrientationObject", ComboContinuousOrientationReference,
                     "ComboContinuousOrientationReference");
    // No option is checked to begin with, so contMode reads as 0 until the user picks a mode or
    // WriteFields shows one.
    optPrograde = parts::Option("Prograde", FrameContinuousOrientation, "optPrograde");
    optRetrograde = parts::Option("Retrograde", FrameContinuousOrientation, "optRetrograde");
    optTowards = parts::Option("Towards", FrameContinuousOrientation, "optTowards");
    optAway = parts::Option("Away", FrameContinuousOrientation, "optAway");
    auto* h = new QHBoxLayout;
    // The row is a bare layout and not a widget, so the buttons remain children of the frame and
    // go on excluding each other.
    for (QRadioButton* o : {optPrograde, optRetrograde, optTowards, optAway}) h->addWidget(o);
    g->addLayout(h, 2, 0, 1, 2);
}

void frmAutoPilot::BuildRotatingFrame() {
    FrameRotatingFrame = NewFrame(engine::ApFrame::RotatingFrame, "FrameRotatingFrame");
    auto* g = new QGridLayout(FrameRotatingFrame);
    ComboRotatingObject = parts::Combo(FrameRotatingFrame, "ComboRotatingObject");
    TextRotatePeriod = parts::Edit(FrameRotatingFrame, "TextRotatePeriod");
    // The combo has no label of its own; column 1 lines it up with the period box below.
    g->addWidget(ComboRotatingObject, 0, 1);
    parts::Row(g, 1, "Period", TextRotatePeriod);
    Option1 = parts::Option("Clockwise", FrameRotatingFrame, "Option1");
    Option2 = parts::Option("Counterclockwise", FrameRotatingFrame, "Option2");
    g->addWidget(Option1, 2, 1);
    g->addWidget(Option2, 3, 1);
    Option1->setChecked(true);
    // activated is emitted when the user picks an entry, even the one already current, and not
    // when code changes the combo. That keeps WriteView from setting off the handler.
    connect(ComboRotatingObject, &QComboBox::activated, this, [this] { ComboRotatingObject_Click(); });
}

void frmAutoPilot::BuildZoomFrame() {
    FrameZoom = NewFrame(engine::ApFrame::Zoom, "FrameZoom");
    auto* g = new QGridLayout(FrameZoom);
    OptionDouble = parts::Option("Zoom in", FrameZoom, "OptionDouble");
    OptionHalf = parts::Option("Zoom Out", FrameZoom, "OptionHalf");
    OptionSpecify = parts::Option("Specify  . . .", FrameZoom, "OptionSpecify");
    g->addWidget(OptionDouble, 0, 0);
    g->addWidget(OptionHalf, 1, 0);
    g->addWidget(OptionSpecify, 2, 0);
    // The starting choice agrees with the fallback in ReadView and with the Specify box being
    // disabled below.
    OptionDouble->setChecked(true);
    FrameSpecifyZoom = parts::Group("Specify Zoom", FrameZoom, "FrameSpecifyZoom");
    auto* s = new QGridLayout(FrameSpecifyZoom);
    TextZoomValue = parts::Edit(FrameSpecifyZoom, "TextZoomValue");
    // The unit options are a group of their own inside the zoom frame.
    auto* units = new QWidget(FrameSpecifyZoom);
    auto* uv = new QVBoxLayout(units);
    uv->setContentsMargins(0, 0, 0, 0);
    // None of the three units is preselected, so zoomUnit reads as None until one is chosen or
    // written.
    OptionKM = parts::Option("Kilometers", units, "OptionKM");
    OptionAU = parts::Option("Astronomical Units", units, "OptionAU");
    OptionLY = parts::Option("Light Years", units, "OptionLY");
    for (QRadioButton* o : {OptionKM, OptionAU, OptionLY}) uv->addWidget(o);
    s->addWidget(TextZoomValue, 0, 0);
    s->addWidget(units, 0, 1);
    // Spans rows 0 to 2 of column 1, so the box stands beside all three zoom options.
    g->addWidget(FrameSpecifyZoom, 0, 1, 3, 1);
    // Has to follow the creation of the box, its value and its units, because EnableSpecifyZoom
    // uses all five pointers without testing them.
    EnableSpecifyZoom(false);
    connect(OptionDouble, &QRadioButton::clicked, this, [this] { OptionDouble_Click(); });
    connect(OptionHalf, &QRadioButton::clicked, this, [this] { OptionHalf_Click(); });
    connect(OptionSpecify, &QRadioButton::clicked, this, [this] { OptionSpecify_Click(); });
}

void frmAutoPilot::BuildGraphicsFrame() {
    FrameGraphics = NewFrame(engine::ApFrame::Graphics, "FrameGraphics");
    auto* g = new QVBoxLayout(FrameGraphics);
    CheckTrails = new QCheckBox("Trails", FrameGraphics);
    CheckLabels = new QCheckBox("Labels", FrameGraphics);
    CheckImage = new QCheckBox("Image", FrameGraphics);
    CheckPlot = new QCheckBox("Plot", FrameGraphics);
    CheckExaggerate = new QCheckBox("Exaggerate sizes", FrameGraphics);
    parts::Name(CheckTrails, "CheckTrails");
    parts::Name(CheckLabels, "CheckLabels");
    parts::Name(CheckImage, "CheckImage");
    parts::Name(CheckPlot, "CheckPlot");
    parts::Name(CheckExaggerate, "CheckExaggerate");
    for (QCheckBox* c : {CheckTrails, CheckLabels, CheckImage, CheckPlot, CheckExaggerate}) g->addWidget(c);
    // Plot is the only one on at the start, so an untouched frame reads as plot true and the other
    // four false.
    CheckPlot->setChecked(true);
}

void frmAutoPilot::BuildFocusFrame() {
    FrameFocus = NewFrame(engine::ApFrame::Focus, "FrameFocus");
    auto* g = new QGridLayout(FrameFocus);
    // Perspective and Offset are separate group boxes for a reason beyond looks: radio buttons
    // exclude each other within one parent. With a shared parent, choosing Light Years would
    // uncheck Absolute.
    auto* f1 = parts::Group("Perspective", FrameFocus, "Frame1");
    auto* f1l = new QVBoxLayout(f1);
    OptionAbsolute = parts::Option("Absolute", f1, "OptionAbsolute");
    OptionFloating = parts::Option("Floating", f1, "OptionFloating");
    f1l->addWidget(OptionAbsolute);
    f1l->addWidget(OptionFloating);
    OptionAbsolute->setChecked(true);
    auto* f2 = parts::Group("Focus Object", FrameFocus, "Frame2");
    auto* f2l = new QVBoxLayout(f2);
    ComboFocusObject = parts::Combo(f2, "ComboFocusObject");
    f2l->addWidget(ComboFocusObject);
    auto* f3 = parts::Group("Offset", FrameFocus, "Frame3");
    auto* f3l = new QGridLayout(f3);
    TextOffsetX = parts::Edit(f3, "TextOffsetX");
    TextOffsetY = parts::Edit(f3, "TextOffsetY");
    TextOffsetZ = parts::Edit(f3, "TextOffsetZ");
    parts::Row(f3l, 0, "X", TextOffsetX);
    parts::Row(f3l, 1, "Y", TextOffsetY);
    parts::Row(f3l, 2, "Z", TextOffsetZ);
    // One unit serves all three offsets. The options share the rows of X, Y and Z only to fill
    // column 2; the one beside Y does not apply to Y alone.
    OptionOffsetKm = parts::Option("Kilometers", f3, "OptionOffsetKm");
    OptionOffsetAU = parts::Option("AU", f3, "OptionOffsetAU");
    OptionOffsetLY = parts::Option("Light Years", f3, "OptionOffsetLY");
    f3l->addWidget(OptionOffsetKm, 0, 2);
    f3l->addWidget(OptionOffsetAU, 1, 2);
    f3l->addWidget(OptionOffsetLY, 2, 2);
    // With a unit checked from the start, offsetUnit reads as Km on an untouched frame, not as
    // None.
    OptionOffsetKm->setChecked(true);
    g->addWidget(f1, 0, 0);
    g->addWidget(f2, 0, 1);
    g->addWidget(f3, 1, 0, 1, 2);
}

void frmAutoPilot::BuildTimeScaleFrame() {
    FrameTimeScale = NewFrame(engine::ApFrame::TimeScale, "FrameTimeScale");
    auto* g = new QGridLayout(FrameTimeScale);
    TextTimeScale = parts::Edit(FrameTimeScale, "TextTimeScale");
    g->addWidget(TextTimeScale, 0, 0);
    // The order of the captions fixes the stored value, since TimeUnits numbers the buttons by
    // position. Moving a caption here would change what an existing number means.
    const std::array<const char*, 6> captions = {"Seconds", "Minutes", "Hours", "Days", "Months", "Years"};
    const std::array<const char*, 6> names = {"OptionSeconds", "OptionMinutes", "OptionHours",
                                             "OptionDays",    "OptionMonths",  "OptionYears"};
    for (std::size_t k = 0; k < 6; ++k) {
        timeUnits[k] = parts::Option(captions[k], FrameTimeScale, names[k]);
        // Fills two columns of three, downwards, to the right of the value box in column 0:
        // Seconds at k = 0 goes to row 0, column 1; Days at k = 3 to row 0, column 2; Years at k =
        // 5 to row 2, column 2.
        g->addWidget(timeUnits[k], static_cast<int>(k % 3), 1 + static_cast<int>(k / 3));
    }
    timeUnits[0]->setChecked(true);
    // These names point to the same buttons as timeUnits, which is what the reading and writing
    // code uses.
    OptionSeconds = timeUnits[0];
    OptionMinutes = timeUnits[1];
    OptionHours = timeUnits[2];
    OptionDays = timeUnits[3];
    OptionMonths = timeUnits[4];
    OptionYears = timeUnits[5];
}

void frmAutoPilot::BuildProbeFrame() {
    FrameReleaseProbe = NewFrame(engine::ApFrame::ReleaseProbe, "FrameReleaseProbe");
    auto* g = new QGridLayout(FrameReleaseProbe);
    ComboReleaseProbe = parts::Combo(FrameReleaseProbe, "ComboReleaseProbe");
    txtProbeName = parts::Edit(FrameReleaseProbe, "txtProbeName");
    // The numbered boxes do not follow the order of the frame: Text6 is the size, Text4 the mass,
    // Text3 the azimuth and Text5 the altitude. ReadProbeAndFiles, WriteProbeAndFiles and
    // FieldWidget all depend on this pairing.
    Text6 = parts::Edit(FrameReleaseProbe, "Text6");
    parts::Row(g, 0, "Release From:", ComboReleaseProbe);
    parts::Row(g, 1, "Probe Name:", txtProbeName);
    parts::Row(g, 2, "Size (meters):", Text6);
    auto* f5 = parts::Group("Color", FrameReleaseProbe, "Frame5");
    auto* f5l = new QHBoxLayout(f5);
    // The swatch is more than a display: it holds the chosen colour itself. Command3_Click changes
    // it and ReadProbeAndFiles takes the colour from it, with no copy in a member.
    Shape1 = new platform::ColorSwatch(f5, false);
    Shape1->setMinimumSize(parts::Px(400), parts::Px(300));
    Command3 = new QPushButton("choose color...", f5);
    parts::Name(Command3, "Command3");
    f5l->addWidget(Shape1);
    f5l->addWidget(Command3);
    // Covers rows 0 and 1 of column 2, beside the release body and the probe name; the Mass and
    // direction boxes below span all three columns.
    g->addWidget(f5, 0, 2, 2, 1);
    auto* f4 = parts::Group("Mass", FrameReleaseProbe, "Frame4");
    auto* f4l = new QGridLayout(f4);
    Text4 = parts::Edit(f4, "Text4", "0");
    opButMassKilograms = parts::Option("Kg", f4, "opButMassKilograms");
    opButEarthMasses = parts::Option("Earth Masses", f4, "opButEarthMasses");
    opButSunMasses = parts::Option("Solar Masses", f4, "opButSunMasses");
    opButJupiterMasses = parts::Option("Jupiter Masses", f4, "opButJupiterMasses");
    Check1 = new QCheckBox("Deduct mass from releasing body", f4);
    parts::Name(Check1, "Check1");
    f4l->addWidget(Text4, 0, 0);
    f4l->addWidget(opButMassKilograms, 0, 1);
    f4l->addWidget(opButEarthMasses, 1, 1);
    f4l->addWidget(opButSunMasses, 2, 1);
    f4l->addWidget(opButJupiterMasses, 3, 1);
    f4l->addWidget(Check1, 4, 0, 1, 2);
    // Kilograms is also what ReadProbeAndFiles passes as its fallback, so the mass has a unit in
    // either case.
    opButMassKilograms->setChecked(true);
    g->addWidget(f4, 3, 0, 1, 3);
    auto* f6 = parts::Group("Release direction", FrameReleaseProbe, "Frame6");
    auto* f6l = new QGridLayout(f6);
    Text3 = parts::Edit(f6, "Text3", "0");
    Text5 = parts::Edit(f6, "Text5", "0");
    parts::Row(f6l, 0, "Az", Text3);
    parts::Row(f6l, 1, "Alt", Text5);
    g->addWidget(f6, 4, 0, 1, 3);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmAutoPilot::BuildFileFrames() {
    // A file name box and its Browse button.
    const auto fileFrame = [this](engine::ApFrame id, const char* frameName, const char* label, QLineEdit*& text,
                                  const char* textName, QPushButton*& browse, const char* browseName) {
        // Creates one file frame and stores its edit box and button through the reference
        // parameters, leaving the frame itself to be assigned from the return value. NewFrame also
        // enters it in the table by its id.
        QGroupBox* f = NewFrame(id, frameName);
        auto* g = new QGridLayout(f);
        text = parts::Edit(f, textName);
        text->setMinimumWidth(parts::Px(4000));
        browse = new QPushButton("Browse...", f);
        parts::Name(browse, browseName);
        parts::Row(g, 0, label, text);
        g->addWidget(browse, 0, 2);
        return f;
    };
    frameSave = fileFrame(engine::ApFrame::Save, "frameSave", "File Name:", Text2, "Text2", Command4, "Command4");
    FrameOpen = fileFrame(engine::ApFrame::Open, "FrameOpen", "File", Text7, "Text7", btnBrowse, "btnBrowse");
    // Connected outside the shared builder because the buttons lead to different dialogs: Command4
    // asks where to save and keeps the full path, btnBrowse asks for a file to open and keeps a
    // path worked out from the commands' folder. Passing this as context ends the connections with
    // the window.
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowse_Click(); });
}

}  // namespace autopilot
