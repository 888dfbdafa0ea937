#include <cmath>

#include "engine/module1.h"
#include "platform/core/numtext.h"

namespace Module1 {
namespace {

// Rescales the table to a new step: velocities and directions by the factor,
// masses by its square (Op is multiply or divide). Body 0 and the thrust
// values stay as they are.
template <class Op>
void Rescale(double f, Op op) {
    auto& t = Bodies;
    const double f2 = f * f;
    for (int i = 1; i <= t.objects; ++i) {
        t.objvx[i] = op(t.objvx[i], f);
        t.objvy[i] = op(t.objvy[i], f);
        t.objvz[i] = op(t.objvz[i], f);
        t.objdirx[i] = static_cast<float>(op(static_cast<double>(t.objdirx[i]), f));
        t.objdiry[i] = static_cast<float>(op(static_cast<double>(t.objdiry[i]), f));
        t.objdirz[i] = static_cast<float>(op(static_cast<double>(t.objdirz[i]), f));
        t.objmass[i] = op(t.objmass[i], f2);
    }
}

bool UsableFactor(double f) { return std::isfinite(f) && f > 0; }

template <class Op>
void ApplyFactor(double f, Op op) {
    if (!UsableFactor(f)) return;
    const double step = op(Clock.timescale, f);
    if (!std::isfinite(step) || step <= 0) return;
    Clock.timescale = step;
    Rescale(f, op);
    engine::Hooks().TimeRateChanged(TimeRateTexts(Clock.timescale));
}

}  // namespace

engine::TimeRateText TimeRateTexts(double timescale) {
    if (timescale > 31536000) return {"Time Step -- Years", platform::FormatMask(timescale / 31536000, "#####.##")};
    if (timescale >= 86400) return {"Time Step -- Days", platform::FormatMask(timescale / 86400, "###.####")};
    return {"Time Step -- Seconds", platform::FormatMask(timescale, "######.##")};
}

// A factor that is not a positive finite number would corrupt every stored
// value, so it changes nothing at all.
void DivideTimeStep(double f) {
    ApplyFactor(f, [](double a, double b) { return a / b; });
}

void MultiplyTimeStep(double f) {
    ApplyFactor(f, [](double a, double b) { return a * b; });
}

}  // namespace Module1
