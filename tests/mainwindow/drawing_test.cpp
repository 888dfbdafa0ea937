// Drawing the bodies on a small canvas: erase versus trails, colours, the
// margin, the frame gate, centring, the rotating frame and the pointer.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>

#include "form_fixture.h"
#include "mainwindow/viewmath.h"

namespace Module1 {

namespace {
// Body colours keep red in the low byte and blue in the third, the reverse of QRgb, so a pixel is
// compared with one only after Rgb() has converted it.
constexpr int32_t Red = 255, Green = 0x00FF00, Blue = 0xFF0000;
}

// Canvas 100 x 80 (centre 50, 40), one pixel per metre, the design tilt
// (positive x to the left, positive y downward), smallest disc radius 2.
class DrawingTest : public FormTest {
protected:
    // The scale of 1 makes the expected numbers readable: a body at x metres from the centre lands
    // at pixel 50 - x, so -20 is drawn at 70. Interval 0 lets each plot() call draw, which the
    // tests that call it once depend on.
    void SetUp() override {
        FormTest::SetUp();
        SetArea(100, 80);
        View.ScalePixel = 1;
        View.MinObjectSize = 2;
        View.UpdateGraphicsInterval = 0;
        form->HScroll1_Change();
        form->VScroll1_Change();
        // The instrument refresh runs once per drawn frame and not on a skipped call, so counting
        // it tells how many frames plot() really drew. A test that installs its own refresher
        // loses this count.
        testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) { h.refreshInstruments = [this] { ++frames; }; });
    }
    int frames = 0;
};

// The moon goes from pixel 70 to pixel 80. With radius 2 the discs cover 68 to 72 and 78 to 82, so
// they do not overlap and pixel 70 tells by itself whether the old disc was erased.
TEST_F(DrawingTest, TrailsOffErasesTheOldDiscTrailsOnKeepsIt) {
    for (bool trails : {false, true}) {
        View.trails = trails;
        // Setting the count to 0 gives the second pass the same indexes 1 and 2, and clearing the
        // canvas removes the first pass's discs, which would otherwise pass for trails.
        Bodies.objects = 0;
        form->ClearDrawingArea();
        AddBody("Centre", 0, 0, 0, 0, Blue);
        const int k = AddBody("Moon", -20, 0, 0, 0, Red);
        Bodies.ObjTrailColor[k] = Green;
        Bodies.focusobj = 1;
        // The previous positions go back to -1000, so the first plot() has no old disc to erase,
        // and finding -1000 after the trails pass means that no position was stored.
        form->ResetScreenPositions();

        form->plot();
        // Read between the two frames, because with trails off the second plot() paints this pixel
        // over.
        const QRgb first = Pixel(70, 40);
        Bodies.objx[k] = -30;
        form->plot();
        if (trails) {
            EXPECT_EQ(first, Rgb(Green)) << "a body other than the focus is filled with its trail colour";
            EXPECT_EQ(Pixel(70, 40), Rgb(Green)) << "the old disc stays as a trail";
            EXPECT_EQ(Pixel(80, 40), Rgb(Green));
            EXPECT_EQ(Pixel(50, 40), Rgb(Blue)) << "the focus body keeps its own colour";
            EXPECT_EQ(Bodies.PrevScreenX[k], -1000) << "with trails on the last position is not kept";
        } else {
            EXPECT_EQ(first, Rgb(Red));
            EXPECT_EQ(Pixel(70, 40), Rgb(0)) << "the old disc is painted over";
            EXPECT_EQ(Pixel(80, 40), Rgb(Red));
            EXPECT_EQ(Bodies.PrevScreenX[k], 80);
        }
    }
}

