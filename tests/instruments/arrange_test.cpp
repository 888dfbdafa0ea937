// F8 and F9: the five dash-board windows in a column or a row.
#include <QRect>

#include <iterator>

#include "platform/qt/textfit.h"
#include "instruments_fixture.h"

using instruments::Dash;

namespace {

instruments::DashWindowBase* W(Dash d) { return instruments::DashWindowOf(d, false); }

constexpr Dash Order[] = {Dash::ScreenScale, Dash::TimeRate, Dash::FocusObject, Dash::DateAndTime,
                          Dash::GraphicsOptions};

// A screen wide and tall enough for one row or one column.
const QRect Wide(0, 0, 2560, 1440);

QRect Frame(Dash d) {
    const auto* w = W(d);
    return {static_cast<int>(w->LeftTwips() / 15), static_cast<int>(w->TopTwips() / 15),
            static_cast<int>(w->WidthTwips() / 15), static_cast<int>(w->HeightTwips() / 15)};
}

// Every window on the screen, none over another.
void ExpectOnTheScreenApart(const QRect& screen) {
    for (Dash d : Order) {
        EXPECT_TRUE(screen.contains(Frame(d))) << static_cast<int>(d);
        for (Dash e : Order) {
            if (d == e) continue;
            EXPECT_FALSE(Frame(d).intersects(Frame(e))) << static_cast<int>(d) << " " << static_cast<int>(e);
        }
    }
}

}  // namespace

TEST_F(InstrumentsTest, VerticalOpensAllFiveAndStacksThemFlush) {
    platform::SetScreenAreasForTesting({Wide});
    Module1::AlignToolBoxesVertically();
    double top = 690;
    for (Dash d : Order) {
        ASSERT_NE(W(d), nullptr);
        EXPECT_TRUE(instruments::DashShown(d));
        EXPECT_TRUE(W(d)->isVisible());
        EXPECT_EQ(W(d)->LeftTwips(), 0);
        EXPECT_EQ(W(d)->TopTwips(), top);
        top += static_cast<double>(W(d)->HeightTwips());
    }
    for (Dash d : Order) EXPECT_TRUE(MenuEntry(d)->isChecked());
    // Twice in a row gives the same places.
    const float last = W(Dash::GraphicsOptions)->TopTwips();
    Module1::AlignToolBoxesVertically();
    EXPECT_EQ(W(Dash::GraphicsOptions)->TopTwips(), last);
}

// The row steps by the design width, or by a window's own width when it
// grew past it, so no window covers the title bar of the one before.
TEST_F(InstrumentsTest, HorizontalPutsThemInARowWithoutOverlap) {
    platform::SetScreenAreasForTesting({Wide});
    instruments::ShowDashWindow(Dash::DateAndTime);
    W(Dash::DateAndTime)->SetOuterWidthTwips(3000);
    Module1::AlignToolBoxesHorizontally();
    double left = 0;
    for (Dash d : Order) {
        EXPECT_EQ(W(d)->LeftTwips(), left);
        EXPECT_EQ(W(d)->TopTwips(), 690);
        left += std::max(2010.0, static_cast<double>(W(d)->WidthTwips()));
    }
    ExpectOnTheScreenApart(Wide);
}

// A screen too narrow for one row (a 1280 x 800 screen at 150 %) or too
// short for one column: the windows go on in a second row or column, in
// their order, on the screen and apart.
TEST_F(InstrumentsTest, ArrangementsGoOnInANewRowOrColumnAtTheScreensEdge) {
    const QRect narrow(0, 0, 853, 533);
    platform::SetScreenAreasForTesting({narrow});
    instruments::ShowDashWindow(Dash::DateAndTime);
    W(Dash::DateAndTime)->SetOuterWidthTwips(4500);
    Module1::AlignToolBoxesHorizontally();
    ExpectOnTheScreenApart(narrow);
    EXPECT_EQ(Frame(Dash::ScreenScale).topLeft(), QPoint(0, 46));
    for (std::size_t k = 1; k < std::size(Order); ++k) {
        const QRect before = Frame(Order[k - 1]), now = Frame(Order[k]);
        EXPECT_TRUE(now.top() == before.top() ? now.left() > before.right() : now.top() > before.bottom());
    }
    EXPECT_GT(Frame(Dash::GraphicsOptions).top(), 46) << "a second row";

    const QRect low(0, 0, 853, 46 + 2 * Frame(Dash::ScreenScale).height() + 10);
    platform::SetScreenAreasForTesting({low});
    Module1::AlignToolBoxesVertically();
    ExpectOnTheScreenApart(low);
    for (std::size_t k = 1; k < std::size(Order); ++k) {
        const QRect before = Frame(Order[k - 1]), now = Frame(Order[k]);
        EXPECT_TRUE(now.left() == before.left() ? now.top() == before.bottom() + 1 : now.left() > before.left());
    }
    EXPECT_GT(Frame(Dash::GraphicsOptions).left(), 0) << "a second column";
}

TEST_F(InstrumentsTest, MenuEntriesArrangeTheDashBoard) {
    platform::SetScreenAreasForTesting({Wide});
    form->mnuAlignVertically_Click();
    EXPECT_EQ(W(Dash::TimeRate)->LeftTwips(), 0);
    form->mnuAlignHorizontal_Click();
    EXPECT_EQ(W(Dash::TimeRate)->LeftTwips(), std::max(2010.f, W(Dash::ScreenScale)->WidthTwips()));
}

TEST_F(InstrumentsTest, KeyReleasesInTheWindowsArrangeTheDashBoard) {
    platform::SetScreenAreasForTesting({Wide});
    Module1::AlignToolBoxesHorizontally();
    Release(W(Dash::FocusObject), Qt::Key_F8);
    EXPECT_EQ(W(Dash::GraphicsOptions)->LeftTwips(), 0);
    Release(instruments::GraphicsOptionsWindow(false)->Command21, Qt::Key_F9);
    const float rowEnd = W(Dash::GraphicsOptions)->LeftTwips();
    EXPECT_GE(rowEnd, 8040);
    // Other keys arrange nothing.
    Release(W(Dash::TimeRate), Qt::Key_F7);
    EXPECT_EQ(W(Dash::GraphicsOptions)->LeftTwips(), rowEnd);
}

TEST_F(InstrumentsTest, EachDashWindowOpensAtItsDesignPlace) {
    struct Design {
        Dash d;
        double left;
    };
    for (const Design& x : {Design{Dash::ScreenScale, 45}, Design{Dash::TimeRate, 2325},
                            Design{Dash::FocusObject, 4260}, Design{Dash::DateAndTime, 5670},
                            Design{Dash::GraphicsOptions, 7680}}) {
        instruments::ShowDashWindow(x.d);
        EXPECT_NEAR(W(x.d)->geometry().x() * 15.0, x.left, 15);
        EXPECT_NEAR(W(x.d)->geometry().y() * 15.0, 855, 15);
        // The design width is a minimum: the caption and the read-out show whole.
        EXPECT_GE(W(x.d)->geometry().width(), 128);
        EXPECT_EQ(platform::CutTexts(W(x.d)), std::vector<std::string>{});
        // No button stands clipped at the window's edge (the graphics
        // window's picture holders are not shown).
        for (const QPushButton* b : W(x.d)->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(W(x.d))) continue;
            EXPECT_TRUE(W(x.d)->rect().contains(b->geometry())) << b->text().toStdString();
        }
    }
}
