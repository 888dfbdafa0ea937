// Two names in one window title: each keeps half of what a window shows.
#include "platform/core/elide.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PairCaptionTest, TwoLongNamesShareTheShownLengthEvenly) {
    const std::size_t half = (platform::kShownChars - 3) / 2;
    const struct {
        const char* what;
        std::string a, b;
        std::size_t chars;  // of the whole caption
    } cases[] = {
        {"short names stay whole", "Sun", "Earth", 11},
        {"names of exactly half stay whole", std::string(half, 'a'), std::string(half, 'b'), 2 * half + 3},
        {"one long name", std::string(1000, 'a'), "Moon", half + 3 + 4},
        {"two long names", std::string(1000, 'a'), std::string(300, 'b'), 2 * half + 3},
        // Characters, not bytes: two-byte letters count once.
        {"two long names of two-byte letters", std::string(2000, 'a'), [] {
             std::string s;
             for (int i = 0; i < 400; ++i) s += "\xC3\xA9";
             return s;
         }(), 2 * half + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string caption = platform::PairCaption(c.a, c.b);
        EXPECT_EQ(platform::Utf8Chars(caption), c.chars);
        EXPECT_LE(platform::Utf8Chars(caption), platform::kShownChars);
        EXPECT_EQ(caption, platform::ElideForDisplay(c.a, half) + " - " + platform::ElideForDisplay(c.b, half));
    }
}

}  // namespace
