/*
 * Turns a typed period into single-precision seconds, and seconds into the shortest text that Val
 * reads back to the same value.
 */
#include "platform/core/period.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/core/numtext.h"

namespace platform {

std::optional<float> PeriodSeconds(double number, double unitSeconds) {
    const double product = number * unitSeconds;
    // Checked before the cast, since converting a double outside float's range is undefined.
    if (!std::isfinite(product) || std::fabs(product) > static_cast<double>(FLT_MAX)) return std::nullopt;
    const float f = static_cast<float>(product);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::string PeriodText(double seconds, bool single) {
    if (!std::isfinite(seconds)) return "0";
    char buf[64];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*G", digits, seconds);
        const double back = platform::Val(buf);
        if (single ? static_cast<float>(back) == static_cast<float>(seconds) : back == seconds) break;
    }
    // Plain digits up to 1E+15, as a user types them; exponent form beyond.
    const double magnitude = std::fabs(seconds);
    // %G switches to exponent form when the whole digits outnumber its precision: 86400 needs only
    // 3 digits, giving 8.64E+04, so digits is raised to 5.
    if (magnitude >= 1 && magnitude < 1e15) {
        const int whole = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
        if (whole > digits) digits = whole;
    }
    std::snprintf(buf, sizeof buf, "%.*G", digits, seconds);
    return buf;
}

}  // namespace platform
