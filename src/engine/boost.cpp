/*
 * Turns a body and a reference, or two angles, into a thrust direction kept in Bodies, then adds a
 * velocity change along it. Each full boost joins the two steps with &&, so velocity is touched
 * only after a fresh direction was stored. Directions carry a factor of Clock.timescale, as the
 * per-step velocities do, so both steps must run under the same timescale.
 */
#include "engine/boost.h"

#include <cmath>
#include <limits>

#include "engine/state.h"
#include "platform/core/guard.h"

namespace Module1 {
namespace {

// Index 0 is accepted besides the bodies 1 to objects, both as the boosted entry and as the
// reference.
bool IsBodyOrFloating(int i) { return i >= 0 && i <= Bodies.objects; }

// The unit vector (dx, dy, dz) / m times timescale times sign, rounded to
// single precision and stored as body i's direction; false, storing
// nothing, when it cannot be formed.
bool StoreBoostDirection(int i, double dx, double dy, double dz, double sign) {
    const double m = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The negated comparison also catches NaN; a body that is its own reference has zero
    // differences and stops here.
    if (!(m > 0) || !std::isfinite(m)) return false;
    const double ts = Clock.timescale;
    const double x = ts * (sign * (dx / m));
    const double y = ts * (sign * (dy / m));
    const double z = ts * (sign * (dz / m));
    // All three components are tested before the first is stored, so a failure cannot leave a mix
    // of old and new direction.
    if (!platform::FitsSingle(x) || !platform::FitsSingle(y) || !platform::FitsSingle(z)) return false;
    Bodies.objdirx[i] = static_cast<float>(x);
    Bodies.objdiry[i] = static_cast<float>(y);
    Bodies.objdirz[i] = static_cast<float>(z);
    return true;
}

bool RelativeVelocityDirection(int i, int j, double sign) {
    if (!IsBodyOrFloating(i) || !IsBodyOrFloating(j)) return false;
    const auto& t = Bodies;
    return StoreBoostDirection(i, t.objvx[i] - t.objvx[j], t.objvy[i] - t.objvy[j], t.objvz[i] - t.objvz[j], sign);
}

bool PositionDirection(int i, int j, double sign) {
    if (!IsBodyOrFloating(i) || !IsBodyOrFloating(j)) return false;
    const auto& t = Bodies;
    // The difference points from j to i, so sign 1 leads away and -1 toward: with i at x = 10 and
    // j at x = 4, the unit vector is +1 along x.
    return StoreBoostDirection(i, t.objx[i] - t.objx[j], t.objy[i] - t.objy[j], t.objz[i] - t.objz[j], sign);
}

// The retrograde, toward and away boosts multiply the direction before the
// rate; the prograde and custom ones the rate first. The order is kept so
// that rounding matches in both.
bool AddAlongDirection(int i, int n, bool directionFirst) {
    if (!IsBodyOrFloating(i)) return false;
    auto& t = Bodies;
    const double ts = Clock.timescale;
    // A zero timescale gives no usable rate; the products below then become NaN and the finite
    // check refuses the boost.
    const double rate = static_cast<double>(n) / ts;
    const double dir[3] = {static_cast<double>(t.objdirx[i]), static_cast<double>(t.objdiry[i]),
                           static_cast<double>(t.objdirz[i])};
    double* vel[3] = {&t.objvx[i], &t.objvy[i], &t.objvz[i]};
    double next[3];
    for (int a = 0; a < 3; ++a) {
        // With timescale 10, n = 5 and a stored direction of (10, 0, 0), the rate is 0.5 and x
        // gains 10 * 0.5 * 10 = 50 per step, which is 5 m/s.
        next[a] = (directionFirst ? dir[a] * rate : rate * dir[a]) * ts + *vel[a];
        if (!std::isfinite(next[a])) return false;
    }
    // Velocities are written only once all three sums proved finite; on a refusal the direction
    // stored beforehand remains.
    for (int a = 0; a < 3; ++a) *vel[a] = next[a];
    return true;
}

}  // namespace

bool SetProgradeDirection(int i, int j) { return RelativeVelocityDirection(i, j, 1.0); }

bool ApplyBoost(int i, int n) { return AddAlongDirection(i, n, false); }

bool BoostPrograde(int i, int j, int n) { return SetProgradeDirection(i, j) && ApplyBoost(i, n); }

bool BoostRetrograde(int i, int j, int n) {
    return RelativeVelocityDirection(i, j, -1.0) && AddAlongDirection(i, n, true);
}

bool BoostToward(int i, int j, int n) { return PositionDirection(i, j, -1.0) && AddAlongDirection(i, n, false); }

bool BoostAway(int i, int j, int n) { return PositionDirection(i, j, 1.0) && AddAlongDirection(i, n, false); }

bool SetCustomDirection(int i, double azimuthDegrees, double altitudeDegrees, engine::CustomAngles& angles) {
    if (!IsBodyOrFloating(i) || !platform::FitsSingle(azimuthDegrees) || !platform::FitsSingle(altitudeDegrees)) return false;
    // The angles pass through single precision first, so the trigonometry works on the rounded
    // values.
    const auto az = static_cast<double>(static_cast<float>(azimuthDegrees));
    const auto alt = static_cast<double>(static_cast<float>(altitudeDegrees));
    // Azimuth 0 gives theta = -90 degrees, whose sine of -1 puts x at -timescale when the altitude
    // is 0; azimuth 90 gives theta = 0 and y = +timescale.
    const double theta = (az - 90) * engine::BoostPi / 180;
    const double phi = alt * engine::BoostPi / 180;
    if (!platform::FitsSingle(theta) || !platform::FitsSingle(phi)) return false;
    // Results gather in a local copy, so the caller's angles stay as they were if a later check
    // fails.
    engine::CustomAngles w;
    w.theta = static_cast<float>(theta);
    w.phi = static_cast<float>(phi);
    w.sinTheta = std::sin(static_cast<double>(w.theta));
    w.cosTheta = std::cos(static_cast<double>(w.theta));
    w.sinPhi = std::sin(static_cast<double>(w.phi));
    w.cosPhi = std::cos(static_cast<double>(w.phi));
    const double ts = Clock.timescale;
    const double x = ts * (w.cosPhi * w.sinTheta);
    const double y = ts * (w.cosPhi * w.cosTheta);
    const double z = ts * w.sinPhi;
    if (!platform::FitsSingle(x) || !platform::FitsSingle(y) || !platform::FitsSingle(z)) return false;
    auto& t = Bodies;
    t.objdirx[i] = static_cast<float>(x);
    t.objdiry[i] = static_cast<float>(y);
    t.objdirz[i] = static_cast<float>(z);
    angles = w;
    return true;
}

bool BoostCustom(int i, double azimuthDegrees, double altitudeDegrees, int n, engine::CustomAngles& angles) {
    return SetCustomDirection(i, azimuthDegrees, altitudeDegrees, angles) && ApplyBoost(i, n);
}

}  // namespace Module1
