/*
 * Edits the mass, size, colour and orbital elements of one body, with the elements measured from a
 * reference body or a barycentre. Choosing a body stores its index in the shared BodyDialogs
 * state, and the Show methods turn its values into box texts in the chosen units, noting in shown_
 * what they displayed. ApplyEdits passes the box texts, the units and shown_ to elemedit::Apply,
 * then records the texts as the new shown_. The simulation is paused when the editor loads and
 * resumed when it closes. Names are kept beside indexes because a deletion can renumber the
 * bodies.
 */
#include "bodies/frmEditObjectsElements.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "bodies/bodies_state.h"
#include "engine/module1.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowkeys.h"

namespace elemedit = engine::elemedit;
using bodies::BodyDialogs;
using bodies::Q;
using bodies::S;
using bodies::Slot;

const bodies::SingleDialog<frmEditObjectsElements> frmEditObjectsElements::single_{
    platform::Win::frmEditObjectsElements, &bodies::BodyDialogState::EditElementsLoaded};

// ---- Opening and closing -------------------------------------------------------

platform::WindowKind frmEditObjectsElements::WindowRow() {
    platform::WindowKind kind = single_.WindowRow();
    // Aiming only stores the index; Form_Load reads it when the editor opens. The clamp comes
    // before the narrowing cast, so a large number cannot wrap round to some other body: 70000
    // cast directly to 16 bits would give 4464.
    kind.aim = [](int body) {
        bodies::BodyDialogs.EditObjectIndex = static_cast<int16_t>(std::clamp(body, 0, engine::MaxBodyIndex));
    };
    return kind;
}

void frmEditObjectsElements::RefreshIfLoaded() {
    if (frmEditObjectsElements* d = single_.IfLoaded()) d->RefreshLists();
}

frmEditObjectsElements::frmEditObjectsElements(QWidget* owner) : BodyDialog(owner) {
    setWindowTitle("Edit Object");
    setFixedSize(628, 476);
    BuildControls();
    // The Show methods return at once until this is set. BuildControls checks default options
    // while later boxes are still null, and a display at that point would use them.
    built_ = true;
}

// Covers a dialog destroyed without an earlier unload. It passes false, so the simulation is not
// resumed from a destructor that may be running as the owner goes down.
frmEditObjectsElements::~frmEditObjectsElements() { Form_Unload(false); }

void frmEditObjectsElements::Form_Load() {
    single_.Enter(this);
    bodies::PauseForEditor();

    OptionEarthMass->setChecked(true);
    OpButSizeKilometers->setChecked(true);

    // While loading_ is set, RefreshLists just fills the two combos. Without it, the refresh would
    // try to follow a body from an earlier session before the new one has been selected.
    loading_ = true;
    Module1::RefreshObjectLists();
    loading_ = false;
    const int k = Slot(bodies::BodyDialogs.EditObjectIndex);
    // The name must be in the combo first, because comboObject_Click takes the body from there.
    // Setting it in code does not send the combo's activated signal, so the handler is called by
    // hand.
    bodies::ShowName(comboObject, Module1::Bodies.objname[k]);
    Shape1->SetColor(Module1::Bodies.objcolor[k]);
    comboObject_Click();
}

// However the editor closes (OK, Cancel, the close box, the menu opening a
// fresh one), the simulation runs on when it ran before the editor opened.
void frmEditObjectsElements::Form_Unload(bool ownerAlive) {
    // A false result from Leave ends the step here, so the destructor does not repeat what an
    // earlier unload has done.
    if (!single_.Leave(this)) return;
    if (ownerAlive) bodies::ResumeAfterEditor();
}

// Qt sends Escape and the close box through reject, so both take the same path as the Cancel
// button.
void frmEditObjectsElements::reject() { btnCancel_Click(); }

void frmEditObjectsElements::btnOK_Click() {
    // ApplyEdits returns false when there is no body, so the IsBody test comes first and lets OK
    // close an empty editor. When the edits of a real body are refused, the editor stays open with
    // the texts as typed.
    if (Module1::Bodies.IsBody(BodyDialogs.EditElementsObject) && !ApplyEdits()) return;
    bodies::ResumeAfterEditor();
    Unload();
}

void frmEditObjectsElements::btnCancel_Click() {
    bodies::ResumeAfterEditor();
    Unload();
}

