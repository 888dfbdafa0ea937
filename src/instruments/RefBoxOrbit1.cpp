/*
 * Shows the position and velocity of one body relative to another, along with its orbital elements
 * about that body. A pick in either list stores the pair twice, in the shared rbo1a and rbo1b and
 * in the box's own Srbo1a and Srbo1b, and sets the element reference of A. The default box draws
 * from the shared pair and an extra box from its own, both through ShowPair, which has the
 * elements computed into the body table and then copies them to the labels. List registration
 * follows the same split and is redone when a box loads or gets a slot.
 */
#include "instruments/RefBoxOrbit1.h"

#include "engine/orbital.h"
#include "engine/state.h"
#include "instruments/boxes.h"
#include "instruments/instruments_state.h"
#include "mainwindow/listregistry.h"
#include "platform/core/guard.h"
#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"

namespace instruments {
namespace {

constexpr const char* ReferenceEntry = "Reference Object";
constexpr const char* KmMask = "###,###,###,##0.###";
constexpr const char* EccentricityMask = ".###############";
constexpr const char* InclinationMask = "###.##,###,##0,###";

// The limit is the size of the body arrays, not the current body count, so this guards the array
// access and does not say that the body exists.
bool IsBodyIndex(int i) { return platform::InRange(i, 0, engine::MaxBodyIndex); }

void SetElementsRef(int body, int ref) {
    if (IsBodyIndex(body)) Module1::Bodies.ElementsRefIndex[body] = static_cast<int16_t>(ref);
}

}  // namespace

RefBoxOrbit1::RefBoxOrbit1(QWidget* owner, bool defaultBox)
    : InstrumentWindow(owner),
      Combo1(new BodyCombo(this, true)),
      Combo2(new BodyCombo(this, true)),
      default_(defaultBox),
      list1_(Combo1, [this] { Combo1_Click(); }),
      list2_(Combo2, [this] { Combo2_Click(); }) {
    SetCaption("Orbit Reference");
    SetClientTwips(2700, 5340);
    setStyleSheet("background-color: black; color: white;");

    PlaceTwips(Combo1, 0, 0, 2700, 315);
    PlaceTwips(Combo2, 0, 330, 2700, 315);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });

    Frame1 = new QGroupBox("State Vector", this);
    Frame2 = new QGroupBox("Classical Orbital Elements", this);
    PlaceTwips(Frame1, 0, 690, 2700, 1680);
    PlaceTwips(Frame2, 0, 2430, 2700, 2880);

    // Caption and value point at the label members, so the loop below fills those members as it
    // builds the rows.
    struct Row {
        QGroupBox* frame;
        QLabel** caption;
        const char* text;
        const char* tip;
        QLabel** value;
        bool highlightable;
    };
    // The row order sets the index in values_ and colours_, which have 16 places for these 16
    // rows; a further row needs larger arrays. Rows of one frame must stay together, because a
    // change of frame restarts the row count.
    const Row rows[] = {
        {Frame1, &Label1, "X Km", "", &lblX, true},
        {Frame1, &Label2, "Y Km", "", &lblY, true},
        {Frame1, &Label3, "Z Km", "", &lblZ, true},
        {Frame1, &Label4, "X Km/s", "", &lblXd, true},
        {Frame1, &Label5, "Y Km/s", "", &lblYd, true},
        {Frame1, &Label6, "Z Km/s", "", &lblZd, true},
        {Frame2, &Label14, "a", "Semi-Major Axis", &lblSMA, true},
        {Frame2, &Label19, "e", "Eccentricity", &lblEcc, true},
        {Frame2, &Label18, "i", "Inclination", &lblInc, true},
        {Frame2, &Label17, "\u03C9", "Longitude of Perapsis", &lblPer, true},
        {Frame2, &Label16, "\u03A9", "Longitude of the Ascending Node", &lblAsc, true},
        {Frame2, &Label15, "M", "Mean Anomaly", &lblMa, true},
        {Frame2, &Label9, "f", "True Anomoly", &lblTA, false},
        {Frame2, &Label11, "\u03B8", "True Longitude", &lblTL, false},
        {Frame2, &Label7, "q", "Periapsis distance", &lblobjPerDist, true},
        {Frame2, &Label8, "Q", "Apoapsis distance", &lblObjAppDist, true},
    };
    int rowInFrame = 0;
    const QGroupBox* lastFrame = nullptr;
    std::size_t n = 0;
    for (const Row& r : rows) {
        if (r.frame != lastFrame) {
            rowInFrame = 0;
            lastFrame = r.frame;
        }
        const double top = 240 + rowInFrame * 255;
        auto* value = new QLabel(r.frame);
        auto* caption = new QLabel(QString::fromUtf8(r.text), r.frame);
        PlaceTwips(value, 90, top, 1800, 240);
        PlaceTwips(caption, 1950, top, 700, 240);
        if (*r.tip) caption->setToolTip(r.tip);
        *r.value = value;
        *r.caption = caption;
        values_[n++] = value;
        // A click on either half of a row colours the value label. The f and theta rows have no
        // highlight: their captions toggle the list, and their value labels get no handler of
        // their own.
        if (r.highlightable) {
            OnClick(value, [this, value] { Highlight(value); });
            OnClick(caption, [this, value] { Highlight(value); });
        } else {
            OnClick(caption, [this] { ToggleBodyList(); });
        }
        ++rowInFrame;
    }
    OnClick(this, [this] { ToggleBodyList(); });
    OnClick(Frame1, [this] { ToggleBodyList(); });
    OnClick(Frame2, [this] { ToggleBodyList(); });

    ForwardKeys(this, true, true);
    ForwardKeys(Combo1, true, true);
    ForwardKeys(Combo2, false, true);
}

