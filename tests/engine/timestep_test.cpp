#include <cmath>

#include "engine/loop.h"
#include "platform/core/numtext.h"
#include "support/engine_fixture.h"

using namespace Module1;

class TimeStepTest : public EngineTest {};

TEST_F(TimeStepTest, HalvingRescalesVelocitiesDirectionsAndMasses) {
    AddBody("A", 8, 0, 0, 0, 4, -2, 6);
    Bodies.objdirx[1] = 1.0f;
    Bodies.objdiry[1] = -2.0f;
    Bodies.objdirz[1] = 4.0f;
    Bodies.ObjThrust[1] = 3.0f;
    Bodies.objvx[0] = 5;
    Bodies.objmass[0] = 7;
    DivideTimeStep(2);
    EXPECT_DOUBLE_EQ(Clock.timescale, 0.5);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 2);
    EXPECT_DOUBLE_EQ(Bodies.objvy[1], -1);
    EXPECT_DOUBLE_EQ(Bodies.objvz[1], 3);
    EXPECT_DOUBLE_EQ(Bodies.objmass[1], 2);
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 0.5f);
    EXPECT_FLOAT_EQ(Bodies.objdiry[1], -1.0f);
    EXPECT_FLOAT_EQ(Bodies.objdirz[1], 2.0f);
    EXPECT_FLOAT_EQ(Bodies.ObjThrust[1], 3.0f) << "thrust is an acceleration in m/s^2";
    EXPECT_DOUBLE_EQ(Bodies.objvx[0], 5) << "the floating point is not rescaled";
    EXPECT_DOUBLE_EQ(Bodies.objmass[0], 7);
    MultiplyTimeStep(2);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 4);
    EXPECT_DOUBLE_EQ(Bodies.objvy[1], -2);
    EXPECT_DOUBLE_EQ(Bodies.objvz[1], 6);
    EXPECT_DOUBLE_EQ(Bodies.objmass[1], 8);
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 1.0f);
    EXPECT_FLOAT_EQ(Bodies.objdiry[1], -2.0f);
    EXPECT_FLOAT_EQ(Bodies.objdirz[1], 4.0f);
}

TEST_F(TimeStepTest, RescalingKeepsPhysicalValues) {
    AddBody("A", 3, 0, 0, 0, 7, 0, 0);
    for (double f : {3.0, 0.1, 86400.0}) {
        const double speed = Bodies.objvx[1] / Clock.timescale;
        const double mass = Bodies.objmass[1] / Clock.timescale / Clock.timescale;
        MultiplyTimeStep(f);
        EXPECT_NEAR(Bodies.objvx[1] / Clock.timescale, speed, 1e-12 * speed);
        EXPECT_NEAR(Bodies.objmass[1] / Clock.timescale / Clock.timescale, mass, 1e-12 * mass);
    }
}

TEST_F(TimeStepTest, UnusableFactorsChangeNothing) {
    AddBody("A", 3, 0, 0, 0, 7, 0, 0);
    for (double f : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        DivideTimeStep(f);
        MultiplyTimeStep(f);
    }
    EXPECT_DOUBLE_EQ(Clock.timescale, 1);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 7);
    EXPECT_TRUE(hooks.rateTexts.empty());
}

TEST_F(TimeStepTest, TimeRateTexts) {
    platform::SetDisplayMarks({".", ","});
    struct Case { double step; const char* caption; const char* number; };
    for (const Case c : {Case{2, "Time Step -- Seconds", "2."}, Case{0.5, "Time Step -- Seconds", ".5"},
                         Case{1.0 / 3, "Time Step -- Seconds", ".33"}, Case{43200, "Time Step -- Seconds", "43200."},
                         Case{86400, "Time Step -- Days", "1."}, Case{31536000, "Time Step -- Days", "365."},
                         Case{31536001, "Time Step -- Years", "1."}}) {
        const auto t = TimeRateTexts(c.step);
        EXPECT_EQ(t.caption, c.caption) << c.step;
        EXPECT_EQ(t.number, c.number) << c.step;
    }
}

TEST_F(TimeStepTest, ReversalNegatesVelocitiesOnceAndRestores) {
    AddBody("A", 1, 0, 0, 0, 1, 2, 3);
    Bodies.objvx[0] = 9;
    Bodies.objdirx[1] = 0.5f;
    EXPECT_TRUE(engine::SetTimeDirection(false));
    EXPECT_FALSE(engine::SetTimeDirection(false));
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], -1);
    EXPECT_DOUBLE_EQ(Bodies.objvz[1], -3);
    EXPECT_DOUBLE_EQ(Bodies.objvx[0], 9);
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 0.5f);
    EXPECT_TRUE(engine::SetTimeDirection(true));
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 1);
    EXPECT_TRUE(View.RotateClockwise);
}
