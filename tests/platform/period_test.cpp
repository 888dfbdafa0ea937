#include "platform/core/period.h"

#include <gtest/gtest.h>

#include "platform/core/numtext.h"

TEST(PeriodConversions, ProductAndTextThatReadsBack) {
    EXPECT_FLOAT_EQ(platform::PeriodSeconds(1.5, 3600).value(), 5400);
    EXPECT_FLOAT_EQ(platform::PeriodSeconds(2, platform::SecondsPerYear).value(), 63113904);
    EXPECT_FALSE(platform::PeriodSeconds(1e300, 86400));
    EXPECT_FALSE(platform::PeriodSeconds(1e38, 60));
    const float year = static_cast<float>(platform::SecondsPerYear);
    const std::string text = platform::PeriodText(static_cast<double>(year), true);
    EXPECT_EQ(static_cast<float>(platform::Val(text)), year) << text;
    EXPECT_EQ(platform::PeriodText(7200, true), "7200");
    EXPECT_EQ(platform::PeriodText(0.1, false), "0.1");
    EXPECT_EQ(platform::PeriodText(2.5, true), "2.5");
}
