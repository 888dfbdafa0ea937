// Projection, radius and rotating-frame arithmetic of the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mainwindow/viewmath.h"

namespace viewmath {

TEST(ViewMath, DiscRadiusRules) {
    struct Case {
        double size, scale;
        bool exaggerate;
        double factor, minSize, expected;
    };
    const Case cases[] = {
        {1000, 0.1, false, 10, 2, 50},              // diameter * scale / 2
        {10, 0.1, false, 10, 2, 2},                 // below the minimum
        {-5, 0.1, false, 10, 2, 2},                 // negative size still has a radius
        {1e9, 1, false, 10, 2, 4000},               // capped
        {1000, 0.1, true, 10, 2, 500},              // enlarged
        {10, 0.1, true, 10, 2, 10},                 // enlarged but below the factor
        {10, 0.1, true, 3, 5, 5},                   // minimum beats a small factor
        {1392000000, 1e-7, false, 10, 2, 69.6},     // the Sun at File New's zoom
    };
    for (const Case& c : cases) {
        RadiusRules r;
        r.scalePixel = c.scale;
        r.exaggerate = c.exaggerate;
        r.exaggerationFactor = c.factor;
        r.minObjectSize = c.minSize;
        EXPECT_NEAR(DiscRadius(c.size, r), c.expected, 1e-9) << c.size << " " << c.scale;
    }
}

TEST(ViewMath, ProjectionTable) {
    struct Case {
        const char* what;
        double px, py, pz;
        double tiltH;
        float tiltV;
        double offX, offY, offZ;
        double x, y;
    };
    // Screen centre (100, 50), one pixel per metre. The blends follow the
    // scroll bars: PercentageXZ = TiltH * TiltV, PercentageYZ = (1 - TiltH) * TiltV.
    const Case cases[] = {
        {"design tilt: +x left", 10, 0, 0, 0, -1, 0, 0, 0, 90, 50},
        {"design tilt: +y below", 0, 10, 0, 0, -1, 0, 0, 0, 100, 60},
        {"design tilt: z unseen", 0, 0, 10, 0, -1, 0, 0, 0, 100, 50},
        {"levelled: +x left", 10, 0, 0, 0, 0, 0, 0, 0, 90, 50},
        {"levelled: +z up", 0, 0, 10, 0, 0, 0, 0, 0, 100, 40},
        {"levelled: y unseen", 0, 10, 0, 0, 0, 0, 0, 0, 100, 50},
        {"other end: mirrored", 10, 10, 0, 0, 1, 0, 0, 0, 90, 40},
        {"half tilts", 10, 20, 30, 0.5, -0.5, 0, 0, 0, 117.5, 75},
        {"offsets subtract", 15, 25, 0, 0, -1, 5, 5, 0, 90, 70},
        {"halves round up", 2.5, -2.5, 0, 0, -1, 0, 0, 0, 97, 48},
    };
    for (const Case& c : cases) {
        Projection p;
        p.scalePixel = 1;
        p.offsetX = c.offX;
        p.offsetY = c.offY;
        p.offsetZ = c.offZ;
        p.tiltH = c.tiltH;
        p.tiltV = c.tiltV;
        p.percentageXZ = c.tiltH * static_cast<double>(c.tiltV);
        p.percentageYZ = (1 - c.tiltH) * static_cast<double>(c.tiltV);
        p.centerX = 100;
        p.centerY = 50;
        const ScreenPoint s = Project(c.px, c.py, c.pz, p);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.what;
    }
}

TEST(ViewMath, RotationTurnsAboutTheCentre) {
    struct Case {
        double x, y, angle, ex, ey;
    };
    const Case cases[] = {
        {110, 50, 0, 110, 50},                    // no turn (dy 0 counts as 0.001)
        {100, 40, 0, 100, 40},                    // no turn, above the centre
        {100, 60, 0, 100, 60},                    // no turn, below the centre
        {110, 50, Pi / 2, 100, 40},               // a quarter turn moves right to up
        {100, 40, Pi, 100, 60},                   // half a turn
    };
    for (const Case& c : cases) {
        const ScreenPoint s = RotateAbout({c.x, c.y}, c.angle, 100, 50);
        EXPECT_NEAR(s.x, c.ex, 1e-3) << c.x << "," << c.y << " by " << c.angle;
        EXPECT_NEAR(s.y, c.ey, 1e-3) << c.x << "," << c.y << " by " << c.angle;
    }
}

TEST(ViewMath, RotationStepsNeedAUsablePeriod) {
    double step = 42;
    EXPECT_TRUE(RotationStepPerBody(2000000, 4, 10, step));
    EXPECT_DOUBLE_EQ(step, (TwoPi / 2000000) / 4 * 10);
    EXPECT_TRUE(RotationStepPerCall(2000000, 10, step));
    EXPECT_DOUBLE_EQ(step, TwoPi / 2000000 * 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double period : {0.0, nan, inf, -inf}) {
        step = 42;
        EXPECT_FALSE(RotationStepPerBody(period, 4, 10, step)) << period;
        EXPECT_FALSE(RotationStepPerCall(period, 10, step)) << period;
        EXPECT_EQ(step, 42);
    }
    EXPECT_FALSE(RotationStepPerBody(2000000, 0, 10, step)) << "no bodies, no share";
}

}  // namespace viewmath
