/*
 * Edits one body of Module1::Bodies through text boxes whose units and reference body can be
 * switched. Combo1_Click takes the listed body into objectIndex_ and fills the fields; the Show
 * functions for mass, size, location and velocity write their boxes and record the same values in
 * shown_. ApplyEdits checks the boxes, passes them with shown_ to objedit::Apply and then takes
 * the typed texts as the new shown state. The loop is paused from Form_Load until the editor
 * closes. Because body indexes can move meanwhile, RefreshLists finds the bodies again by the
 * names kept here.
 */
#include "bodies/ObjEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/numberfield.h"
#include "bodies/bodies_state.h"
#include "engine/module1.h"
#include "engine/orbital.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/prompts.h"

namespace objedit = engine::objedit;
using bodies::Q;
using bodies::S;
using bodies::Slot;

const bodies::SingleDialog<ObjEdit> ObjEdit::single_{platform::Win::ObjEdit, &bodies::BodyDialogState::ObjEditLoaded};

namespace {

// The name location and velocity are followed by (none for absolute values).
std::string NameIfBody(int r) { return Module1::Bodies.IsBody(r) ? Module1::Bodies.objname[r] : std::string(); }

}  // namespace

// ---- Opening and closing -------------------------------------------------------

platform::WindowKind ObjEdit::WindowRow() {
    platform::WindowKind kind = single_.WindowRow();
    // Stores which body to edit. Form_Load reads the index while loading, so the row has to be
    // aimed before the window loads.
    kind.aim = [](int body) { bodies::BodyDialogs.EditObjectIndex = static_cast<int16_t>(Slot(body)); };
    return kind;
}

void ObjEdit::RefreshIfLoaded() {
    if (ObjEdit* d = single_.IfLoaded()) d->RefreshLists();
}

ObjEdit::ObjEdit(QWidget* owner) : BodyDialog(owner) {
    setWindowTitle("Edit Object");
    // The size is fixed because BuildControls places the controls at absolute coordinates.
    setFixedSize(680, 430);
    BuildControls();
}

// Passing false skips resuming the loop and activating the owner, which may itself be in the
// middle of destruction.
ObjEdit::~ObjEdit() { Form_Unload(false); }

void ObjEdit::Form_Load() {
    single_.Enter(this);
    bodies::PauseForEditor();

    // The units must be chosen before Combo1_Click below, whose Show functions read them to
    // convert the body's values.
    OpButEarthMasses->setChecked(true);
    OpButSizeKilometers->setChecked(true);
    OpButLocKilometers->setChecked(true);
    OpButSpeedKS->setChecked(true);

    const int k = Slot(bodies::BodyDialogs.EditObjectIndex);
    // Filling the lists drops their text, so the body's name is put in afterwards.
    bodies::FillBodyLists({Combo1, Combo2});
    bodies::ShowName(Combo1, Module1::Bodies.objname[k]);
    Shape1->SetColor(Module1::Bodies.objcolor[k]);
    // Setting the text by code sends no activated signal, so the fields are filled by calling the
    // handler directly.
    Combo1_Click();
}

void ObjEdit::Form_Unload(bool ownerAlive) {
    // Leave fails when this dialog is no longer the entered one. The destructor's call after a
    // normal unload therefore ends here and does not resume the loop a second time.
    if (!single_.Leave(this)) return;
    // While the owner itself is going away there is no loop left to restart.
    if (!ownerAlive) return;
    bodies::ResumeAfterEditor();
    if (owner_) owner_->activateWindow();
}

void ObjEdit::reject() { Cancel_Click(); }

void ObjEdit::OK_Click() {
    // With no body to edit, OK simply closes. A refused edit keeps the window open with the typed
    // texts in place.
    if (Module1::Bodies.IsBody(objectIndex_) && !ApplyEdits()) return;
    // Form_Unload calls ResumeAfterEditor as well, so that function has to stay harmless when it
    // is called twice.
    bodies::ResumeAfterEditor();
    Unload();
}

void ObjEdit::Cancel_Click() {
    bodies::ResumeAfterEditor();
    Unload();
}

