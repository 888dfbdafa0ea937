#include "engine/orbital.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/gravity.h"
#include "engine/module1.h"
#include "platform/core/guard.h"

namespace Module1 {
engine::OrbitalState Orbital;
}

namespace {

using engine::BodyArray;
using engine::MaxBodyIndex;
constexpr double Pi = engine::OrbitPi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const double FullPi = 4 * std::atan(1.0);

bool IsIndex(int i) { return platform::InRange(i, 0, MaxBodyIndex); }

// The operations of one step. An operation that cannot be done marks the step
// failed and yields 0 so the rest of the expression stays harmless.
class Step {
public:
    bool ok() const { return ok_; }
    double Div(double a, double b) {
        if (b == 0.0) return Fail();
        return Fin(a / b);
    }
    double Sqrt(double a) {
        if (!(a >= 0.0)) return Fail();
        return Fin(std::sqrt(a));
    }
    double Fin(double v) { return std::isfinite(v) ? v : Fail(); }
    double At(const BodyArray<double>& arr, int i) { return IsIndex(i) ? arr[i] : Fail(); }

private:
    double Fail() {
        ok_ = false;
        return 0.0;
    }
    bool ok_ = true;
};

// One assignment: target gets f's value unless the step failed.
template <class F>
void Try(double& target, F f) {
    Step s;
    const double v = f(s);
    if (s.ok()) platform::SetIfFinite(target, v);
}

template <class F>
void TryAt(BodyArray<double>& arr, int i, F f) {
    if (IsIndex(i)) Try(arr[i], f);
}

double Deg(double rad) { return rad / Pi * 180; }

// Kepler's equation as f(E) = E - e*sin E - M = 0.
struct Kepler {
    double e, mean;

    // E - M first: near a root the two are close and their difference is
    // exact, so f keeps its accuracy where its slope is small (e near 1, E
    // near 0 or a whole turn).
    double F(double E) const { return (E - mean) - e * std::sin(E); }
    double Slope(double E) const { return 1 - e * std::cos(E); }

    // A root between neg (f <= 0) and pos (f >= 0), in either order, from E:
    // Newton steps while they stay inside and shrink fast enough, halving
    // otherwise. Ends when a step changes nothing or the interval is down to
    // a unit or two in the last place of E.
    double Within(double neg, double pos, double E) const {
        constexpr double eps = std::numeric_limits<double>::epsilon();
        if (!(std::min(neg, pos) <= E && E <= std::max(neg, pos))) E = neg + (pos - neg) / 2;
        double last = std::fabs(pos - neg), before = last;
        for (int n = 0; n < engine::KeplerIntervalSteps; ++n) {
            const double f = F(E);
            if (f == 0) break;
            (f < 0 ? neg : pos) = E;
            double next = E - f / Slope(E);
            const bool inside = std::min(neg, pos) < next && next < std::max(neg, pos);
            if (!inside || std::fabs(next - E) > before / 2) next = neg + (pos - neg) / 2;
            const double step = std::fabs(next - E);
            before = last;
            last = step;
            E = next;
            if (step == 0 || std::fabs(pos - neg) <= eps * std::fabs(E)) break;
        }
        return E;
    }
};

}  // namespace

namespace engine {

double EccentricAnomaly(double e, double mean) {
    if (!std::isfinite(e) || !std::isfinite(mean)) return NaN;
    const Kepler k{e, mean};
    // Newton's method from M + e/2, step for step as element sets have always
    // been placed, until a step is below 1e-6.
    double E = mean + e / 2, delta = 10000;
    for (int n = 0; n < KeplerMaxSteps && delta > 0.000001; ++n) {
        const double next = E - (E - e * std::sin(E) - mean) / k.Slope(E);
        if (!std::isfinite(next)) break;
        delta = std::fabs(next - E);
        E = next;
    }
    // Settled: the root is within a few such steps of E, where the last bits
    // are found, so that where several E fit the same one is kept.
    if (delta <= 0.000001) {
        const double w = 2 * delta + 4 * std::numeric_limits<double>::epsilon() * std::fabs(E);
        const double below = k.F(E - w), above = k.F(E + w);
        if (below <= 0 && above >= 0) return k.Within(E - w, E + w, E);
        if (below >= 0 && above <= 0) return k.Within(E + w, E - w, E);
    }
    // f(M - |e|) <= 0 <= f(M + |e|) for every e, so a root lies between.
    const double span = std::fabs(e);
    const double root = k.Within(mean - span, mean + span, E);
    return std::isfinite(root) ? root : NaN;
}

double EccentricFromTrueAnomaly(double e, double nu) {
    if (!(e >= 0 && e < 1) || !std::isfinite(nu)) return NaN;
    // In half angles E/2 and nu/2 share a quadrant, which keeps E on nu's
    // side of 0 and within the turn nu is in.
    const double half = nu / 2;
    return 2 * std::atan2(std::sqrt(1 - e) * std::sin(half), std::sqrt(1 + e) * std::cos(half));
}

}  // namespace engine