// The flag is cleared here as well, for a default box destroyed while still loaded. The list
// callbacks capture this and must not outlive it.
RefBoxOrbit1::~RefBoxOrbit1() {
    ui::ObjectLists().Remove(this);
    if (default_ && Loaded()) Module1::Instruments.refboxorbit1loaded = false;
    ForgetBox(this);
}

// The low byte is red, the next green, the third blue: 0x2010FF gives red 255, green 16, blue 32.
// The number is also kept in colours_, from which ForeColorOf answers; a label that is not in
// values_ is ignored.
void RefBoxOrbit1::SetColour(QLabel* value, uint32_t rgb) {
    for (std::size_t k = 0; k < values_.size(); ++k) {
        if (values_[k] != value) continue;
        colours_[k] = rgb;
        const QColor c(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                       static_cast<int>((rgb >> 16) & 0xFFu));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
    }
}

uint32_t RefBoxOrbit1::ForeColorOf(const QLabel* value) const {
    for (std::size_t k = 0; k < values_.size(); ++k)
        if (values_[k] == value) return colours_[k];
    return platform::kRgbWhite;
}

// lblTA and lblTL are left out because no click highlights them; they keep the white set in
// Form_Load.
void RefBoxOrbit1::ResetValueColours() {
    for (QLabel* l : {lblX, lblY, lblZ, lblXd, lblYd, lblZd, lblSMA, lblEcc, lblInc, lblPer, lblAsc, lblMa,
                      lblobjPerDist, lblObjAppDist})
        SetColour(l, platform::kRgbWhite);
}

// Resetting first keeps at most one row green.
void RefBoxOrbit1::Highlight(QLabel* value) {
    ResetValueColours();
    SetColour(value, platform::kRgbGreen);
}

// Combo2 is not touched and stays visible.
void RefBoxOrbit1::ToggleBodyList() { Combo1->setVisible(!Combo1->isVisible()); }

void RefBoxOrbit1::FillLists(bool referenceEntry) {
    Combo1->clear();
    Combo2->clear();
    Combo1->setEditText(QString());
    Combo2->setEditText(QString());
    // The entry goes in ahead of the names, so body entries in Combo2 then sit one place further
    // down than the same bodies in Combo1.
    if (referenceEntry) AddEntries(Combo2, {ReferenceEntry});
    FillBodyNames(Combo1);
    FillBodyNames(Combo2);
}

