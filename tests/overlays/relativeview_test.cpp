/*
 * Checks the view from one body towards another, first as a list of circles and then in its
 * window. The first body marks the centre line and the fourth is the observer; other bodies are
 * placed by their angle from that line. While the window is open each plot of the main form draws
 * into it.
 */
#include "overlays/relativeview.h"
#include "overlays_fixture.h"
#include "platform/qt/windowregistry.h"

using overlays::RelativeViewCircles;

class RelativeViewTest : public OverlaysTest {};

TEST_F(RelativeViewTest, BodiesLieOnTheCentreLineByTheirAngle) {
    AddBody("Target", 1000, 0, 0, 10);
    AddBody("Side", 1000, 1000 * std::tan(3.75 * 3.14159265358979 / 180), 0, 10);
    AddBody("Same place", 0, 0, 0, 10);  // at the observer: skipped
    AddBody("Observer", 0, 0, 0, 10);
    AddBody("Behind", -500, 0, 0, 10);  // straight behind: 180 degrees
    const auto c = RelativeViewCircles(Module1::Bodies, 600);
    // Five bodies give three circles: the observer and the body at its place have no direction to
    // be drawn in.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0].x, 0, 1e-9);
    EXPECT_NEAR(c[0].r, std::atan(0.01) * 180 / 3.14159265358979 * 600 / 15, 1e-9);
    EXPECT_NEAR(c[1].x, 600.0 / 4, 1e-6);  // a quarter of the width
    EXPECT_NEAR(c[2].x, 180 * 600.0 / 15, 1e-6);
    // Doubling the width doubles offsets and radii.
    const auto d = RelativeViewCircles(Module1::Bodies, 1200);
    EXPECT_NEAR(d[1].x, 2 * c[1].x, 1e-6);
    EXPECT_NEAR(d[1].r, 2 * c[1].r, 1e-9);
}

TEST_F(RelativeViewTest, DegenerateBodiesDrawNothingAndNeverFail) {
    // Fewer than four bodies: the observer's row is empty, at the origin,
    // like the centre body.
    AddBody("Only", 0, 0, 0, 10);
    EXPECT_TRUE(RelativeViewCircles(Module1::Bodies, 600).empty());
    AddBody("Second", 10, 0, 0, 10);
    EXPECT_TRUE(RelativeViewCircles(Module1::Bodies, 600).empty());
}

TEST_F(RelativeViewTest, TheWindowIsFedWhileShownAndClosingStopsIt) {
    AddBody("Target", 1000, 0, 0, 100);
    AddBody("B", 1000, 10, 0, 100);
    AddBody("C", 1000, -10, 0, 100);
    AddBody("Observer", 0, 0, 0, 10);
    form->MenuItem(MenuEntry::mnuRelativeView)->trigger();
    auto* f = platform::Windows().Find<overlays::Form2>(platform::Win::Form2);
    ASSERT_TRUE(f);
    EXPECT_TRUE(Module1::Overlays.RelativeViewShown);
    form->plot();
    const QImage& pic = f->Picture();
    bool white = false;
    // The search ends at the first white pixel; it shows that something was drawn, not where.
    for (int y = 0; y < pic.height() && !white; ++y)
        for (int x = 0; x < pic.width() && !white; ++x) white = pic.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
    f->close();
    EXPECT_FALSE(Module1::Overlays.RelativeViewShown);
    // A plot after closing must neither bring the window back nor draw into the one that is gone.
    form->plot();
    EXPECT_EQ(platform::Windows().Find<overlays::Form2>(platform::Win::Form2), nullptr);
}