// ---- Lists and selection ----------------------------------------------------------

void frmEditObjectsElements::RefreshLists() {
    if (loading_) {  // the opening selects its body next
        bodies::FillBodyLists({comboObject, comboReference});
        return;
    }
    if (!bodies::RefillEditorLists(comboObject, comboReference, BodyDialogs.EditElementsObject, editedName_)) {
        // The edited body has gone: the body now at its place is selected.
        comboObject_Click();
        return;
    }
    // Indexes may have moved; what was shown still stands for the same bodies.
    shown_.reference = bodies::FollowName(shownReferenceName_);
    UpdateEnabled();
}

// Loads the chosen body together with its own stored reference. The reference name has to be shown
// before ShowBody runs, because ShowElements reads the reference from the combo and not from
// BodyDialogs.
void frmEditObjectsElements::comboObject_Click() {
    const auto& t = Module1::Bodies;
    bodies::TakeListedBody(BodyDialogs.EditElementsObject, comboObject);
    const int s = Slot(BodyDialogs.EditElementsObject);
    bodies::ShowName(comboReference, t.objref[s]);
    BodyDialogs.EditElementsReference = engine::EditorReference(t.objref[s]);
    ShowBody();
}

// Shows the same body against another reference. The table's own reference is untouched until
// Apply. Mass and size are shown again too, so typed texts that were not applied give way to the
// stored values.
void frmEditObjectsElements::comboReference_Click() {
    bodies::TakeListedBody(BodyDialogs.EditElementsObject, comboObject);
    BodyDialogs.EditElementsReference = engine::EditorReference(bodies::BoxName(comboReference));
    ShowBody();
}

void frmEditObjectsElements::ShowBody() {
    const auto& t = Module1::Bodies;
    const int s = Slot(BodyDialogs.EditElementsObject);
    Shape1->SetColor(t.objcolor[s]);
    ShowMass();
    ShowSize();
    ShowElements();
    // RefreshLists later uses this name to tell whether the edited body still exists, even if its
    // index has moved.
    editedName_ = t.objname[s];
    UpdateEnabled();
}

// With no body selected, there is nothing to apply, delete or colour. OK and Cancel are not
// touched here, so the editor can still be closed.
void frmEditObjectsElements::UpdateEnabled() {
    const bool body = Module1::Bodies.IsBody(BodyDialogs.EditElementsObject);
    btnApply->setEnabled(body);
    btnDeleteObject->setEnabled(body);
    Command2->setEnabled(body);
}

// ---- Display ------------------------------------------------------------------------

elemedit::Units frmEditObjectsElements::CurrentUnits() const {
    elemedit::Units u;
    u.mass = optionJupiterMass->isChecked() ? 1 : OptionSunMass->isChecked() ? 2 : OptionKilograms->isChecked() ? 3 : 0;
    u.size = OpButEarthDiameters->isChecked() ? 1 : OpButSunDiameters->isChecked() ? 2 : OpButJupiterDiameters->isChecked() ? 3 : 0;
    u.sma = OpButSmaMeters->isChecked() ? 0 : OpButSmaKilometers->isChecked() ? 1 : OpButSmaLY->isChecked() ? 3 : 2;
    u.radius = optRadius->isChecked();
    return u;
}

std::array<QLineEdit*, 6> frmEditObjectsElements::ElementBoxes() const {
    // In the order of elemedit::Element.
    return {txtSma, txtEccentricity, txtInclination, txtPeri, txtLAN, txtMA};
}

// Also runs when a mass unit is chosen. The number comes from the stored body again, so a text
// typed but not applied is replaced, not converted.
void frmEditObjectsElements::ShowMass() {
    if (!built_) return;
    shown_.mass = elemedit::ShowMass(Slot(BodyDialogs.EditElementsObject), CurrentUnits());
    txtMass->setText(Q(shown_.mass.text));
}

void frmEditObjectsElements::ShowSize() {
    if (!built_) return;
    shown_.size = elemedit::ShowSize(Slot(BodyDialogs.EditElementsObject), CurrentUnits());
    txtSize->setText(Q(shown_.size.text));
}