void RefBoxOrbit1::Form_Load() {
    auto& s = Module1::Instruments;
    const auto& t = Module1::Bodies;
    if (default_) s.refboxorbit1loaded = true;
    for (QLabel* l : values_) {
        l->clear();
        SetColour(l, platform::kRgbWhite);
    }
    Combo1->setVisible(true);
    FillLists(true);
    // A stored B of 0 means that no body was chosen, and the box then follows A's own reference.
    // An A outside the table becomes body 1.
    Combo2->setEditText(platform::ShownText(s.rbo1b != 0 ? BodyName(s.rbo1b) : ReferenceEntry));
    Combo1->setEditText(platform::ShownText(s.rbo1a < 0 || s.rbo1a > t.objects ? BodyName(1) : BodyName(s.rbo1a)));
    // Setting the texts runs no pick, so it is run by hand; it turns both texts into indices,
    // which also gives an extra box its own pair, starting from the one chosen last.
    Combo1_Click();
    RegisterLists();
}

// Removing the old registration first makes this repeatable, as Form_Load and AssignSlot both call
// it. An extra box that has no slot yet gets just the deletion callback, until AssignSlot
// registers its lists.
void RefBoxOrbit1::RegisterLists() {
    ui::ObjectLists().Remove(this);
    if (!Loaded()) return;
    if (default_) {
        ui::RegisterDefaultOrbitBox(
            this, list1_, list2_, [] { return static_cast<int>(Module1::Instruments.rbo1a); },
            [] { return static_cast<int>(Module1::Instruments.rbo1b); },
            [this](const std::string& c) { SetCaption(c); });
    } else if (meID >= 1) {
        ui::RegisterBox(this, ui::BoxKind::Orbit, meID, list1_, list2_, [this] { return static_cast<int>(Srbo1a); },
                        [this] { return static_cast<int>(Srbo1b); });
    }
    // Deleting a body shifts the indices behind it, so the box's own pair is moved along to keep
    // naming the same bodies.
    ui::ObjectLists().AddBodyDeleted(this, [this](int k) {
        Srbo1a = static_cast<int16_t>(ui::IndexAfterDeletion(Srbo1a, k));
        Srbo1b = static_cast<int16_t>(ui::IndexAfterDeletion(Srbo1b, k));
    });
}

void RefBoxOrbit1::Form_Unload() {
    ui::ObjectLists().Remove(this);
    if (!default_) Module1::OrbitBoxes.SetUsed(meID, false);
    if (default_) Module1::Instruments.refboxorbit1loaded = false;
}

// A slot outside 0 to 100, such as 101, becomes 0, which means no slot. On a box that is not
// loaded the number is just stored, and Form_Load registers it later.
void RefBoxOrbit1::AssignSlot(int slot) {
    meID = static_cast<int16_t>(platform::InRange(slot, 0, 100) ? slot : 0);
    RegisterLists();
}

void RefBoxOrbit1::Combo1_Click() {
    auto& s = Module1::Instruments;
    const auto& t = Module1::Bodies;
    const std::string a = ComboText(Combo1);
    // A is settled before B because the code below writes the reference of A and looks up A's own
    // reference name. Text that matches no body leaves both A indices as they were.
    for (int i = 1; i <= t.objects; ++i) {
        if (platform::ShowsText(a, t.objname[i])) {
            s.rbo1a = static_cast<int16_t>(i);
            Srbo1a = static_cast<int16_t>(i);
        }
    }
    const std::string b = ComboText(Combo2);
    if (b.empty()) {
        // No second body chosen: the stored references stay as they are.
    } else if (b != ReferenceEntry) {
        // If A's text matched nothing, the shared A and the box's own A may be different bodies;
        // for that reason the reference is set for each of them.
        for (int i = 1; i <= t.objects; ++i) {
            if (platform::ShowsText(b, t.objname[i])) {
                s.rbo1b = static_cast<int16_t>(i);
                SetElementsRef(s.rbo1a, i);
                Srbo1b = static_cast<int16_t>(i);
                SetElementsRef(Srbo1a, i);
            }
        }
    } else {
        // "Reference Object" stands for the body whose name A gives as its
        // reference; a name that names no body leaves B as it was.
        for (int i = 1; i <= t.objects; ++i) {
            // The reference is stored as a name and has to be searched for: if A's objref is
            // "Earth" and Earth is body 3, B becomes 3 and so does the element reference of A.
            if (IsBodyIndex(s.rbo1a) && t.objref[s.rbo1a] == t.objname[i]) {
                s.rbo1b = static_cast<int16_t>(i);
                SetElementsRef(s.rbo1a, i);
            }
            if (IsBodyIndex(Srbo1a) && t.objref[Srbo1a] == t.objname[i]) {
                Srbo1b = static_cast<int16_t>(i);
                SetElementsRef(Srbo1a, i);
            }
        }
    }
    SetCaption(platform::PairCaption(BodyName(s.rbo1a), BodyName(s.rbo1b)));
}

