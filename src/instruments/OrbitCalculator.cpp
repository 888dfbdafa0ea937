/*
 * Computes the apogee and perigee speeds and the period of an orbit around a chosen body, from its
 * two apsis distances or from a distance and velocity at one point. Form_Load fills the fields
 * from reference box 1 or from the radius of body 1. Loading, choosing a body and the Compute
 * button all lead to Command1_Click, which picks the route by whether the Distance field is blank.
 * Both routes end in ComputeFromApsides. CentralObject, the index of the chosen body, is shared by
 * these steps and is adjusted when a body is deleted.
 */
#include "platform/qt/textfit.h"
#include "instruments/OrbitCalculator.h"

#include <QEvent>

#include <algorithm>

#include "engine/state.h"
#include "instruments/RefBox.h"
#include "instruments/instruments_state.h"
#include "mainwindow/listregistry.h"
#include "platform/core/numtext.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"

namespace instruments {
namespace {

// No value leaves the field empty, so a missing result cannot be mistaken for 0.
void SetNumber(QLineEdit* box, const std::optional<double>& v) {
    box->setText(v ? QString::fromStdString(PlainNumber(*v)) : QString());
}

}  // namespace

OrbitCalculator::OrbitCalculator(QWidget* main)
    : InstrumentWindow(nullptr, main), Combo1(new QComboBox(this)), list_(Combo1, [this] { Combo1_Click(); }) {
    SetCaption("Orbit Calculator");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    const QFontMetrics fm(font());
    // The layout is in twips and grows with the font but never shrinks below its base size. If
    // TwipsPerPixel is 15, a font 16 pixels high gives (16 + 8) * 15 / 315, about 1.14, so heights
    // and tops grow by 14 percent.
    const double sy = std::max(1.0, (fm.height() + 8) * TwipsPerPixel / 315);
    const double sx = std::max(1.0, (fm.horizontalAdvance("Tangent Velocity") + 24) * TwipsPerPixel / 2895);
    auto place = [&](QWidget* w, double l, double t, double wd, double h) { PlaceTwips(w, l * sx, t * sy, wd * sx, h * sy); };
    SetClientTwips(10215 * sx, 4275 * sy);

    auto* frame1 = new QGroupBox("Object", this);
    place(frame1, 120, 120, 1695, 735);
    Combo1->setParent(frame1);
    place(Combo1, 120, 240, 1455, 315);

    // Slots 0 and 10 get no field, which is why Form_Load tests each pointer before clearing it.
    for (int k = 1; k <= 11; ++k)
        if (k != 10) Text[static_cast<std::size_t>(k)] = new QLineEdit(this);
    // The computed values show every digit.
    for (int k = 1; k <= 5; ++k) platform::HoldsNumbers(Text[static_cast<std::size_t>(k)]);
    struct Frame {
        const char* caption;
        double l, t, w, h;
        int first, second;
        const char* label1;
        const char* label2;
    };
    // The two numbers after the size are indexes into Text; a second index of 0 means the frame
    // has one field and no labels.
    const Frame frames[] = {
        {"Apogee", 120, 960, 3735, 1215, 1, 11, "Distance", "Altitude"},
        {"Perigee", 120, 2280, 3735, 1335, 2, 9, "Distance", "Altitude"},
        {"Period", 4080, 960, 2895, 735, 5, 0, nullptr, nullptr},
        {"Apogee Velocity", 4080, 1920, 2895, 735, 3, 0, nullptr, nullptr},
        {"Perigee Velocity", 4080, 2880, 2895, 735, 4, 0, nullptr, nullptr},
        {"Distance", 7200, 960, 2895, 735, 6, 0, nullptr, nullptr},
        {"Tangent Velocity", 7200, 1920, 2895, 735, 7, 0, nullptr, nullptr},
        {"Radial Velocity", 7200, 2880, 2895, 735, 8, 0, nullptr, nullptr},
    };
    for (const Frame& f : frames) {
        auto* g = new QGroupBox(f.caption, this);
        place(g, f.l, f.t, f.w, f.h);
        QLineEdit* first = Text[static_cast<std::size_t>(f.first)];
        // The field moves into its frame before it is placed, because its position is then
        // relative to the frame.
        first->setParent(g);
        place(first, 120, 240, 2655, 315);
        if (f.second) {
            QLineEdit* second = Text[static_cast<std::size_t>(f.second)];
            second->setParent(g);
            place(second, 120, 720, 2655, 315);
            auto* l1 = new QLabel(f.label1, g);
            place(l1, 2880, 300, 800, 315);
            auto* l2 = new QLabel(f.label2, g);
            place(l2, 2880, 780, 800, 315);
        }
    }
    const char* captions[] = {"", "Compute", "Close", "Clear"};
    const double lefts[] = {0, 1440, 2760, 120};
    for (int k = 1; k <= 3; ++k) {
        auto* b = new QPushButton(captions[k], this);
        place(b, lefts[k], 3720, 1215, 495);
        Command[static_cast<std::size_t>(k)] = b;
    }
    connect(Command[1], &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command[2], &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command[3], &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // QLineEdit has no clicked signal, so mouse presses on the three input fields are caught by
    // eventFilter.
    for (int k : {6, 7, 8}) Text[static_cast<std::size_t>(k)]->installEventFilter(this);
}

// The body-deleted callback captures this, so the registration must not outlive the window, even
// if Form_Unload never ran.
OrbitCalculator::~OrbitCalculator() {
    ui::ObjectLists().Remove(this);
}

bool OrbitCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (int k : {6, 7, 8})
            if (watched == Text[static_cast<std::size_t>(k)]) Text6_Click();
    // The press is still passed on, so the field takes the click as usual after the old results
    // are cleared.
    return InstrumentWindow::eventFilter(watched, event);
}

// Bodies run from 0 to objects inclusive. An index outside that range gives a mass of 0 instead of
// reading past the rows.
double OrbitCalculator::CentralMass() const {
    const int c = CentralObject;
    return c >= 0 && c <= Module1::Bodies.objects ? Module1::Bodies.objmass[c] : 0.0;
}

void OrbitCalculator::Form_Load() {
    auto& s = Module1::Instruments;
    const auto& t = Module1::Bodies;
    s.OrbitCalculatorLoaded = true;
    fields_ = ApsisFields{};
    CentralObject = 0;
    for (QLineEdit* box : Text)
        if (box) box->clear();
    Combo1->clear();
    FillBodyNames(Combo1);
    RefBox* box1 = ReferenceBox(1);
    if (Module1::Loop.refbox1loaded && box1) {
        Combo1->setEditText(box1->Combo1->currentText());
        // The name is looked up from body 1 on, and with duplicate names the highest index wins.
        // If none matches, CentralObject keeps the 0 set above.
        for (int i = 1; i <= t.objects; ++i)
            if (platform::ShowsText(ComboText(Combo1), t.objname[i])) CentralObject = static_cast<int16_t>(i);
        // The reference box orders its labels differently from these fields: label 4 goes to the
        // tangent velocity and label 3 to the radial velocity.
        Text[6]->setText(box1->Label[1]->text());
        Text[7]->setText(box1->Label[4]->text());
        Text[8]->setText(box1->Label[3]->text());
    } else {
        Combo1->setEditText(platform::ShownText(BodyName(1)));
        CentralObject = 1;
        // Half of objsize, divided by 1000: an objsize of 12000 gives 6. It goes into both apsis
        // fields, and since Distance was cleared above, the closing Command1_Click computes from
        // these two.
        const QString radius =
            t.objects >= 1 ? QString::fromStdString(PlainNumber(t.objsize[1] / 2000)) : QString();
        Text[1]->setText(radius);
        Text[2]->setText(radius);
    }
    ui::RegisterRefillOnly(this, ui::StepOrbitCalculator, {&list_});
    // Deleting a body changes the numbering, so the stored index is recomputed to follow it.
    ui::ObjectLists().AddBodyDeleted(this, [this](int k) {
        CentralObject = static_cast<int16_t>(ui::IndexAfterDeletion(CentralObject, k));
    });
    Command1_Click();
}

void OrbitCalculator::Form_Unload() {
    Module1::Instruments.OrbitCalculatorLoaded = false;
    ui::ObjectLists().Remove(this);
}

// A text that matches no body leaves the earlier choice in place. The radius put into both apsis
// fields is only a start value: when Distance is filled and valid, Command1_Click replaces it with
// the computed apsides.
void OrbitCalculator::Combo1_Click() {
    const auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i)
        if (platform::ShowsText(ComboText(Combo1), t.objname[i])) CentralObject = static_cast<int16_t>(i);
    const int c = CentralObject;
    const QString radius = c >= 0 && c <= t.objects ? QString::fromStdString(PlainNumber(t.objsize[c] / 2000)) : QString();
    Text[1]->setText(radius);
    Text[2]->setText(radius);
    Command1_Click();
}

