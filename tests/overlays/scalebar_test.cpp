/*
 * Checks the scale bar from its arithmetic up to its mouse handling. The first tests call the
 * rounding and caption functions directly on tables of lengths in kilometres, paired with the view
 * width that picks the unit. The later ones work on the labels through the menu and mouse
 * handlers, which share the view scale and the drag flag held in Module1. There a bar's width in
 * pixels equals its length in kilometres, and a menu click shows the bar before a test measures or
 * drags it.
 */
#include <QAction>

#include <cmath>
#include <limits>

#include "overlays/scalebar.h"
#include "overlays/scalebarmath.h"
#include "overlays_fixture.h"

using overlays::ScaleBar;

TEST(ScaleBarMath, RoundsToSignificantFigures) {
    struct Case {
        double value;
        int digits;
        double rounded;
    };
    const Case cases[] = {{3456, 2, 3500}, {0.0347, 2, 0.035}, {999.9, 2, 1000}, {12345, 3, 12300}, {1, 2, 1}};
    for (const Case& c : cases) {
        // ssRound writes its result back into its argument as well as returning it, so a copy is
        // passed and both are checked. The tolerance is relative because the values run from 0.035
        // to 12300.
        double v = c.value;
        EXPECT_NEAR(overlays::ssRound(v, c.digits), c.rounded, c.rounded * 1e-12) << c.value;
        EXPECT_NEAR(v, c.rounded, c.rounded * 1e-12);
    }
}

TEST(ScaleBarMath, AValueThatIsNotPositiveAndFiniteComesBackUnchanged) {
    for (double v : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        double x = v;
        EXPECT_EQ(overlays::ssRound(x, 2), v);
        EXPECT_EQ(x, v);
    }
    // NaN equals nothing, itself included, so it cannot join the loop above and needs isnan.
    double nan = std::nan("");
    EXPECT_TRUE(std::isnan(overlays::ssRound(nan, 2)));
}

TEST(ScaleBarMath, RoundedCaptionTakesItsUnitFromTheViewWidth) {
    struct Case {
        double L, scre;
        const char* caption;
    };
    const double au = overlays::kRoundedAuKm, ly = overlays::kLightYearKm;
    // Both numbers are kilometres, and the second alone picks the unit: 0.0000123 km is 1.23 cm,
    // which two figures make 1.2.
    const Case cases[] = {
        {2 * ly, 3 * ly, "2  LY"},
        {0.17 * au, 2 * au, "0.17  AU"},  // a "0" in front of the point
        {12000, 50000, "12,000  km"},     // the bare point goes
        {0.0023, 0.5, "2.3  m"},
        {0.0000123, 0.00005, "1.2  cm"},
        {0.0000034, 0.000005, "3.4  mm"},
        {3456, 149597870.0, "3,500  km"},  // just below the rounded caption's AU
    };
    for (const Case& c : cases) {
        const auto r = overlays::RoundScale(c.L, c.scre);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.caption, c.caption) << c.L << " km on " << c.scre;
    }
    EXPECT_FALSE(overlays::RoundScale(0, 100).ok);
    EXPECT_FALSE(overlays::RoundScale(std::numeric_limits<double>::infinity(), 100).ok);
}

TEST(ScaleBarMath, ReadoutRowsFollowTheViewWidthNotTheLength) {
    struct Case {
        double v, scre;
        const char* text;
    };
    // The unit changes only when the view is wider than its bound, so 300,000,000 km reads as 2
    // AU, while a view of exactly 150,000,000 stays in Km.
    const Case cases[] = {
        {150000000 * 3.0, 149800000.0, "450,000,000  Km"},  // AU in the rounded caption, Km here
        {0.4, 100, "  Km"},                                 // below half a Km: no number
        {300000000, 300000000, "2.  AU"},
        {0.5, 0.9, "500.  m"},
        {0.0005, 0.0009, "50.  cm"},
        {150000000, 150000000, "150,000,000  Km"},  // the bar takes a unit only above its bound
        {1, 1, "1,000.  m"},
    };
    for (const Case& c : cases) EXPECT_EQ(overlays::LengthReadout(c.v, c.scre), c.text) << c.v;
    // The screen-width box takes each unit from its bound.
    EXPECT_EQ(overlays::LengthReadout(150000000, 150000000, true), "1.  AU");
    EXPECT_EQ(overlays::LengthReadout(9385113600000.0, 9385113600000.0, true), "1.  LY");
    EXPECT_EQ(overlays::LengthReadout(1, 1, true), "1  Km");
}

