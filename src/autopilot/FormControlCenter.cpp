/*
 * Builds the thrust box and turns its button presses into velocity changes of a chosen body. A
 * choice in the lists becomes the indexes cpObject and cpReference; Boost passes them to the
 * Module1 functions and adds each boost that acted to the fuel total in Module1::Thrust, which is
 * shared by the thrust boxes. The constructor makes the controls once, while Form_Load resets them
 * and clears the pair, so RestorePair has to come after loading. Registration with the object
 * lists keeps the names and indexes in step with the bodies.
 */
#include "autopilot/FormControlCenter.h"

#include <QFontMetrics>

#include <algorithm>

#include "autopilot/thrust_state.h"
#include "engine/state.h"
#include "mainwindow/keyforward.h"
#include "mainwindow/listregistry.h"
#include "platform/core/numtext.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/showntext.h"

namespace autopilot {
namespace {

// Entry m is the size given by command[m] of every row in ButtonTable, so both must keep the same
// order.
constexpr int Magnitudes[4] = {1, 10, 100, 1000};

// The buttons of each kind, for 1, 10, 100 and 1000 m/s.
struct KindButtons {
    BoostKind kind;
    int command[4];
};
// The 1000 m/s buttons are numbered apart from the smaller ones for the first four kinds: Toward
// is 9, 10, 11 and then 17. Numbers 1, 2, 23 and 24 are missing because they switch pages instead
// of boosting.
constexpr KindButtons ButtonTable[] = {
    {BoostKind::Prograde, {3, 4, 5, 15}},  {BoostKind::Retrograde, {6, 7, 8, 16}},
    {BoostKind::Toward, {9, 10, 11, 17}},  {BoostKind::Away, {12, 13, 14, 18}},
    {BoostKind::Custom, {19, 20, 21, 22}},
};
// Left edges in unscaled twips, 360 apart; a button 255 wide leaves a gap of 105.
constexpr double ButtonLefts[4] = {120, 480, 840, 1200};
// The choice and custom pages stop above the toward frame, whose caption
// they would otherwise hide.
constexpr double PageHeight = 2030;

bool IsBody(int i) { return Module1::Bodies.IsBody(i); }

// An index outside the table gives an empty name. Index 0 is inside it and reads objname[0].
std::string NameOf(int i) {
    return i >= 0 && i <= engine::MaxBodyIndex ? Module1::Bodies.objname[i] : std::string();
}

}  // namespace

// The size test stops at one character, so three blanks become one, while empty text passes
// through unchanged.
std::string TrimTrailingBlanks(std::string text) {
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
    return text;
}

// Combo1 and Combo2 are declared before list1_ and list2_, so both pointers are set when the lists
// take them.
FormControlCenter::FormControlCenter(QWidget* owner)
    : InstrumentWindow(owner),
      Combo1(new instruments::BodyCombo(this, true)),
      Combo2(new instruments::BodyCombo(this, true)),
      list1_(Combo1, [this] { Combo1_Click(); }),
      list2_(Combo2) {
    SetCaption("Thrust");
    // The design's twips leave no room for a larger font: everything grows
    // with the widest caption and the line height.
    const QFontMetrics fm(font());
    const double framePx = 1572 / instruments::TwipsPerPixel;
    // Takes the largest of three needs, and at least 1: if the title needs 1.2 times its frame and
    // the line height 1.1 times its row, everything grows by 1.2.
    scale_ = std::max({1.0, (fm.horizontalAdvance("Retrograde Boost") + 16) / framePx,
                       (fm.horizontalAdvance("  1     10   100   1K") + 4) / (1335 / instruments::TwipsPerPixel),
                       (fm.height() + 4) / (255 / instruments::TwipsPerPixel)});
    SetClientTwips(1770 * scale_, 4905 * scale_);

    // All 24 buttons start as children of the window; the code below moves each to its page or
    // frame.
    for (int k = 1; k <= 24; ++k) Command[static_cast<std::size_t>(k)] = new QPushButton(this);
    auto cmd = [this](int k) { return Command[static_cast<std::size_t>(k)]; };
    auto boostFrame = [&](const char* title, double left, double top, double width, double height, QWidget* parent,
                          BoostKind kind, const char* magnitudes, std::size_t labelSlot) {
        auto* f = new QGroupBox(title, parent);
        Place(f, left, top, width, height);
        for (const KindButtons& row : ButtonTable) {
            if (row.kind != kind) continue;
            for (int m = 0; m < 4; ++m) {
                QPushButton* b = cmd(row.command[m]);
                // The parent must be set before placing, because the position that follows is
                // relative to the frame.
                b->setParent(f);
                Place(b, ButtonLefts[m], 240, 255, 255);
            }
        }
        auto* l = new QLabel(magnitudes, f);
        Place(l, 120, 480, 1335, 255);
        MagnitudeLabels[labelSlot] = l;
        return f;
    };

    // Listed from the back to the front: a later control lies over an
    // earlier one.
    Label7 = new QLabel(this);
    Place(Label7, 120, 4920, 1575, 255);

    Frame1 = new QFrame(this);
    Place(Frame1, 0, 0, 1815, 2055);
    Frame3 = boostFrame("Prograde Boost", 120, 360, 1572, 800, Frame1, BoostKind::Prograde, "  1     10   100   1K", 0);
    Frame4 = boostFrame("Retrograde Boost", 120, 1200, 1572, 800, Frame1, BoostKind::Retrograde,
                        "  1    10   100   1K", 1);
    cmd(2)->setParent(Frame1);
    Place(cmd(2), 120, 120, 1572, 252);

    Frame2 = new QFrame(this);
    // This page and Frame8 start to the right of the 1770-twip client width; Form_Load moves both
    // to the origin.
    Place(Frame2, 2040, 120, 1812, PageHeight);
    // Once moved, this page lies over the boost page, which would show through without a filled
    // background.
    Frame2->setAutoFillBackground(true);
    Label1 = new QLabel("Object", Frame2);
    Place(Label1, 120, 120, 1335, 255);
    Combo1->setParent(Frame2);
    Place(Combo1, 120, 360, 1572, 288);
    Label2 = new QLabel("Reference", Frame2);
    Place(Label2, 120, 960, 1572, 252);
    Combo2->setParent(Frame2);
    Place(Combo2, 120, 1200, 1572, 288);
    cmd(1)->setParent(Frame2);
    cmd(1)->setText("OK");
    Place(cmd(1), 120, 1760, 1572, 252);

    Frame5 = boostFrame("Toward Boost", 120, 2040, 1572, 800, this, BoostKind::Toward, "  1    10   100   1K", 2);
    Frame6 = boostFrame("Away Boost", 120, 2880, 1572, 800, this, BoostKind::Away, "  1    10   100   1K", 3);
    Frame7 = boostFrame("Custom Boost", 120, 3720, 1575, 1095, this, BoostKind::Custom, "  1    10   100   1K", 4);
    cmd(23)->setParent(Frame7);
    cmd(23)->setText("Edit...");
    Place(cmd(23), 120, 720, 1335, 255);

    Frame8 = new QFrame(this);
    Place(Frame8, 4080, 0, 1815, PageHeight);
    Frame8->setAutoFillBackground(true);
    Label9 = new QLabel("Azimuth", Frame8);
    Place(Label9, 120, 120, 855, 255);
    Text1 = new QLineEdit(Frame8);
    Place(Text1, 120, 360, 1575, 285);
    Label10 = new QLabel("Altitude", Frame8);
    Place(Label10, 120, 960, 1095, 255);
    Text2 = new QLineEdit(Frame8);
    Place(Text2, 120, 1200, 1575, 285);
    cmd(24)->setParent(Frame8);
    cmd(24)->setText("OK");
    Place(cmd(24), 120, 1760, 1572, 252);
    Frame8->hide();

    // Qt emits activated only for a choice by the user, not when code changes the index.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(cmd(1), &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmd(2), &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd(23), &QPushButton::clicked, this, [this] { Command23_Click(); });
    connect(cmd(24), &QPushButton::clicked, this, [this] { Command24_Click(); });
    // Kind and magnitude are captured by value, since the loop variables are gone when a button is
    // clicked.
    for (const KindButtons& row : ButtonTable)
        for (int m = 0; m < 4; ++m)
            connect(cmd(row.command[m]), &QPushButton::clicked, this,
                    [this, kind = row.kind, n = Magnitudes[m]] { Boost(kind, n); });

    ForwardKeys(this, true, true);
    for (int k = 1; k <= 24; ++k) ForwardKeys(cmd(k), true, true);
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(Text2)})
        ForwardKeys(w, false, true);
}

