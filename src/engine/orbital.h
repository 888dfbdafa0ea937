#pragma once
// Two-body orbital mechanics on the body table in its per-step units
// (metres, metres per step, Earth masses times timescale squared).
//
// The element arrays of the body table (Elem*) hold, at a body's index, what
// ComputeOrbitalElements last wrote there (km, degrees, seconds) or what a
// dialog wrote just before PlaceFromElements (km and radians, first six only).
//
// ComputeOrbitalElements, PlaceFromElements and the two period functions go on
// past a step that cannot be computed (a division by zero, the root of a
// negative number, a result out of range, an index outside the table): that
// step assigns nothing and the next one runs. Nothing is reported.
#include <string>

namespace engine {

// Orbital state with no other owner.
// The six elements a body is placed from, in km and radians.
struct PlacingElements {
    double semiMajorAxis, eccentricity, inclination, argPeriapsis, lonAscNode, meanAnomaly;
};

struct OrbitalState {
    // Mass in plain Earth masses of the body being placed; callers set it just
    // before PlaceFromElements (about a body, not a barycentre) and put it
    // back to 0 right after.
    double PlacedMass = 0.0;
};

// The value of pi for degree conversions and 2*pi in the orbital formulas.
inline constexpr double OrbitPi = 3.14159265358979;
// Gravitational parameter of one Earth mass in km^3/s^2 (placement works in km).
inline constexpr double EarthMuKm = 398600.432896939;
// Orbits tilted less than this (radians) from the xy-plane, either way
// round, are taken as lying in it: an orbit placed at 180 degrees, turned to
// radians with OrbitPi, is 3.2e-15 short of pi.
inline constexpr double PlaneTilt = 1e-13;
// Orbits with e^2 below this (e below 0.01) take e from the eccentricity
// vector rather than from 1 - p/a, where it is too near rounding.
inline constexpr double SmallEccentricity2 = 1e-4;
// Orbits with e from this on take the eccentric anomaly from position and
// velocity, below it from the true anomaly. From the state, E is off by about
// rounding over e; from the true anomaly, near apoapsis, by rounding times
// sqrt((1 + e) / (1 - e)). The two are alike near e = 0.5.
inline constexpr double RadialEccentricity = 0.5;
// Twice the Earth's gravitational parameter in m^3/s^2 (escape velocity).
inline constexpr double TwiceEarthMu = 797200865793878.0;
// Newton steps allowed for Kepler's equation from its usual start before the
// root is sought inside an interval instead; from that start the steps can
// cycle for e near 1 and wander for e of 1 or more.
inline constexpr int KeplerMaxSteps = 100;
// Steps allowed inside the interval: halving alone takes it to the last bit
// of a double in well under half of these.
inline constexpr int KeplerIntervalSteps = 200;

// The eccentric anomaly E with E - e*sin E = mean (radians) for every e and
// every mean anomaly, to within what rounding the terms leaves. Where several E fit (e of 1 or
// more) the one Newton's method reaches from mean + e/2 is kept when it gets
// there. NaN when e or mean is not finite or too large to work with.
double EccentricAnomaly(double e, double mean);

// The eccentric anomaly (radians) of the point at true anomaly nu (radians)
// on an ellipse of eccentricity e, 0 <= e < 1; E = nu when e is 0. A nu from
// 0 up to 2*pi gives an E from 0 up to 2*pi, a nu from -2*pi up to 0 an E
// in that range. NaN for any other e and for a nu that is not finite.
double EccentricFromTrueAnomaly(double e, double nu);

}  // namespace engine

namespace Module1 {

extern engine::OrbitalState Orbital;

// Elements of body i about body j, written to the eleven element arrays at i.
void ComputeOrbitalElements(int i, int j);

// Sets the position and velocity of body i from its element arrays (km,
// radians) about body ElementsRefIndex[i], or with barycentre about the
// barycentre of that body and every body whose objref names it (body i
// included when it is one of them). The member list is the placement's own:
// the view's system list is left as it is.
void PlaceFromElements(int i, bool barycentre);
// Writes e to the element arrays at i and places body i from them, with
// placedMass (plain Earth masses) as Orbital.PlacedMass meanwhile.
void PlaceFromElements(int i, const engine::PlacingElements& e, double placedMass, bool barycentre);

// Period in seconds of the named body (the last of that name, body 0 when
// none) about the body its objref names; 0 when it has none (hyperbolic
// orbit, no mass). Rewrites that body's element arrays.
double GetOrbitalPeriodByName(const std::string& name);
double GetOrbitalPeriodByIndex(int index);

// Arc cosine in radians, 0 up to pi. Values beyond +-1 count as +-1 (0 and
// OrbitPi); a NaN argument gives NaN, which fails the caller's step.
double ArcCos(double x);

// Polar angle of the point (x, y) in radians, y first: from 0 up to 2*pi,
// except on the y axis, where y < 0 gives -pi/2. NaN when an argument is NaN.
double Angle(double y, double x);

// sqrt(mass * 2 * EarthMu / distance): m/s for Earth masses and metres, m per
// step for a stored mass. NaN (a failed step for the caller) for distance 0
// or a negative quotient.
double ComputeEscapeVelocity(double mass, double distance);

}  // namespace Module1
