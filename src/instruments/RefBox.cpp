/*
 * Measures how far apart two bodies are and how fast they move relative to each other, for two
 * windows that share one class. The traits row picked at construction points each window at its
 * own open flag and body pair in Module1. Form_Load fills the lists and derives the pair from the
 * focus body, a pick in a list rewrites it through Choose, and Refresh reads it together with the
 * distance kept from the refresh before. A pick also discards that kept distance, so the next
 * refresh starts a new comparison.
 */
#include "instruments/RefBox.h"

#include <cmath>

#include "engine/state.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "mainwindow/listregistry.h"
#include "platform/qt/showntext.h"
#include "platform/qt/windowregistry.h"

namespace instruments {
namespace {

platform::Win RefBoxKind(int which) { return which == 2 ? platform::Win::RefBox2 : platform::Win::RefBox1; }

// Index 0 is accepted as a body here; anything negative or above the body count falls back to it.
int16_t BodyOrZero(int i) {
    return static_cast<int16_t>(i >= 0 && i <= Module1::Bodies.objects ? i : 0);
}

}  // namespace

// The table is static, so the reference that RefBox keeps in traits_ stays valid after the call.
// Any which other than 2 gets box 1, the same rule as in RefBoxKind.
const RefBoxTraits& RefBoxTraitsOf(int which) {
    static const RefBoxTraits traits[2] = {
        {1, "Reference Box 1", &Module1::Loop.refbox1loaded, &Module1::Instruments.rb1a,
         &Module1::Instruments.rb1b, 850, "#,###,###,###,##0.###", "###,###,##0.###"},
        {2, "Reference Box 2", &Module1::Loop.refbox2loaded, &Module1::Instruments.rb2a,
         &Module1::Instruments.rb2b, 2170, "#,###,###,###,##0.####", "###,###,##0.####"},
    };
    return traits[which == 2 ? 1 : 0];
}

RefBox::RefBox(Form1& main, int which)
    : InstrumentWindow(&main),
      Combo1(new BodyCombo(this, false)),
      Combo2(new BodyCombo(this, false)),
      traits_(RefBoxTraitsOf(which)),
      list1_(Combo1, [this] { Combo1_Click(); }),
      list2_(Combo2, [this] { Combo2_Click(); }) {
    SetCaption(traits_.caption);
    setStyleSheet("QWidget { background-color: black; } QComboBox { color: white; }");
    const QString labelStyle = QString("color: %1;").arg(palette().color(QPalette::HighlightedText).name());
    struct Place {
        int index;
        double left, top, width;
        const char* text;
    };
    // Each row names its own Label slot, so the order is free; slots 0 and 6 get no label and stay
    // null.
    constexpr Place places[] = {
        {1, 0, 0, 1815, ""},     {2, 0, 240, 1815, ""},       {3, 0, 480, 1815, ""},
        {4, 0, 720, 1815, ""},   {9, 1920, 0, 1335, "Km      Distance"}, {5, 1920, 240, 1455, "Km/s   Velocity"},
        {7, 1920, 480, 1455, "Km/s   Radial"}, {8, 1920, 720, 1455, "Km/s   Tangent"},
    };
    // The client area grows with the font so that every caption fits.
    const QFontMetrics fm(font());
    // The factors stay at 1 while the font fits the design size of 1335 by 240 twips. A caption
    // that needs 2002.5 twips gives sx = 1.5: the unit column moves from 1920 to 2880 and the
    // client width becomes 3255 * 1.5 + 120 = 5002.5.
    const double need = (fm.horizontalAdvance("Km      Distance") + 6) * TwipsPerPixel;
    const double rowNeed = (fm.height() + 2) * TwipsPerPixel;
    const double sx = std::max(1.0, need / 1335), sy = std::max(1.0, rowNeed / 240);
    SetClientTwips(3255 * sx + 120, 915 * sy + 45);
    for (const Place& p : places) {
        auto* l = new QLabel(p.text, this);
        l->setStyleSheet(labelStyle);
        PlaceTwips(l, p.left * sx, p.top * sy, p.width * sx, 255 * sy);
        OnClick(l, [this] { Label_Click(); });
        Label[static_cast<std::size_t>(p.index)] = l;
    }
    PlaceTwips(Combo1, 0, 0, 1575 * sx, 315 * sy);
    PlaceTwips(Combo2, 1680 * sx, 0, 1575 * sx, 315 * sy);
    Combo1->raise();
    Combo2->raise();
    ShowLists(false);
    // Qt emits activated for a user's pick, not for a selection made by code; SelectCombo1 and
    // SelectCombo2 therefore go through list1_ and list2_, which carry the same handlers.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    ForwardKeys(this, true, false);
    ForwardKeys(Combo1, true, false);
    ForwardKeys(Combo2, true, false);
}

// The callbacks registered in Form_Load capture this, so they have to go before the object does.
RefBox::~RefBox() { ui::ObjectLists().Remove(this); }

void RefBox::Form_Load() {
    *traits_.loaded = true;
    move(0, TwipsToPixels(traits_.top));
    Combo1->clear();
    Combo2->clear();
    FillBodyNames(Combo1);
    FillBodyNames(Combo2);
    hasPrev_ = false;

    const auto& t = Module1::Bodies;
    const int focus = t.focusobj;
    int k = Search(Combo1, BodyName(focus));
    // The handler run by this selection stores the last body with a matching name. The assignment
    // after it puts the focus index itself back, which matters when two bodies share a name.
    SelectCombo1(k < 0 ? 0 : k);
    *traits_.a = BodyOrZero(focus);
    // Each search starts afresh: a name the second list lacks selects
    // nothing there.
    if (focus < t.objects) {
        // B is the body after the focus, wrapping to body 1 at the end: with 5 bodies, focus 3
        // gives B = 4 and focus 5 gives B = 1.
        SelectCombo2(Search(Combo2, BodyName(focus + 1)));
        *traits_.b = BodyOrZero(focus + 1);
    } else {
        SelectCombo2(Search(Combo2, BodyName(1)));
        *traits_.b = 1;
    }
    // A search that found nothing ran no handler, so the caption is built once more from the final
    // texts of both lists.
    RebuildCaption();

    ui::RegisterRefBox(this, traits_.which, list1_, list2_, [this] { return int{*traits_.a}; },
                       [this] { return int{*traits_.b}; }, [this](const std::string& c) { SetCaption(c); });
    ui::ObjectLists().AddBodyDeleted(this, [this](int gone) {
        *traits_.a = static_cast<int16_t>(ui::IndexAfterDeletion(*traits_.a, gone));
        *traits_.b = static_cast<int16_t>(ui::IndexAfterDeletion(*traits_.b, gone));
    });
}

void RefBox::Form_Unload() {
    *traits_.loaded = false;
    // A timeout still pending would otherwise act on the closed box.
    Timer1->stop();
    ui::ObjectLists().Remove(this);
}

int RefBox::Search(const QComboBox* list, const std::string& name) const {
    const int n = std::min(list->count(), Module1::Bodies.objects);
    const QString q = platform::ShownText(name);
    int found = -1;
    // There is no early exit, so with entries X, Y, X a search for X returns 2. Choose resolves
    // duplicate names the same way.
    for (int i = 0; i < n; ++i)
        if (list->itemText(i) == q) found = i;
    return found;
}

void RefBox::SelectCombo1(int p) {
    if (p >= 0 && p < Combo1->count()) list1_.SetListIndex(p);
}

void RefBox::SelectCombo2(int p) {
    if (p >= 0 && p < Combo2->count()) list2_.SetListIndex(p);
}

// The index parameter refers to the shared pair entry, so the pick takes effect at the next
// Refresh. Text that matches no body leaves the old index in place, and body 0 cannot be picked
// because the scan starts at 1.
void RefBox::Choose(const QComboBox* list, int16_t& index) {
    const auto& t = Module1::Bodies;
    const std::string text = ComboText(list);
    for (int i = 1; i <= t.objects; ++i)
        if (platform::ShowsText(text, t.objname[i])) index = static_cast<int16_t>(i);
    // The kept distance belongs to the old pair; comparing it with the new one would show a false
    // radial speed.
    hasPrev_ = false;
    RebuildCaption();
}

void RefBox::Combo1_Click() { Choose(Combo1, *traits_.a); }
void RefBox::Combo2_Click() { Choose(Combo2, *traits_.b); }

void RefBox::RebuildCaption() { SetCaption(platform::PairCaption(ComboText(Combo1), ComboText(Combo2))); }

void RefBox::ShowLists(bool on) {
    Combo1->setVisible(on);
    Combo2->setVisible(on);
}

void RefBox::Label_Click() {
    if (Combo1->isHidden()) {
        ShowLists(true);
        // Starting a running timer restarts its interval, so lists hidden and shown again get the
        // full 20 seconds. A timeout that comes after a click has hidden them changes nothing.
        Timer1->start();
    } else {
        ShowLists(false);
    }
}

void RefBox::Timer1_Timer() {
    Timer1->stop();
    ShowLists(false);
}

void RefBox::Refresh() {
    const auto& t = Module1::Bodies;
    const int a = *traits_.a, b = *traits_.b;
    // Indices can lag behind the body table; the labels then keep their last values.
    if (a < 0 || a > t.objects || b < 0 || b > t.objects) return;
    const double dx = std::fabs(t.objx[a] - t.objx[b]);
    const double dy = std::fabs(t.objy[a] - t.objy[b]);
    const double dz = std::fabs(t.objz[a] - t.objz[b]);
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double vx = std::fabs(t.objvx[a] - t.objvx[b]);
    const double vy = std::fabs(t.objvy[a] - t.objvy[b]);
    const double vz = std::fabs(t.objvz[a] - t.objvz[b]);
    const double v = std::sqrt(vx * vx + vy * vy + vz * vz);

    const long long pass = Module1::Loop.PassCount;
    double radial = 0;
    if (hasPrev_) {
        // At least one pass is assumed, which avoids a division by zero when two refreshes fall in
        // the same pass. A change from 1000 to 1600 m over 3 passes gives 200 m per pass.
        const long long passes = pass - prevPass_ >= 1 ? pass - prevPass_ : 1;
        radial = std::fabs(d - prevDist_) / static_cast<double>(passes);
    }
    // The radial part is an average over passes and v is momentary, so radial can exceed v; fabs
    // keeps the root real. With v = 5 and radial = 3 the result is 4.
    const double tangential = std::sqrt(std::fabs(v * v - radial * radial));
    prevDist_ = d;
    prevPass_ = pass;
    hasPrev_ = true;

    // Speeds are held in metres per pass; dividing by 1000 and by the time scale gives the Km/s of
    // the captions.
    const double ts = Module1::Clock.timescale;
    ShowMasked(Label[1], d / 1000, traits_.distanceMask);
    ShowMasked(Label[2], v / 1000 / ts, traits_.speedMask);
    ShowMasked(Label[3], radial / 1000 / ts, traits_.speedMask);
    ShowMasked(Label[4], tangential / 1000 / ts, traits_.speedMask);
}

void AddRefBoxRows() {
    for (int which : {1, 2}) {
        // For the menu, a reference box counts as open while it is visible.
        platform::WindowKind kind = ToolWindowRow(
            [which](QWidget& main) -> InstrumentWindow* { return new RefBox(static_cast<Form1&>(main), which); });
        kind.loaded = [](const QWidget& w) { return w.isVisible(); };
        platform::Windows().Add(RefBoxKind(which), std::move(kind));
    }
}

RefBox* ReferenceBox(int which, bool create) {
    auto& windows = platform::Windows();
    return create ? windows.Obtain<RefBox>(RefBoxKind(which)) : windows.Find<RefBox>(RefBoxKind(which));
}

void RefreshReferenceBoxes() {
    for (int k = 1; k <= 2; ++k) {
        RefBox* box = ReferenceBox(k);
        // The lookup does not create a box, so drawing opens no window; a box that exists but is
        // closed is skipped by its flag.
        if (box && *box->Traits().loaded) box->Refresh();
    }
}

}  // namespace instruments