// ---- Lists and selection ----------------------------------------------------------

void ObjEdit::RefreshLists() {
    // The edited body is followed by editedName_, not by its old index. When it is still there the
    // text boxes are not refilled, so edits not yet applied survive a refresh.
    if (!bodies::RefillEditorLists(Combo1, Combo2, objectIndex_, editedName_)) {
        // The edited body has gone: the body now at its place is selected.
        Combo1_Click();
        return;
    }
    // Indexes may have moved; what was shown still stands for the same bodies.
    shown_.locationReference = bodies::FollowName(locationRefName_);
    // If body 2 is deleted, the former body 5 stands at 4; an index kept in shown_ would then tie
    // the shown velocity to a different body.
    shown_.velocityReference = bodies::FollowName(velocityRefName_);
    UpdateEnabled();
}

// Works from the text of the box, not the list's selection, so a typed name counts even if no
// entry was picked.
int ObjEdit::CurrentReference() const { return engine::EditorReference(bodies::BoxName(Combo2)); }

void ObjEdit::Combo1_Click() {
    auto& t = Module1::Bodies;
    // Must come first, since everything below reads objectIndex_. Edits not applied to the
    // previous body are lost, as its boxes are overwritten.
    bodies::TakeListedBody(objectIndex_, Combo1);
    const int s = Slot(objectIndex_);
    // The reference name has to be in Combo2 before ShowLocation and ShowVelocity run, because
    // both take their reference from that box.
    bodies::ShowName(Combo2, t.objref[s]);
    referenceIndex_ = CurrentReference();
    Shape1->SetColor(t.objcolor[s]);
    ShowMass();
    ShowSize();
    ShowLocation();
    ShowVelocity();
    ShowElements();
    editedName_ = t.objname[s];
    UpdateEnabled();
}

void ObjEdit::Combo2_Click() {
    // Location and velocity are the values measured from the reference in the box. Mass and size
    // do not depend on it, and the elements belong to the body's stored reference, which changes
    // only through Apply.
    referenceIndex_ = CurrentReference();
    ShowLocation();
    ShowVelocity();
}

void ObjEdit::UpdateEnabled() {
    // OK and Cancel stay enabled without a body, so the window can still be closed.
    const bool body = Module1::Bodies.IsBody(objectIndex_);
    Apply->setEnabled(body);
    Command1->setEnabled(body);
    Command2->setEnabled(body);
}

// ---- Display ------------------------------------------------------------------------

objedit::Units ObjEdit::CurrentUnits() const {
    objedit::Units u;
    // The numbers are positions in the unit tables that supply the captions in BuildControls: Sun
    // masses give 2, the entry MassUnits[2]. The last alternative also covers the case that no
    // option is on.
    u.mass = OpButJupiterMasses->isChecked() ? 1 : OpButSunMasses->isChecked() ? 2 : OpButMassKilograms->isChecked() ? 3 : 0;
    u.size = OpButEarthDiameters->isChecked() ? 1 : OpButSunDiameters->isChecked() ? 2 : OpButJupiterDiameters->isChecked() ? 3 : 0;
    // The fallback is 1, not 0, because the default unit set in Form_Load is the table's second
    // entry; velocity works the same way.
    u.location = OpButLocMeters->isChecked() ? 0 : OpButLocAU->isChecked() ? 2 : OpButLocLY->isChecked() ? 3 : 1;
    u.velocity = OpButSpeedMS->isChecked() ? 0 : 1;
    return u;
}

objedit::Boxes ObjEdit::CurrentBoxes() const {
    objedit::Boxes b;
    b.mass = S(Text1->text());
    b.size = S(Text8->text());
    b.location = {S(Text2->toPlainText()), S(Text3->text()), S(Text4->text())};
    b.velocity = {S(Text5->text()), S(Text6->text()), S(Text7->text())};
    return b;
}

void ObjEdit::ShowMass() {
    // The box gets exactly the text kept in shown_, so a box the user has not touched still
    // matches it when ApplyEdits passes both on.
    shown_.mass = objedit::ShowMass(Slot(objectIndex_), CurrentUnits());
    Text1->setText(Q(shown_.mass.text));
}

