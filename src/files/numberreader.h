#pragma once
// The one reading of numbers and flags for the three situation formats. Each
// format passes its own rules; everything else is shared.
#include <cstdint>
#include <optional>
#include <string_view>

namespace files {

struct NumberRules {
    // A "," in a number reads as "." (files written where the locale used
    // it). The positional format splits its items at commas instead.
    bool commaIsPoint = true;
    // A number that makes up a whole text must be finite: one past the
    // double range is no number.
    bool wholeTextFinite = false;
    // A flag is "True"/"False" in any letter case with blanks around it
    // allowed, or a number making up the whole text (0 False). Otherwise
    // (positional) the text itself is compared, "#TRUE#"/"#FALSE#" count too,
    // and any text in which a number can be found is that number.
    bool flagWords = true;
};

inline constexpr NumberRules kTaggedNumbers{true, false, true};
inline constexpr NumberRules kKeyValueNumbers{true, true, true};
inline constexpr NumberRules kPositionalNumbers{false, false, false};

class NumberReader {
public:
    explicit constexpr NumberReader(NumberRules rules) : rules_(rules) {}

    // The number the text starts with (blanks skipped, "." the decimal point,
    // an exponent allowed); 0 when it starts with none.
    double Lenient(std::string_view s) const;
    // The text as a whole is one number (blanks around it allowed, "," or "."
    // as the decimal point where commas are points); nothing otherwise.
    std::optional<double> WholeText(std::string_view s) const;
    std::optional<bool> Flag(std::string_view s) const;
    // The lenient number rounded to a whole number of the type (halves to
    // even); nothing when it does not fit.
    std::optional<int16_t> Whole16(std::string_view s) const;
    std::optional<int32_t> Whole32(std::string_view s) const;
    // The lenient number when it is finite and fits single precision.
    std::optional<float> Single(std::string_view s) const;

private:
    NumberRules rules_;
};

inline constexpr NumberReader kTaggedReader{kTaggedNumbers};
inline constexpr NumberReader kKeyValueReader{kKeyValueNumbers};
inline constexpr NumberReader kPositionalReader{kPositionalNumbers};

// True when text starts with a number (after blanks), as a number line
// written by any version does.
bool StartsWithNumber(std::string_view text);

}  // namespace files