// The red outline needs three things together: a name ending in an asterisk, a negative z and
// trails on. The first case has all three, and each later one drops a single condition and must
// get the body's own colour.
TEST_F(DrawingTest, OutlineIsRedOnlyForMarkedBodiesBelowThePlaneWithTrails) {
    struct Case {
        const char* name;
        double z;
        bool trails;
        int32_t outline;
    };
    const Case cases[] = {
        {"Probe*", -1, true, Red},
        {"Probe*", 1, true, Blue},
        {"Probe", -1, true, Blue},
        {"Probe*", -1, false, Blue},
    };
    // With radius 3, pixel 53 lies exactly 3 from the centre at 50: within r but beyond r - 1 = 2,
    // so it shows the outline colour, while pixel 50 shows the inside colour.
    View.MinObjectSize = 3;
    for (const Case& c : cases) {
        Bodies.objects = 0;
        form->ClearDrawingArea();
        AddBody("Focus", 0, 0, 0, -1);  // draws no disc over the probe
        const int k = AddBody(c.name, 0, 0, c.z, 0, Blue);
        Bodies.ObjTrailColor[k] = Green;
        Bodies.focusobj = 1;
        View.trails = c.trails;
        form->plot();
        EXPECT_EQ(Pixel(53, 40), Rgb(c.outline)) << c.name << " z " << c.z << " trails " << c.trails;
        // Trails change the inside from the body's colour to its trail colour, while the outline
        // stays Blue unless the red rule applies. That is why the third case has a green disc with
        // a blue ring.
        EXPECT_EQ(Pixel(50, 40), Rgb(c.trails ? Green : Blue)) << c.name;
    }
}

// The margin is measured from the canvas edge, not from the centre: -150 is off the canvas but
// less than 200 pixels away, so the body still counts as drawn and its label moves along. At -250
// neither happens.
TEST_F(DrawingTest, MarginDecidesWhatIsDrawnAndLabelled) {
    View.trails = false;
    View.llabels = true;
    const int near = AddBody("Near", 200, 0, 0);  // x = 50 - 200 = -150
    const int far = AddBody("Far", 300, 0, 0);    // x = -250
    const int bad = AddBody("Bad", std::numeric_limits<double>::quiet_NaN(), 0, 0);
    // Index 0 is the floating focus point, which lies at the origin here. The view is centred on
    // it, which gives the x values noted above; centring on one of the three bodies would shift
    // them all.
    Bodies.focusobj = 0;
    form->ResetScreenPositions();
    form->plot();
    EXPECT_EQ(Bodies.PrevScreenX[near], -150);
    EXPECT_EQ(form->ObjectLabels()[near].Top, 40);
    EXPECT_EQ(Bodies.PrevScreenX[far], -1000) << "outside the 200-pixel margin";
    EXPECT_EQ(form->ObjectLabels()[far].Left, -1000) << "its label stays where it was parked";
    EXPECT_EQ(Bodies.PrevScreenX[bad], -1000) << "a position that is not finite is not drawn";
}

// An older file shows the labels of its first bodies only: every label past
// the limit is hidden, the last body's too, and none up to it.
TEST_F(DrawingTest, LabelsPastTheLimitAreHidden) {
    View.llabels = true;
    for (int i = 1; i <= 5; ++i) AddBody("Body " + std::to_string(i), 0, 0, 0);
    for (const int limit : {-3, 0, 1, 3, 4, 5, 9}) {
        // Hiding does not show anything again, so the labels have to be restored before the next
        // limit. Otherwise the first limit, -3, which hides all five, would leave them hidden for
        // the limits after it.
        form->ResetObjectLabels();
        form->HideObjectLabelsAbove(limit);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(form->ObjectLabels()[i].Visible, i <= limit) << limit << " " << i;
    }
}

// A size of 0 is drawn with the smallest radius, but a negative size means no disc at all. The
// body is still placed, at 50 + 10 = 60, and its label takes the same offset to the right as in
// the trails case of the next test.
TEST_F(DrawingTest, NegativeSizeDrawsNoDiscButTheLabelFollows) {
    View.llabels = true;
    const int k = AddBody("Ghost", -10, 0, 0, -1, Red);
    form->plot();
    EXPECT_EQ(Pixel(60, 40), Rgb(0));
    EXPECT_EQ(form->ObjectLabels()[k].Top, 40);
    EXPECT_EQ(form->ObjectLabels()[k].Left, 60 + 5 + 2);
}

TEST_F(DrawingTest, LabelSitsLeftWithoutTrailsAndRightWithTrails) {
    View.llabels = true;
    const int k = AddBody("Moon", -20, 0, 0, 0, Red);
    // Two switches end with the labels on again. The width has to be positive for the test to mean
    // anything: with width 0 the left position would be 63, and a label that ignored its own width
    // would pass.
    form->LabelsOnOff();
    form->LabelsOnOff();
    const int width = form->ObjectLabels()[k].Width;
    ASSERT_GT(width, 0);
    for (bool trails : {false, true}) {
        View.trails = trails;
        form->ResetScreenPositions();
        form->plot();
        const double expected = trails ? 70 + 5 + 2 : 70 - width - 2 - 5;
        EXPECT_EQ(form->ObjectLabels()[k].Left, expected) << "trails " << trails;
        EXPECT_EQ(form->ObjectLabels()[k].Top, 40);
        EXPECT_TRUE(form->ObjectLabels()[k].Visible);
    }
}

