/*
 * Turns screen points about a centre, works out how far the rotating frame turns per step, and
 * finds the centre of mass of a group of bodies. The functions keep no state; the two step
 * functions leave the caller's step untouched when they return false.
 */
#include "mainwindow/viewmath.h"

#include <cmath>

namespace viewmath {

ScreenPoint RotateAbout(ScreenPoint p, double angle, double cx, double cy) {
    const double dx = cx - p.x;
    double dy = cy - p.y;
    // A point level with the centre would divide by zero; the tiny offset gives an angle of nearly
    // a quarter turn instead.
    if (dy == 0) dy = 0.001;
    double g = std::atan(dx / dy);
    // atan covers only half the circle, so points with a larger y than the centre need the other
    // half turn.
    if (dy < 0) g += Pi;
    const double s = std::sqrt(dx * dx + dy * dy);
    return ScreenPoint{cx - std::sin(angle + g) * s, cy - std::cos(angle + g) * s};
}

bool RotationStepPerBody(double rotatingPeriod, int objects, double timescale, double& step) {
    if (objects < 1 || rotatingPeriod == 0 || !std::isfinite(rotatingPeriod)) return false;
    // With period 3600, timescale 60 and 100 bodies, each body adds about 0.00105 radians,
    // together 0.105 for the frame.
    const double s = (TwoPi / rotatingPeriod) / objects * timescale;
    if (!std::isfinite(s)) return false;
    step = s;
    return true;
}

bool RotationStepPerCall(double rotatingPeriod, double timescale, double& step) {
    if (rotatingPeriod == 0 || !std::isfinite(rotatingPeriod)) return false;
    const double s = TwoPi / rotatingPeriod * timescale;
    if (!std::isfinite(s)) return false;
    step = s;
    return true;
}

Centre Barycentre(const engine::BodyTable& t, int focus, const engine::BodyArray<int16_t>& members,
                  int count) {
    Centre c;
    if (focus < 0 || focus > t.objects) return c;
    c.x = t.objx[focus];
    c.y = t.objy[focus];
    c.z = t.objz[focus];
    c.mass = t.objmass[focus];
    if (count > engine::MaxBodyIndex) count = engine::MaxBodyIndex;
    for (int i = 1; i <= count; ++i) {
        const int m = members[i];
        if (m < 0 || m > t.objects) continue;
        const double mm = t.objmass[m];
        const double total = c.mass + mm;
        // A system of no mass at all has no barycentre to move towards.
        if (total == 0) continue;
        // This is the weighted mean: mass 3 at 0 joined by mass 1 at 4 gives 4 - 4 * 3 / 4 = 1.
        // All three axes need the old mass, so c.mass is updated last.
        c.x = t.objx[m] - (t.objx[m] - c.x) * c.mass / total;
        c.y = t.objy[m] - (t.objy[m] - c.y) * c.mass / total;
        c.z = t.objz[m] - (t.objz[m] - c.z) * c.mass / total;
        c.mass = total;
    }
    return c;
}

}  // namespace viewmath
