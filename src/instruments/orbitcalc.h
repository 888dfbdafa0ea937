#pragma once
// The orbit calculator's two computations, free of the window: the apsis
// speeds and period from two apsis distances, and the apsis distances from
// one state (distance, tangential and radial velocity) about a central body.
// They use the calculator's own constants, which differ from each other and
// from the simulation's gravitational constant.
#include <optional>
#include <string>

namespace instruments {

// The apsides computation's values. A step that fails (a division by zero,
// a root of a negative number, a value that is not finite) leaves its value
// as it was; an empty value reads as 0 and shows as empty text.
struct ApsisFields {
    std::optional<double> ra, rp = 0.0, vca, vcp, va, vp, a, T = 0.0;
};

// ra and rp in km; centralMass the body's stored per-step mass; timescale in
// seconds per step. Fills vca, vcp, va, vp (km/s), a (km) and T (s).
void ComputeFromApsides(ApsisFields& f, double ra, double rp, double centralMass, double timescale);

// Apogee and perigee distances (km) from a distance r (km) and a tangential
// and radial velocity (km/s). A radial velocity of 0 counts as 1e-7; when the
// angle scan finds no angle the state counts as purely tangential. Nothing
// when the distance or central mass is 0, the eccentricity is exactly 1, or
// a value under a root is negative.
struct StateApsides {
    double apogee, perigee;
};
std::optional<StateApsides> ApsidesFromState(double r, double vt, double vr, double centralMass, double timescale);

// The scan for the angle whose tangent lies nearest q (steps of 1e-4 from 0
// to a little above 2 pi); nothing when no tangent comes within 9999 of q.
std::optional<double> ScanAngle(double q);

// Text read by the locale's rule: blanks around it ignored, the locale's
// group marks skipped, its decimal mark as the point; the whole text must be
// a number. An empty text is nothing too.
std::optional<double> LocaleNumber(const std::string& text);
// Plain number text: no grouping, "." as the point, up to 15 significant
// digits, so that the leading-number reading gets the value back.
std::string PlainNumber(double v);

}  // namespace instruments