class ScaleBarTest : public OverlaysTest {
protected:
    // Leaves the labels hidden, so that the first menu click in a test turns them on.
    void SetUp() override {
        OverlaysTest::SetUp();
        auto& v = Module1::View;
        v.ScalePixel = 1e-3;  // 1 pixel per km
        form->ShowScreenScale();
    }
};

TEST_F(ScaleBarTest, ShowScreenScaleReversesEachLabelAndRounds) {
    const auto& b = ScaleBar();
    b.lblLeft->SetVisible(true);  // out of step with the others
    form->mnuScreenScale_Click();
    EXPECT_TRUE(form->Checked(MenuEntry::mnuScreenScale));
    EXPECT_TRUE(b.lblBase->Visible());
    EXPECT_FALSE(b.lblLeft->Visible());
    // 116 km rounds to 120 km.
    EXPECT_EQ(b.lblBase->width(), 120);
    EXPECT_EQ(b.lblScale->text().toStdString(), "120  km");
    EXPECT_EQ(b.lblRight->x() + b.lblRight->width(), b.lblBase->x() + b.lblBase->width());
    // Half of the 120 pixel bar is 60; the caption's centre may miss it by a pixel because label
    // positions are whole numbers.
    EXPECT_NEAR(b.lblScale->x() + b.lblScale->width() / 2.0, b.lblBase->x() + 60, 1);
    form->mnuScaleHide_Click();
    EXPECT_FALSE(b.lblBase->Visible());
    EXPECT_FALSE(b.lblLeft->Visible());
    EXPECT_FALSE(form->Checked(MenuEntry::mnuScreenScale));
}

TEST_F(ScaleBarTest, StretchKeepsOnePixelAndTheReleaseSnaps) {
    const auto& b = ScaleBar();
    form->mnuScreenScale_Click();
    const int right = b.lblRight->x();
    overlays::lblRight_MouseDown(1, 0, 15, 15);
    // The move's x counts from the press in fifteenths of a pixel, and the press's own 15 is not
    // subtracted: 345 / 15 = 23, and 120 + 23 = 143.
    overlays::lblRight_MouseMove(1, 0, 15 * 23, 15);  // 23 pixels wider
    EXPECT_EQ(b.lblBase->width(), 143);
    EXPECT_EQ(b.lblRight->x(), right + 23);
    EXPECT_EQ(b.lblScale->text().toStdString(), "143  Km");  // the live read-out
    // 500 pixels to the left would make the width negative, so it is held at 1.
    overlays::lblRight_MouseMove(1, 0, -15 * 500, 15);       // far left of the bar's start
    EXPECT_EQ(b.lblBase->width(), 1);
    overlays::lblRight_MouseUp(1, 0, 0, 0);
    EXPECT_FALSE(Module1::Overlays.OverlayDragOn);
    EXPECT_EQ(b.lblBase->width(), 1);
    EXPECT_EQ(b.lblScale->text().toStdString(), "1  km");
}

TEST_F(ScaleBarTest, ZoomZeroChangesNothing) {
    const auto& b = ScaleBar();
    form->mnuScreenScale_Click();
    const QString text = b.lblScale->text();
    // At scale zero a width in pixels stands for no finite length, so rounding must leave both the
    // bar and its caption alone.
    Module1::View.ScalePixel = 0;
    overlays::ssRoundOff();
    EXPECT_EQ(b.lblBase->width(), 120);
    EXPECT_EQ(b.lblScale->text(), text);
}

TEST_F(ScaleBarTest, CaptionDragMovesAllFourAndAnyReleaseEndsIt) {
    const auto& b = ScaleBar();
    form->mnuScreenScale_Click();
    const QPoint base = b.lblBase->pos(), left = b.lblLeft->pos();
    overlays::lblScale_MouseDown(4, 0, 30, 30);
    overlays::lblScale_MouseMove(4, 0, 150, 75);  // 10 right, 5 down
    EXPECT_EQ(b.lblBase->pos(), base + QPoint(10, 5));
    EXPECT_EQ(b.lblLeft->pos(), left + QPoint(10, 5));
    // The same offsets again move nothing.
    overlays::lblScale_MouseMove(4, 0, 150, 75);
    EXPECT_EQ(b.lblBase->pos(), base + QPoint(10, 5));
    overlays::lblScale_MouseUp(4, 0, 0, 0);  // the middle button
    EXPECT_FALSE(Module1::Overlays.OverlayDragOn);
    // Without the cleared drag flag this move would shift the bar to 20 pixels from its start.
    overlays::lblScale_MouseMove(0, 0, 300, 300);
    EXPECT_EQ(b.lblBase->pos(), base + QPoint(10, 5));
}