// The registered steps hold this pointer, so they must go first. The slot is then found by pointer
// rather than by meID, so no table entry is left pointing at a destroyed window.
FormControlCenter::~FormControlCenter() {
    ui::ObjectLists().Remove(this);
    auto& table = Module1::ThrustBoxes;
    for (std::size_t k = 0; k < table.Forms.size(); ++k) {
        if (table.Forms[k] == this) {
            table.Forms[k] = nullptr;
            table.InUse[k] = false;
        }
    }
}

// Callers pass design twips and the scale is applied only here: at 1.2, a width of 1572 becomes
// 1886.4.
void FormControlCenter::Place(QWidget* w, double left, double top, double width, double height) const {
    PlaceTwips(w, left * scale_, top * scale_, width * scale_, height * scale_);
}

// Returns null for a magnitude that has no button, such as 5.
QPushButton* FormControlCenter::BoostButton(BoostKind kind, int n) const {
    for (const KindButtons& row : ButtonTable)
        for (int m = 0; m < 4; ++m)
            if (row.kind == kind && Magnitudes[m] == n) return Command[static_cast<std::size_t>(row.command[m])];
    return nullptr;
}

void FormControlCenter::Form_Load() {
    Module1::Thrust.formcontrolcenterloaded = true;
    Frame2->move(0, 0);
    Frame8->move(0, 0);
    Frame8->hide();
    Frame2->show();
    Frame1->show();
    // Frame8 is raised last so that the custom page covers the choice page whenever it is shown.
    Frame2->raise();
    Frame8->raise();
    // The total is shared, so loading this box restarts it from 0 for the others too.
    Module1::Thrust.fuelused = 0;
    move(0, instruments::TwipsToPixels(3490));
    Combo1->clear();
    Combo2->clear();
    instruments::FillBodyNames(Combo1);
    instruments::FillBodyNames(Combo2);
    Combo1->setEditText({});
    Combo2->setEditText({});
    Text1->clear();
    Text2->clear();
    Command[2]->setText({});
    Label7->clear();
    // A reused window starts on no body: the boosts act only on a body the
    // user (or the file) chose for this box.
    cpObject = 0;
    cpReference = 0;
    angles_ = {};
    RegisterLists();
}