// An interval of 3 draws on calls 3, 6 and 9, so nine calls give three frames and two calls give
// none. Intervals of 1, 0 and below draw on every call, so a negative value neither blocks drawing
// nor counts backwards.
TEST_F(DrawingTest, FrameGateFollowsUpdateInterval) {
    struct Case {
        int interval, calls, frames;
    };
    for (const Case c : {Case{0, 4, 4}, Case{1, 4, 4}, Case{-3, 4, 4}, Case{3, 9, 3}, Case{3, 2, 0}}) {
        frames = 0;
        // The counter lives in View and outlasts a case, so a remainder from the case before would
        // move the first drawn call forward.
        View.GraphicsCallCounter = 0;
        View.UpdateGraphicsInterval = c.interval;
        for (int i = 0; i < c.calls; ++i) form->plot();
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval;
    }
    frames = 0;
    // The last case stopped after two calls at interval 3, so this third call would have drawn a
    // frame had drawing been on.
    View.pplot = false;
    form->plot();
    EXPECT_EQ(frames, 0) << "drawing off refreshes nothing";
}

// With drawing off the frame still has to turn, or it would lag behind the simulation. A zero or
// NaN period must leave the angle at exactly its old value, since dividing by it would make the
// angle infinite or NaN for good.
TEST_F(DrawingTest, UndrawnCallsTurnTheFrameOnlyForAUsablePeriod) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double period;
        bool clockwise;
        double turn;
    };
    // One call advances the angle by a full circle times the time step over the period: 2 pi * 10
    // / 2000000, about 0.0000314 radians, taken off when clockwise and added otherwise.
    const double full = viewmath::TwoPi * 10 / 2000000;
    for (const Case c : {Case{2000000, true, -full}, Case{2000000, false, full}, Case{0, true, 0}, Case{nan, true, 0}}) {
        View.pplot = false;
        View.RotatingFrame = true;
        View.RotatingAngle = 1;
        View.RotatingPeriod = c.period;
        View.RotateClockwise = c.clockwise;
        Clock.timescale = 10;
        form->plot();
        EXPECT_NEAR(View.RotatingAngle, 1 + c.turn, 1e-15) << c.period;
    }
}

// However many bodies are drawn, one frame turns by one time step in total: here 2 pi * 2 / 1000,
// about 0.01257 radians for the four bodies together, not four times that.
TEST_F(DrawingTest, DrawnFrameTurnsByOneShareEachBody) {
    for (int i = 0; i < 4; ++i) AddBody("B" + std::to_string(i), i, 0, 0);
    View.RotatingFrame = true;
    View.RotatingPeriod = 1000;
    View.RotatingAngle = 0;
    View.RotateClockwise = false;
    Clock.timescale = 2;
    form->plot();
    EXPECT_NEAR(View.RotatingAngle, viewmath::TwoPi * 2 / 1000, 1e-12);

    View.RotatingPeriod = 0;
    form->plot();
    EXPECT_NEAR(View.RotatingAngle, viewmath::TwoPi * 2 / 1000, 1e-12) << "a zero period turns nothing";

    // Locked to a body without an orbit (no mass on either side): its period
    // is 0, which is no period, so the frame keeps its old one and turns on.
    Bodies.objmass[2] = 0;
    View.RotatingPeriod = 1000;
    View.AutoRotatingPeriod = true;
    View.RotatingObject = 2;
    form->plot();
    EXPECT_EQ(View.RotatingPeriod, 1000);
    // Two of the three frames turned, the first and this one, so the angle is twice one step,
    // about 0.02513. The frame with the zero period added nothing but was still drawn, hence the
    // count of 3 below.
    EXPECT_NEAR(View.RotatingAngle, viewmath::TwoPi * 2 * 2 / 1000, 1e-12);
    EXPECT_EQ(frames, 3);
}

