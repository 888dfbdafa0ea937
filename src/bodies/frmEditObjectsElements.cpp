#include "bodies/frmEditObjectsElements.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

#include "bodies/bodies_state.h"
#include "engine/module1.h"
#include "platform/core/guard.h"
#include "platform/qt/colordialog.h"

namespace elemedit = engine::elemedit;

int frmEditObjectsElements::objectIndex_ = 0;
int frmEditObjectsElements::referenceIndex_ = 0;
QPointer<frmEditObjectsElements> frmEditObjectsElements::instance_;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

int Slot(int i) { return platform::InRange(i, 0, engine::MaxBodyIndex) ? i : 0; }

}  // namespace

// ---- Opening and closing -------------------------------------------------------

frmEditObjectsElements* frmEditObjectsElements::Instance() { return instance_.data(); }

frmEditObjectsElements* frmEditObjectsElements::Load(QWidget* owner) {
    if (instance_) return instance_.data();
    auto* d = new frmEditObjectsElements(owner);
    d->Form_Load();
    return d;
}

frmEditObjectsElements* frmEditObjectsElements::ShowFromMenu(QWidget* owner) {
    if (instance_) instance_->Unload();
    const int focus = Module1::Bodies.focusobj;
    bodies::BodyDialogs.EditObjectIndex = static_cast<int16_t>(focus < 1 ? 1 : std::min(focus, engine::MaxBodyIndex));
    frmEditObjectsElements* d = Load(owner);
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

void frmEditObjectsElements::RefreshIfLoaded() {
    if (bodies::BodyDialogs.EditElementsLoaded && instance_) instance_->RefreshLists();
}

frmEditObjectsElements::frmEditObjectsElements(QWidget* owner) : QDialog(owner), owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Edit Object");
    setFixedSize(528, 476);
    BuildControls();
    built_ = true;
}

frmEditObjectsElements::~frmEditObjectsElements() { Form_Unload(false); }

void frmEditObjectsElements::Form_Load() {
    auto& loop = Module1::Loop;
    instance_ = this;
    bodies::BodyDialogs.EditElementsLoaded = true;
    if (owner_) setWindowIcon(owner_->windowIcon());
    loop.UserPaused = loop.Paused;
    engine::Hooks().StopTimer();
    loop.Paused = true;

    OptionEarthMass->setChecked(true);
    OpButSizeKilometers->setChecked(true);

    loading_ = true;
    Module1::RefreshObjectLists();
    loading_ = false;
    const int k = Slot(bodies::BodyDialogs.EditObjectIndex);
    comboObject->setEditText(Q(Module1::Bodies.objname[k]));
    Shape1->SetColor(Module1::Bodies.objcolor[k]);
    comboObject_Click();
}

void frmEditObjectsElements::Resume() {
    auto& loop = Module1::Loop;
    if (!loop.UserPaused) {
        engine::Hooks().StartTimer();
        loop.Paused = false;
    }
}

// However the editor closes (OK, Cancel, the close box, the menu opening a
// fresh one), the simulation runs on when it ran before the editor opened.
void frmEditObjectsElements::Form_Unload(bool ownerAlive) {
    if (unloaded_) return;
    unloaded_ = true;
    bodies::BodyDialogs.EditElementsLoaded = false;
    if (instance_ == this) instance_ = nullptr;
    if (ownerAlive) Resume();
}

void frmEditObjectsElements::Unload() {
    Form_Unload(true);
    close();
}

void frmEditObjectsElements::closeEvent(QCloseEvent* e) {
    Form_Unload(true);
    e->accept();
}

void frmEditObjectsElements::reject() { btnCancel_Click(); }

void frmEditObjectsElements::btnOK_Click() {
    ApplyEdits();
    Resume();
    Unload();
}

void frmEditObjectsElements::btnCancel_Click() {
    Resume();
    Unload();
}

// ---- Lists and selection ----------------------------------------------------------

void frmEditObjectsElements::FillLists() {
    const auto& t = Module1::Bodies;
    QStringList names;
    names.reserve(t.objects);
    for (int i = 1; i <= t.objects; ++i) names.push_back(Q(t.objname[i]));
    for (QComboBox* c : {comboObject, comboReference}) {
        c->clear();
        c->addItems(names);
        c->setCurrentIndex(-1);
    }
}