void ObjEdit::ShowSize() {
    shown_.size = objedit::ShowSize(Slot(objectIndex_), CurrentUnits());
    Text8->setText(Q(shown_.size.text));
}

void ObjEdit::ShowLocation() {
    const int r = CurrentReference();
    shown_.location = objedit::ShowLocation(Slot(objectIndex_), r, CurrentUnits());
    // The coordinates mean nothing without the body they were measured from, so its index is kept
    // with them, and its name for RefreshLists.
    shown_.locationReference = r;
    locationRefName_ = NameIfBody(r);
    // Writing Text2 fires textChanged and with it Text2_Change. Text3 and Text4 are written
    // afterwards, so they end up with the shown values whatever that handler did.
    Text2->setPlainText(Q(shown_.location[0].text));
    Text3->setText(Q(shown_.location[1].text));
    Text4->setText(Q(shown_.location[2].text));
}

void ObjEdit::ShowVelocity() {
    const int r = CurrentReference();
    shown_.velocity = objedit::ShowVelocity(Slot(objectIndex_), r, CurrentUnits());
    // Kept apart from the location's reference because a unit option redraws one group alone.
    // After a new name is typed in Combo2, switching the velocity unit moves just the velocity to
    // that reference.
    shown_.velocityReference = r;
    velocityRefName_ = NameIfBody(r);
    Text5->setText(Q(shown_.velocity[0].text));
    Text6->setText(Q(shown_.velocity[1].text));
    Text7->setText(Q(shown_.velocity[2].text));
}

void ObjEdit::ShowElements() {
    const auto& t = Module1::Bodies;
    const int s = Slot(objectIndex_);
    // Elements that do not describe an orbit about the body's reference are blanked, so figures
    // from the previously shown body cannot remain.
    if (!objedit::ElementsAboutReference(s)) {
        for (QLabel* l : {lblSma, lblEc, lblAi, lblApg, lblAnl, lblAm}) l->clear();
        return;
    }
    lblSma->setText(Q(engine::BoxNumber(t.ElemSemiMajorAxis[s])));
    lblEc->setText(Q(engine::BoxNumber(t.ElemEccentricity[s])));
    lblAi->setText(Q(engine::BoxNumber(t.ElemInclination[s])));
    lblApg->setText(Q(engine::BoxNumber(t.ElemArgPeriapsis[s])));
    lblAnl->setText(Q(engine::BoxNumber(t.ElemLonAscNode[s])));
    lblAm->setText(Q(engine::BoxNumber(t.ElemMeanAnomaly[s])));
    for (QLabel* l : {lblSma, lblEc, lblAi, lblApg, lblAnl, lblAm}) platform::KeepTextVisible(l);
}

// ---- Apply, colour, delete ---------------------------------------------------------------

void ObjEdit::TakeBoxesAsShown() {
    // The typed texts become the new baseline without being rewritten, so a second Apply compares
    // against what was just applied and not against the values from before it.
    const objedit::Boxes b = CurrentBoxes();
    engine::TakeAsShown(shown_.mass, b.mass);
    engine::TakeAsShown(shown_.size, b.size);
    for (std::size_t c = 0; c < 3; ++c) {
        engine::TakeAsShown(shown_.location[c], b.location[c]);
        engine::TakeAsShown(shown_.velocity[c], b.velocity[c]);
    }
    const int r = CurrentReference();
    // Both groups were applied against the one reference in Combo2, so their separate references
    // come together again here.
    shown_.locationReference = shown_.velocityReference = r;
    locationRefName_ = velocityRefName_ = NameIfBody(r);
}

