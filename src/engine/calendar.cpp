// Date texts of simulated time: seconds since 0000-01-01 00:00:00 of the
// proleptic Gregorian calendar (year 0 a leap year, no time zone, no leap
// seconds).
//
// The seconds are first brought to a whole number and everything after that
// is integer arithmetic: working on fractions of the 400-year cycle in double
// precision misplaces exact month starts (2009-02-01 00:00:00 came out as day
// 32 of January) and loses whole seconds in years of many digits.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/module1.h"
#include "platform/core/numtext.h"

namespace Module1 {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPer400Years = 146097;
// About 146 billion years either side of year 0: beyond that a whole second
// no longer fits the integer arithmetic with room to spare.
constexpr double kMaxSeconds = 4611686018427387904.0;  // 2^62
constexpr double kMaxYear = 200000000000.0;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsLeapYear(int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Days from 0000-01-01 to 1 January of year y.
int64_t DaysBeforeYear(int64_t y) {
    return 365 * y + FloorDiv(y + 3, 4) - FloorDiv(y + 99, 100) + FloorDiv(y + 399, 400);
}

// Days before each month in a common year.
constexpr int64_t kMonthStartDays[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// The date of day number z (0 = 0000-01-01).
CivilDate DateOfDay(int64_t z) {
    // Counted from 1 March of year 0 the leap day falls at the end of each
    // year, which makes the month lengths a fixed pattern.
    z -= 60;
    const int64_t era = FloorDiv(z, kDaysPer400Years);
    const int64_t doe = z - era * kDaysPer400Years;                              // 0..146096
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
    const int64_t mp = (5 * doy + 2) / 153;                                      // 0 = March
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// A two-digit field: a value below 10 is "0" and the last character of its
// text form, any other value the last two characters.
std::string TwoDigits(const std::string& text, bool belowTen) {
    if (text.empty()) return "00";
    if (belowTen) return "0" + text.substr(text.size() - 1);
    return text.size() >= 2 ? text.substr(text.size() - 2) : text;
}

std::string FieldOf(double v) { return TwoDigits(platform::Str(v), v < 10); }
std::string FieldOf(int64_t v) { return TwoDigits(platform::StrInt(v), v < 10); }

std::string Assemble(const std::string& month, const std::string& day, const std::string& yearText,
                     const std::string& hour, const std::string& minute, const std::string& second) {
    std::string s = month + " " + day + yearText;
    if (s.size() < 15) s.append(15 - s.size(), ' ');
    return s + hour + " " + minute + " " + second;
}

// Characters from (0-based) position pos, at most len, as far as the text
// reaches.
std::string Mid(const std::string& s, std::size_t pos, std::size_t len) {
    if (pos >= s.size()) return std::string();
    return s.substr(pos, len);
}

}  // namespace

std::string MakeDateText(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
    // A time less than 0.0005 s before a whole second counts as that second;
    // any other fraction is dropped.
    const auto whole = static_cast<int64_t>(std::floor(seconds + 0.0005));
    const int64_t dayNumber = FloorDiv(whole, kSecondsPerDay);
    const int64_t secondOfDay = whole - dayNumber * kSecondsPerDay;
    const CivilDate d = DateOfDay(dayNumber);
    return Assemble(FieldOf(int64_t{d.month}), FieldOf(int64_t{d.day}), platform::StrInt(d.year),
                    FieldOf(secondOfDay / 3600), FieldOf(secondOfDay / 60 % 60), FieldOf(secondOfDay % 60));
}

std::string FormatDateText(double year, double month, double day, double hour, double minute, int16_t second) {
    return Assemble(FieldOf(month), FieldOf(day), platform::Str(year), FieldOf(hour), FieldOf(minute),
                    FieldOf(static_cast<double>(second)));
}

double ParseDateText(const std::string& text) {
    // The time fields close the text; a year too long for its ten columns
    // pushes them to the right, and then the year runs up to the hour.
    const std::size_t n = text.size();
    const bool longYear = n > 23;
    const double month = platform::Val(Mid(text, 0, 2));
    const double day = platform::Val(Mid(text, 3, 2));
    const double yearValue = platform::Val(longYear ? text.substr(5, n - 8 - 5) : Mid(text, 5, 10));
    const double hour = platform::Val(longYear ? text.substr(n - 8, 2) : Mid(text, 15, 2));
    const double minute = platform::Val(longYear ? text.substr(n - 5, 2) : Mid(text, 18, 2));
    const double second = platform::Val(n >= 2 ? text.substr(n - 2) : text);

    // A year a hair below a whole number counts as that year; other
    // fractions are dropped.
    double y = std::floor(yearValue + 0.0005);
    if (y > kMaxYear) y = kMaxYear;
    if (y < -kMaxYear) y = -kMaxYear;
    const auto year = static_cast<int64_t>(y);
    const bool leap = IsLeapYear(year);

    // Midnight before 1 January; the day field then counts from 1.
    int64_t t = (DaysBeforeYear(year) - 1) * kSecondsPerDay;
    // Only the months 2 to 12 have a start to add; 0, 13 and anything else
    // count as January, though every month above February in a leap year
    // gains the leap day.
    for (int m = 2; m <= 12; ++m) {
        if (month == m) t += kMonthStartDays[m] * kSecondsPerDay;
    }
    if (month > 2 && leap) t += kSecondsPerDay;

    const double rest = day * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
    if (rest == std::floor(rest) && std::fabs(rest) < 9.0e15) {
        return static_cast<double>(t + static_cast<int64_t>(rest));
    }
    return static_cast<double>(t) + rest;
}

}  // namespace Module1
