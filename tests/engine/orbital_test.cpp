#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/gravity.h"
#include "engine/orbital.h"
#include "support/engine_fixture.h"

using engine::OrbitPi;

namespace Module1 {
namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kFullPi = 4 * std::atan(1.0);
constexpr double kSentinel = 123.0;

double Rad(double deg) { return deg / 180 * OrbitPi; }

// Difference of two angles in degrees, folded into -180..180.
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

struct Elements {
    double a, e, inc, argp, node, mean;  // km and degrees
};
}  // namespace

class OrbitTest : public EngineTest {
protected:
    // Central body 1 of cmass Earth masses at rest at a point off the origin,
    // so that its state has to be added back.
    int Central(double cmass) {
        const double ts = Clock.timescale;
        return AddBody("Sun", cmass * ts * ts, 3e9, -2e9, 1e9, 50 * ts, 20 * ts, -10 * ts);
    }

    // Writes the elements the way the dialogs do (km, radians) and places body i
    // about ref with its own mass bmass (Earth masses), then stores that mass.
    void Place(int i, int ref, const Elements& el, double bmass) {
        auto& t = Bodies;
        t.ElementsRefIndex[i] = static_cast<int16_t>(ref);
        t.ElemSemiMajorAxis[i] = el.a;
        t.ElemEccentricity[i] = el.e;
        t.ElemInclination[i] = Rad(el.inc);
        t.ElemArgPeriapsis[i] = Rad(el.argp);
        t.ElemLonAscNode[i] = Rad(el.node);
        t.ElemMeanAnomaly[i] = Rad(el.mean);
        Orbital.PlacedMass = bmass;
        PlaceFromElements(i, false);
        Orbital.PlacedMass = 0;
        t.objmass[i] = bmass * Clock.timescale * Clock.timescale;
    }

    void FillSentinels(int i) {
        auto& t = Bodies;
        for (auto* arr : {&t.ElemSemiMajorAxis, &t.ElemEccentricity, &t.ElemInclination, &t.ElemArgPeriapsis,
                          &t.ElemLonAscNode, &t.ElemMeanAnomaly, &t.ElemTrueAnomaly, &t.ElemTrueLongitude,
                          &t.ElemPeriod, &t.ElemPeriapsisDist, &t.ElemApoapsisDist}) {
            (*arr)[i] = kSentinel;
        }
    }

    bool StateFinite(int i) {
        auto& t = Bodies;
        for (double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i]}) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    }
};

TEST_F(OrbitTest, AngleFunctions) {
    struct ArcCase { double x, expect; };
    for (const ArcCase c : {ArcCase{0, kFullPi / 2}, ArcCase{0.5, kFullPi / 3}, ArcCase{-0.5, 2 * kFullPi / 3},
                            ArcCase{1, 0}, ArcCase{-1, OrbitPi}, ArcCase{1.0000000000000002, 0},
                            ArcCase{-1.5, OrbitPi}}) {
        EXPECT_NEAR(ArcCos(c.x), c.expect, 1e-15) << "x = " << c.x;
    }
    EXPECT_TRUE(std::isnan(ArcCos(kNaN)));

    struct AngleCase { double y, x, expect; };
    for (const AngleCase c :
         {AngleCase{1, 1, kFullPi / 4}, AngleCase{1, -1, 3 * kFullPi / 4}, AngleCase{-1, -1, 5 * kFullPi / 4},
          AngleCase{-1, 1, 7 * kFullPi / 4}, AngleCase{0, -1, kFullPi}, AngleCase{0, 5, 0},
          AngleCase{3, 0, kFullPi / 2}, AngleCase{0, 0, 0}, AngleCase{-3, 0, -kFullPi / 2}}) {
        EXPECT_DOUBLE_EQ(Angle(c.y, c.x), c.expect) << "(y, x) = (" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(Angle(kNaN, 1)));
}

TEST_F(OrbitTest, EscapeVelocity) {
    EXPECT_NEAR(ComputeEscapeVelocity(1, 6371000), 11186, 1);
    EXPECT_DOUBLE_EQ(ComputeEscapeVelocity(0, 5), 0);
    EXPECT_TRUE(std::isnan(ComputeEscapeVelocity(1, 0)));
    EXPECT_TRUE(std::isnan(ComputeEscapeVelocity(-1, 5)));
}

// A body at periapsis on +x, its velocity turned about the x axis by the
// inclination: the elements are known in closed form.
TEST_F(OrbitTest, ElementsFromStateVectors) {
    struct Case { const char* name; double ts, cmass, a, e, incDeg; };
    for (const Case c : {Case{"elliptic", 1, 1, 10000, 0.3, 30}, Case{"elliptic, 60 s steps", 60, 1, 10000, 0.3, 120},
                         Case{"circular", 1, 332946, 1.496e8, 0, 10}}) {
        SCOPED_TRACE(c.name);
        ResetAllState();
        Clock.timescale = c.ts;
        const int sun = Central(c.cmass);
        const double mu = c.cmass * engine::EarthMu;
        const double rp = c.a * 1000 * (1 - c.e);
        const double vp = std::sqrt(mu * (2 / rp - 1 / (c.a * 1000))) * c.ts;
        const double ci = std::cos(Rad(c.incDeg)), si = std::sin(Rad(c.incDeg));
        auto& t = Bodies;
        const int b = AddBody("Body", 0, t.objx[sun] + rp, t.objy[sun], t.objz[sun], t.objvx[sun],
                              t.objvy[sun] + vp * ci, t.objvz[sun] + vp * si);
        ComputeOrbitalElements(b, sun);
        EXPECT_NEAR(t.ElemSemiMajorAxis[b], c.a, 1e-9 * c.a);
        EXPECT_NEAR(t.ElemEccentricity[b], c.e, 1e-6);
        EXPECT_NEAR(t.ElemInclination[b], c.incDeg, 1e-6);
        EXPECT_NEAR(t.ElemPeriapsisDist[b], c.a * (1 - c.e), 1e-5 * c.a);
        EXPECT_NEAR(t.ElemApoapsisDist[b], c.a * (1 + c.e), 1e-5 * c.a);
        const double period = 2 * OrbitPi * std::sqrt(std::pow(c.a * 1000, 3) / mu);
        EXPECT_NEAR(t.ElemPeriod[b], period, 1e-9 * period) << "period in real seconds";
        if (c.e > 0) {  // the 0.0001 m/step put in for a zero radial speed shows here
            EXPECT_NEAR(AngleDiff(t.ElemTrueAnomaly[b], 0), 0, 1e-5);
            EXPECT_NEAR(AngleDiff(t.ElemMeanAnomaly[b], 0), 0, 1e-5);
        }
    }
}

