#include <cmath>
#include <limits>
#include <optional>

#include "engine/module1.h"
#include "platform/core/numtext.h"

namespace Module1 {
namespace {

// One rescaled value, or nothing when it would not be finite or a value that
// was not 0 would become 0: either loses the value for good, since no later
// rescale brings it back.
template <class Op>
bool Scaled(double v, double f, Op op, double& out) {
    if (v == 0) {
        out = v;
        return true;
    }
    out = op(v, f);
    return std::isfinite(out) && out != 0;
}

template <class Op>
bool ScaledSingle(float v, double f, Op op, float& out) {
    double d = 0;
    if (!Scaled(static_cast<double>(v), f, op, d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return v == 0 || out != 0;
}

// Rescales the table to a new step: velocities and directions by the factor,
// masses by its square (Op is multiply or divide). Body 0 and the thrust
// values stay as they are. With apply off it only checks that every value
// survives; nothing is written then.
template <class Op>
bool Rescale(double f, Op op, bool apply) {
    auto& t = Bodies;
    const double f2 = f * f;
    const bool squareUsable = std::isfinite(f2) && f2 > 0;
    for (int i = 1; i <= t.objects; ++i) {
        double vx, vy, vz, m;
        float dx, dy, dz;
        if (!Scaled(t.objvx[i], f, op, vx) || !Scaled(t.objvy[i], f, op, vy) || !Scaled(t.objvz[i], f, op, vz) ||
            !ScaledSingle(t.objdirx[i], f, op, dx) || !ScaledSingle(t.objdiry[i], f, op, dy) ||
            !ScaledSingle(t.objdirz[i], f, op, dz))
            return false;
        if (t.objmass[i] != 0 && !squareUsable) return false;
        if (!Scaled(t.objmass[i], squareUsable ? f2 : 1.0, op, m)) return false;
        if (!apply) continue;
        t.objvx[i] = vx;
        t.objvy[i] = vy;
        t.objvz[i] = vz;
        t.objdirx[i] = dx;
        t.objdiry[i] = dy;
        t.objdirz[i] = dz;
        t.objmass[i] = m;
    }
    return true;
}

bool UsableFactor(double f) { return std::isfinite(f) && f > 0; }

// The new step is the old one under the factor, or landOn itself when given:
// a factor computed as a ratio of two steps may round so that the product
// misses the step it was computed from by one unit in the last place.
template <class Op>
bool ApplyFactor(double f, Op op, std::optional<double> landOn = std::nullopt) {
    if (!UsableFactor(f)) return false;
    const double step = landOn ? *landOn : op(Clock.timescale, f);
    if (!std::isfinite(step) || step <= 0) return false;
    if (!Rescale(f, op, false)) return false;
    Clock.timescale = step;
    Rescale(f, op, true);
    engine::Hooks().TimeRateChanged(TimeRateTexts(Clock.timescale));
    return true;
}

}  // namespace

engine::TimeRateText TimeRateTexts(double timescale) {
    if (timescale > 31536000) return {"Time Step -- Years", platform::FormatMask(timescale / 31536000, "#####.##")};
    if (timescale >= 86400) return {"Time Step -- Days", platform::FormatMask(timescale / 86400, "###.####")};
    return {"Time Step -- Seconds", platform::FormatMask(timescale, "######.##")};
}

// A factor that is not a positive finite number, or one under which a stored
// value would overflow or vanish, would corrupt the situation, so it changes
// nothing at all.
bool DivideTimeStep(double f) {
    return ApplyFactor(f, [](double a, double b) { return a / b; });
}

bool MultiplyTimeStep(double f) {
    return ApplyFactor(f, [](double a, double b) { return a * b; });
}

bool RescaleTimeStepTo(double target) {
    const double dt = Clock.timescale;
    if (!UsableFactor(target) || !UsableFactor(dt) || dt == target) return false;
    if (dt > target) return ApplyFactor(dt / target, [](double a, double b) { return a / b; }, target);
    return ApplyFactor(target / dt, [](double a, double b) { return a * b; }, target);
}

}  // namespace Module1
