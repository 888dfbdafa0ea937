/*
 * Pure arithmetic for the rotating frame, with no shared state; an input that gives no usable
 * result comes back as nullopt.
 */
#include "overlays/rotatingmath.h"

#include <cmath>

namespace overlays {

std::optional<double> ClickAngle(double x, double y, double cx, double cy) {
    const double dx = x - cx, dy = y - cy;
    if (dy == 0 || !std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    // atan covers half a turn, and the sign of dy picks which half. A click 10 right and 10 above
    // gives atan(-1) + pi/2 = pi/4.
    return std::atan(dx / dy) + (dy < 0 ? kPi / 2 : 3 * kPi / 2);
}

std::optional<double> CalibratedPeriod(double P, double x1, double y1, double t1, double x2, double y2, double t2,
                                       double cx, double cy) {
    const auto a1 = ClickAngle(x1, y1, cx, cy);
    const auto a2 = ClickAngle(x2, y2, cx, cy);
    const double dt = t1 - t2;
    if (!a1 || !a2 || dt == 0 || !std::isfinite(dt)) return std::nullopt;
    // The shorter way round: two clicks either side of the centre's row to
    // its right are a small turn, not nearly a whole one.
    double dA = std::remainder(*a1 - *a2, 2 * kPi);
    if (dA <= -kPi) dA += 2 * kPi;
    // A zero turn would divide by zero in T.
    if (dA == 0) dA = 1e-9;
    const double T = (2 * kPi / dA) * dt;
    // With P 10, dA pi/2 and dt 10, T is 40 and the period 10 - (10 / 40) * 10 = 7.5.
    const double period = P - (P / T) * P;
    if (!std::isfinite(period) || period <= 0) return std::nullopt;
    return period;
}

std::optional<FloatingPlacement> PlaceFloatingPoint(double X, double Y, double SW, double SH, double SP, double P,
                                                    double OffsetX, double OffsetY) {
    if (SP == 0 || !std::isfinite(SP)) return std::nullopt;
    // At P 1 this offset goes wholly into y; at P 0 it goes into z as -u.
    const double u = (Y - SH / 2 + OffsetY) / SP;
    FloatingPlacement f;
    f.FloatX = (OffsetX - (X - SW / 2)) / SP;
    f.FloatY = std::abs(P) * u;
    f.FloatZ = -std::abs(1 - P) * u;
    f.x = f.FloatX;
    f.y = std::abs(P) * f.FloatY;
    f.z = (1 - std::abs(P)) * f.FloatZ;
    if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return std::nullopt;
    return f;
}

}  // namespace overlays