void frmEditObjectsElements::RefreshLists() {
    const QString bodyText = comboObject->currentText();
    const QString refText = comboReference->currentText();
    FillLists();
    if (loading_) return;  // the opening selects its body next
    const auto& t = Module1::Bodies;
    bool kept = t.IsBody(objectIndex_) && t.objname[objectIndex_] == editedName_;
    if (!kept && !editedName_.empty()) {
        if (const int j = Module1::FindObjectByName(editedName_); j > 0) {
            objectIndex_ = j;
            kept = true;
        }
    }
    if (!kept) {
        // The edited body has gone: show the body now at its place.
        objectIndex_ = std::clamp(objectIndex_, 0, t.objects);
        comboObject->setEditText(Q(t.objname[objectIndex_]));
        comboObject_Click();
        return;
    }
    // Indexes may have moved; what was shown still stands for the same bodies.
    shown_.reference = shownReferenceName_.empty() ? 0 : Module1::FindObjectByName(shownReferenceName_);
    comboObject->setEditText(bodyText);
    comboReference->setEditText(refText);
    UpdateEnabled();
}

void frmEditObjectsElements::comboObject_Click() {
    const auto& t = Module1::Bodies;
    if (const int found = Module1::FindObjectByName(S(comboObject->currentText())); found > 0) objectIndex_ = found;
    const int s = Slot(objectIndex_);
    comboReference->setEditText(Q(t.objref[s]));
    referenceIndex_ = engine::EditorReference(t.objref[s]);
    Shape1->SetColor(t.objcolor[s]);
    ShowMass();
    ShowSize();
    ShowElements();
    editedName_ = t.objname[s];
    UpdateEnabled();
}

void frmEditObjectsElements::comboReference_Click() {
    const auto& t = Module1::Bodies;
    if (const int found = Module1::FindObjectByName(S(comboObject->currentText())); found > 0) objectIndex_ = found;
    referenceIndex_ = engine::EditorReference(S(comboReference->currentText()));
    const int s = Slot(objectIndex_);
    Shape1->SetColor(t.objcolor[s]);
    ShowMass();
    ShowSize();
    ShowElements();
    editedName_ = t.objname[s];
    UpdateEnabled();
}