// Only a box in a slot leaves the refresh and frees its number. The form pointer stays in the
// table; just the in-use mark is cleared.
void FormControlCenter::Form_Unload() {
    if (meID >= 1) {
        ui::ObjectLists().Remove(this);
        Module1::ThrustBoxes.SetUsed(meID, false);
    }
}

// A number outside the table becomes 0, the box in no slot. The lists are registered again because
// RegisterLists chooses its branch by meID.
void FormControlCenter::AssignSlot(int slot) {
    meID = static_cast<int16_t>(slot >= 1 && slot <= SlotTable<FormControlCenter>::Slots ? slot : 0);
    RegisterLists();
}

void FormControlCenter::RegisterLists() {
    // Removing first keeps repeated calls from registering the box twice; a box that is not loaded
    // ends up unregistered.
    ui::ObjectLists().Remove(this);
    if (!Loaded()) return;
    if (meID >= 1) {
        // The two functions read the indexes when called, so later choices are seen without
        // registering again. The default box below supplies names instead.
        ui::RegisterBox(this, ui::BoxKind::Thrust, meID, list1_, list2_, [this] { return int{cpObject}; },
                        [this] { return int{cpReference}; });
    } else {
        // The default box stays in the refresh while it exists, loaded or not.
        ui::RegisterDefaultThrustBox(
            this, list1_, list2_, [] { return Module1::Thrust.CpObjectName; },
            [] { return Module1::Thrust.CpReferenceName; });
    }
    // Deleting a body can shift the numbers of others, so both indexes are converted to keep
    // following their bodies.
    ui::ObjectLists().AddBodyDeleted(this, [this](int k) {
        cpObject = static_cast<int16_t>(ui::IndexAfterDeletion(cpObject, k));
        cpReference = static_cast<int16_t>(ui::IndexAfterDeletion(cpReference, k));
    });
}

void FormControlCenter::Combo1_Click() {
    const auto& t = Module1::Bodies;
    const std::string text = instruments::ComboText(Combo1);
    // The loop does not stop at a match: among equal names the highest index wins, and with no
    // match cpObject keeps its value.
    for (int i = 1; i <= t.objects; ++i)
        if (platform::ShowsText(text, t.objname[i])) cpObject = static_cast<int16_t>(i);
    // The body's own reference is proposed; it counts once OK confirms it.
    Combo2->setEditText(platform::ShownText(IsBody(cpObject) ? t.objref[cpObject] : std::string()));
}