namespace Module1 {

double ArcCos(double x) {
    if (std::isnan(x)) return NaN;
    // The formula divides by zero at +-1; values a hair beyond come from
    // rounding a cosine.
    if (x >= 1.0) return 0.0;
    if (x <= -1.0) return Pi;
    return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

double Angle(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return NaN;
    const double pi = 4.0 * std::atan(1.0);
    if (x != 0.0) {
        double a = std::atan(y / x);
        if (x < 0) a += pi;
        if (x > 0 && y < 0) a += 2.0 * pi;
        return a;
    }
    if (y > 0) return pi / 2.0;
    if (y < 0) return -pi / 2.0;
    return 0.0;
}

double ComputeEscapeVelocity(double mass, double distance) {
    if (distance == 0.0) return NaN;
    const double q = mass * engine::TwiceEarthMu / distance;
    if (!std::isfinite(q) || q < 0) return NaN;
    return std::sqrt(q);
}

void ComputeOrbitalElements(int i, int j) {
    auto& t = Bodies;
    double dx = 0, dy = 0, dz = 0, wx = 0, wy = 0, wz = 0;
    Try(dx, [&](Step& s) { return s.At(t.objx, i) - s.At(t.objx, j); });
    Try(dy, [&](Step& s) { return s.At(t.objy, i) - s.At(t.objy, j); });
    Try(dz, [&](Step& s) { return s.At(t.objz, i) - s.At(t.objz, j); });
    Try(wx, [&](Step& s) { return s.At(t.objvx, i) - s.At(t.objvx, j); });
    Try(wy, [&](Step& s) { return s.At(t.objvy, i) - s.At(t.objvy, j); });
    Try(wz, [&](Step& s) { return s.At(t.objvz, i) - s.At(t.objvz, j); });
    // Two bodies at one point have no distance to divide by: they are put
    // 0.0001 m apart on each axis. A zero component elsewhere divides by
    // nothing, and a stand-in there would tilt a flat orbit or, at low speeds,
    // change its size.
    if (dx == 0.0 && dy == 0.0 && dz == 0.0) dx = dy = dz = 0.0001;

    double mu = 0;
    Try(mu, [&](Step& s) { return s.Fin((s.At(t.objmass, i) + s.At(t.objmass, j)) * engine::EarthMu); });
    double r = 0, v = 0;
    Try(r, [&](Step& s) { return s.Sqrt(dx * dx + dy * dy + dz * dz); });
    Try(v, [&](Step& s) { return s.Sqrt(wx * wx + wy * wy + wz * wz); });
    double a = 0;
    Try(a, [&](Step& s) { return s.Div(1.0, s.Div(2.0, r) - s.Div(v * v, mu)); });

    double hx = 0, hy = 0, hz = 0, h = 0;
    Try(hx, [&](Step&) { return dy * wz - dz * wy; });
    Try(hy, [&](Step&) { return dz * wx - dx * wz; });
    Try(hz, [&](Step&) { return dx * wy - dy * wx; });
    Try(h, [&](Step& s) { return s.Sqrt(hx * hx + hy * hy + hz * hz); });

    double p = 0, sdot = 0;
    Try(p, [&](Step& s) { return s.Div(h * h, mu); });
    Try(sdot, [&](Step&) { return dx * wx + dy * wy + dz * wz; });
    double e = 0;
    Try(e, [&](Step& s) { return s.Sqrt(1.0 - s.Div(p, a)); });

    // The inclination and its sine from the in-plane part of h as well as
    // hz: from hz/h alone both lose their accuracy within about 1e-4 of the
    // plane and vanish within 1e-8, and the argument of latitude divides by
    // the sine. With h at 0 there is no plane and I stays 0.
    double hxy = 0, inc = 0, sinInc = 0;
    Try(hxy, [&](Step& s) { return s.Sqrt(hx * hx + hy * hy); });
    if (h > 0) {
        const double tilt = std::atan2(hxy, hz);
        inc = tilt < engine::PlaneTilt ? 0.0 : tilt > FullPi - engine::PlaneTilt ? Pi : tilt;
    }
    // An orbit in the xy-plane, either way round, has no node of its own:
    // it is put at 0 and the argument of latitude measured from +x in the
    // direction of motion.
    const bool planar = inc == 0.0 || inc == Pi;
    if (!planar) Try(sinInc, [&](Step& s) { return s.Div(hxy, h); });
    double node = 0;
    if (!planar) Try(node, [&](Step&) { return Angle(hx, -hy); });

    double cnu = 0, snu = 0, nu = 0;
    Try(cnu, [&](Step& s) { return s.Div(h * h, r * mu) - 1.0; });
    Try(snu, [&](Step& s) { return s.Div(h * sdot, r * mu); });
    Try(nu, [&](Step&) { return Angle(snu, cnu); });
    // Once e is small, the root of 1 - p/a is the root of what rounding left
    // of it: about 1e-8 for an orbit circular to the last bit, or 0 when the
    // rounding went below 0. It then disagrees with (e cos nu, e sin nu),
    // which nu comes from, and a body placed from it moved by up to e times
    // its distance. The length of that pair is accurate to rounding.
    Step squared;
    const double e2 = 1.0 - squared.Div(p, a);
    if (squared.ok() && e2 < engine::SmallEccentricity2) Try(e, [&](Step&) { return std::hypot(cnu, snu); });

    double cosu = 0, sinu = 0;
    Try(cosu, [&](Step& s) { return s.Div(dx * std::cos(node) + dy * std::sin(node), r); });
    if (planar) {
        const double turn = inc == 0.0 ? 1.0 : -1.0;
        Try(sinu, [&](Step& s) { return turn * s.Div(dy * std::cos(node) - dx * std::sin(node), r); });
    } else {
        Try(sinu, [&](Step& s) { return s.Div(dz, r * sinInc); });
    }
    double argp = 0;
    Try(argp, [&](Step&) { return Angle(sinu, cosu) - nu; });
    if (argp < 0) Try(argp, [&](Step&) { return argp + 2 * Pi; });

    // On a (near-)circular orbit the eccentric anomaly follows from the true
    // one, so that the two always name the same point of the orbit: formed
    // from e cos E and e sin E it was the angle of a pair of rounding errors,
    // and a body placed from it moved along its orbit, up to half a turn.
    // On a near-radial ellipse the true anomaly near apoapsis is within
    // rounding of half a turn, and the conversion magnifies that rounding by
    // sqrt((1 + e) / (1 - e)): placed again, the body's velocity turned (by
    // parts in 1e4 at 1 - e = 1e-12). There e cos E = 1 - r/a and e sin E =
    // r.v / sqrt(mu a) give E to rounding over e. From e = 1 on the true
    // anomaly cannot give it at all: a fall along a straight line keeps this
    // form, and so does a hyperbola, where it comes out 0.
    double ecc = 0, mean = 0;
    if (e < engine::RadialEccentricity) {
        Try(ecc, [&](Step&) { return engine::EccentricFromTrueAnomaly(e, nu); });
    } else {
        double cE = 0, sE = 0;
        Try(cE, [&](Step& s) { return 1.0 - s.Div(r, a); });
        Try(sE, [&](Step& s) { return s.Div(sdot, s.Sqrt(a * mu)); });
        Try(ecc, [&](Step&) { return Angle(sE, cE); });
    }
    Try(mean, [&](Step&) { return ecc - e * std::sin(ecc); });

    TryAt(t.ElemSemiMajorAxis, i, [&](Step&) { return a / 1000; });
    TryAt(t.ElemEccentricity, i, [&](Step&) { return e; });
    TryAt(t.ElemInclination, i, [&](Step&) { return Deg(inc); });
    TryAt(t.ElemArgPeriapsis, i, [&](Step&) { return Deg(argp); });
    TryAt(t.ElemLonAscNode, i, [&](Step&) { return Deg(node); });
    TryAt(t.ElemMeanAnomaly, i, [&](Step&) { return Deg(mean); });
    TryAt(t.ElemTrueAnomaly, i, [&](Step&) { return Deg(nu); });

    if (!IsIndex(i)) return;  // every remaining step reads or writes at i
    TryAt(t.ElemTrueLongitude, i,
          [&](Step&) { return t.ElemArgPeriapsis[i] + t.ElemTrueAnomaly[i] + t.ElemLonAscNode[i]; });
    if (t.ElemTrueLongitude[i] >= 360) t.ElemTrueLongitude[i] -= 360;

    const double A = t.ElemSemiMajorAxis[i];
    const double es = t.ElemEccentricity[i];
    TryAt(t.ElemPeriapsisDist, i, [&](Step&) { return A - A * es; });
    TryAt(t.ElemApoapsisDist, i, [&](Step&) { return A + A * es; });
    const double ts = Clock.timescale;
    TryAt(t.ElemPeriod, i, [&](Step& s) {
        const double am = A * 1000;
        const double mass = s.Div(s.Div(s.At(t.objmass, i) + s.At(t.objmass, j), ts), ts);
        return 2 * Pi * s.Sqrt(s.Div(s.Fin(am * am * am), mass * engine::EarthMu));
    });
}

void PlaceFromElements(int i, bool barycentre) {
    auto& t = Bodies;
    const int k = IsIndex(i) ? t.ElementsRefIndex[i] : 0;

    double central = 0;
    std::vector<int> members;
    if (!barycentre) {
        const double ts = Clock.timescale;
        Try(central, [&](Step& s) { return s.At(t.objmass, k) + Orbital.PlacedMass * ts * ts; });
    } else {
        Try(central, [&](Step& s) { return s.At(t.objmass, k); });
        if (IsIndex(k)) {
            const int last = std::min(t.objects, MaxBodyIndex);
            for (int n = 1; n <= last; ++n) {
                if (t.objref[n] != t.objname[k]) continue;
                members.push_back(n);
                Try(central, [&](Step&) { return central + t.objmass[n]; });
            }
        }
    }

    double a = 0, e = 0, inc = 0, argp = 0, node = 0, mean = 0;
    Try(a, [&](Step& s) { return s.At(t.ElemSemiMajorAxis, i); });
    Try(e, [&](Step& s) { return s.At(t.ElemEccentricity, i); });
    Try(inc, [&](Step& s) { return s.At(t.ElemInclination, i); });
    Try(argp, [&](Step& s) { return s.At(t.ElemArgPeriapsis, i); });
    Try(node, [&](Step& s) { return s.At(t.ElemLonAscNode, i); });
    Try(mean, [&](Step& s) { return s.At(t.ElemMeanAnomaly, i); });

    double ecc = 0;
    Try(ecc, [&](Step&) { return engine::EccentricAnomaly(e, mean); });

    // Near periapsis of a near-parabolic orbit cos E, e and 1 all agree to
    // many digits, and 1 - e^2, cos E - e and 1 - e*cos E formed as written
    // keep only the digits that are left: at 1 - e = 1e-6 the placed state's
    // energy, and so its semi-major axis, was off by parts in 1e5. Written
    // around 1 - e (exact for e from 0.5 to 2) and sin^2(E/2) they keep their
    // accuracy; 1 - e*cos E becomes a sum of two terms of one sign.
    const double oneLess = 1 - e;
    const double halfSine = std::sin(ecc / 2);
    const double versine = 2 * halfSine * halfSine;  // 1 - cos E
    double b = 0;
    Try(b, [&](Step& s) { return a * s.Sqrt(std::fabs(oneLess * (1 + e))); });
    double px = 0, py = 0;
    Try(px, [&](Step&) { return a * (oneLess - versine); });
    Try(py, [&](Step&) { return b * std::sin(ecc); });
    double rate = 0;
    Try(rate, [&](Step& s) {
        return s.Div(s.Sqrt(s.Div(engine::EarthMuKm * central, a)), a * (oneLess + e * versine));
    });
    double pvx = 0, pvy = 0;
    Try(pvx, [&](Step&) { return -a * rate * std::sin(ecc); });
    Try(pvy, [&](Step&) { return b * rate * std::cos(ecc); });

    const double cw = std::cos(argp), sw = std::sin(argp);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(inc), si = std::sin(inc);
    double P[3] = {0, 0, 0}, Q[3] = {0, 0, 0};
    Try(P[0], [&](Step&) { return cw * cn - sn * sw * ci; });
    Try(P[1], [&](Step&) { return cw * sn + cn * sw * ci; });
    Try(P[2], [&](Step&) { return sw * si; });
    Try(Q[0], [&](Step&) { return -sw * cn - sn * cw * ci; });
    Try(Q[1], [&](Step&) { return -sw * sn + cn * cw * ci; });
    Try(Q[2], [&](Step&) { return cw * si; });
    double pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        Try(pos[c], [&](Step&) { return px * P[c] + py * Q[c]; });
        Try(vel[c], [&](Step&) { return pvx * P[c] + pvy * Q[c]; });
    }

    // Origin: x, y, z, vx, vy, vz of body k, or of the barycentre of body k
    // and its members, summed in running form.
    const BodyArray<double>* comps[6] = {&t.objx, &t.objy, &t.objz, &t.objvx, &t.objvy, &t.objvz};
    double origin[6] = {0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 6; ++c) Try(origin[c], [&](Step& s) { return s.At(*comps[c], k); });
    if (barycentre) {
        double baryMass = 0;
        Try(baryMass, [&](Step& s) { return s.At(t.objmass, k); });
        for (const int m : members) {
            for (int c = 0; c < 6; ++c) {
                Try(origin[c], [&](Step& s) {
                    const double q = (*comps[c])[m];
                    return q - s.Div((q - origin[c]) * baryMass, baryMass + t.objmass[m]);
                });
            }
            Try(baryMass, [&](Step&) { return baryMass + t.objmass[m]; });
        }
    }

    TryAt(t.objx, i, [&](Step&) { return pos[0] * 1000 + origin[0]; });
    TryAt(t.objy, i, [&](Step&) { return pos[1] * 1000 + origin[1]; });
    TryAt(t.objz, i, [&](Step&) { return pos[2] * 1000 + origin[2]; });
    TryAt(t.objvx, i, [&](Step&) { return vel[0] * 1000 + origin[3]; });
    TryAt(t.objvy, i, [&](Step&) { return vel[1] * 1000 + origin[4]; });
    TryAt(t.objvz, i, [&](Step&) { return vel[2] * 1000 + origin[5]; });
}

void PlaceFromElements(int i, const engine::PlacingElements& e, double placedMass, bool barycentre) {
    auto& t = Bodies;
    if (IsIndex(i)) {
        t.ElemSemiMajorAxis[i] = e.semiMajorAxis;
        t.ElemEccentricity[i] = e.eccentricity;
        t.ElemInclination[i] = e.inclination;
        t.ElemArgPeriapsis[i] = e.argPeriapsis;
        t.ElemLonAscNode[i] = e.lonAscNode;
        t.ElemMeanAnomaly[i] = e.meanAnomaly;
    }
    Orbital.PlacedMass = placedMass;
    PlaceFromElements(i, barycentre);
    Orbital.PlacedMass = 0;
}

double GetOrbitalPeriodByIndex(int index) {
    auto& t = Bodies;
    const int i = index;
    const int k = IsIndex(i) ? FindObjectByName(t.objref[i]) : 0;
    const double ts = Clock.timescale;
    double mk = 0, mi = 0;
    Try(mk, [&](Step& s) { return s.Div(s.Div(s.At(t.objmass, k), ts), ts); });
    Try(mi, [&](Step& s) { return s.Div(s.Div(s.At(t.objmass, i), ts), ts); });
    ComputeOrbitalElements(i, k);
    double A = 0;
    Try(A, [&](Step& s) { return s.At(t.ElemSemiMajorAxis, i) * 1000; });
    double period = 0;
    Try(period, [&](Step& s) {
        return s.Sqrt(s.Div(s.Fin(A * A * A) * (4 * Pi * Pi), (mk + mi) * engine::EarthMu));
    });
    return period;
}

double GetOrbitalPeriodByName(const std::string& name) { return GetOrbitalPeriodByIndex(FindObjectByName(name)); }

}  // namespace Module1