bool ObjEdit::ApplyEdits() {
    auto& t = Module1::Bodies;
    const int s = objectIndex_;
    if (!t.IsBody(s)) return false;
    // Runs before anything is handed to Apply, so one box without a number leaves the body
    // entirely unchanged.
    if (!platform::CheckNumberFields({{Text1, "Mass"},
                                      {Text8, "Size"},
                                      {Text2, "Location X"},
                                      {Text3, "Location Y"},
                                      {Text4, "Location Z"},
                                      {Text5, "Velocity X"},
                                      {Text6, "Velocity Y"},
                                      {Text7, "Velocity Z"}}))
        return false;
    objedit::ApplyInput in;
    in.name = bodies::BoxName(Combo1);
    in.reference = bodies::BoxName(Combo2);
    in.color = Shape1->Color();
    in.boxes = CurrentBoxes();
    in.shown = shown_;
    in.units = CurrentUnits();
    // An empty text means success. Otherwise it is the reason shown to the user, and shown_ keeps
    // its old contents.
    const std::string refusal = objedit::Apply(s, in);
    if (!refusal.empty()) {
        platform::MsgBox(refusal, "Orvalon", platform::MsgButtons::Ok, this);
        return false;
    }
    // Apply may have renamed the body. The stored name has to follow, or the next RefreshLists
    // would look for the old one and take the body as gone.
    editedName_ = t.objname[s];
    referenceIndex_ = CurrentReference();
    TakeBoxesAsShown();
    ShowElements();
    Module1::ResetObjectLabels();
    bodies::ShowAppliedBody(Combo1, Combo2, s);
    return true;
}

// The result can be dropped because the window stays open either way; OK_Click is the caller that
// depends on it.
void ObjEdit::Apply_Click() { ApplyEdits(); }

void ObjEdit::Command1_Click() { bodies::ChooseBodyColour(objectIndex_, Shape1, this); }

void ObjEdit::Command2_Click() {
    // When nothing was deleted the fields and any typed edits stay as they are. Otherwise the body
    // now at objectIndex_ is shown in place of the deleted one.
    if (!bodies::DeleteEditedBody(objectIndex_)) return;
    bodies::ShowName(Combo1, Module1::Bodies.objname[Slot(objectIndex_)]);
    Combo1_Click();
}

// ---- Pasted value lists ----------------------------------------------------------------------

void ObjEdit::Text2_Change() { bodies::SplitPastedList(Text2, {Text3, Text4, Text5, Text6, Text7}, splitting_); }

// ---- Controls ------------------------------------------------------------------------------------