void FormControlCenter::Command1_Click() {
    Frame2->hide();
    Frame1->show();
    const std::string object = TrimTrailingBlanks(instruments::ComboText(Combo1));
    const std::string reference = TrimTrailingBlanks(instruments::ComboText(Combo2));
    Combo1->setEditText(platform::ShownText(object));
    Combo2->setEditText(platform::ShownText(reference));
    Command[2]->setText(platform::ShownText(object));
    const auto& t = Module1::Bodies;
    // Both names are looked up in one pass, by the same last-match rule as Combo1_Click.
    for (int i = 1; i <= t.objects; ++i) {
        if (platform::ShowsText(object, t.objname[i])) cpObject = static_cast<int16_t>(i);
        if (platform::ShowsText(reference, t.objname[i])) cpReference = static_cast<int16_t>(i);
    }
}

void FormControlCenter::Command2_Click() {
    Frame1->hide();
    Frame2->show();
}

void FormControlCenter::Command23_Click() {
    Frame8->show();
    Frame8->raise();
}

// The page closes even if a field holds no number. The result can be dropped because a custom
// boost computes the direction again.
void FormControlCenter::Command24_Click() {
    Frame8->hide();
    ComputeCustomDirection();
}

bool FormControlCenter::ComputeCustomDirection() {
    if (!IsBody(cpObject)) return false;
    // Azimuth is read first and a failure returns at once, so at most one field is complained
    // about per call and angles_ stays untouched.
    const auto az = platform::ReadNumberField(Text1, "Azimuth");
    if (!az) return false;
    const auto alt = platform::ReadNumberField(Text2, "Altitude");
    if (!alt) return false;
    return Module1::SetCustomDirection(cpObject, *az, *alt, angles_);
}

bool FormControlCenter::Boost(BoostKind kind, int n) {
    if (!IsBody(cpObject)) return false;
    const int i = cpObject, j = cpReference;
    bool acted = false;
    switch (kind) {
        case BoostKind::Prograde: acted = Module1::BoostPrograde(i, j, n); break;
        case BoostKind::Retrograde: acted = Module1::BoostRetrograde(i, j, n); break;
        case BoostKind::Toward: acted = Module1::BoostToward(i, j, n); break;
        case BoostKind::Away: acted = Module1::BoostAway(i, j, n); break;
        // The direction is formed anew from the fields for each custom boost, as the body may have
        // changed since; if that fails, no boost is applied.
        case BoostKind::Custom: acted = ComputeCustomDirection() && Module1::ApplyBoost(i, n); break;
    }
    if (!acted) return false;
    // Adds the magnitude whatever the direction: 100 prograde followed by 100 retrograde counts as
    // 200, though the two oppose each other.
    Module1::Thrust.fuelused = static_cast<float>(static_cast<double>(Module1::Thrust.fuelused) + n);
    ShowFuel();
    return true;
}

void FormControlCenter::ShowFuel() {
    std::string s = platform::StrSingle(Module1::Thrust.fuelused);
    // Drops a leading blank from the number text, so " 110" is shown as "110".
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    Label7->setText(QString::fromStdString(s));
}

void FormControlCenter::RestorePair(int object, int reference) {
    const int objects = Module1::Bodies.objects;
    // With 9 bodies, index 12 becomes 0 while 9 is kept; 0 means no body is chosen.
    cpObject = static_cast<int16_t>(object >= 0 && object <= objects ? object : 0);
    cpReference = static_cast<int16_t>(reference >= 0 && reference <= objects ? reference : 0);
    // A negative position means the name is not in the list, and the selection is then left alone.
    const int p1 = instruments::LastEntryNamed(Combo1, NameOf(cpObject));
    if (p1 >= 0) list1_.SetListIndex(p1);
    const int p2 = instruments::LastEntryNamed(Combo2, NameOf(cpReference));
    if (p2 >= 0) list2_.SetListIndex(p2);
    // Hiding the choice page uncovers the boost page, which Form_Load has already shown beneath
    // it.
    Frame2->hide();
    Command[2]->setText(platform::ShownText(NameOf(cpObject)));
}

}  // namespace autopilot
