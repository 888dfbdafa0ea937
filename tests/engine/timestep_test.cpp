/*
 * Exercises changes of the simulation step through the shared Clock, Bodies, Loop and hooks state,
 * by direct calls, by requests that engine::OnePass serves and by reversing time. Velocities are
 * held per step, so they scale with the factor, and masses with its square; directions scale like
 * velocities but in single precision. Bodies added by AddBody start at index 1, and index 0 keeps
 * its values throughout. A refused change has to leave the clock and the bodies as they were.
 */
#include <cmath>

#include "engine/loop.h"
#include "platform/core/numtext.h"
#include "support/engine_fixture.h"

namespace Module1 {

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
    // Mass goes with the square of the factor, 8 / (2 * 2) = 2, while the velocity 4 / 2 = 2 goes
    // with the factor itself.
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
    // The factors compound, since nothing is reset between rounds: the step goes 1, 3, 0.3, 25920
    // and objvx 7, 21, 2.1, 181440, so the speed stays 7. The tolerance is there because 0.1 has
    // no exact binary form.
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
    // HUGE_VAL is infinity. A divide and a multiply by -2 would cancel out in the numbers, so the
    // empty rateTexts is checked as well.
    for (double f : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        DivideTimeStep(f);
        MultiplyTimeStep(f);
    }
    EXPECT_DOUBLE_EQ(Clock.timescale, 1);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 7);
    EXPECT_TRUE(hooks.rateTexts.empty());
}

// A value that overflows or vanishes is lost for good (no later rescale
// brings it back), so such a rescale changes nothing at all.
TEST_F(TimeStepTest, RescalesThatWouldOverflowOrVanishChangeNothing) {
    struct Case { const char* what; bool multiply; double f; double mass, v; float dir; bool done; };
    // A double ends at about 1.8e308 and 4.9e-324, a float at about 3.4e38 and 1.4e-45. A mass of
    // 1 times 1e200 squared is 1e400, too large; a direction of 1e39 fits a double but not a
    // float. A value that is zero beforehand loses nothing and causes no refusal.
    for (const Case& c : {Case{"mass overflows through the square", true, 1e200, 1, 1, 1, false},
                          Case{"mass vanishes through the square", false, 1e170, 1, 1, 1, false},
                          Case{"mass overflows", true, 1e100, 1e200, 1, 1, false},
                          Case{"mass vanishes", false, 1e100, 1e-200, 1, 0, false},
                          Case{"velocity overflows", true, 1e10, 1, 1e300, 0, false},
                          Case{"velocity vanishes", false, 1e10, 0, 1e-320, 0, false},
                          Case{"direction overflows its single precision", true, 1e39, 0, 0, 1, false},
                          Case{"direction vanishes in single precision", false, 1e20, 0, 0, 1e-30f, false},
                          Case{"zeros stay zeros", true, 1e100, 0, 0, 0, true},
                          Case{"an ordinary step", false, 1e3, 1, 1, 1, true}}) {
        ResetAllState();
        hooks.rateTexts.clear();
        // A comes first and, from the third case on, could be rescaled by itself, so its unchanged
        // values show that B is examined before A is written.
        AddBody("A", 5, 0, 0, 0, 2, 0, 0);
        AddBody("B", c.mass, 0, 0, 0, c.v, c.v, c.v);
        Bodies.objdiry[2] = c.dir;
        const double massA = Bodies.objmass[1], vA = Bodies.objvx[1];
        const bool done = c.multiply ? MultiplyTimeStep(c.f) : DivideTimeStep(c.f);
        EXPECT_EQ(done, c.done) << c.what;
        if (c.done) {
            EXPECT_NE(Clock.timescale, 1) << c.what;
            continue;
        }
        EXPECT_EQ(Clock.timescale, 1) << c.what;
        EXPECT_EQ(Bodies.objmass[1], massA) << c.what << ": no body changes, not even the first";
        EXPECT_EQ(Bodies.objvx[1], vA) << c.what;
        EXPECT_EQ(Bodies.objmass[2], c.mass) << c.what;
        EXPECT_EQ(Bodies.objvz[2], c.v) << c.what;
        EXPECT_EQ(Bodies.objdiry[2], c.dir) << c.what;
        EXPECT_TRUE(hooks.rateTexts.empty()) << c.what;
    }
}

// The "+" and "-" keys and the running time-rate window's buttons ask the
// loop, which tells the user when the step cannot change.
TEST_F(TimeStepTest, ARefusedRequestOfThePassIsToldAndChangesNothing) {
    // Doubling would need a mass of 4e308, beyond the double range, while halving gives 2.5e307.
    AddBody("A", 1e308, 0, 0, 0, 1, 0, 0);
    Loop.Paused = true;
    Loop.DoubleTimeStepRequest = true;
    engine::OnePass();
    // The request is dropped although it was refused; left set, it would be tried and told again
    // on the next pass.
    EXPECT_FALSE(Loop.DoubleTimeStepRequest);
    EXPECT_EQ(Clock.timescale, 1);
    EXPECT_EQ(Bodies.objmass[1], 1e308);
    ASSERT_EQ(hooks.told.size(), 1u);
    EXPECT_EQ(hooks.told[0], kTimeStepRefused);
    Loop.HalveTimeStepRequest = true;
    engine::OnePass();
    EXPECT_EQ(Clock.timescale, 0.5) << "halving is still possible";
    EXPECT_EQ(hooks.told.size(), 1u);
}

TEST_F(TimeStepTest, TimeRateTexts) {
    platform::SetDisplayMarks({".", ","});
    struct Case { double step; const char* caption; const char* number; };
    // Exactly 365 days (31536000 seconds) still count as days, and one second more moves to years.
    // The numbers have no leading zero and keep their point, so 1/3 becomes .33 and 2 becomes
    // "2.".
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
    // The return value tells whether the direction changed. Negating again on the second call
    // would bring objvx[1] back to 1.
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

}  // namespace Module1
