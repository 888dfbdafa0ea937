// F8 and F9: the five dash-board windows in a column or a row.
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/textfit.h"
#include "instruments_fixture.h"

using instruments::Dash;

namespace {

instruments::DashWindowBase* W(Dash d) { return instruments::DashWindowOf(d, false); }

constexpr Dash Order[] = {Dash::ScreenScale, Dash::TimeRate, Dash::FocusObject, Dash::DateAndTime,
                          Dash::GraphicsOptions};

}  // namespace

TEST_F(InstrumentsTest, VerticalOpensAllFiveAndStacksThemFlush) {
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
    instruments::ShowDashWindow(Dash::DateAndTime);
    W(Dash::DateAndTime)->SetOuterWidthTwips(3000);
    Module1::AlignToolBoxesHorizontally();
    const double screenRight = (QGuiApplication::primaryScreen()->availableGeometry().right() + 1) * 15.0;
    double left = 0;
    for (Dash d : Order) {
        // A row longer than the screen: the windows past its edge come back
        // onto it.
        const double width = static_cast<double>(W(d)->WidthTwips());
        if (left + width <= screenRight)
            EXPECT_EQ(W(d)->LeftTwips(), left);
        else
            EXPECT_EQ(static_cast<double>(W(d)->LeftTwips()) + width, screenRight);
        EXPECT_EQ(W(d)->TopTwips(), 690);
        left += std::max(2010.0, static_cast<double>(W(d)->WidthTwips()));
    }
}

TEST_F(InstrumentsTest, MenuEntriesArrangeTheDashBoard) {
    form->mnuAlignVertically_Click();
    EXPECT_EQ(W(Dash::TimeRate)->LeftTwips(), 0);
    form->mnuAlignHorizontal_Click();
    EXPECT_EQ(W(Dash::TimeRate)->LeftTwips(), std::max(2010.f, W(Dash::ScreenScale)->WidthTwips()));
}

TEST_F(InstrumentsTest, KeyReleasesInTheWindowsArrangeTheDashBoard) {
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
    }
}