void frmEditObjectsElements::ShowElements() {
    if (!built_) return;
    const auto& t = Module1::Bodies;
    const int s = BodyDialogs.EditElementsObject;
    const int r = engine::EditorReference(bodies::BoxName(comboReference));
    const bool bary = OptionBarycenter->isChecked();
    shown_.barycentre = bary;
    // The elements need two real bodies. ComputeElements must run first, since ShowElements is
    // given just the body and the units and cannot know the reference. Without a valid pair, the
    // record is cleared and the shown reference becomes 0, so no elements of an earlier body stay
    // in the boxes.
    if (t.IsBody(s) && t.IsBody(r)) {
        elemedit::ComputeElements(s, r, bary);
        shown_.elements = elemedit::ShowElements(s, CurrentUnits());
        SetShownReference(r);
    } else {
        shown_.elements = {};
        SetShownReference(0);
    }
    const auto boxes = ElementBoxes();
    for (std::size_t k = 0; k < 6; ++k) boxes[k]->setText(Q(shown_.elements[k].text));
}

void frmEditObjectsElements::optRadius_Click() { ShowSizeShape(true); }

void frmEditObjectsElements::optDiameter_Click() { ShowSizeShape(false); }

void frmEditObjectsElements::ShowSizeShape(bool radius) {
    if (!built_) return;
    // Starts at 1 because the kilometre caption at 0 reads the same for a radius and a diameter.
    // The order of the buttons must match the unit numbers in CurrentUnits.
    for (std::size_t k = 1; k < 4; ++k) {
        QRadioButton* o = k == 1 ? OpButEarthDiameters : k == 2 ? OpButSunDiameters : OpButJupiterDiameters;
        o->setText(Q(radius ? elemedit::SizeRadiusCaptions[k] : elemedit::SizeUnits[k].caption));
    }
    // The number is shown again along with the captions; CurrentUnits reads the Radius option,
    // which has already changed when its toggled signal arrives.
    ShowSize();
}

// ---- Apply, colour, delete ---------------------------------------------------------------

void frmEditObjectsElements::TakeBoxesAsShown() {
    engine::TakeAsShown(shown_.mass, S(txtMass->text()));
    engine::TakeAsShown(shown_.size, S(txtSize->text()));
    const auto boxes = ElementBoxes();
    for (std::size_t k = 0; k < 6; ++k) engine::TakeAsShown(shown_.elements[k], S(boxes[k]->text()));
    const int r = engine::EditorReference(bodies::BoxName(comboReference));
    SetShownReference(Module1::Bodies.IsBody(r) ? r : 0);
    shown_.barycentre = OptionBarycenter->isChecked();
}

// Keeps the name with the index, because only the name survives renumbering. If the reference is
// body 5 and body 2 is deleted, it moves to 4, and RefreshLists finds it again by name. An index
// of 0 means no reference and clears the name.
void frmEditObjectsElements::SetShownReference(int r) {
    shown_.reference = r;
    shownReferenceName_ = r > 0 ? Module1::Bodies.objname[r] : std::string();
}

bool frmEditObjectsElements::ApplyEdits() {
    auto& t = Module1::Bodies;
    const int s = BodyDialogs.EditElementsObject;
    if (!t.IsBody(s)) return false;
    const auto boxes = ElementBoxes();
    // Runs before anything is read into the input, so a box that is not a number stops the edit
    // with the body unchanged. The titles follow the order of ElementBoxes, where the perifocus
    // comes before the node.
    if (!platform::CheckNumberFields({{txtMass, "Mass"},
                                      {txtSize, "Size"},
                                      {boxes[0], "Semi-major axis"},
                                      {boxes[1], "Eccentricity"},
                                      {boxes[2], "Inclination"},
                                      {boxes[3], "Argument of perifocus"},
                                      {boxes[4], "Longitude of the ascending node"},
                                      {boxes[5], "Mean anomaly"}}))
        return false;
    elemedit::ApplyInput in;
    in.reference = bodies::BoxName(comboReference);
    in.barycentre = OptionBarycenter->isChecked();
    in.color = Shape1->Color();
    in.mass = S(txtMass->text());
    in.size = S(txtSize->text());
    for (std::size_t k = 0; k < 6; ++k) in.elements[k] = S(boxes[k]->text());
    // Apply gets the texts last shown as well as the present ones. The copy has to be taken before
    // TakeBoxesAsShown overwrites the record.
    in.shown = shown_;
    in.units = CurrentUnits();
    // An empty string means the edits were accepted. Otherwise the text is the reason shown to the
    // user, and shown_ stays as it was, so a corrected entry is still compared with the same
    // baseline.
    if (const std::string refusal = elemedit::Apply(s, in); !refusal.empty()) {
        platform::MsgBox(refusal, "Orvalon", platform::MsgButtons::Ok, this);
        txtEccentricity->setFocus();
        txtEccentricity->selectAll();
        return false;
    }
    BodyDialogs.EditElementsReference = engine::EditorReference(in.reference);
    TakeBoxesAsShown();
    // Comes after the new texts are recorded, so a list refresh started from here already finds
    // the current baseline.
    bodies::ShowAppliedBody(comboObject, comboReference, s);
    Module1::ResetObjectLabels();
    return true;
}