// The inputs in fields 6 to 8 stay, so they can be corrected and computed again.
void OrbitCalculator::EmptyResults() {
    for (int k : {1, 2, 3, 4, 5}) Text[static_cast<std::size_t>(k)]->clear();
}

void OrbitCalculator::Command1_Click() {
    const std::string distance = Text[6]->text().toStdString();
    // A Distance of only blanks or tabs counts as empty and selects the apsis route, where the
    // velocities are not looked at.
    if (distance.find_first_not_of(" \t") == std::string::npos) {
        ComputeFromApsides();
        return;
    }
    if (!platform::CheckNumberFields(
            {{Text[6], "Distance"}, {Text[7], "Tangent Velocity"}, {Text[8], "Radial Velocity"}}))
        return;
    const auto r = LocaleNumber(distance);
    // A blank velocity counts as 0, so a purely tangential motion can be entered without filling
    // in the radial field. Text that is no number gives no value, and then no apsides are
    // computed.
    auto velocity = [this](int k) -> std::optional<double> {
        const std::string text = Text[static_cast<std::size_t>(k)]->text().toStdString();
        if (text.find_first_not_of(" \t") == std::string::npos) return 0.0;
        return LocaleNumber(text);
    };
    const auto vt = velocity(7), vr = velocity(8);
    const auto apsides =
        r && vt && vr ? ApsidesFromState(*r, *vt, *vr, CentralMass(), Module1::Clock.timescale) : std::nullopt;
    if (!apsides) {
        EmptyResults();
        return;
    }
    // ComputeFromApsides reads its input back from these two fields, so they must be filled before
    // the call.
    SetNumber(Text[1], apsides->apogee);
    SetNumber(Text[2], apsides->perigee);
    ComputeFromApsides();
}