TEST_F(OrbitTest, PlacementThenElementsRoundTrip) {
    // ν = 350 degrees at e = 0.1 for the true-longitude row.
    const double e = 0.1, nu = Rad(350);
    const double ecc = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2)) + 2 * OrbitPi;
    const double mean350 = (ecc - e * std::sin(ecc)) / OrbitPi * 180;
    struct Case { double ts, cmass, bmass; Elements el; };
    for (const Case& c : {Case{1, 1, 0.01, {42164, 0.05, 28.5, 10, 200, 45}},
                         Case{10, 332946, 1, {1.5e8, 0.6, 120, 300, 10, 330}},
                         Case{3600, 317.8, 0, {671000, 0.9, 91, 0, 359, 5}},
                         Case{1, 1, 0, {9000, e, 1, 20, 355, mean350}}}) {
        SCOPED_TRACE(::testing::Message() << "a = " << c.el.a << ", ts = " << c.ts);
        ResetAllState();
        Clock.timescale = c.ts;
        const int sun = Central(c.cmass);
        const int b = AddBody("Body", 0, 0, 0, 0);
        Place(b, sun, c.el, c.bmass);
        ComputeOrbitalElements(b, sun);
        auto& t = Bodies;
        EXPECT_NEAR(t.ElemSemiMajorAxis[b], c.el.a, 1e-9 * c.el.a);
        EXPECT_NEAR(t.ElemEccentricity[b], c.el.e, 1e-9);
        EXPECT_NEAR(t.ElemInclination[b], c.el.inc, 1e-7);
        EXPECT_NEAR(AngleDiff(t.ElemArgPeriapsis[b], c.el.argp), 0, 1e-6);
        EXPECT_NEAR(AngleDiff(t.ElemLonAscNode[b], c.el.node), 0, 1e-7);
        EXPECT_NEAR(AngleDiff(t.ElemMeanAnomaly[b], c.el.mean), 0, 1e-6);
    }
    // The last row: ω 20 + ν 350 + Ω 355 = 725 loses 360 once only.
    EXPECT_NEAR(Bodies.ElemTrueAnomaly[2], 350, 1e-6);
    EXPECT_NEAR(Bodies.ElemTrueLongitude[2], 365, 1e-6);
}

TEST_F(OrbitTest, CircularPlacementAlongXMovingAlongY) {
    Clock.timescale = 5;
    const int sun = Central(2);
    const int b = AddBody("Body", 0, 0, 0, 0);
    Place(b, sun, {7000, 0, 0, 0, 0, 0}, 1);
    auto& t = Bodies;
    const double speed = std::sqrt(engine::EarthMuKm * 3 * 25 / 7000) * 1000;  // central mass 2 + placed 1
    EXPECT_DOUBLE_EQ(t.objx[b] - t.objx[sun], 7000 * 1000.0);
    EXPECT_DOUBLE_EQ(t.objy[b], t.objy[sun]);
    EXPECT_DOUBLE_EQ(t.objz[b], t.objz[sun]);
    EXPECT_DOUBLE_EQ(t.objvx[b], t.objvx[sun]);
    EXPECT_NEAR(t.objvy[b] - t.objvy[sun], speed, 1e-9 * speed);
    EXPECT_DOUBLE_EQ(t.objvz[b], t.objvz[sun]);
}

// Orbits in the xy-plane either way round: prograde is 0 degrees, retrograde
// 180, both with the node at 0, and the periapsis comes back from a placement.
TEST_F(OrbitTest, EquatorialOrbitsBothWaysRound) {
    struct Case { double incDeg, argp; };
    for (const Case c : {Case{0, 70}, Case{180, 70}, Case{180, 300}}) {
        SCOPED_TRACE(::testing::Message() << "I = " << c.incDeg << ", argp = " << c.argp);
        ResetAllState();
        const int sun = AddBody("Sun", 332946, 0, 0, 0);
        const int b = AddBody("Body", 0, 0, 0, 0);
        Place(b, sun, {1.5e8, 0.2, c.incDeg, c.argp, 0, 40}, 0);
        ComputeOrbitalElements(b, sun);
        auto& t = Bodies;
        EXPECT_EQ(t.ElemInclination[b], c.incDeg);
        EXPECT_EQ(t.ElemLonAscNode[b], 0);
        EXPECT_NEAR(AngleDiff(t.ElemArgPeriapsis[b], c.argp), 0, 1e-6);
        EXPECT_NEAR(AngleDiff(t.ElemMeanAnomaly[b], 40), 0, 1e-6);
    }
}

TEST_F(OrbitTest, NodeOnNegativeYAxisIsMinus90) {
    const int sun = AddBody("Sun", 1, 0, 0, 0);
    // hy = dz*wx - dx*wz = 0 and hx = dy*wz - dz*wy < 0.
    const int b = AddBody("Body", 0, 1e7, 2e7, 1e7, 1000, 3000, 1000);
    ComputeOrbitalElements(b, sun);
    EXPECT_NEAR(Bodies.ElemLonAscNode[b], -90, 1e-12);
}

