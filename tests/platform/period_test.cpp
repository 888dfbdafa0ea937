/*
 * Checks that a count of units becomes a period in seconds, and that seconds become text which Val
 * reads back to the same value.
 */
#include "platform/core/period.h"

#include <gtest/gtest.h>

#include "platform/core/numtext.h"

TEST(PeriodConversions, ProductAndTextThatReadsBack) {
    EXPECT_FLOAT_EQ(platform::PeriodSeconds(1.5, 3600).value(), 5400);
    EXPECT_FLOAT_EQ(platform::PeriodSeconds(2, platform::SecondsPerYear).value(), 63113904);
    // The product, about 8.6E+304, would fit a double; the limit is that of a float, about
    // 3.4E+38, which 6E+39 in the next check passes too.
    EXPECT_FALSE(platform::PeriodSeconds(1e300, 86400));
    EXPECT_FALSE(platform::PeriodSeconds(1e38, 60));
    // A year has eight whole digits of seconds, so text cut to seven could read back as another
    // float.
    const float year = static_cast<float>(platform::SecondsPerYear);
    const std::string text = platform::PeriodText(static_cast<double>(year), true);
    EXPECT_EQ(static_cast<float>(platform::Val(text)), year) << text;
    EXPECT_EQ(platform::PeriodText(7200, true), "7200");
    EXPECT_EQ(platform::PeriodText(0.1, false), "0.1");
    EXPECT_EQ(platform::PeriodText(2.5, true), "2.5");
}

// Plain digits for every whole part a user types, up to 15 digits; beyond,
// and for fractions below 1, the shortest text that reads back.
TEST(PeriodConversions, PlainDigitsUpTo15WholeDigits) {
    const struct {
        double seconds;
        bool single;
        const char* text;
    } cases[] = {
        {1, false, "1"},
        {1.5, false, "1.5"},
        {0.25, false, "0.25"},
        {1e-5, false, "1E-05"},
        {86400, true, "86400"},
        {3.2e7, true, "32000000"},
        {999999999999999, false, "999999999999999"},
        {1e14, false, "100000000000000"},
        {-1e14, false, "-100000000000000"},
        {1e15, false, "1E+15"},
        {2.5e15, false, "2.5E+15"},
        {-1e15, false, "-1E+15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PeriodText(c.seconds, c.single), c.text) << c.seconds;
        // No tolerance is needed: the rows marked single, 86400 and 32000000, are exact in a
        // float.
        EXPECT_EQ(platform::Val(platform::PeriodText(c.seconds, c.single)), c.seconds) << c.seconds;
    }
}