void ObjEdit::BuildControls() {
    auto group = [this](const char* caption, int x, int y, int w, int h) {
        return bodies::Frame(this, caption, x, y, w, h);
    };
    auto edit = [](QWidget* parent, int x, int y, int w = bodies::NumberBoxWidth) {
        return bodies::NumberBox(parent, x, y, w);
    };
    // An option redraws its own group from the body's stored values in the new unit. Text typed
    // there and not yet applied is replaced, not converted.
    auto option = [this](QWidget* parent, std::string_view caption, int x, int y, void (ObjEdit::*display)()) {
        return bodies::Option(parent, Q(caption), x, y, 250, [this, display] { (this->*display)(); });
    };
    auto combo = [](QWidget* parent) { return bodies::BodyCombo(parent, 10, 20, 280); };

    QGroupBox* g = group("Object", 8, 4, 300, 50);
    Combo1 = combo(g);
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    g = group("Reference Object", 320, 4, 300, 50);
    Combo2 = combo(g);
    connect(Combo2, &QComboBox::activated, this, [this](int) { Combo2_Click(); });

    g = group("Mass", 8, 58, 300, 100);
    Text1 = edit(g, 10, 20);
    OpButEarthMasses = option(g, objedit::MassUnits[0].caption, 176, 16, &ObjEdit::ShowMass);
    OpButJupiterMasses = option(g, objedit::MassUnits[1].caption, 176, 36, &ObjEdit::ShowMass);
    OpButSunMasses = option(g, objedit::MassUnits[2].caption, 176, 56, &ObjEdit::ShowMass);
    OpButMassKilograms = option(g, objedit::MassUnits[3].caption, 176, 76, &ObjEdit::ShowMass);

    g = group("Size (Diameter)", 320, 58, 300, 100);
    Text8 = edit(g, 10, 20);
    OpButSizeKilometers = option(g, objedit::SizeUnits[0].caption, 176, 16, &ObjEdit::ShowSize);
    OpButEarthDiameters = option(g, objedit::SizeUnits[1].caption, 176, 36, &ObjEdit::ShowSize);
    OpButSunDiameters = option(g, objedit::SizeUnits[2].caption, 176, 56, &ObjEdit::ShowSize);
    OpButJupiterDiameters = option(g, objedit::SizeUnits[3].caption, 176, 76, &ObjEdit::ShowSize);

    g = group("Location", 8, 162, 470, 100);
    // The labels sit at 22, 48 and 74, two pixels below the tops of the boxes at 20, 46 and 72,
    // which lines them up with the text.
    for (int k = 0; k < 3; ++k) (new QLabel(k == 0 ? "X" : k == 1 ? "Y" : "Z", g))->setGeometry(10, 22 + 26 * k, 14, 16);
    // Unlike the other number boxes this one is a multi-line edit, so a pasted list keeps its line
    // breaks until Text2_Change spreads the values over Text3 to Text7.
    Text2 = bodies::PasteBox(g, 26, 20, bodies::NumberBoxWidth);
    platform::HoldsNumbers(Text2);
    connect(Text2, &QPlainTextEdit::textChanged, this, [this] { Text2_Change(); });
    Text3 = edit(g, 26, 46);
    Text4 = edit(g, 26, 72);
    OpButLocMeters = option(g, objedit::LocationUnits[0].caption, 194, 16, &ObjEdit::ShowLocation);
    OpButLocKilometers = option(g, objedit::LocationUnits[1].caption, 194, 36, &ObjEdit::ShowLocation);
    OpButLocAU = option(g, objedit::LocationUnits[2].caption, 194, 56, &ObjEdit::ShowLocation);
    OpButLocLY = option(g, objedit::LocationUnits[3].caption, 194, 76, &ObjEdit::ShowLocation);

    g = group("Velocity", 8, 266, 470, 100);
    for (int k = 0; k < 3; ++k) (new QLabel(k == 0 ? "X" : k == 1 ? "Y" : "Z", g))->setGeometry(10, 22 + 26 * k, 14, 16);
    Text5 = edit(g, 26, 20);
    Text6 = edit(g, 26, 46);
    Text7 = edit(g, 26, 72);
    OpButSpeedMS = option(g, objedit::VelocityUnits[0].caption, 194, 16, &ObjEdit::ShowVelocity);
    OpButSpeedKS = option(g, objedit::VelocityUnits[1].caption, 194, 36, &ObjEdit::ShowVelocity);

    g = group("Color", 486, 162, 186, 100);
    Shape1 = new platform::ColorSwatch(g, false);
    Shape1->setGeometry(10, 20, 166, 36);
    Command1 = bodies::Button(g, "choose color...", QRect(43, 64, 100, 24), [this] { Command1_Click(); });

    // The body's orbital elements, for information.
    const char* titles[6] = {"sma", "ec", "ai", "apg", "anl", "am"};
    // Titles and label pointers are paired by position, so both arrays must keep the same order.
    // The rows are 16 pixels apart, from 270 down to 350.
    QLabel** values[6] = {&lblSma, &lblEc, &lblAi, &lblApg, &lblAnl, &lblAm};
    for (int k = 0; k < 6; ++k) {
        (new QLabel(titles[k], this))->setGeometry(486, 270 + 16 * k, 30, 16);
        *values[k] = new QLabel(this);
        (*values[k])->setGeometry(516, 270 + 16 * k, 156, 16);
    }

    // Takes the handler as a member pointer, so one helper can wire all four buttons of the bottom
    // row.
    auto button = [this](const char* caption, int x, void (ObjEdit::*handler)()) {
        return bodies::Button(this, caption, QRect(x, 384, 100, 30), [this, handler] { (this->*handler)(); });
    };
    Apply = button("Apply", 8, &ObjEdit::Apply_Click);
    OK = button("OK", 116, &ObjEdit::OK_Click);
    Cancel = button("Cancel", 224, &ObjEdit::Cancel_Click);
    Command2 = button("Delete Object", 572, &ObjEdit::Command2_Click);
}
