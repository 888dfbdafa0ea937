#include "platform/core/numtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/chars.h"
#include "platform/core/platform_state.h"

namespace platform {

namespace {

// A finite, non-zero value as its significant digits (trailing zeros dropped)
// and the decimal exponent of the first digit: value = 0.d1d2... x 10^(exp+1).
struct Decimal {
    std::string digits;
    int exp = 0;
};

// The digits and exponent of to_chars' scientific form ("-1.2345e+06").
Decimal ReadScientific(const char* p, const char* end) {
    Decimal d;
    if (*p == '-') ++p;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    if (p < end) {
        ++p;  // 'e'
        int e = 0;
        std::from_chars(*p == '+' ? p + 1 : p, end, e);
        d.exp = e;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// std::to_chars is used throughout because, unlike printf and strtod, it
// ignores the C locale, which Qt sets from the user's environment.
template <class F>
Decimal ToDecimal(F v, int significant) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                   std::chars_format::scientific, significant - 1);
    return ReadScientific(buf.data(), res.ptr);
}

// The shortest digits that read back to the same value (std::to_chars
// without a precision guarantees the round trip).
template <class F>
Decimal ShortestDecimal(F v) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    return ReadScientific(buf.data(), res.ptr);
}

std::string ExponentText(int e) {
    std::string s = e < 0 ? "-" : "+";
    const std::string digits = std::to_string(e < 0 ? -e : e);
    if (digits.size() < 2) s += '0';
    return s + digits;
}

// The classic form: fixed notation for decimal exponents from -4 up to
// significant - 1, exponent form ("1.5E+20", "1E-05") outside that range.
// `significant` also sets where the exponent form begins.
std::string Layout(bool negative, const Decimal& d, int significant) {
    std::string s = negative ? "-" : " ";
    const int n = static_cast<int>(d.digits.size());
    if (d.exp >= significant || d.exp <= -5) {
        s += d.digits[0];
        if (n > 1) {
            s += '.';
            s.append(d.digits, 1, std::string::npos);
        }
        s += 'E';
        s += ExponentText(d.exp);
        return s;
    }
    if (d.exp < 0) {
        s += '.';
        s.append(static_cast<std::size_t>(-d.exp - 1), '0');
        s += d.digits;
        return s;
    }
    const int intDigits = d.exp + 1;
    if (n <= intDigits) {
        s += d.digits;
        s.append(static_cast<std::size_t>(intDigits - n), '0');
    } else {
        s.append(d.digits, 0, static_cast<std::size_t>(intDigits));
        s += '.';
        s.append(d.digits, static_cast<std::size_t>(intDigits), std::string::npos);
    }
    return s;
}

template <class F>
std::string StrOf(F v, int significant) {
    // A non-finite value cannot be written in a form every reader takes back;
    // callers keep such values out of their state, so a stray one is written
    // as 0 rather than as a word that would read back as 0 anyway.
    if (!std::isfinite(v) || v == 0) return " 0";
    return Layout(v < 0, ToDecimal(v, significant), significant);
}

// Every digit the value needs, laid out as Str lays out its 15 (7 for a
// single): a value with no more digits than that looks exactly as Str writes
// it.
template <class F>
std::string ExactOf(F v, int significant) {
    if (!std::isfinite(v) || v == 0) return " 0";
    return Layout(v < 0, ShortestDecimal(v), significant);
}

using chars::IsBlank;
using chars::IsDigit;

DisplayMarks& Marks() { return Platform.displayMarks; }

}  // namespace

std::string Str(double v) { return StrOf(v, 15); }

std::string StrSingle(float v) { return StrOf(v, 7); }

std::string StrInt(long long v) { return (v < 0 ? "" : " ") + std::to_string(v); }

bool HoldsNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsBlank(c)) continue;
        if (IsDigit(c)) return true;
        if (c != '.' || point) return false;
        point = true;
    }
    return false;
}

