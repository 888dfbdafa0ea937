#pragma once
// Periods typed as a number with a unit option, held in single precision as
// the settings windows store them, and shown back in text the same windows
// read again: "." as the decimal point whatever the locale, and the fewest
// digits that read back to the same value.
#include <optional>
#include <string>

namespace platform {

inline constexpr double SecondsPerYear = 86400 * 365.2425;

// number x unitSeconds, computed in double precision; nothing when the
// product does not fit a single-precision number.
std::optional<float> PeriodSeconds(double number, double unitSeconds);
// The shortest text that platform::Val reads back to the same value (the
// same single-precision value when single is set); no leading blank.
std::string PeriodText(double seconds, bool single);

}  // namespace platform
