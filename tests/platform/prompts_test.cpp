// Message texts are cut to a readable size before any box lays them out.
#include "platform/qt/prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

std::size_t Lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + 1; }

}  // namespace

// A 10 MB path once froze the program for a minute while the box laid it out.
TEST(PromptsTest, AHugePathIsShownElidedInItsMiddle) {
    const std::string path = "/home/u/" + std::string(10 * 1024 * 1024, 'p') + "/end.orvl";
    platform::PromptRequest seen;
    platform::SetPromptResponder([&](const platform::PromptRequest& r) {
        seen = r;
        return platform::MsgResult::Ok;
    });
    platform::MsgBox(path + " could not be saved", "Orvalon");
    platform::SetPromptResponder({});
    EXPECT_LE(seen.text.size(), 210u);
    EXPECT_EQ(seen.text.rfind("/home/u/ppp", 0), 0u) << "the start stays";
    EXPECT_TRUE(seen.text.ends_with("/end.orvl could not be saved")) << "the end stays";
    EXPECT_NE(seen.text.find("\u2026"), std::string::npos);
    EXPECT_EQ(seen.title, "Orvalon");
}

// Long paths and names are cut, never the message's own words, whatever the
// length of the paths.
TEST(PromptsTest, ALongLineCutsThePathsItQuotesAndKeepsItsWords) {
    for (const std::size_t length : {150u, 400u, 100000u}) {
        SCOPED_TRACE(length);
        const std::string from = "/tmp/" + std::string(length, 'a') + "/from.orvl";
        const std::string to = "/tmp/" + std::string(length, 'b') + "/resumess.orvl";
        const std::string shown = platform::ElideMessage(from + " could not be copied to " + to + ".");
        EXPECT_LE(platform::Utf8Chars(shown), 200u);
        EXPECT_TRUE(shown.starts_with("/tmp/aaa"));
        EXPECT_NE(shown.find("/from.orvl could not be copied to /tmp/bbb"), std::string::npos) << shown;
        EXPECT_TRUE(shown.ends_with("/resumess.orvl."));
        // Each path keeps a like share of the line.
        const std::size_t cut = shown.find("\u2026");
        ASSERT_NE(cut, std::string::npos);
        EXPECT_NE(shown.find("\u2026", cut + 1), std::string::npos);
    }

    // A path of very many short pieces between blanks leaves nothing to cut
    // but the line's middle: still bounded.
    std::string words;
    for (int i = 0; i < 1000; ++i) words += "w" + std::to_string(i) + " ";
    const std::string shown = platform::ElideMessage(words + "could not be read");
    EXPECT_LE(platform::Utf8Chars(shown), 200u);
    EXPECT_TRUE(shown.starts_with("w0 w1 w2"));
    EXPECT_TRUE(shown.ends_with("could not be read"));
}

TEST(PromptsTest, ElisionKeepsShortTextsAndWholeCharacters) {
    EXPECT_EQ(platform::ElideMessage("a.orvl not found"), "a.orvl not found");
    EXPECT_EQ(platform::ElideMessage("line one\nline two\n"), "line one\nline two\n");
    EXPECT_EQ(platform::ElideMessage(""), "");

    // Multi-byte characters are never cut apart.
    std::string wide;
    for (int i = 0; i < 500; ++i) wide += "\u00e9\u4e2d";
    const std::string shown = platform::ElideMessage(wide);
    EXPECT_LT(shown.size(), 600u);
    EXPECT_EQ(shown.rfind("\u00e9\u4e2d", 0), 0u);
    EXPECT_TRUE(shown.ends_with("\u00e9\u4e2d"));
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c >= 0xC0) {
            EXPECT_EQ(static_cast<unsigned char>(shown[i + 1]) & 0xC0, 0x80u) << i;
        }
    }

    // Very many lines keep the first and the last ones.
    std::string many;
    for (int i = 1; i <= 100000; ++i) many += "line " + std::to_string(i) + (i < 100000 ? "\n" : "");
    const std::string cut = platform::ElideMessage(many);
    EXPECT_LE(Lines(cut), 30u);
    EXPECT_EQ(cut.rfind("line 1\nline 2\n", 0), 0u);
    EXPECT_TRUE(cut.ends_with("line 99999\nline 100000"));
}