namespace {

// Val's reading; overflow tells a magnitude beyond the double range, which
// Val gives as the largest double.
double ReadVal(std::string_view text, bool& overflow) {
    overflow = false;
    // Gather the characters that form the number, the skipped ones left out,
    // into the plain form from_chars reads.
    std::string num;
    bool negative = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    // Decimal exponent of the leading digit, to tell an overflow from an
    // underflow should from_chars find the value out of range.
    long long leadExp = 0;
    bool seenNonZero = false;
    for (;; ++i) {
        skip();
        if (i >= n) break;
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            num.push_back(c);
            if (c != '0' && !seenNonZero) seenNonZero = true;
            if (seenNonZero && !point) ++leadExp;
            if (!seenNonZero && point) --leadExp;
        } else if (c == '.' && !point) {
            point = true;
            num.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0;
    // Exponent: E or D, an optional sign, at least one digit.
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        while (j < n && IsBlank(text[j])) ++j;
        bool expNegative = false;
        if (j < n && (text[j] == '-' || text[j] == '+')) {
            expNegative = text[j] == '-';
            ++j;
        }
        std::string expDigits;
        long long expValue = 0;
        for (; j < n; ++j) {
            if (IsBlank(text[j])) continue;
            if (!IsDigit(text[j])) break;
            expDigits.push_back(text[j]);
            if (expValue < 1000000000LL) expValue = expValue * 10 + (text[j] - '0');
        }
        if (!expDigits.empty()) {
            num += expNegative ? "e-" : "e+";
            num += expDigits;
            leadExp += expNegative ? -expValue : expValue;
        }
    }
    double v = 0.0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives the largest finite value, too small gives 0.
        overflow = seenNonZero && leadExp > 0;
        v = overflow ? std::numeric_limits<double>::max() : 0.0;
    } else if (res.ec != std::errc()) {
        v = 0.0;
    }
    if (v == 0.0) return 0.0;
    return negative ? -v : v;
}

}  // namespace

double Val(std::string_view text) {
    bool overflow = false;
    return ReadVal(text, overflow);
}

bool ValOverflows(std::string_view text) {
    bool overflow = false;
    (void)ReadVal(text, overflow);
    return overflow;
}

std::string StrExact(double v) { return ExactOf(v, 15); }

std::string StrSingleExact(float v) { return ExactOf(v, 7); }

std::string FileNumber(double v) { return StrExact(v) + " "; }

std::string FileSingle(float v) { return StrSingleExact(v) + " "; }

void SetDisplayMarks(const DisplayMarks& m) { Marks() = m; }

const DisplayMarks& GetDisplayMarks() { return Marks(); }

std::string FormatMask(double v, std::string_view mask) {
    if (!std::isfinite(v)) return std::string();

    // The mask: its integer part (placeholders, optional grouping), whether
    // it has a decimal part, and how many decimals are kept and forced.
    const std::size_t pointAt = mask.find('.');
    const std::string_view intMask = mask.substr(0, pointAt);
    const std::string_view decMask =
        pointAt == std::string_view::npos ? std::string_view() : mask.substr(pointAt + 1);
    bool grouping = false;
    int minInt = 0;
    bool forced = false;
    for (const char c : intMask) {
        if (c == ',') grouping = true;
        if (c == '0') forced = true;
        if ((c == '0' || c == '#') && forced) ++minInt;
    }
    int decimals = 0;
    int minDec = 0;
    for (const char c : decMask) {
        if (c == '0' || c == '#') ++decimals;
        if (c == '0') minDec = decimals;
    }

    // The value's digits (15 significant, as Str keeps them) with the point
    // after pointPos of them, rounded half away from zero to the decimals.
    std::string ds = "0";
    int pointPos = 1;
    if (v != 0) {
        const Decimal d = ToDecimal(v, 15);
        ds = d.digits;
        pointPos = d.exp + 1;
    }
    if (pointPos < 1) {
        ds.insert(0, static_cast<std::size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    if (ds.size() < keep) ds.append(keep - ds.size(), '0');
    if (ds.size() > keep) {
        const bool up = ds[keep] >= '5';
        ds.resize(keep);
        if (up) {
            std::size_t k = keep;
            while (k > 0 && ds[k - 1] == '9') ds[--k] = '0';
            if (k == 0) {
                ds.insert(ds.begin(), '1');
                ++pointPos;
            } else {
                ++ds[k - 1];
            }
        }
    }
    std::string intPart = ds.substr(0, static_cast<std::size_t>(pointPos));
    std::string decPart = ds.substr(static_cast<std::size_t>(pointPos));
    const bool isZero = ds.find_first_not_of('0') == std::string::npos;

    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    if (static_cast<int>(intPart.size()) < minInt)
        intPart.insert(0, static_cast<std::size_t>(minInt) - intPart.size(), '0');
    while (static_cast<int>(decPart.size()) > minDec && decPart.back() == '0') decPart.pop_back();

    const DisplayMarks& marks = GetDisplayMarks();
    std::string out = (v < 0 && !isZero) ? "-" : "";
    for (std::size_t k = 0; k < intPart.size(); ++k) {
        out += intPart[k];
        const std::size_t left = intPart.size() - k - 1;
        if (grouping && left > 0 && left % 3 == 0) out += marks.group;
    }
    if (pointAt != std::string_view::npos) {
        out += marks.decimal;
        out += decPart;
    }
    return out;
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<int16_t> ToInt16(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = RoundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> ToInt32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = RoundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace platform
