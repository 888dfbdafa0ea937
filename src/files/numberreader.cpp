/*
 * Reads numbers and flags out of text under a NumberRules set, which decides how commas, infinite
 * values and flag words count. Lenient does the conversion and gives 0 for a text that starts with
 * no number; the whole-number and single-precision readings range-check its result, so such a text
 * gives them 0 too, not nothing. WholeText first tests the form of the complete text, and Flag
 * builds on one or the other according to the rules.
 */
#include "files/numberreader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/chars.h"
#include "platform/core/guard.h"
#include "platform/core/numtext.h"

namespace files {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
using platform::chars::IsDigit;

// Whether the whole text is one number: a sign, digits with one decimal
// point ("." or ","), an exponent (E or D), blanks around it.
bool IsNumberText(std::string_view s) {
    // At least one digit must stand before or after the point: "5." and ".5" pass, "." does not.
    // An exponent letter without digits, as in "1E", refuses the whole text.
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < n && IsDigit(s[i])) {
        ++i;
        digits = true;
    }
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < n && IsDigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        while (i < n && IsDigit(s[i])) {
            ++i;
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    while (i < n && IsBlank(s[i])) ++i;
    return i == n;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

double NumberReader::Lenient(std::string_view s) const {
    if (!rules_.commaIsPoint || s.find(',') == std::string_view::npos) return platform::Val(s);
    std::string dotted(s);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    return platform::Val(dotted);
}

std::optional<double> NumberReader::WholeText(std::string_view s) const {
    if (!IsNumberText(s)) return std::nullopt;
    const double v = Lenient(s);
    if (rules_.wholeTextFinite && !std::isfinite(v)) return std::nullopt;
    // The lenient reading gives a number past the double range as the
    // largest double; where numbers must be finite, such a text is none.
    if (rules_.wholeTextFinite && std::fabs(v) == std::numeric_limits<double>::max()) {
        // The value alone cannot tell an overflow from a text that spells out the largest double,
        // so the text itself is asked, with its comma turned into a point as in Lenient.
        std::string dotted(s);
        if (rules_.commaIsPoint) std::replace(dotted.begin(), dotted.end(), ',', '.');
        if (platform::ValOverflows(dotted)) return std::nullopt;
    }
    return v;
}

std::optional<bool> NumberReader::Flag(std::string_view s) const {
    if (rules_.flagWords) {
        while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
        while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
        const std::string lower = Lower(s);
        if (lower == "true") return true;
        if (lower == "false") return false;
        // Any nonzero number is True: "-1" gives true, "0" false and "1x" nothing.
        if (const auto v = WholeText(s)) return *v != 0;
        return std::nullopt;
    }
    const std::string lower = Lower(s);
    if (lower == "true" || lower == "#true#") return true;
    if (lower == "false" || lower == "#false#") return false;
    // Without this test a text holding no number would come out of Lenient as 0, and so as False.
    if (platform::HoldsNumber(s)) return Lenient(s) != 0;
    return std::nullopt;
}

std::optional<int16_t> NumberReader::Whole16(std::string_view s) const { return platform::ToInt16(Lenient(s)); }

std::optional<int32_t> NumberReader::Whole32(std::string_view s) const { return platform::ToInt32(Lenient(s)); }

std::optional<float> NumberReader::Single(std::string_view s) const {
    float f = 0;
    if (!platform::SetIfFinite(f, Lenient(s))) return std::nullopt;
    return f;
}

// One sign and then one point may precede the digit: "-.5" and ",5" count, "- 5" and "." do not.
bool StartsWithNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) ++i;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

}  // namespace files