// Steps that cannot be computed leave their targets as they were.
TEST_F(OrbitTest, DegenerateStatesKeepWhatCannotBeComputed) {
    const double nc = kNaN;  // not checked
    struct Case {
        const char* name;
        double cmass, x, vx, vy;  // body relative to a central body at the origin
        double a, e, inc, node, nu, mean, peri, apo;
        bool periodKept;
    };
    const double hypV = 1.5 * std::sqrt(2 * engine::EarthMu / 7e6);
    for (const Case& c : {
             Case{"same point, same velocity", 1, 0, 0, 0, nc, 1, 0, 0, 180, nc, nc, nc, false},
             Case{"massless", 0, 1.5e11, 0, 3e4, 0, 0, 0, 0, 0, 0, 0, 0, true},
             Case{"hyperbolic", 1, 7e6, 0, hypV, -2800, 3.5, 0, 0, 0, 0, 7000, -12600, true},
         }) {
        SCOPED_TRACE(c.name);
        ResetAllState();
        const int sun = AddBody("Sun", c.cmass, 0, 0, 0);
        const int b = AddBody("Body", 0, c.x, 0, 0, c.vx, c.vy, 0);
        Bodies.objref[b] = "Sun";
        FillSentinels(b);
        ComputeOrbitalElements(b, sun);
        auto& t = Bodies;
        auto check = [](double got, double want, double tol, const char* what) {
            if (!std::isnan(want)) {
                EXPECT_NEAR(got, want, tol) << what;
            }
        };
        check(t.ElemSemiMajorAxis[b], c.a, 1e-9, "a");
        check(t.ElemEccentricity[b], c.e, 1e-9, "e");
        check(t.ElemInclination[b], c.inc, 1e-9, "I");
        check(t.ElemLonAscNode[b], c.node, 1e-9, "node");
        check(t.ElemTrueAnomaly[b], c.nu, 1e-5, "nu");
        check(t.ElemMeanAnomaly[b], c.mean, 1e-9, "M");
        check(t.ElemPeriapsisDist[b], c.peri, 1e-6, "periapsis");
        check(t.ElemApoapsisDist[b], c.apo, 1e-6, "apoapsis");
        if (c.periodKept) {
            EXPECT_EQ(t.ElemPeriod[b], kSentinel);
            EXPECT_EQ(GetOrbitalPeriodByName("Body"), 0);
        }
        for (double v : {t.ElemArgPeriapsis[b], t.ElemTrueLongitude[b], t.ElemPeriod[b]}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST_F(OrbitTest, OutOfTableIndexesChangeNothing) {
    const int sun = AddBody("Sun", 1, 0, 0, 0);
    const int b = AddBody("Body", 0, 7e6, 0, 0, 0, 7000, 0);
    FillSentinels(b);
    for (int bad : {-1, 10001}) {
        ComputeOrbitalElements(bad, sun);
        PlaceFromElements(bad, true);
        EXPECT_EQ(GetOrbitalPeriodByIndex(bad), 0);
        Bodies.ElementsRefIndex[b] = static_cast<int16_t>(bad);
        PlaceFromElements(b, false);  // reference outside the table: placed about the origin, at rest
        EXPECT_TRUE(StateFinite(b));
    }
    EXPECT_EQ(Bodies.ElemSemiMajorAxis[b], kSentinel);
}

// Element sets where Newton's method from M + e/2 does not settle end after a
// bounded number of steps with a usable state.
TEST_F(OrbitTest, KeplerIterationEndsForHardElementSets) {
    struct Case { double e, meanRad; };
    for (const Case c : {Case{0.902, 5.7774}, Case{0.999999, 0.001}, Case{1, 3}, Case{1.5, 2}, Case{30, 0.5}}) {
        SCOPED_TRACE(::testing::Message() << "e = " << c.e << ", M = " << c.meanRad);
        ResetAllState();
        const int sun = AddBody("Sun", 1, 0, 0, 0);
        const int b = AddBody("Body", 0, 0, 0, 0);
        Place(b, sun, {10000, c.e, 10, 20, 30, c.meanRad / OrbitPi * 180}, 0);
        EXPECT_TRUE(StateFinite(b));
    }
}

// Every solution of Kepler's equation is a root to the last bits: in long
// double its residual is what the rounding of the terms and of E itself
// leaves. Hyperbolic element sets (e of 1 or more) are solved too.
TEST_F(OrbitTest, KeplersEquationSolvedToTheLastBits) {
    const long double eps = std::numeric_limits<double>::epsilon();
    for (const double e : {0.0, 0.5, 0.898, 0.902, 0.99, 0.999999, 1.0, 1.5, 30.0, 1000.0}) {
        long double worst = 0;
        double worstMean = 0;
        for (int k = -400; k <= 400; ++k) {
            const double mean = k * (4 * kFullPi / 400) + 0.001;
            const double E = engine::EccentricAnomaly(e, mean);
            const long double El = E;
            const long double residual = std::fabs((El - mean) - e * std::sin(El));
            const long double ulp = std::nextafter(std::fabs(E), INFINITY) - std::fabs(E);
            const long double allowed = 4 * eps * (std::fabs(El) + std::fabs(mean) + e) +
                                        2 * std::fabs(1 - e * std::cos(El)) * ulp;
            if (!(residual / allowed <= worst)) worst = residual / allowed, worstMean = mean;
        }
        EXPECT_LE(worst, 1) << "e = " << e << ", M = " << worstMean;
    }
    EXPECT_DOUBLE_EQ(engine::EccentricAnomaly(0, 1.25), 1.25);
    EXPECT_TRUE(std::isnan(engine::EccentricAnomaly(kNaN, 1)));
    EXPECT_TRUE(std::isnan(engine::EccentricAnomaly(0.5, INFINITY)));
}

// Placing from elements and reading the state back gives the mean anomaly
// placed, up to e = 0.999 and all the way round (M = 5.7774 at e = 0.902 once
// came back as 6.2783, the body put next to periapsis).
TEST_F(OrbitTest, EveryEccentricityAndMeanAnomalyReadsBack) {
    const int sun = AddBody("Sun", 1, 0, 0, 0);
    const int b = AddBody("Body", 0, 0, 0, 0);
    const double twoPi = 2 * kFullPi;
    for (const double e : {0.001, 0.2, 0.5, 0.8, 0.898, 0.902, 0.95, 0.99, 0.995, 0.999}) {
        double worst = 0, worstMean = 0;
        for (int k = 0; k <= 720; ++k) {
            const double mean = k < 720 ? k * (twoPi / 720) + 0.0003 : 5.7774;
            Place(b, sun, {20000, e, 30, 40, 50, mean / OrbitPi * 180}, 0);
            ComputeOrbitalElements(b, sun);
            const double back = Rad(Bodies.ElemMeanAnomaly[b]);
            const double err = std::fabs(std::remainder(back - mean, twoPi));
            if (!(err <= worst)) worst = err, worstMean = mean;
            EXPECT_NEAR(Bodies.ElemSemiMajorAxis[b], 20000, 2e-6) << "e = " << e << ", M = " << mean;
        }
        EXPECT_LE(worst, 1e-9) << "e = " << e << ", M = " << worstMean;
    }
}

namespace {
struct Orbit {
    long double a, e, inc, node, argp, nu;  // m, radians
};
// State relative to the centre (m and m per step) of a body on the orbit, for
// mu in m^3/s^2: the perifocal position and velocity turned into place.
std::array<long double, 6> StateOf(const Orbit& o, long double mu, long double ts) {
    const long double p = o.a * (1 - o.e * o.e);
    const long double r = p / (1 + o.e * std::cos(o.nu));
    const long double x = r * std::cos(o.nu), y = r * std::sin(o.nu);
    const long double vx = -std::sqrt(mu / p) * std::sin(o.nu), vy = std::sqrt(mu / p) * (o.e + std::cos(o.nu));
    const long double cw = std::cos(o.argp), sw = std::sin(o.argp), cn = std::cos(o.node), sn = std::sin(o.node);
    const long double ci = std::cos(o.inc), si = std::sin(o.inc);
    const long double P[3] = {cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    const long double Q[3] = {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
    std::array<long double, 6> s{};
    for (int c = 0; c < 3; ++c) {
        s[c] = x * P[c] + y * Q[c];
        s[c + 3] = (vx * P[c] + vy * Q[c]) * ts;
    }
    return s;
}
}  // namespace

// Orbits within 1e-8 to 1e-4 rad of the xy-plane, either way round, keep
// their inclination, node and periapsis; orbits exactly in it are flat (0 or
// 180 degrees, node 0, periapsis measured from +x in the direction of
// motion) with their size untouched, however slowly they move per step.
TEST_F(OrbitTest, NearAndExactlyPlanarOrbits) {
    const long double pi = 3.14159265358979323846264338327950288L;
    struct Case {
        const char* name;
        double cmass, ts;
        Orbit orbit;
        bool flat;  // z and vz exactly 0
    };
    const long double node = 0.7L, argp = 0.69813170079773L, nu = 2.0L;
    std::vector<Case> cases;
    for (const long double tilt : {1e-8L, 1e-6L, 1e-4L}) {
        cases.push_back({"near, prograde", 1, 1, {7e6L, 0.3L, tilt, node, argp, nu}, false});
        cases.push_back({"near, retrograde", 1, 1, {7e6L, 0.3L, pi - tilt, node, argp, nu}, false});
    }
    cases.push_back({"near, 60 s steps about a Sun mass", 332946, 60, {1.5e11L, 0.1L, 2e-8L, node, argp, nu}, false});
    for (const long double inc : {0.0L, pi}) {
        cases.push_back({"flat, slow", 1e-6, 1, {1e9L, 0.3L, inc, 0, argp, nu}, true});
        cases.push_back({"flat, Earth orbit at 1 s steps", 1, 1, {7e6L, 0.01L, inc, 0, argp, nu}, true});
        cases.push_back({"flat, 60 s steps about a Sun mass", 332946, 60, {1.5e11L, 0.3L, inc, 0, 5.0L, 0.3L}, true});
    }
    for (const Case& c : cases) {
        const Orbit& o = c.orbit;
        SCOPED_TRACE(::testing::Message() << c.name << ", I = " << static_cast<double>(o.inc));
        ResetEngineState();
        Clock.timescale = c.ts;
        const int sun = AddBody("Sun", c.cmass * c.ts * c.ts, 0, 0, 0);
        auto s = StateOf(o, c.cmass * static_cast<long double>(engine::EarthMu), c.ts);
        if (c.flat) s[2] = s[5] = 0;
        const int b = AddBody("Body", 0, static_cast<double>(s[0]), static_cast<double>(s[1]),
                              static_cast<double>(s[2]), static_cast<double>(s[3]), static_cast<double>(s[4]),
                              static_cast<double>(s[5]));
        ComputeOrbitalElements(b, sun);
        auto& t = Bodies;
        EXPECT_NEAR(t.ElemSemiMajorAxis[b] * 1000, static_cast<double>(o.a), 1e-12 * static_cast<double>(o.a));
        EXPECT_NEAR(t.ElemEccentricity[b], static_cast<double>(o.e), 1e-12);
        auto turnDiff = [](double got, long double want) {
            return std::fabs(std::remainder(static_cast<double>(got - want), 2 * kFullPi));
        };
        if (c.flat) {
            EXPECT_EQ(t.ElemInclination[b], o.inc == 0 ? 0 : 180);
            EXPECT_EQ(t.ElemLonAscNode[b], 0);
            EXPECT_LE(turnDiff(Rad(t.ElemArgPeriapsis[b]), o.argp), 1e-12);
        } else {
            const double tilt = static_cast<double>(std::min(o.inc, pi - o.inc));
            EXPECT_NEAR(Rad(t.ElemInclination[b]), static_cast<double>(o.inc), 1e-12 * tilt + 4e-15);
            EXPECT_LE(turnDiff(Rad(t.ElemLonAscNode[b]), o.node), 1e-12);
            EXPECT_LE(turnDiff(Rad(t.ElemArgPeriapsis[b]), o.argp), 1e-12);
        }
        EXPECT_LE(turnDiff(Rad(t.ElemTrueAnomaly[b]), o.nu), 1e-12);
    }
}

// A body on a circular or near-circular orbit, its elements computed and the
// body placed again from them as the dialogs do, is where it was, at any
// tilt (flat either way round, a hair off flat, steep, retrograde) and
// anywhere along its orbit. The anomalies once came from two ratios of
// rounding errors that disagreed: the body came back on the far side of a
// circular orbit, and e came out as the root of rounding, 1e-8 or 0.
TEST_F(OrbitTest, CircularOrbitsComeBackWhereTheyWere) {
    const long double pi = 3.14159265358979323846264338327950288L;
    struct Setting {
        const char* name;
        double ts, cmass, bmass;
        long double a;
        bool offCentre;  // the central body away from the origin and moving
    };
    const Setting settings[] = {{"Earth orbit, 1 s steps", 1, 1, 0, 7e6L, false},
                                {"Sun mass, 60 s steps", 60, 332946, 1, 1.5e11L, true}};
    for (const Setting& set : settings) {
        ResetAllState();
        Clock.timescale = set.ts;
        const int sun = set.offCentre ? Central(set.cmass) : AddBody("Sun", set.cmass * set.ts * set.ts, 0, 0, 0);
        const int b = AddBody("Body", set.bmass * set.ts * set.ts, 0, 0, 0);
        const long double mu = (set.cmass + set.bmass) * static_cast<long double>(engine::EarthMu);
        auto& t = Bodies;
        const double centre[6] = {t.objx[sun], t.objy[sun], t.objz[sun], t.objvx[sun], t.objvy[sun], t.objvz[sun]};
        for (const long double e : {0.0L, 1e-12L, 2e-8L, 1e-4L}) {
            for (const long double inc : {0.0L, 1e-9L, pi / 6, pi / 2, 5 * pi / 6, pi}) {
                for (const long double nu : {0.0L, 0.3L, pi / 2, 2.0L, pi, 4.0L, 5.5L, 2 * pi - 1e-9L}) {
                    SCOPED_TRACE(::testing::Message() << set.name << ", e = " << static_cast<double>(e)
                                                      << ", I = " << static_cast<double>(inc)
                                                      << ", nu = " << static_cast<double>(nu));
                    auto rel = StateOf({set.a, e, inc, 0.7L, 1.1L, nu}, mu, set.ts);
                    if (inc == 0 || inc == pi) rel[2] = rel[5] = 0;
                    double* comps[6] = {&t.objx[b], &t.objy[b], &t.objz[b], &t.objvx[b], &t.objvy[b], &t.objvz[b]};
                    double before[6];
                    for (int c = 0; c < 6; ++c) *comps[c] = before[c] = centre[c] + static_cast<double>(rel[c]);

                    ComputeOrbitalElements(b, sun);
                    EXPECT_NEAR(t.ElemEccentricity[b], static_cast<double>(e), 1e-14);
                    Place(b, sun,
                          {t.ElemSemiMajorAxis[b], t.ElemEccentricity[b], t.ElemInclination[b],
                           t.ElemArgPeriapsis[b], t.ElemLonAscNode[b], t.ElemMeanAnomaly[b]},
                          set.bmass);

                    const double r = std::hypot(before[0] - centre[0], before[1] - centre[1], before[2] - centre[2]);
                    const double v = std::hypot(before[3] - centre[3], before[4] - centre[4], before[5] - centre[5]);
                    EXPECT_LE(std::hypot(*comps[0] - before[0], *comps[1] - before[1], *comps[2] - before[2]),
                              1e-12 * r);
                    EXPECT_LE(std::hypot(*comps[3] - before[3], *comps[4] - before[4], *comps[5] - before[5]),
                              1e-12 * v);
                }
            }
        }
    }
}

// The eccentric anomaly from the true one names the same point of the
// ellipse: the perifocal point at E lies at polar angle nu, and E keeps to
// nu's turn.
TEST_F(OrbitTest, EccentricAnomalyFromTheTrueOne) {
    for (const double e : {0.0, 0.3, 0.9, 0.99}) {
        for (const double nu : {0.0, 0.5, kFullPi / 2, 3.0, kFullPi, 3.5, 5.0, 2 * kFullPi - 1e-12, -kFullPi / 2}) {
            SCOPED_TRACE(::testing::Message() << "e = " << e << ", nu = " << nu);
            const double E = engine::EccentricFromTrueAnomaly(e, nu);
            const long double El = E;
            const long double polar = std::atan2(std::sqrt(1.0L - e * e) * std::sin(El), std::cos(El) - e);
            EXPECT_NEAR(std::remainder(static_cast<double>(polar) - nu, 2 * kFullPi), 0, 1e-13);
            if (nu >= 0) {
                EXPECT_GE(E, 0);
                EXPECT_LE(E, 2 * kFullPi);
            } else {
                EXPECT_LT(E, 0);
                EXPECT_GT(E, -kFullPi);
            }
        }
    }
    EXPECT_EQ(engine::EccentricFromTrueAnomaly(0, 2.5), 2.5);
    for (const double e : {1.0, 1.5, -0.1, kNaN}) EXPECT_TRUE(std::isnan(engine::EccentricFromTrueAnomaly(e, 1))) << e;
    EXPECT_TRUE(std::isnan(engine::EccentricFromTrueAnomaly(0.5, INFINITY)));
}

// A near-parabolic orbit placed from its elements is that orbit: the placed
// state's energy and angular momentum, taken in long double, give back the
// semi-major axis and the semi-latus rectum a(1 - e)(1 + e) to what the
// rounding of the state leaves (about 2e-16 over 1 - e for a, where
// 2/r and v^2/mu nearly cancel). Near periapsis it once came out off by
// parts in 1e5 at 1 - e = 1e-6.
TEST_F(OrbitTest, NearParabolicPlacementIsTheOrbitOfItsElements) {
    const int sun = AddBody("Sun", 1, 0, 0, 0);
    const int b = AddBody("Body", 0, 0, 0, 0);
    const long double mu = engine::EarthMu, a = 2e7L;
    for (const double q : {1e-3, 1e-5, 1e-6}) {
        const double e = 1 - q;
        for (const double mean : {1e-12, 1e-9, 1e-7, 1e-5, 1e-3, 0.1, 1.0, 3.0, 6.0, 2 * kFullPi - 1e-9}) {
            SCOPED_TRACE(::testing::Message() << "1 - e = " << q << ", M = " << mean);
            Bodies.ElementsRefIndex[b] = static_cast<int16_t>(sun);
            PlaceFromElements(b, {20000, e, 0.5, 0.6, 0.7, mean}, 0, false);
            const auto& t = Bodies;
            const long double x = t.objx[b], y = t.objy[b], z = t.objz[b];
            const long double vx = t.objvx[b], vy = t.objvy[b], vz = t.objvz[b];
            const long double r = std::sqrt(x * x + y * y + z * z), v2 = vx * vx + vy * vy + vz * vz;
            const long double placedA = 1 / (2 / r - v2 / mu);
            EXPECT_NEAR(static_cast<double>(placedA / a - 1), 0, 1e-14 / q);
            const long double hx = y * vz - z * vy, hy = z * vx - x * vz, hz = x * vy - y * vx;
            const long double p = (hx * hx + hy * hy + hz * hz) / mu;
            const long double oneLess = 1.0L - e;  // exact
            EXPECT_NEAR(static_cast<double>(p / (a * oneLess * (2 - oneLess)) - 1), 0, 1e-13);
        }
    }
}

// Ordinary orbits, elliptic with e from 0.02 to 0.97, flat either way round,
// and one hyperbola, keep what they were given before circular and
// near-parabolic orbits were reworked: the recorded values below, within
// 1e-12 of each (angles within 1e-12 of a whole turn).
TEST_F(OrbitTest, OrdinaryOrbitsKeepTheirRecordedValues) {
    // State about a central body at (3e9, -2e9, 1e9) m moving at (50, 20, -10) m/s;
    // masses in plain Earth masses; elements as the eleven arrays hold them.
    struct FromState { const char* name; double ts, cmass, bmass; double state[6]; double elements[11]; };
    const FromState fromState[] = {
        {"geostationary transfer", 1, 1, 0.0123,
         {2988106970.5885034, -2035448916.604086, 1015877886.8455231,
          3039.3298414243527, -696.1084958163631, 910.4906554167294},
         {42163.999999999869, 0.049999999999995028, 28.500000000000014, 10.000000000000858,
          200.0000000000002, 41.054362209937729, 44.999999999999048, 255.00000000000011,
          85638.504358006379, 40055.800000000083, 44272.199999999655}},
        {"sun-mass, 10 s steps", 10, 332946, 1,
         {-150754497766.61798, -100937965642.41428, 123517804288.76045,
          -59645.80548284591, 77571.17549017692, -150164.7832387935},
         {150000000, 0.59999999999999998, 120.00000000000011, 300,
          10.00000000000002, 240.41559845490022, 200.00000000000017, 150.00000000000017,
          31685482.211042669, 60000000, 240000000}},
        {"hour steps, polar", 3600, 317.8, 0,
         {3066953386.4526086, -2001270939.883907, 1005857818.4214059,
          -9774260.696005736, -3510153.3151497794, 215106914.3771271},
         {670999.99999999662, 0.89999999999999958, 91.000000000000099, 2.7034714792439919e-14,
          359.00000000000034, 0.114845967510374, 4.9999999999999485, 4.0000000000003411,
          306844.12973017216, 67100, 1274899.9999999932}},
        {"low tilt", 1, 1, 0,
         {3008080318.219121, -1999293275.8267703, 1000024581.6364739,
          -706.1503453624184, 7328.034837168674, 115.92647137338662},
         {8999.9999999997108, 0.099999999999983949, 1.0000000000000255, 20.000000000006256,
          354.99999999999301, 351.85168115006155, 350.00000000000125, 365.00000000000045,
          8497.1786553937673, 8099.9999999998845, 9899.999999999538}},
        {"minute steps", 60, 332946, 0.1,
         {-22114100376.24533, 233578953124.29483, 6549391367.894969,
          -1387569.254593709, -29505.295109587496, 32961.80425426563},
         {227899999.99999976, 0.093399999999999206, 1.8500000000000025, 286.4999999999996,
          49.600000000000058, 110.40656008148878, 120.00000000000047, 96.100000000000136,
          59339038.789065354, 206614139.99999997, 249185859.99999955}},
        {"Molniya-like", 1, 1, 0,
         {2984251413.010447, -1986069541.8752491, 1039067063.8097624,
          -852.3864173991522, -1150.9188854314075, 883.6129119152922},
         {26599.999999999942, 0.74000000000000099, 63.400000000000141, 269.99999999999994,
          70, 136.23738484791883, 170.00000000000017, 150.00000000000011,
          43175.10876432067, 6915.99999999996, 46283.999999999927}},
        {"comet, retrograde", 1, 332946, 0,
         {105585762015.61731, 11328737897.009369, 26972295145.04445,
          -19942.987411628383, -45082.26597695599, 2246.744271122403},
         {2679999999.9999604, 0.96999999999999953, 162.00000000000017, 111.99999999999976,
          58.000000000000064, 359.72884628700302, 300.00000000000034, 110.00000000000017,
          2392909509.2511029, 80400000, 5279599999.9999208}},
        {"small e", 1, 1, 0,
         {3000478935.1314216, -1995161017.9507003, 994934672.7877617,
          -6437.175728902174, 2969.480292743996, 2400.3794261859566},
         {6999.9999999999982, 0.020000000000004448, 51.600000000000122, 32.999999999999304,
          140.00000000000017, 262.26275914960127, 260.00000000000085, 73.000000000000341,
          5828.5167027783091, 6859.9999999999673, 7140.0000000000291}},
        {"flat prograde", 1, 1, 0,
         {2992980759.302223, -1991634794.6811407, 1000000000.0,
          -5743.248435378673, -2475.0575370896026, -10.0},
         {11999.999999999847, 0.29999999999997939, 0, 40.000000000000099,
          0, 56.145389830297773, 89.99999999999882, 129.99999999999892,
          13082.262357450871, 8400.0000000001401, 15599.999999999554}},
        {"flat retrograde", 1, 1, 0,
         {3003993970.3724065, -1989026656.587843, 1000000000.0,
          4342.305593734864, -4057.6225411051305, -10.0},
         {12000.000000000153, 0.39999999999998659, 180, 39.999999999999076,
          0, 296.71796092591404, 250.0000000000021, 290.00000000000119,
          13082.262357451369, 7200.0000000002528, 16800.000000000051}},
        {"hyperbolic", 1, 1, 0,
         {2988784261.4772515, -1994234873.1253166, 1006712090.1484708,
          -7722.052156673316, -3692.999655831989, 1232.1437437589855},
         {-20000.000000000349, 1.4999999999999858, 30.000000000000213, 49.999999999999801,
          39.999999999999922, 0, 60.000000000000576, 150.00000000000028,
          0, 9999.9999999998909, -50000.000000000589}},
    };
    const bool isAngle[11] = {false, false, true, true, true, true, true, true, false, false, false};
    for (const FromState& c : fromState) {
        SCOPED_TRACE(c.name);
        ResetAllState();
        Clock.timescale = c.ts;
        const int sun = Central(c.cmass);
        const double ts2 = c.ts * c.ts;
        const int b = AddBody("Body", c.bmass * ts2, c.state[0], c.state[1], c.state[2], c.state[3], c.state[4],
                              c.state[5]);
        ComputeOrbitalElements(b, sun);
        auto& t = Bodies;
        const double got[11] = {t.ElemSemiMajorAxis[b], t.ElemEccentricity[b], t.ElemInclination[b],
                                t.ElemArgPeriapsis[b],  t.ElemLonAscNode[b],   t.ElemMeanAnomaly[b],
                                t.ElemTrueAnomaly[b],   t.ElemTrueLongitude[b], t.ElemPeriod[b],
                                t.ElemPeriapsisDist[b], t.ElemApoapsisDist[b]};
        for (int k = 0; k < 11; ++k) {
            const double scale = isAngle[k] ? 360 : std::fabs(c.elements[k]);
            EXPECT_NEAR(got[k], c.elements[k], 1e-12 * scale) << "element " << k;
        }
    }

    // Elements (km, degrees) placed about a central body at rest at the origin;
    // the state recorded in m and m per step.
    struct FromElements { const char* name; double ts, cmass, bmass; Elements el; double state[6]; };
    const FromElements fromElements[] = {
        {"geostationary transfer", 1, 1, 0.0123, {42164, 0.05, 28.5, 10, 200, 30},
         {-19450675.295835864, -32838800.025915772, 13142707.103751378,
          2737.7214152884685, -1263.7976417847851, 1153.2038024386036}},
        {"sun-mass, 10 s steps", 10, 332946, 1, {1.5e8, 0.6, 120, 300, 10, 200},
         {-121986048581.96297, -118850166856.62479, 166037699895.25473,
          -114305.00359525836, 34935.971491814438, -93970.807760828815}},
        {"hour steps, polar", 3600, 317.8, 0, {671000, 0.9, 91, 0, 359, 5},
         {-43401573.80331675, -2048655.114773327, 160744460.83408207,
          -109568324.98700699, 645618.35707295104, 72569819.663553521}},
        {"Molniya-like", 1, 1, 0, {26600, 0.74, 63.4, 270, 70, 170},
         {-18804727.940770522, 8752306.0346671622, 41265312.17148675,
          -604.31072888362746, -1367.8401392800884, 199.77017569645392}},
        {"comet, retrograde", 1, 332946, 0, {2.68e9, 0.97, 162, 112, 58, 300},
         {-1490716097235.0049, 3178711031128.2222, -958077438235.14722,
          3014.5197821046308, -3502.959590848066, 1433.7872876659374}},
        {"small e", 1, 1, 0, {7000, 0.02, 51.6, 33, 140, 260},
         {716160.68866586359, 4727220.6840388374, -5149698.0173072042,
          -6461.9979435614277, 3151.0334637678707, 2195.157678657833}},
        {"flat", 1, 1, 0, {12000, 0.3, 0, 40, 0, 90},
         {-12421666.58217329, 3906266.5716798455, 0,
          -2977.4876038845991, -4374.9573681266602, 0}},
    };
    for (const FromElements& c : fromElements) {
        SCOPED_TRACE(c.name);
        ResetAllState();
        Clock.timescale = c.ts;
        const int sun = AddBody("Sun", c.cmass * c.ts * c.ts, 0, 0, 0);
        const int b = AddBody("Body", 0, 0, 0, 0);
        Place(b, sun, c.el, c.bmass);
        auto& t = Bodies;
        const double r = std::hypot(c.state[0], c.state[1], c.state[2]);
        const double v = std::hypot(c.state[3], c.state[4], c.state[5]);
        const double got[6] = {t.objx[b], t.objy[b], t.objz[b], t.objvx[b], t.objvy[b], t.objvz[b]};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], c.state[k], 1e-12 * (k < 3 ? r : v)) << "component " << k;
    }
}

class OrbitBarycentreTest : public OrbitTest {
protected:
    void SetUp() override {
        OrbitTest::SetUp();
        planet = AddBody("Planet", 10, 1e9, 2e9, 3e9, 100, 200, 300);
        AddBody("Other", 5, 0, 0, 0);
        moonA = AddBody("MoonA", 1, 1e9 + 4e8, 2e9, 3e9, 100, 1200, 300);
        moonB = AddBody("MoonB", 3, 1e9, 2e9 - 2e8, 3e9, 80, 200, 330);
        Bodies.objref[moonA] = "Planet";
        Bodies.objref[moonB] = "Planet";
        Bodies.objref[2] = "planet";  // names are compared case-sensitively
        probe = AddBody("Probe", 0, 0, 0, 0);
    }
    int planet = 0, moonA = 0, moonB = 0, probe = 0;
};

TEST_F(OrbitBarycentreTest, PlacesAboutTheSystemBarycentre) {
    auto& t = Bodies;
    t.ElementsRefIndex[probe] = static_cast<int16_t>(planet);
    t.ElemSemiMajorAxis[probe] = 50000;
    t.ElemEccentricity[probe] = 0;
    Orbital.PlacedMass = 1e6;  // not read about a barycentre
    PlaceFromElements(probe, true);

    const double m = 10 + 1 + 3;
    const double bx = (10 * 1e9 + 1 * (1e9 + 4e8) + 3 * 1e9) / m;
    const double by = (10 * 2e9 + 1 * 2e9 + 3 * (2e9 - 2e8)) / m;
    const double bvy = (10 * 200.0 + 1 * 1200 + 3 * 200) / m;
    const double speed = std::sqrt(engine::EarthMuKm * m / 50000) * 1000;
    EXPECT_NEAR(t.objx[probe], bx + 5e7, 1e-3);
    EXPECT_NEAR(t.objy[probe], by, 1e-3);
    EXPECT_NEAR(t.objvy[probe], bvy + speed, 1e-9);
    EXPECT_NEAR(t.objvz[probe], (10 * 300.0 + 300 + 3 * 330) / m, 1e-9);
}

TEST_F(OrbitBarycentreTest, NoMembersMeansTheBodyAloneAndPlacedMassIgnored) {
    auto& t = Bodies;
    t.ElementsRefIndex[probe] = 2;
    t.ElemSemiMajorAxis[probe] = 1000;
    Orbital.PlacedMass = 1e6;
    PlaceFromElements(probe, true);
    EXPECT_DOUBLE_EQ(t.objx[probe], 1000 * 1000.0);
    EXPECT_NEAR(t.objvy[probe], std::sqrt(engine::EarthMuKm * 5 / 1000) * 1000, 1e-9);
}

TEST_F(OrbitBarycentreTest, TheViewsSystemListIsLeftAlone) {
    View.SystemMemberCount = 1;
    View.SystemMembers[1] = 2;
    View.BaryMass = 42;
    Bodies.ElementsRefIndex[probe] = static_cast<int16_t>(planet);
    Bodies.ElemSemiMajorAxis[probe] = 50000;
    PlaceFromElements(probe, true);
    EXPECT_EQ(View.SystemMemberCount, 1);
    EXPECT_EQ(View.SystemMembers[1], 2);
    EXPECT_EQ(View.BaryMass, 42);
}

TEST_F(OrbitTest, PeriodByNameUsesTheReferenceBody) {
    Clock.timescale = 20;
    const int sun = Central(1);
    const int b = AddBody("Body", 0, 0, 0, 0);
    Bodies.objref[b] = "Sun";
    Place(b, sun, {20000, 0.4, 50, 60, 70, 80}, 0.5);
    const double expected = 2 * OrbitPi * std::sqrt(std::pow(2e7, 3) / (1.5 * engine::EarthMu));
    EXPECT_NEAR(GetOrbitalPeriodByName("Body"), expected, 1e-9 * expected);
    EXPECT_NEAR(Bodies.ElemPeriod[b], expected, 1e-9 * expected);
    EXPECT_EQ(GetOrbitalPeriodByName("Nobody"), 0) << "body 0 about itself";

    // A reference that names no body: the period is about body 0.
    auto& t = Bodies;
    t.objref[b] = "Nowhere";
    t.objmass[0] = t.objmass[sun];
    t.objx[0] = t.objx[sun], t.objy[0] = t.objy[sun], t.objz[0] = t.objz[sun];
    t.objvx[0] = t.objvx[sun], t.objvy[0] = t.objvy[sun], t.objvz[0] = t.objvz[sun];
    EXPECT_NEAR(GetOrbitalPeriodByIndex(b), expected, 1e-9 * expected);
}

// A near-radial ellipse, placed from its elements, its elements computed
// and the body placed again, is where it was and moves as it did, away from
// periapsis. Near apoapsis the true anomaly lies within rounding of half a
// turn, and an eccentric anomaly taken from it magnified that rounding by
// sqrt((1 + e) / (1 - e)): at 1 - e = 1e-12 the velocity turned by parts in
// 1e4. What doubles allow is a few units of rounding in E, which the
// velocity's direction feels a / b = 1 / sqrt((1 - e)(1 + e)) times over.
TEST_F(OrbitTest, NearRadialOrbitsPlacedAgainMoveAsBefore) {
    const int sun = AddBody("Sun", 1, 0, 0, 0);
    const int b = AddBody("Body", 0, 0, 0, 0);
    auto& t = Bodies;
    const double eps = std::numeric_limits<double>::epsilon();
    for (const double q : {1e-8, 1e-10, 1e-12}) {
        const double bound = 4 * eps / std::sqrt(2 * q);
        for (const double mean : {0.5, 1.0, 2.0, 3.0, 3.14, kFullPi, 3.2, 4.0, 5.5}) {
            SCOPED_TRACE(::testing::Message() << "1 - e = " << q << ", M = " << mean);
            t.ElementsRefIndex[b] = static_cast<int16_t>(sun);
            PlaceFromElements(b, {20000, 1 - q, 0.5, 0.6, 0.7, mean}, 0, false);
            const double x[3] = {t.objx[b], t.objy[b], t.objz[b]};
            const double v[3] = {t.objvx[b], t.objvy[b], t.objvz[b]};
            ComputeOrbitalElements(b, sun);
            PlaceFromElements(b,
                              {t.ElemSemiMajorAxis[b], t.ElemEccentricity[b], Rad(t.ElemInclination[b]),
                               Rad(t.ElemArgPeriapsis[b]), Rad(t.ElemLonAscNode[b]), Rad(t.ElemMeanAnomaly[b])},
                              0, false);
            EXPECT_LE(std::hypot(t.objx[b] - x[0], t.objy[b] - x[1], t.objz[b] - x[2]) / std::hypot(x[0], x[1], x[2]),
                      bound);
            EXPECT_LE(std::hypot(t.objvx[b] - v[0], t.objvy[b] - v[1], t.objvz[b] - v[2]) /
                          std::hypot(v[0], v[1], v[2]),
                      bound);
        }
    }
}

}  // namespace Module1
