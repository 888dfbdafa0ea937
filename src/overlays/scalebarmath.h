#pragma once
// The scale bar's arithmetic and texts, without windows: rounding to
// significant figures, the rounded caption with its unit, and the length
// read-out that the screen-width box and the bar's live caption share.
#include <string>

namespace overlays {

// Kilometres in the units the read-outs use.
inline constexpr double kLightYearKm = 9385113600000.0;
inline constexpr double kReadoutAuKm = 150000000.0;       // the screen-width box and the live caption
inline constexpr double kRoundedAuKm = 149597870.691;     // the rounded caption

// Rounds value to digits significant figures (halves upward), writes the
// result back and returns it. A value that is not positive and finite is
// returned unchanged.
double ssRound(double& value, int digits);

// A length of v km written in the unit its row picks by the view's width
// scre (km), not by v: light years, astronomical units, whole Km, metres or
// centimetres, with the row's mask and unit name and no further clean-up.
// The scale bar's caption takes a unit once scre is above the unit's lower
// bound; the screen-width box (fromBound) takes it from the bound itself,
// so a view exactly 1 AU wide reads "1.  AU".
std::string LengthReadout(double v, double scre, bool fromBound = false);

// The rounded bar: the length L km rounded to two significant figures in
// the unit picked by scre, the caption that names it, and the bar length in
// km that it stands for.
struct RoundedScale {
    std::string caption;
    double km = 0;  // r x u
    bool ok = false;  // false when L could not be rounded (not positive and finite)
};
RoundedScale RoundScale(double L, double scre);

// The caption clean-up: a "0" before a leading decimal mark, and a decimal
// mark with nothing after it dropped.
std::string CleanScaleCaption(std::string text);

}  // namespace overlays