// The result can be dropped: ApplyEdits reports a refusal itself, and the editor stays open either
// way.
void frmEditObjectsElements::btnApply_Click() { ApplyEdits(); }

void frmEditObjectsElements::Command2_Click() {
    bodies::ChooseBodyColour(BodyDialogs.EditElementsObject, Shape1, this);
}

void frmEditObjectsElements::btnDeleteObject_Click() {
    // A false result leaves the display as it is. After a deletion, the index stands for whatever
    // body is selected next; its name goes into the combo first because comboObject_Click reads it
    // from there.
    if (!bodies::DeleteEditedBody(BodyDialogs.EditElementsObject)) return;
    bodies::ShowName(comboObject, Module1::Bodies.objname[Slot(BodyDialogs.EditElementsObject)]);
    comboObject_Click();
}

// ---- Controls ------------------------------------------------------------------------------------

void frmEditObjectsElements::BuildControls() {
    auto group = [this](const char* caption, int x, int y, int w, int h) {
        return bodies::Frame(this, caption, x, y, w, h);
    };
    auto edit = [](QWidget* parent, int x, int y, int w = bodies::NumberBoxWidth) {
        return bodies::NumberBox(parent, x, y, w);
    };
    // A null display method leaves the callback empty. The two shape options use that, as they are
    // connected separately further down.
    auto option = [this](QWidget* parent, std::string_view caption, int x, int y, void (frmEditObjectsElements::*display)()) {
        std::function<void()> shows;
        if (display) shows = [this, display] { (this->*display)(); };
        return bodies::Option(parent, Q(caption), x, y, 120, std::move(shows));
    };
    auto combo = [](QWidget* parent) { return bodies::BodyCombo(parent, 10, 20, 280); };
    // A frame for one element: its title behind blanks, the element's symbol
    // in that space, the box and a unit label.
    auto element = [&](const char* title, const QString& symbol, int x, int y, int h, const char* unit) {
        QGroupBox* g = group(title, x, y, 300, h);
        auto* sym = new QLabel(symbol, g);
        sym->setGeometry(12, 0, 16, 16);
        QLineEdit* e = edit(g, 26, 20);
        // The semi-major axis passes an empty unit, because its unit options take the place of the
        // label.
        if (unit[0] != '\0') (new QLabel(unit, g))->setGeometry(192, 22, 100, 16);
        return std::pair{g, e};
    };

    QGroupBox* g = group("Object", 8, 4, 300, 50);
    comboObject = combo(g);
    // Qt sends activated for a choice by the user, not for changes made in code. Filling the list
    // or showing a name therefore does not load a body by itself.
    connect(comboObject, &QComboBox::activated, this, [this](int) { comboObject_Click(); });

    g = group("Reference object", 320, 4, 300, 74);
    comboReference = combo(g);
    connect(comboReference, &QComboBox::activated, this, [this](int) { comboReference_Click(); });
    optionObject = option(g, "Object", 10, 48, &frmEditObjectsElements::ShowElements);
    OptionBarycenter = option(g, "Barycenter", 150, 48, &frmEditObjectsElements::ShowElements);
    optionObject->setChecked(true);

    g = group("Mass", 8, 58, 300, 100);
    txtMass = edit(g, 10, 20);
    OptionEarthMass = option(g, elemedit::MassUnits[0].caption, 176, 16, &frmEditObjectsElements::ShowMass);
    optionJupiterMass = option(g, elemedit::MassUnits[1].caption, 176, 36, &frmEditObjectsElements::ShowMass);
    OptionSunMass = option(g, elemedit::MassUnits[2].caption, 176, 56, &frmEditObjectsElements::ShowMass);
    OptionKilograms = option(g, elemedit::MassUnits[3].caption, 176, 76, &frmEditObjectsElements::ShowMass);

    g = group("Size", 8, 162, 300, 100);
    txtSize = edit(g, 10, 20);
    optDiameter = option(g, "Diameter", 10, 48, nullptr);
    optRadius = option(g, "Radius", 10, 68, nullptr);
    optDiameter->setChecked(true);
    // The shape and the unit options share a frame but not a choice.
    auto* shape = new QButtonGroup(g);
    shape->addButton(optDiameter);
    shape->addButton(optRadius);
    // Switching the shape toggles two buttons, one on and one off. Acting on the one turned on
    // gives one redisplay per switch.
    connect(optRadius, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optRadius_Click();
    });
    connect(optDiameter, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optDiameter_Click();
    });
    OpButSizeKilometers = option(g, elemedit::SizeUnits[0].caption, 176, 16, &frmEditObjectsElements::ShowSize);
    OpButEarthDiameters = option(g, elemedit::SizeUnits[1].caption, 176, 36, &frmEditObjectsElements::ShowSize);
    OpButSunDiameters = option(g, elemedit::SizeUnits[2].caption, 176, 56, &frmEditObjectsElements::ShowSize);
    OpButJupiterDiameters = option(g, elemedit::SizeUnits[3].caption, 176, 76, &frmEditObjectsElements::ShowSize);
    auto* sizeUnits = new QButtonGroup(g);
    for (QRadioButton* o : {OpButSizeKilometers, OpButEarthDiameters, OpButSunDiameters, OpButJupiterDiameters})
        sizeUnits->addButton(o);

    g = group("Color", 320, 82, 300, 76);
    Shape1 = new platform::ColorSwatch(g, false);
    Shape1->setGeometry(10, 20, 100, 44);
    Command2 = bodies::Button(g, "choose color...", QRect(170, 30, 120, 24), [this] { Command2_Click(); });

    auto [smaFrame, sma] = element("        Semi-major axis", "a", 320, 162, 100, "");
    txtSma = sma;
    OpButSmaMeters = option(smaFrame, elemedit::SmaUnits[0].caption, 192, 16, &frmEditObjectsElements::ShowElements);
    OpButSmaKilometers = option(smaFrame, elemedit::SmaUnits[1].caption, 192, 36, &frmEditObjectsElements::ShowElements);
    OpButSmaAU = option(smaFrame, elemedit::SmaUnits[2].caption, 192, 56, &frmEditObjectsElements::ShowElements);
    OpButSmaLY = option(smaFrame, elemedit::SmaUnits[3].caption, 192, 76, &frmEditObjectsElements::ShowElements);
    // AU is checked here, while Form_Load checks the starting units for mass and size.
    OpButSmaAU->setChecked(true);

    txtEccentricity = element("       Eccentricity", "e", 8, 266, 50, "(0-1)").second;
    txtInclination = element("       Inclination", "i", 320, 266, 50, "Degrees").second;
    // The code points here and in the next line are the Greek capital and small omega, the usual
    // symbols for the node and the perifocus.
    txtLAN = element("        Longitude of the ascending node", QString(QChar(0x03A9)), 8, 320, 50, "Degrees").second;
    txtPeri = element("        Argument of perifocus", QString(QChar(0x03C9)), 320, 320, 50, "Degrees").second;
    txtMA = element("        Mean anomaly", "M", 8, 374, 50, "Degrees").second;

    auto button = [this](const char* caption, int x, void (frmEditObjectsElements::*handler)()) {
        return bodies::Button(this, caption, QRect(x, 436, 100, 30), [this, handler] { (this->*handler)(); });
    };
    btnApply = button("Apply", 8, &frmEditObjectsElements::btnApply_Click);
    btnOK = button("OK", 116, &frmEditObjectsElements::btnOK_Click);
    btnCancel = button("Cancel", 224, &frmEditObjectsElements::btnCancel_Click);
    btnDeleteObject = button("Delete Object", 520, &frmEditObjectsElements::btnDeleteObject_Click);
    platform::UseWindowKeys(this, {.cancelButton = btnCancel});
}