// Stops at the first field that yields no number, leaving the earlier results as they are.
void OrbitCalculator::ComputeFromApsides() {
    const auto ra = platform::ReadNumberField(Text[1], "Apogee Distance");
    if (!ra) return;
    const auto rp = platform::ReadNumberField(Text[2], "Perigee Distance");
    if (!rp) return;
    // The namespace is needed: inside the class the bare name would find this method instead of
    // the free function. The results come back in fields_.
    instruments::ComputeFromApsides(fields_, *ra, *rp, CentralMass(), Module1::Clock.timescale);
    SetNumber(Text[3], fields_.va);
    SetNumber(Text[4], fields_.vp);
    SetNumber(Text[5], fields_.T);
}

void OrbitCalculator::Command2_Click() { Unload(); }
void OrbitCalculator::Command3_Click() {}

// Empties the computed values, both apsis distances and both altitudes, so old results do not
// stand beside a new state being typed. Fields 6 to 8 are kept.
void OrbitCalculator::Text6_Click() {
    for (int k : {3, 4, 5, 1, 11, 2, 9}) Text[static_cast<std::size_t>(k)]->clear();
}

void AddOrbitCalculatorRow() {
    platform::WindowKind kind =
        ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new OrbitCalculator(&main); });
    // Goes by the flag that Form_Load sets and Form_Unload clears, so a window that merely exists
    // does not count as loaded.
    kind.loaded = [](const QWidget&) { return Module1::Instruments.OrbitCalculatorLoaded; };
    platform::Windows().Add(platform::Win::OrbitCalculator, std::move(kind));
}

OrbitCalculator* OrbitCalculatorInstance() { return platform::Windows().Find<OrbitCalculator>(platform::Win::OrbitCalculator); }

}  // namespace instruments
