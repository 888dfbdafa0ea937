/*
 * Turns a length in kilometres into text, choosing the unit by the width of the view. RoundScale
 * divides the length by that unit, passes it through ssRound and CleanScaleCaption, and returns
 * the caption with the matching kilometres; LengthReadout formats a length without those two
 * steps.
 */
#include "overlays/scalebarmath.h"

#include <cmath>

#include "platform/core/numtext.h"

namespace overlays {

double ssRound(double& value, int digits) {
    // Zero or a negative value would never leave the second loop below, nor infinity the first.
    if (!(value > 0) || !std::isfinite(value)) return value;
    int e = 1;
    const double high = std::pow(10.0, digits + 1), low = std::pow(10.0, digits);
    while (high < value) {
        value /= 10;
        ++e;
    }
    while (value < low) {
        value *= 10;
        --e;
    }
    // value now holds one digit more than asked, which decides the rounding: 11.6 with two digits
    // has become 116 with e = 0, and floor(121 / 10) gives 12.
    value = std::pow(10.0, e) * std::floor((value + 5) / 10);
    return value;
}

std::string LengthReadout(double v, double scre, bool fromBound) {
    const auto reaches = [&](double bound) { return fromBound ? scre >= bound : scre > bound; };
    if (reaches(kLightYearKm)) return platform::FormatMask(v / kLightYearKm, "###,###,###.###") + "  LY";
    if (reaches(kReadoutAuKm)) return platform::FormatMask(v / kReadoutAuKm, "###,###,###.###") + "  AU";
    if (reaches(1)) return platform::FormatMask(v, "###,###,###") + "  Km";
    if (reaches(0.001)) return platform::FormatMask(v * 1000, "###,###.###") + "  m";
    return platform::FormatMask(v * 100000, "###,###.###") + "  cm";
}

std::string CleanScaleCaption(std::string text) {
    const std::string& mark = platform::GetDisplayMarks().decimal;
    if (!mark.empty() && text.starts_with(mark)) text = "0" + text;
    const std::string bare = mark + " ";
    for (std::size_t at = text.find(bare); at != std::string::npos; at = text.find(bare, at))
        text.replace(at, bare.size(), " ");
    return text;
}

RoundedScale RoundScale(double L, double scre) {
    struct Row {
        double above, unit;
        const char* name;
    };
    static constexpr Row rows[] = {
        {kLightYearKm, kLightYearKm, "LY"}, {kRoundedAuKm, kRoundedAuKm, "AU"}, {1, 1, "km"},
        {0.001, 0.001, "m"},                {0.00001, 0.00001, "cm"},
    };
    double u = 0.000001;
    const char* name = "mm";
    // Largest unit first, since the first match wins; a view of 0.00001 km or less stays in mm.
    for (const Row& r : rows) {
        if (scre > r.above) {
            u = r.unit;
            name = r.name;
            break;
        }
    }
    RoundedScale out;
    double r = L / u;
    if (!(r > 0) || !std::isfinite(r)) return out;
    // Rounds r in place, so the caption and out.km come from the same figure.
    ssRound(r, 2);
    out.caption = CleanScaleCaption(platform::FormatMask(r, "###,###,###.###") + "  " + name);
    out.km = r * u;
    out.ok = std::isfinite(out.km) && out.km > 0;
    return out;
}

}  // namespace overlays
