// A font choice and the font it gives: the caption editors read their text
// box's look into a choice and put a chosen one back.
#include "platform/qt/fontdialog.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/qt_app.h"

namespace {

TEST(FontChoice, AFontReadsBackAsTheChoiceItGives) {
    TestApp();
    QFont f("Courier");
    f.setPointSizeF(13.5);
    f.setBold(true);
    f.setUnderline(true);
    const platform::FontChoice c = platform::ChoiceOfFont(f, 0x123456);
    EXPECT_EQ(c.name, f.family().toStdString());
    EXPECT_DOUBLE_EQ(c.size, 13.5);
    EXPECT_TRUE(c.bold);
    EXPECT_FALSE(c.italic);
    EXPECT_TRUE(c.underline);
    EXPECT_FALSE(c.strikethru);
    EXPECT_EQ(c.color, 0x123456);
    EXPECT_EQ(platform::FontOfChoice(QFont(), c), f);
}

// A record read from a damaged line can name no font or a size that is no
// size: the box keeps its own face and size, and takes the effects.
TEST(FontChoice, NoNameAndNoUsableSizeKeepTheFontsOwn) {
    TestApp();
    QFont own("Courier");
    own.setPointSizeF(11);
    for (const double size : {0.0, -3.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        platform::FontChoice c;
        c.size = size;
        c.italic = true;
        c.strikethru = true;
        const QFont f = platform::FontOfChoice(own, c);
        EXPECT_EQ(f.family(), own.family());
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 11);
        EXPECT_TRUE(f.italic());
        EXPECT_TRUE(f.strikeOut());
        EXPECT_FALSE(f.bold());
    }
}

}  // namespace