void frmEditObjectsElements::UpdateEnabled() {
    const bool body = Module1::Bodies.IsBody(objectIndex_);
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

void frmEditObjectsElements::ShowMass() {
    if (!built_) return;
    shown_.mass = elemedit::ShowMass(Slot(objectIndex_), CurrentUnits());
    txtMass->setText(Q(shown_.mass.text));
}

void frmEditObjectsElements::ShowSize() {
    if (!built_) return;
    shown_.size = elemedit::ShowSize(Slot(objectIndex_), CurrentUnits());
    txtSize->setText(Q(shown_.size.text));
}

void frmEditObjectsElements::ShowElements() {
    if (!built_) return;
    const auto& t = Module1::Bodies;
    const int s = objectIndex_;
    const int r = engine::EditorReference(S(comboReference->currentText()));
    const bool bary = OptionBarycenter->isChecked();
    shown_.barycentre = bary;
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

void frmEditObjectsElements::optRadius_Click() {
    if (!built_) return;
    for (int k = 1; k < 4; ++k) {
        QRadioButton* o = k == 1 ? OpButEarthDiameters : k == 2 ? OpButSunDiameters : OpButJupiterDiameters;
        o->setText(Q(elemedit::SizeRadiusCaptions[static_cast<std::size_t>(k)]));
    }
    ShowSize();
}

void frmEditObjectsElements::optDiameter_Click() {
    if (!built_) return;
    for (int k = 1; k < 4; ++k) {
        QRadioButton* o = k == 1 ? OpButEarthDiameters : k == 2 ? OpButSunDiameters : OpButJupiterDiameters;
        o->setText(Q(elemedit::SizeUnits[static_cast<std::size_t>(k)].caption));
    }
    ShowSize();
}

// ---- Apply, colour, delete ---------------------------------------------------------------

void frmEditObjectsElements::TakeBoxesAsShown() {
    auto take = [](engine::ShownBox& shown, const std::string& text) {
        shown.value = engine::BoxValue(shown, text);
        shown.text = text;
    };
    take(shown_.mass, S(txtMass->text()));
    take(shown_.size, S(txtSize->text()));
    const auto boxes = ElementBoxes();
    for (std::size_t k = 0; k < 6; ++k) take(shown_.elements[k], S(boxes[k]->text()));
    const int r = engine::EditorReference(S(comboReference->currentText()));
    SetShownReference(Module1::Bodies.IsBody(r) ? r : 0);
    shown_.barycentre = OptionBarycenter->isChecked();
}

void frmEditObjectsElements::SetShownReference(int r) {
    shown_.reference = r;
    shownReferenceName_ = r > 0 ? Module1::Bodies.objname[r] : std::string();
}

void frmEditObjectsElements::ApplyEdits() {
    auto& t = Module1::Bodies;
    const int s = objectIndex_;
    if (!t.IsBody(s)) return;
    elemedit::ApplyInput in;
    in.reference = S(comboReference->currentText());
    in.barycentre = OptionBarycenter->isChecked();
    in.color = Shape1->Color();
    in.mass = S(txtMass->text());
    in.size = S(txtSize->text());
    const auto boxes = ElementBoxes();
    for (std::size_t k = 0; k < 6; ++k) in.elements[k] = S(boxes[k]->text());
    in.shown = shown_;
    in.units = CurrentUnits();
    elemedit::Apply(s, in);
    referenceIndex_ = engine::EditorReference(in.reference);
    TakeBoxesAsShown();
    Module1::RefreshObjectLists();
    comboObject->setEditText(Q(t.objname[s]));
    comboReference->setEditText(Q(t.objref[s]));
    Module1::ResetObjectLabels();
}

void frmEditObjectsElements::btnApply_Click() { ApplyEdits(); }

void frmEditObjectsElements::Command2_Click() {
    auto& t = Module1::Bodies;
    const int s = objectIndex_;
    if (!t.IsBody(s)) return;
    const auto c = platform::ChooseColor(std::nullopt, this);
    if (!c) return;
    Shape1->SetColor(*c);
    t.objcolor[s] = *c;
    t.ObjTrailColor[s] = Module1::MakeTrailColor(*c);
}

void frmEditObjectsElements::btnDeleteObject_Click() {
    auto& t = Module1::Bodies;
    if (!t.IsBody(objectIndex_)) return;
    const int k = objectIndex_;
    Module1::DeleteObject(k);
    if (objectIndex_ > t.objects) objectIndex_ = t.objects;
    Module1::RefreshObjectLists();
    comboObject->setEditText(Q(t.objname[Slot(objectIndex_)]));
    comboObject_Click();
}

// ---- Controls ------------------------------------------------------------------------------------

void frmEditObjectsElements::BuildControls() {
    auto group = [this](const char* caption, int x, int y, int w, int h) {
        auto* g = new QGroupBox(caption, this);
        g->setGeometry(x, y, w, h);
        return g;
    };
    auto edit = [](QWidget* parent, int x, int y, int w = 110) {
        auto* e = new QLineEdit(parent);
        e->setGeometry(x, y, w, 20);
        return e;
    };
    auto option = [this](QWidget* parent, std::string_view caption, int x, int y, void (frmEditObjectsElements::*display)()) {
        auto* o = new QRadioButton(Q(caption), parent);
        o->setGeometry(x, y, 120, 18);
        if (display) {
            connect(o, &QRadioButton::toggled, this, [this, display](bool on) {
                if (on) (this->*display)();
            });
        }
        return o;
    };
    auto combo = [](QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(10, 20, 230, 22);
        return c;
    };
    // A frame for one element: its title behind blanks, the element's symbol
    // in that space, the box and a unit label.
    auto element = [&](const char* title, const QString& symbol, int x, int y, int h, const char* unit) {
        QGroupBox* g = group(title, x, y, 250, h);
        auto* sym = new QLabel(symbol, g);
        sym->setGeometry(12, 0, 16, 16);
        QLineEdit* e = edit(g, 26, 20);
        if (unit[0] != '\0') (new QLabel(unit, g))->setGeometry(142, 22, 100, 16);
        return std::pair{g, e};
    };

    QGroupBox* g = group("Object", 8, 4, 250, 50);
    comboObject = combo(g);
    connect(comboObject, &QComboBox::activated, this, [this](int) { comboObject_Click(); });

    g = group("Reference object", 270, 4, 250, 74);
    comboReference = combo(g);
    connect(comboReference, &QComboBox::activated, this, [this](int) { comboReference_Click(); });
    optionObject = option(g, "Object", 10, 48, &frmEditObjectsElements::ShowElements);
    OptionBarycenter = option(g, "Barycenter", 120, 48, &frmEditObjectsElements::ShowElements);
    optionObject->setChecked(true);

    g = group("Mass", 8, 58, 250, 100);
    txtMass = edit(g, 10, 20);
    OptionEarthMass = option(g, elemedit::MassUnits[0].caption, 126, 16, &frmEditObjectsElements::ShowMass);
    optionJupiterMass = option(g, elemedit::MassUnits[1].caption, 126, 36, &frmEditObjectsElements::ShowMass);
    OptionSunMass = option(g, elemedit::MassUnits[2].caption, 126, 56, &frmEditObjectsElements::ShowMass);
    OptionKilograms = option(g, elemedit::MassUnits[3].caption, 126, 76, &frmEditObjectsElements::ShowMass);

    g = group("Size", 8, 162, 250, 100);
    txtSize = edit(g, 10, 20);
    optDiameter = option(g, "Diameter", 10, 48, nullptr);
    optRadius = option(g, "Radius", 10, 68, nullptr);
    optDiameter->setChecked(true);
    // The shape and the unit options share a frame but not a choice.
    auto* shape = new QButtonGroup(g);
    shape->addButton(optDiameter);
    shape->addButton(optRadius);
    connect(optRadius, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optRadius_Click();
    });
    connect(optDiameter, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optDiameter_Click();
    });
    OpButSizeKilometers = option(g, elemedit::SizeUnits[0].caption, 126, 16, &frmEditObjectsElements::ShowSize);
    OpButEarthDiameters = option(g, elemedit::SizeUnits[1].caption, 126, 36, &frmEditObjectsElements::ShowSize);
    OpButSunDiameters = option(g, elemedit::SizeUnits[2].caption, 126, 56, &frmEditObjectsElements::ShowSize);
    OpButJupiterDiameters = option(g, elemedit::SizeUnits[3].caption, 126, 76, &frmEditObjectsElements::ShowSize);
    auto* sizeUnits = new QButtonGroup(g);
    for (QRadioButton* o : {OpButSizeKilometers, OpButEarthDiameters, OpButSunDiameters, OpButJupiterDiameters})
        sizeUnits->addButton(o);

    g = group("Color", 270, 82, 250, 76);
    Shape1 = new platform::ColorSwatch(g, false);
    Shape1->setGeometry(10, 20, 100, 44);
    Command2 = new QPushButton("choose color...", g);
    Command2->setGeometry(120, 30, 120, 24);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    auto [smaFrame, sma] = element("        Semi-major axis", "a", 270, 162, 100, "");
    txtSma = sma;
    OpButSmaMeters = option(smaFrame, elemedit::SmaUnits[0].caption, 142, 16, &frmEditObjectsElements::ShowElements);
    OpButSmaKilometers = option(smaFrame, elemedit::SmaUnits[1].caption, 142, 36, &frmEditObjectsElements::ShowElements);
    OpButSmaAU = option(smaFrame, elemedit::SmaUnits[2].caption, 142, 56, &frmEditObjectsElements::ShowElements);
    OpButSmaLY = option(smaFrame, elemedit::SmaUnits[3].caption, 142, 76, &frmEditObjectsElements::ShowElements);
    OpButSmaAU->setChecked(true);

    txtEccentricity = element("       Eccentricity", "e", 8, 266, 50, "(0-1)").second;
    txtInclination = element("       Inclination", "i", 270, 266, 50, "Degrees").second;
    txtLAN = element("        Longitude of the ascending node", QString(QChar(0x03A9)), 8, 320, 50, "Degrees").second;
    txtPeri = element("        Argument of perifocus", QString(QChar(0x03C9)), 270, 320, 50, "Degrees").second;
    txtMA = element("        Mean anomaly", "M", 8, 374, 50, "Degrees").second;

    auto button = [this](const char* caption, int x, void (frmEditObjectsElements::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(x, 436, 100, 30);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    btnApply = button("Apply", 8, &frmEditObjectsElements::btnApply_Click);
    btnOK = button("OK", 116, &frmEditObjectsElements::btnOK_Click);
    btnCancel = button("Cancel", 224, &frmEditObjectsElements::btnCancel_Click);
    btnDeleteObject = button("Delete Object", 420, &frmEditObjectsElements::btnDeleteObject_Click);
}
