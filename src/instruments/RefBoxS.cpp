/*
 * Shows the distance between two bodies, in a unit that suits its size, and their relative speed
 * split into a radial and a tangential part. Each refStep compares the new distance with the one
 * kept from the step before, provided the pair is unchanged. Moving the mouse over a label brings
 * up the two body lists, and a one-second timer hides them again once the mouse has rested and no
 * list is marked open.
 */
#include "instruments/RefBoxS.h"

#include <QEvent>

#include <cmath>
#include <limits>

#include "platform/qt/textfit.h"
#include "engine/state.h"
#include "instruments/boxes.h"
#include "platform/core/guard.h"

namespace instruments {
namespace {

// The distance read-out's units: the first row whose upper bound (metres,
// inclusive) holds the distance.
struct DistanceUnit {
    double upTo;
    double metresPerUnit;
    const char* caption;
};
// Bounds must rise, as the first fit is taken, and the infinite last one catches the rest. 5e11 m
// is above 1e9 and falls in the second row: 5e11 / 149597870691 is about 3.342 AU. Light years
// start above 4.73025e15 m, which is half of one.
constexpr DistanceUnit DistanceUnits[] = {
    {1e9, 1000.0, "Km      Distance"},
    {4.73025e15, 149597870691.0, "AU      Distance"},
    {std::numeric_limits<double>::infinity(), 9.4605e15, "LY      Distance"},
};

constexpr const char* DistanceMask = "#,###,###,###,##0.###";
constexpr const char* SpeedMask = "###,###,##0.###";

constexpr const char* DesignCaptions[] = {"", "", "", "", "", "Km      Distance", "Km/s   Velocity",
                                          "Km/s   Radial", "Km/s   Tangent"};

}  // namespace

RefBoxS::RefBoxS(QWidget* owner) : PairBox(owner, false, ui::BoxKind::Distance) {
    SetClientTwips(3255, 915);
    setStyleSheet("background-color: black; color: white;");
    struct Place {
        double left, top, width;
    };
    // Entry 0 is a filler, so that the index equals the label number; DesignCaptions is laid out
    // the same way.
    constexpr Place places[] = {{0, 0, 0},       {0, 0, 1815},       {0, 240, 1815},    {0, 480, 1815},
                                {0, 720, 1815},  {1920, 0, 1335},    {1920, 240, 1455}, {1920, 480, 1455},
                                {1920, 720, 1455}};
    for (int i = 1; i <= 8; ++i) {
        auto* l = new QLabel(this);
        PlaceTwips(l, places[i].left, places[i].top, places[i].width, 240);
        // Without tracking, Qt reports mouse moves only while a button is held, and hovering would
        // not bring up the lists.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        lbl[static_cast<std::size_t>(i)] = l;
    }
    // The lists cover the top row while they are shown.
    PlaceTwips(Combo1, 0, 0, 1575, 315);
    PlaceTwips(Combo2, 1680, 0, 1575, 315);
    Combo1->raise();
    Combo2->raise();
    Combo1->onDropDown = [this] { Combo1_DropDown(); };
    Combo2->onDropDown = [this] { Combo2_DropDown(); };

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    ForwardKeys(this, true, true);
    ForwardKeys(Combo1, true, true);
    ForwardKeys(Combo2, true, true);
}

RefBoxS::~RefBoxS() { ForgetBox(this); }

void RefBoxS::Form_Load() {
    // An earlier run may have left AU or LY in lbl[5], so the captions go back to their design
    // texts and the read-outs to blank.
    for (int i = 1; i <= 8; ++i) lbl[static_cast<std::size_t>(i)]->setText(DesignCaptions[i]);
    Timer1->stop();
    ShowLists(false);
    idleTicks_ = 0;
    listOpen_ = false;
    hasPrev_ = false;
    prevDist_ = 0;
    move(0, TwipsToPixels(850));
    LoadPair();
}

void RefBoxS::Form_Unload() {
    Timer1->stop();
    UnregisterLists();
    Module1::DistBoxes.SetUsed(distID, false);
}

// A choice ends the open state, which lets the timer hide the lists again.
void RefBoxS::AfterChoose() { listOpen_ = false; }

void RefBoxS::refStep() {
    const auto& t = Module1::Bodies;
    const int a = Srb1a;
    const int b = Srb1b;
    const bool bodiesValid =
        platform::InRange(a, 0, engine::MaxBodyIndex) && platform::InRange(b, 0, engine::MaxBodyIndex);

    // The differences and relVel are kept between calls, so an index outside the arrays leaves the
    // last good values to be shown.
    if (bodiesValid) {
        dx = std::fabs(t.objx[a] - t.objx[b]);
        dy = std::fabs(t.objy[a] - t.objy[b]);
        dz = std::fabs(t.objz[a] - t.objz[b]);
    }
    dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (bodiesValid) {
        const double vx = std::fabs(t.objvx[a] - t.objvx[b]);
        const double vy = std::fabs(t.objvy[a] - t.objvy[b]);
        const double vz = std::fabs(t.objvz[a] - t.objvz[b]);
        relVel = std::sqrt(vx * vx + vy * vy + vz * vz);
    }

    const long long pass = Module1::Loop.PassCount;
    // Comparing the stored pair catches a change of bodies whichever way it came about, and the
    // first step after it shows a radial speed of 0.
    if (hasPrev_ && prevA_ == Srb1a && prevB_ == Srb1b) {
        const long long passes = pass - prevPass_ >= 1 ? pass - prevPass_ : 1;
        radVel = std::fabs(dist - prevDist_) / static_cast<double>(passes);
    } else {
        radVel = 0;
    }
    // The averaged radial speed can exceed the momentary relVel; fabs then prevents the root of a
    // negative number.
    tanVel = std::sqrt(std::fabs(relVel * relVel - radVel * radVel));
    prevDist_ = dist;
    prevPass_ = pass;
    prevA_ = Srb1a;
    prevB_ = Srb1b;
    hasPrev_ = true;

    // An infinite or undefined distance leaves the old number and unit standing.
    if (std::isfinite(dist)) {
        for (const DistanceUnit& u : DistanceUnits) {
            if (dist <= u.upTo) {
                ShowMasked(lbl[1], dist / u.metresPerUnit, DistanceMask);
                lbl[5]->setText(u.caption);
                platform::KeepTextVisible(lbl[5]);
                break;
            }
        }
    }
    const double timescale = Module1::Clock.timescale;
    ShowMasked(lbl[2], relVel / 1000 / timescale, SpeedMask);
    ShowMasked(lbl[3], radVel / 1000 / timescale, SpeedMask);
    ShowMasked(lbl[4], tanVel / 1000 / timescale, SpeedMask);
}

void RefBoxS::ShowLists(bool on) {
    Combo1->setVisible(on);
    Combo2->setVisible(on);
}

// Each move restarts both the timer and the count, so the lists stay up while the mouse keeps
// moving over the labels.
void RefBoxS::lbl_MouseMove() {
    ShowLists(true);
    Timer1->start();
    idleTicks_ = 0;
    listOpen_ = false;
}

void RefBoxS::Combo1_DropDown() { listOpen_ = true; }
void RefBoxS::Combo2_DropDown() { listOpen_ = true; }

void RefBoxS::Timer1_Timer() {
    // The count stops at its largest value while a list stays marked open.
    if (idleTicks_ < std::numeric_limits<int16_t>::max()) ++idleTicks_;
    // Two ticks without a move hide the lists, about 2 seconds after the last one. An open list
    // holds this off while the count goes on, so they vanish at the next tick after a choice if 2
    // has been reached.
    if (idleTicks_ >= 2 && !listOpen_) {
        Timer1->stop();
        ShowLists(false);
    }
}

bool RefBoxS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (int i = 1; i <= 8; ++i) {
            if (watched == lbl[static_cast<std::size_t>(i)]) {
                lbl_MouseMove();
                break;
            }
        }
    }
    // The move is noted but not consumed; the base class still gets the event.
    return PairBox::eventFilter(watched, event);
}

}  // namespace instruments