TEST_F(DrawingTest, CentringOnFocusAnchorAndBarycentre) {
    const int sun = AddBody("Sun", 100, 0, 0, 0, Red, 3);
    const int planet = AddBody("Planet", 140, 0, 0, 0, Blue, 1);
    // The mass of 1000 makes a wrong member obvious: counted in, this body would pull the
    // barycentre from 110 down to about 0.4. It stays out because "sun" is not "Sun".
    const int other = AddBody("Other", 0, 0, 0, 0, Green, 1000);
    Bodies.objref[planet] = "Sun";
    Bodies.objref[other] = "sun";  // names match case-sensitively
    Bodies.focusobj = sun;
    View.trails = false;

    View.anchor = true;
    form->plot();
    EXPECT_EQ(Bodies.PrevScreenX[sun], 50) << "anchored: the focus body is the centre";

    // Switching the anchor off also gathers the members of the focus body's system, here the
    // planet alone, so no separate call to AssembleSystemElements() is needed before plot().
    form->AnchorOnOff();
    ASSERT_FALSE(View.anchor);
    ASSERT_EQ(View.SystemMemberCount, 1);
    form->plot();
    // Barycentre at x = 110: the Sun is 10 m to its right, which is drawn left.
    EXPECT_EQ(Bodies.PrevScreenX[sun], 60);
    // The focus body counts with its own mass although it is not in the member count: 3 + 1 = 4,
    // and (3 * 100 + 1 * 140) / 4 = 110.
    EXPECT_DOUBLE_EQ(View.BaryMass, 4);
    EXPECT_DOUBLE_EQ(View.OffsetX, 110);

    // plot() works from the gathered member list, so a changed reference takes effect once the
    // list has been assembled again.
    Bodies.objref[planet] = "";
    form->AssembleSystemElements();
    form->plot();
    EXPECT_EQ(Bodies.PrevScreenX[sun], 50) << "without members the centre is the focus body";

    // The floating focus point gathers the bodies referred to "Floating".
    Bodies.focusobj = 0;
    // The floating point takes part with the mass stored at index 0: (1 * 0 + 3 * 100) / 4 = 75.
    // The planet, now without a reference, and the other body do not count.
    Bodies.objx[0] = 0;
    Bodies.objmass[0] = 1;
    Bodies.objref[sun] = "Floating";
    form->AssembleSystemElements();
    form->plot();
    EXPECT_DOUBLE_EQ(View.OffsetX, 75);
}

// An exception from an instrument window must not leave plot(), where it would end this test. The
// disc and the stored position are checked afterwards, as the next frame needs that position to
// erase the disc.
TEST_F(DrawingTest, FailingRefresherLeavesTheFrameDrawn) {
    View.trails = false;
    const int k = AddBody("Moon", -20, 0, 0, 0, Red);
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.refreshInstruments = [] { throw std::runtime_error("box gone"); };
    });
    form->plot();
    EXPECT_EQ(Pixel(70, 40), Rgb(Red));
    EXPECT_EQ(Bodies.PrevScreenX[k], 70);
}

// The line runs from the start point toward the target's screen position. Its length is a divisor
// when the direction is worked out, so a start lying on the target needs its own handling.
TEST_F(DrawingTest, PointerPointsTowardTheTargetAndSurvivesAZeroLength) {
    AddBody("Target", -20, 0, 0);  // drawn at (70, 40)
    View.PointerShown = true;
    View.PointerTarget = 1;
    // This is a copy, so the changed top and height reach the form only through SetPointerLabel().
    PointerLabelControl label = form->Pointer().labelPointer;
    label.Top = 30;
    label.Height = 10;
    form->SetPointerLabel(label);

    // Start on the target: no direction, nothing changes, nothing fails.
    View.PointerStartX = 70;
    View.PointerStartY = 40;
    // Arbitrary marks for the tip: finding 7 and 8 unchanged after the frame shows that the zero
    // length stopped the calculation before it wrote anything.
    View.PointerTipX = 7;
    View.PointerTipY = 8;
    form->plot();
    EXPECT_EQ(View.PointerLength, 0);
    EXPECT_EQ(View.PointerTipX, 7);
    EXPECT_EQ(View.PointerTipY, 8);

    // From (30, 10) to (70, 40) the offsets are 40 and 30, so the length is 50. An arrow of 10 is
    // a fifth of that, which puts the tip 8 and 6 further on, at (38, 16).
    View.PointerArrowLength = 10;
    View.PointerStartX = 70 - 40;
    View.PointerStartY = 40 - 30;
    form->plot();
    EXPECT_EQ(View.PointerTargetX, 70);
    EXPECT_EQ(View.PointerTargetY, 40);
    EXPECT_DOUBLE_EQ(View.PointerLength, 50);
    EXPECT_EQ(View.PointerTipX, 30 + 8);
    EXPECT_EQ(View.PointerTipY, 10 + 6);
    // The tip was worked out from the start at 10. The start moves to the label's bottom, 30 + 10
    // = 40, afterwards; in the other order the tip would come out elsewhere.
    EXPECT_EQ(View.PointerStartY, 40) << "target below: the line leaves the label's bottom";
    EXPECT_EQ(form->Pointer().linePointer.X2, View.PointerTipX);
    EXPECT_EQ(form->Pointer().linePointerArrow1.X1, View.PointerTipX);
    // The head stroke starts at the tip, and its length must be the set head length whatever the
    // direction, so the distance is compared instead of the end points.
    const double head = std::hypot(form->Pointer().linePointerArrow1.X2 - form->Pointer().linePointerArrow1.X1,
                                   form->Pointer().linePointerArrow1.Y2 - form->Pointer().linePointerArrow1.Y1);
    EXPECT_NEAR(head, View.PointerHeadLength, 1e-9);
}