// The handler reads both texts, so one routine serves a pick in either list.
void RefBoxOrbit1::Combo2_Click() { Combo1_Click(); }

void RefBoxOrbit1::SelectCombo1(int entry) {
    if (entry >= 0 && entry < Combo1->count()) list1_.SetListIndex(entry);
}

void RefBoxOrbit1::SelectCombo2(int entry) {
    if (entry >= 0 && entry < Combo2->count()) list2_.SetListIndex(entry);
}

void RefBoxOrbit1::refStep() { ShowPair(Srbo1a, Srbo1b, false); }

void RefBoxOrbit1::RefreshDefault() {
    const auto& s = Module1::Instruments;
    ShowPair(s.rbo1a, s.rbo1b, true);
}

void RefBoxOrbit1::ShowPair(int a, int b, bool defaultStyle) {
    auto& t = Module1::Bodies;
    const double timescale = Module1::Clock.timescale;
    // With either index outside the arrays the state vector keeps its last values. Positions go
    // from metres to Km, and velocities are also divided by the time scale to reach Km/s.
    if (IsBodyIndex(a) && IsBodyIndex(b)) {
        ShowGeneral(lblX, (t.objx[a] - t.objx[b]) / 1000);
        ShowGeneral(lblY, (t.objy[a] - t.objy[b]) / 1000);
        ShowGeneral(lblZ, (t.objz[a] - t.objz[b]) / 1000);
        ShowGeneral(lblXd, (t.objvx[a] - t.objvx[b]) / 1000 / timescale);
        ShowGeneral(lblYd, (t.objvy[a] - t.objvy[b]) / 1000 / timescale);
        ShowGeneral(lblZd, (t.objvz[a] - t.objvz[b]) / 1000 / timescale);
    }
    if (!IsBodyIndex(a)) return;
    // Each box works about its own second body, whatever pair another orbit
    // box chose last.
    Module1::ComputeOrbitalElements(a, b >= 0 && b <= t.objects ? b : 0);
    // The results are stored per body A, so another box with the same A and a different B
    // overwrites them. They have to be read right after the computation above, before another box
    // refreshes.
    ShowMasked(lblSMA, t.ElemSemiMajorAxis[a], KmMask);
    ShowMasked(lblEcc, t.ElemEccentricity[a], EccentricityMask);
    ShowMasked(lblInc, t.ElemInclination[a], InclinationMask);
    ShowGeneral(lblPer, t.ElemArgPeriapsis[a]);
    ShowGeneral(lblAsc, t.ElemLonAscNode[a]);
    ShowGeneral(lblMa, t.ElemMeanAnomaly[a]);
    ShowGeneral(lblTA, t.ElemTrueAnomaly[a]);
    ShowGeneral(lblTL, t.ElemTrueLongitude[a]);
    ShowMasked(lblobjPerDist, t.ElemPeriapsisDist[a], KmMask);
    // The two kinds of box differ just in this format: the default box shows the apoapsis distance
    // unmasked.
    if (defaultStyle)
        ShowGeneral(lblObjAppDist, t.ElemApoapsisDist[a]);
    else
        ShowMasked(lblObjAppDist, t.ElemApoapsisDist[a], KmMask);
}

}  // namespace instruments
