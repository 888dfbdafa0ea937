#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/module1.h"

namespace {

using Module1::FormatDateText;
using Module1::MakeDateText;
using Module1::ParseDateText;

constexpr double kCycle = 12622780800.0;  // 400 years
constexpr double k2009 = 63397987200.0;   // 2009-01-01 00:00:00

struct DateCase {
    double seconds;
    const char* text;
};

TEST(MakeDateText, KnownDates) {
    const DateCase cases[] = {
        {0, "01 01 0        00 00 00"},
        {k2009, "01 01 2009     00 00 00"},
        {-1, "12 31-1        23 59 59"},
        {2678400, "02 01 0        00 00 00"},
        {5183999, "02 29 0        23 59 59"},  // year 0 is a leap year
        {31622400, "01 01 1        00 00 00"},
        {k2009 + 14 * 86400 + 12 * 3600 + 30 * 60 + 45, "01 15 2009     12 30 45"},
        {-kCycle, "01 01-400      00 00 00"},
        {kCycle * 5, "01 01 2000     00 00 00"},
        {kCycle * 5 - 1, "12 31 1999     23 59 59"},
        // Fractions: less than 0.0005 s below a whole second counts as it.
        {0.9994, "01 01 0        00 00 00"},
        {0.9996, "01 01 0        00 00 01"},
        {59.9999, "01 01 0        00 01 00"},
        {31622400 - 0.0004, "01 01 1        00 00 00"},
        {k2009 - 0.0004, "01 01 2009     00 00 00"},
        {-0.0004, "01 01 0        00 00 00"},
        {-0.0006, "12 31-1        23 59 59"},
        // Also at the end of a month other than December.
        {k2009 + 59 * 86400 - 0.0004, "03 01 2009     00 00 00"},
        {k2009 + 59 * 86400 - 0.0006, "02 28 2009     23 59 59"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeDateText(c.seconds), c.text) << std::to_string(c.seconds);
}

TEST(MakeDateText, EveryMonthOf2009StartsOnItsFirstDay) {
    // Exact month starts once came out as the last day + 1 of the month before.
    const int startDay[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (int m = 0; m < 12; ++m) {
        const double s = k2009 + startDay[m] * 86400.0;
        const std::string text = MakeDateText(s);
        EXPECT_EQ(text.substr(0, 5), FormatDateText(2009, m + 1, 1, 0, 0, 0).substr(0, 5)) << text;
        EXPECT_EQ(text.substr(15), "00 00 00") << text;
        EXPECT_EQ(MakeDateText(s - 1).substr(15), "23 59 59");
    }
}

TEST(MakeDateText, CenturyYearsAreLeapOnlyEveryFourHundred) {
    struct YearCase {
        int year;
        bool leap;
    };
    const YearCase cases[] = {{0, true},    {100, false},  {200, false}, {300, false},
                              {400, true},  {1900, false}, {2000, true}, {2100, false},
                              {-100, false}, {-400, true},  {2008, true}, {2009, false}};
    for (const auto& c : cases) {
        const double start = ParseDateText(FormatDateText(c.year, 1, 1, 0, 0, 0));
        const double next = ParseDateText(FormatDateText(c.year + 1, 1, 1, 0, 0, 0));
        EXPECT_EQ(next - start, (c.leap ? 366 : 365) * 86400.0) << c.year;
        // Day 366 is 31 December in a leap year and 1 January of the next
        // year otherwise.
        const std::string day366 = MakeDateText(start + 365 * 86400.0);
        EXPECT_EQ(day366.substr(0, 5), c.leap ? "12 31" : "01 01") << day366;
    }
}

TEST(FormatDateText, FieldsAsGiven) {
    EXPECT_EQ(FormatDateText(2009, 3, 7, 5, 9, 3), "03 07 2009     05 09 03");
    EXPECT_EQ(FormatDateText(-44, 3, 15, 12, 0, 0), "03 15-44       12 00 00");
    // Nothing is checked: 13 stays, a negative field keeps its last digit,
    // 100 and more keep their last two.
    EXPECT_EQ(FormatDateText(1, 13, -5, 123, 0, -7), "13 05 1        23 00 07");
    EXPECT_EQ(FormatDateText(123456789, 1, 1, 0, 0, 0), "01 01 12345678900 00 00");
    EXPECT_EQ(FormatDateText(1234567890, 1, 1, 0, 0, 0), "01 01 123456789000 00 00");
}

TEST(ParseDateText, KnownTexts) {
    EXPECT_EQ(ParseDateText("12 31-1        23 59 59"), -1.0);
    EXPECT_EQ(ParseDateText("01 01 0        00 00 00"), 0.0);
    EXPECT_EQ(ParseDateText("01 01 2009     00 00 00"), k2009);
    // What the Set Time dialog builds from its fields.
    EXPECT_EQ(ParseDateText(FormatDateText(2009, 1, 1, 0, 0, 0)), k2009);
    EXPECT_EQ(ParseDateText(FormatDateText(-1, 12, 31, 23, 59, 59)), -1.0);
}

TEST(ParseDateText, FieldsBeyondTheirRangeAreAdded) {
    const auto at = [](const char* text) { return MakeDateText(ParseDateText(text)); };
    EXPECT_EQ(at("02 31 2009     00 00 00"), "03 03 2009     00 00 00");
    EXPECT_EQ(at("02 31 2008     00 00 00"), "03 02 2008     00 00 00");
    EXPECT_EQ(at("01 01 2009     25 61 99"), "01 02 2009     02 02 39");
    EXPECT_EQ(at("01 00 2009     00 00 00"), "12 31 2008     00 00 00");
    // Months 0 and 13 add no month start.
    EXPECT_EQ(at("00 05 2009     00 00 00"), "01 05 2009     00 00 00");
    EXPECT_EQ(at("13 05 2009     00 00 00"), "01 05 2009     00 00 00");
    // Texts that are not dates read as what their fields give.
    EXPECT_EQ(ParseDateText(""), ParseDateText("01 00 0        00 00 00"));
    EXPECT_EQ(ParseDateText("xx"), -86400.0);
}

TEST(ParseDateText, RoundTripsEveryWholeSecond) {
    // A sparse sweep over six 400-year cycles either side of year 0 (an odd
    // step so that every time of day and day of month is met), and every
    // second around each cycle and century start.
    const double span = 6 * kCycle;
    const double step = 9876543.0;
    for (double s = -span; s <= span; s += step) {
        ASSERT_EQ(ParseDateText(MakeDateText(s)), s) << MakeDateText(s);
    }
    for (int cycle = -3; cycle <= 3; ++cycle) {
        for (int century = 0; century < 4; ++century) {
            const double start = cycle * kCycle + century * 3155673600.0 + (century > 0 ? 86400 : 0);
            for (double s = start - 4000; s <= start + 4000; s += 1) {
                ASSERT_EQ(ParseDateText(MakeDateText(s)), s) << MakeDateText(s);
            }
        }
    }
}

TEST(ParseDateText, RoundTripsEveryMonthStartText) {
    for (int year = -1203; year <= 2800; year += 13) {
        for (int month = 1; month <= 12; ++month) {
            const std::string text = FormatDateText(year, month, 1, 0, 0, 0);
            ASSERT_EQ(MakeDateText(ParseDateText(text)), text);
        }
    }
}

TEST(MakeDateText, LongYearsGrowTheText) {
    const double seconds[] = {
        ParseDateText(FormatDateText(123456789, 7, 4, 1, 2, 3)),  // nine digits: still 23
        3.2e16,                                                   // ten digits
        -3.2e16 - 1234567,
        1e18,
    };
    for (const double s : seconds) {
        const std::string text = MakeDateText(s);
        EXPECT_GE(text.size(), 23u);
        EXPECT_EQ(ParseDateText(text), s) << text;
    }
    EXPECT_EQ(MakeDateText(seconds[0]), "07 04 12345678901 02 03");
    EXPECT_EQ(MakeDateText(3.2e16).size(), 24u);
}

TEST(MakeDateText, NonFiniteAndHugeTimesStayTexts) {
    EXPECT_EQ(MakeDateText(std::numeric_limits<double>::quiet_NaN()), MakeDateText(0));
    EXPECT_EQ(MakeDateText(std::numeric_limits<double>::infinity()), MakeDateText(1e300));
    EXPECT_EQ(MakeDateText(-std::numeric_limits<double>::infinity()), MakeDateText(-1e300));
    EXPECT_GT(MakeDateText(1e300).size(), 23u);
    // A year field that says more than the arithmetic holds reads as the
    // largest year it handles, never as garbage.
    EXPECT_TRUE(std::isfinite(ParseDateText("01 01 1E300     00 00 00")));
    EXPECT_TRUE(std::isfinite(ParseDateText("01 01 99999999999999999999999 00 00 00")));
}

}  // namespace