TEST_F(DrawingTest, RightReleaseOnALabelIsRecognised) {
    View.llabels = true;
    const int k = AddBody("Moon", -20, 0, 0);
    form->plot();
    const ObjLabel& l = form->ObjectLabels()[k];
    // The point is taken after plot(), which has moved the label to its body; before that the
    // label may still be parked off the canvas.
    const QPointF inside(l.Left + 2, l.Top + 2);
    auto release = [&](Qt::MouseButton b, QPointF p) {
        QMouseEvent e(QEvent::MouseButtonRelease, p, form->DrawingSurface()->mapToGlobal(p), b, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(form->DrawingSurface(), &e);
    };
    // The two releases that must be ignored come first, while the popup object is still 0, so a
    // wrong reaction to either shows. sendEvent() delivers at once, so no event loop has to run in
    // between.
    release(Qt::LeftButton, inside);
    EXPECT_EQ(form->PopupObject(), 0);
    release(Qt::RightButton, QPointF(1, 1));
    EXPECT_EQ(form->PopupObject(), 0) << "not on a label";
    release(Qt::RightButton, inside);
    EXPECT_EQ(form->PopupObject(), k);
}

// The disc rule, pixel by pixel: painted when the pixel's centre lies within
// r of the disc's centre put on a whole pixel, in the inside colour when it
// lies within r - 1 as well, otherwise in the outline colour. Every way of
// painting a disc (first and repeated use of a radius, small and large,
// whole and clipped at each edge) must give exactly that, and the painted
// rectangle must hold every painted pixel.
TEST(DiscPainterTest, EveryPathPaintsTheDistanceRuleAndReportsWhereItPainted) {
    const QRgb back = qRgb(0, 0, 0), inside = qRgb(0, 255, 0), ring = qRgb(255, 0, 0);
    // Radii below 1 paint a single pixel, in the outline colour. At exactly 1 the centre takes the
    // inside colour and its four neighbours the outline colour.
    const double radii[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.7, 4, 4.5, 5, 6, 7, 8, 20.5};
    // Some centres lie just off the image: 59.6 rounds to 60, one past the last column, so a
    // radius of 0 or 0.5 paints nothing there while larger discs are cut at the edge.
    const QPointF centres[] = {{30, 30}, {0.4, 30}, {59.6, 30}, {30, -1}, {30, 60.5}, {61, 61}, {-3, 18}};
    QImage img(60, 60, QImage::Format_RGB32);
    discs::DiscPainter painter;
    for (const double r : radii) {
        for (const QPointF c : centres) {
            for (const bool oneColour : {false, true}) {
                // The second disc of a radius takes the painter's kept shape.
                for (int use = 1; use <= 2; ++use) {
                    img.fill(back);
                    painter.Begin(img);
                    painter.Fill(c.x(), c.y(), r, inside, oneColour ? inside : ring);
                    const QRect painted = painter.TakePainted();
                    EXPECT_TRUE(painter.TakePainted().isEmpty());
                    // An empty QRect is not contained in any rectangle, so a disc wholly off the
                    // image needs the second condition.
                    EXPECT_TRUE(img.rect().contains(painted) || painted.isEmpty());

                    const double cx = std::floor(c.x() + 0.5), cy = std::floor(c.y() + 0.5);
                    int wrong = 0, outside = 0;
                    QPoint first;
                    for (int y = 0; y < img.height(); ++y) {
                        for (int x = 0; x < img.width(); ++x) {
                            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                            // Without the test for r >= 1, radius 0 would square r - 1 = -1 to 1,
                            // and the single pixel would wrongly be expected in the inside colour.
                            const bool inner = oneColour || (r >= 1 && d2 <= (r - 1) * (r - 1));
                            const QRgb expected = d2 <= r * r ? (inner ? inside : ring) : back;
                            const QRgb got = img.pixel(x, y);
                            if (got != expected && wrong++ == 0) first = QPoint(x, y);
                            // This checks one direction: each painted pixel must lie in the
                            // reported rectangle. A rectangle larger than needed passes, as it
                            // costs repainting but loses nothing.
                            if (got != back && !painted.contains(x, y)) ++outside;
                        }
                    }
                    EXPECT_EQ(wrong, 0) << "r " << r << " centre " << c.x() << "," << c.y() << " one colour "
                                        << oneColour << " use " << use << "; first at " << first.x() << ","
                                        << first.y();
                    EXPECT_EQ(outside, 0) << "r " << r << " centre " << c.x() << "," << c.y();
                }
            }
        }
    }
}

TEST(DiscPainterTest, NothingIsPaintedForUnusableDiscsOrImages) {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(0u);
    discs::DiscPainter painter(img);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, r;
    };
    // The first five have a value that cannot be used. A radius of 2e6 is refused although such a
    // disc would cover the image. The last two are ordinary discs that miss it: one ends at column
    // -8, the other starts at row 38 of 20.
    for (const Case c : {Case{nan, 5, 2}, Case{5, inf, 2}, Case{5, 5, -1}, Case{5, 5, nan}, Case{5, 5, 2e6},
                         Case{-10, 5, 2}, Case{5, 40, 2}}) {
        painter.Fill(c.x, c.y, c.r, qRgb(1, 2, 3), qRgb(1, 2, 3));
        EXPECT_TRUE(painter.TakePainted().isEmpty()) << c.x << "," << c.y << " r " << c.r;
    }
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));

    QImage gray(20, 20, QImage::Format_Grayscale8);
    gray.fill(0);
    // Begin() moves the painter to another image. White is used because it would show clearly in a
    // gray pixel if anything were written.
    painter.Begin(gray);
    painter.Fill(5, 5, 2, qRgb(255, 255, 255), qRgb(255, 255, 255));
    EXPECT_EQ(qGray(gray.pixel(5, 5)), 0) << "only 32-bit images are painted";
}

// What a frame changes reaches the screen: the moved disc and label where
// they were and where they are now are repainted.
TEST_F(DrawingTest, RepaintCoversTheMovedDiscAndLabelOldAndNew) {
    struct PaintRecorder : QObject {
        QRegion painted;
        // Returning false lets the surface handle the event as usual; the recorder only adds up
        // the regions.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } recorder;
    View.trails = false;
    View.llabels = false;
    const int k = AddBody("Moon", -20, 0, 0, 0, Red);
    form->LabelsOnOff();
    form->show();
    // The first showing repaints the whole surface. It is handled before the recorder is
    // installed, so that it cannot cover up a missing repaint later.
    QCoreApplication::processEvents();
    form->DrawingSurface()->installEventFilter(&recorder);
    form->ResetScreenPositions();

    auto disc = [&] {
        const double x = std::floor(Bodies.PrevScreenX[k] + 0.5), y = std::floor(Bodies.PrevScreenY[k] + 0.5);
        return QRect(static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5);
    };
    auto label = [&] {
        const ObjLabel& l = form->ObjectLabels()[k];
        return QRectF(l.Left, l.Top, l.Width, l.Height).toAlignedRect() & form->Canvas().rect();
    };
    form->plot();
    QCoreApplication::processEvents();
    // The lambdas read the current positions, so the old rectangles must be stored before the next
    // plot() moves the body from pixel 70 to 60.
    const QRect oldDisc = disc(), oldLabel = label();
    ASSERT_FALSE(oldLabel.isEmpty());

    recorder.painted = QRegion();
    Bodies.objx[k] = -10;
    form->plot();
    QCoreApplication::processEvents();
    ASSERT_NE(disc(), oldDisc);
    for (const QRect& r : {oldDisc, disc(), oldLabel, label()}) {
        // Subtracting the painted region leaves the parts that were not repainted, so an empty
        // rest means full cover, even when several paint events shared the work.
        EXPECT_TRUE((QRegion(r) - recorder.painted).isEmpty())
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
    form->DrawingSurface()->removeEventFilter(&recorder);
}

}  // namespace Module1
