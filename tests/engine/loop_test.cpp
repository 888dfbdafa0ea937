/*
 * Exercises the simulation loop on small tables whose results can be worked out by hand. OnePass
 * moves the bodies and the clock once; RunFromTimer, or BeginRun followed by RunSlice, repeats
 * passes until a pause. State lives in the Module1 globals, and window-side effects go to a
 * recording hooks object whose counters the tests read. Some passes also yield, and it is there
 * that the table is re-centred, the time-step check runs and user actions arrive, so many tests
 * set DoEventsInterval to choose the yielding pass.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/collisions.h"
#include "engine/finitecheck.h"
#include "engine/gravity.h"
#include "engine/loop.h"
#include "engine/recording.h"
#include "platform/core/errorrecord.h"
#include "support/engine_fixture.h"

namespace Module1 {

// Adds nothing to the shared fixture; it gives these tests their own suite name. The tests sit
// inside Module1 so that Bodies, Loop and Clock can be named directly.
class LoopTest : public EngineTest {};

TEST_F(LoopTest, OnePassWithKnownNumbers) {
    // Two bodies 1000 m apart on x; body 1 has 1e-6 Earth masses, body 2 none.
    AddBody("A", 1e-6, 0, 0, 0);
    AddBody("B", 0, 1000, 0, 0, 0, 5, 0);
    Bodies.objx[0] = 7;
    Bodies.objvx[0] = 2;
    engine::OnePass();
    // Mass times mu over the distance cubed, times the x offset, with both lengths 1000 m. The
    // step is 1 s, so this acceleration is also the change in velocity.
    const double a = 1e-6 * engine::EarthMu / 1000 / 1000 / 1000 * 1000;
    EXPECT_DOUBLE_EQ(Bodies.objvx[2], -a);
    // The position already uses the new velocity: the kick comes first, then the move. Swapping
    // the two would leave x at 1000 in this pass.
    EXPECT_DOUBLE_EQ(Bodies.objx[2], 1000 - a);
    EXPECT_DOUBLE_EQ(Bodies.objy[2], 5);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 0) << "a massless body attracts nothing";
    // Body 0 moves from 7 to 7 + 2 = 9 and feels no pull, although A is only 7 m away.
    EXPECT_DOUBLE_EQ(Bodies.objx[0], 9) << "the floating point drifts with its own velocity";
    EXPECT_DOUBLE_EQ(Clock.SecondsElapsed, 1);
    EXPECT_EQ(hooks.plots, 1);
    EXPECT_EQ(hooks.services, 1);
}

TEST_F(LoopTest, YieldCadenceFollowsDoEventsInterval) {
    struct Case { int interval, passes, yields; };
    // A yield comes on the pass that exceeds the interval, so the period is interval + 1: with 50
    // the first falls on pass 51 and the third on pass 153, and with 0 each pass yields.
    for (const Case c : {Case{50, 50, 0}, Case{50, 51, 1}, Case{50, 153, 3}, Case{0, 5, 5}, Case{2, 9, 3}}) {
        ResetAllState();
        hooks = RecordingHooks{};
        Loop.DoEventsInterval = c.interval;
        Loop.TimeStepControlOn = true;
        for (int p = 0; p < c.passes; ++p) engine::OnePass();
        EXPECT_EQ(hooks.yields, c.yields) << c.interval << " " << c.passes;
        EXPECT_EQ(hooks.timeStepChecks, c.yields);
    }
}

// The bodies move before they are re-centred: A reaches 11 and B 18, then A's place and velocity
// are taken off both, leaving B at 7 with velocity 2. Body 0 is left out of the shift.
TEST_F(LoopTest, YieldRecentresOnBody1) {
    Loop.DoEventsInterval = 0;
    AddBody("A", 0, 10, 20, 30, 1, 0, 0);
    AddBody("B", 0, 15, 20, 30, 3, 0, 0);
    Bodies.objx[0] = 100;
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Bodies.objx[1], 0);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 0);
    EXPECT_DOUBLE_EQ(Bodies.objx[2], 7);
    EXPECT_DOUBLE_EQ(Bodies.objvx[2], 2);
    EXPECT_DOUBLE_EQ(Bodies.objx[0], 100) << "the floating point keeps its place";
}

// The pass is done before the pause is looked at, so a run begun while paused still draws one
// step.
TEST_F(LoopTest, RunStartedWhilePausedDoesOnePassAndLeavesTimerStopped) {
    Loop.Paused = true;
    hooks.timerOn = true;
    engine::RunFromTimer();
    EXPECT_EQ(hooks.plots, 1);
    EXPECT_FALSE(hooks.timerOn);
    EXPECT_EQ(hooks.refBoxShows, 1);
}

// With an interval of 2 the yield comes in the third pass. The pause set there lets that pass
// finish and stops the next.
TEST_F(LoopTest, RunEndsAfterThePassInWhichPauseArrives) {
    Loop.DoEventsInterval = 2;
    hooks.onYield = [] { Loop.Paused = true; };
    engine::RunFromTimer();
    EXPECT_EQ(hooks.plots, 3);
}

TEST_F(LoopTest, TickDuringARunDoesNotNest) {
    Loop.DoEventsInterval = 0;
    // Starts at -1 so that the test fails if the yield handler never ran, instead of passing on a
    // 0 that was never measured.
    int nestedPlots = -1;
    hooks.onYield = [&] {
        const int before = hooks.plots;
        engine::RunFromTimer();  // a timer tick delivered inside the yield
        nestedPlots = hooks.plots - before;
        Loop.Paused = true;
    };
    engine::RunFromTimer();
    EXPECT_EQ(nestedPlots, 0);
    EXPECT_EQ(hooks.plots, 1);
}

// Changing the step rescales the table, velocities by the factor and masses by its square: 4
// becomes 2 and then 4 again, 1 becomes 0.25 and then 1. The factors are powers of two, so nothing
// is lost to rounding. Both requests are carried out, not cancelled against each other, which the
// two rate texts show.
TEST_F(LoopTest, HalveAndDoubleInOnePassLeaveTheStep) {
    AddBody("A", 1, 0, 0, 0, 4, 0, 0);
    Loop.HalveTimeStepRequest = true;
    Loop.DoubleTimeStepRequest = true;
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Clock.timescale, 1);
    EXPECT_FALSE(Loop.HalveTimeStepRequest);
    EXPECT_FALSE(Loop.DoubleTimeStepRequest);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 4);
    EXPECT_DOUBLE_EQ(Bodies.objmass[1], 1);
    ASSERT_EQ(hooks.rateTexts.size(), 2u);
}

TEST_F(LoopTest, TimeBackwardsCountsDownAndRetracesTheMotion) {
    AddBody("Sun", 1e-6, 0, 0, 0);
    AddBody("Probe", 0, 1e5, 0, 0, 0, 300, 0);
    for (int p = 0; p < 20; ++p) engine::OnePass();
    const double t20 = Clock.SecondsElapsed;
    // The return value tells whether the direction changed, so a caller can skip the follow-up
    // work for a repeated choice.
    ASSERT_TRUE(engine::SetTimeDirection(false));
    EXPECT_FALSE(engine::SetTimeDirection(false)) << "a second reversal the same way does nothing";
    EXPECT_FALSE(View.RotateClockwise);
    for (int p = 0; p < 20; ++p) engine::OnePass();
    EXPECT_DOUBLE_EQ(Clock.SecondsElapsed, t20 - 20);
    // The kick-then-move step is not exactly reversible. The pull here is about 0.04 m/s², and
    // each pass back leaves about that many metres of error, so 20 passes miss by some 0.8 m,
    // inside the 2 m allowed.
    EXPECT_NEAR(Bodies.objx[2] - Bodies.objx[1], 1e5, 2);
    EXPECT_NEAR(Bodies.objy[2] - Bodies.objy[1], 0, 2);
}

// Without bodies there is nothing to move, but the pass must not return early. The clock reaches 1
// before the autopilot time is compared, so a command due at 1 runs in this first pass.
TEST_F(LoopTest, EmptyTableStillRunsClockServicesAndAutopilot) {
    Loop.ApcPending = true;
    Loop.ApcNextTime = 1;
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Clock.SecondsElapsed, 1);
    EXPECT_EQ(hooks.services, 1);
    EXPECT_EQ(hooks.autopilot, 1);
}

// Due means that the clock has reached the time: after two passes it stands at 2 and nothing runs,
// and the third brings it to 3.
TEST_F(LoopTest, AutopilotWaitsForItsTime) {
    Loop.ApcPending = true;
    Loop.ApcNextTime = 3;
    engine::OnePass();
    engine::OnePass();
    EXPECT_EQ(hooks.autopilot, 0);
    engine::OnePass();
    EXPECT_EQ(hooks.autopilot, 1);
}

TEST_F(LoopTest, OrientationModes) {
    struct Case { int16_t mode; float x, y; };
    // Body 1 at (10, 0) moving (0, 3); reference body 2 at the origin at rest;
    // step 2 s so directions carry the factor 2.
    for (const Case c : {Case{1, 0, 2}, Case{2, 0, -2}, Case{3, -2, 0}, Case{4, 2, 0}}) {
        ResetAllState();
        Clock.timescale = 2;
        AddBody("Ship", 0, 10, 0, 0, 0, 3, 0);
        AddBody("Ref", 0, 0, 0, 0);
        Bodies.ObjOrientMode[1] = c.mode;
        Bodies.ObjOrientRef[1] = 2;
        engine::OrientationPass();
        EXPECT_FLOAT_EQ(Bodies.objdirx[1], c.x) << c.mode;
        EXPECT_FLOAT_EQ(Bodies.objdiry[1], c.y) << c.mode;
    }
}

TEST_F(LoopTest, OrientationKeepsDirectionWhenUndefinedOrReferenceInvalid) {
    AddBody("Ship", 0, 0, 0, 0);
    AddBody("Ref", 0, 0, 0, 0);
    Bodies.objdirx[1] = 0.25f;
    Bodies.ObjOrientMode[1] = 3;
    // Mode 3 needs the line between the two bodies. Its length is 0 here, and dividing by it would
    // put a NaN into the direction.
    Bodies.ObjOrientRef[1] = 2;  // same place: no direction
    engine::OrientationPass();
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 0.25f);
    // The table holds two bodies, so this index must be rejected before it is used to read a
    // position.
    Bodies.ObjOrientRef[1] = 500;  // no such body
    engine::OrientationPass();
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 0.25f);
}

TEST_F(LoopTest, ThrustAddsDirectionTimesThrustTimesStep) {
    Clock.timescale = 10;
    AddBody("Ship", 0, 0, 0, 0, 1, 0, 0);
    Bodies.objdirx[1] = 10;  // unit vector times the step
    Bodies.ObjThrust[1] = 0.5f;
    Bodies.ObjThrustOn[1] = true;
    Loop.Thrusting = true;
    engine::OnePass();
    // Velocities are stored per step, so thrust takes the step twice: once through the scaled
    // direction and once directly, 10 * 0.5 * 10 = 50 on top of the initial 1.
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 1 + 10 * 0.5 * 10);
}

// Sizes are diameters, so the limit is half of 2 + 4, that is 3. Bodies exactly that far apart
// only touch and are not reported.
TEST_F(LoopTest, CollisionThresholdIsStrict) {
    struct Case { double distance; bool collides; };
    for (const Case c : {Case{2.9, true}, Case{3.0, false}}) {
        ResetAllState();
        AddBody("A", 0, 0, 0, 0, 0, 0, 0, 2);
        AddBody("B", 0, c.distance, 0, 0, 0, 0, 0, 4);
        // The step is called directly because OnePass empties the collision lists before it
        // returns. A pair is entered with the higher index in CollisionA.
        engine::BuiltInStep(Bodies, Collisions, nullptr);
        EXPECT_EQ(Collisions.CollisionA[1] == 2 && Collisions.CollisionB[1] == 1, c.collides) << c.distance;
    }
}

TEST_F(LoopTest, MergeInsideTheStepIsTakenAsTheTableStands) {
    // The merge after the first row leaves a stale copy of "Far" past the
    // end of the table; "Near"'s row must not visit it, or Far's pull on Near
    // would count twice.
    AddBody("Big", 0, 0, 0, 0, 0, 0, 0, 10);
    AddBody("Small", 0, 1, 0, 0, 4, 0, 0, 10);
    AddBody("Near", 0, 1e6, 0, 0);
    AddBody("Far", 5, 1e9, 0, 0);
    engine::OnePass();
    // Big and Small overlap and become one body, so Near moves from slot 3 to 2 and Far from 4 to
    // 3, while slot 4 still holds the old Far.
    ASSERT_EQ(Bodies.objects, 3);
    EXPECT_EQ(Bodies.objname[2], "Near");
    EXPECT_EQ(Bodies.objname[3], "Far");
    const double d = 1e9 - 1e6;
    const double pull = 5 * engine::EarthMu / d / d;
    // Counting the stale copy would double the pull, far outside this tolerance. The merged body
    // has no mass and adds nothing.
    EXPECT_NEAR(Bodies.objvx[2], pull, 1e-9 * pull) << "Far pulls Near once";
    EXPECT_EQ(Collisions.CollisionA[1], 0) << "lists emptied";
}

TEST_F(LoopTest, SlicesEndWithTheYieldPassAndAPauseBetweenThemEndsTheRun) {
    Loop.DoEventsInterval = 2;
    ASSERT_TRUE(engine::BeginRun());
    EXPECT_FALSE(engine::BeginRun()) << "runs never nest";
    EXPECT_TRUE(engine::RunSlice());
    // An interval of 2 puts the yield on the third pass, which is where the slice hands back
    // control.
    EXPECT_EQ(hooks.plots, 3);
    EXPECT_EQ(Loop.PassesSinceYield, 0) << "the yield pass is complete when the slice returns";
    EXPECT_TRUE(engine::RunSlice());
    EXPECT_EQ(hooks.plots, 6);
    Loop.Paused = true;  // the user pauses between two slices
    EXPECT_FALSE(engine::RunSlice());
    EXPECT_EQ(hooks.plots, 6) << "no pass after a pause that came between slices";
    EXPECT_FALSE(Loop.RunActive);
    EXPECT_FALSE(engine::RunSlice()) << "no run, no slice";
}

// Passes that take 10 ms each: a slice returns after two of them (or with the
// yield pass), while the yields, the re-centring and the time-step check keep
// to the pass count, so the run ends with the same bits as one whose slices
// end at the yields only.
TEST_F(LoopTest, ASliceEndsAfterAFrameWithoutChangingTheRun) {
    // Replaces real time by a counter that goes up in Plot, which comes once per pass, so the
    // slice lengths do not depend on the speed of the machine.
    struct TimedHooks : RecordingHooks {
        double now = 0, perPass = 0;
        void Plot() override {
            RecordingHooks::Plot();
            now += perPass;
        }
        // Passes the call on to the engine as well as recording it. Without that the step would
        // never change, and the comparison would miss an effect that depends on when the yields
        // come.
        void AutoTimeStepCheck() override {
            RecordingHooks::AutoTimeStepCheck();
            engine::AutoTimeStepCheck();
        }
    };
    struct Outcome {
        std::vector<int> passesPerSlice;
        int yields = 0;
        std::vector<double> values;
    };
    auto run = [&](double perPass) {
        ResetEngineState();
        TimedHooks timed;
        timed.perPass = perPass;
        engine::SetHooks(&timed);
        engine::SetSliceClock([&timed] { return timed.now; });
        AddBody("Sun", 1e-3, 10, 20, 0, 3, 1, 0);
        AddBody("Planet", 1e-6, 1e7, 0, 0, 0, 150, 0);
        AddBody("Moon", 0, 1.01e7, 0, 0, 0, 170, 0);
        Loop.DoEventsInterval = 4;
        Loop.TimeStepControlOn = true;
        Recording.TimeStepFast = 2;
        // Ending at the third yield gives both runs the same number of passes, however those are
        // cut into slices.
        timed.onYield = [&timed] {
            if (timed.yields == 3) Loop.Paused = true;
        };
        Outcome out;
        EXPECT_TRUE(engine::BeginRun());
        for (bool goesOn = true; goesOn;) {
            const long long before = Loop.PassCount;
            goesOn = engine::RunSlice();
            out.passesPerSlice.push_back(static_cast<int>(Loop.PassCount - before));
        }
        out.yields = timed.yields;
        for (int i = 1; i <= Bodies.objects; ++i) {
            for (double v : {Bodies.objx[i], Bodies.objy[i], Bodies.objvx[i], Bodies.objvy[i], Bodies.objmass[i]})
                out.values.push_back(v);
        }
        out.values.push_back(Clock.timescale);
        out.values.push_back(Clock.SecondsElapsed);
        // The hooks object and the clock's lambda both refer to the local timed, so the engine
        // must be given others before this function returns.
        engine::SetHooks(&hooks);
        engine::SetSliceClock([] { return 0.0; });
        return out;
    };
    const Outcome atYields = run(0);
    const Outcome timed = run(10);
    EXPECT_EQ(atYields.passesPerSlice, (std::vector<int>{5, 5, 5}));
    // An interval of 4 yields on each fifth pass. With 10 ms passes those five split into slices
    // of 2, 2 and 1, and the yield closes the short one.
    EXPECT_EQ(timed.passesPerSlice, (std::vector<int>{2, 2, 1, 2, 2, 1, 2, 2, 1}));
    EXPECT_EQ(timed.yields, 3);
    // The time step is the last value but one, pushed just before the elapsed seconds.
    EXPECT_EQ(atYields.values[atYields.values.size() - 2], 2) << "the time-step check ran at the first yield";
    ASSERT_EQ(timed.values.size(), atYields.values.size());
    for (std::size_t k = 0; k < timed.values.size(); ++k)
        EXPECT_EQ(std::bit_cast<uint64_t>(timed.values[k]), std::bit_cast<uint64_t>(atYields.values[k])) << k;
}

// A module that cannot be loaded, or whose RunLoop fails: the built-in step
// moves the bodies on that pass and later ones, and the user is told once.
TEST_F(LoopTest, LoopLibraryFailuresAreReportedOnceAndBodiesKeepMoving) {
    // Static because the fake RunLoop has to convert to a plain function pointer and so cannot
    // capture a local counter.
    static int calls = 0;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"no module", [] {}, "could not be loaded"},
        {"not a module", [this] { std::ofstream(dir_ / "Vorquel.so") << "not a module"; }, "could not be loaded"},
        {"failing RunLoop",
         [] {
             // Marks the library as already tried, so that the planted function is used and no
             // load is attempted.
             Loop.LoopLibraryTried = true;
             Loop.RunLoop = [](int32_t, double*, double*, double*, double*, double*, double*, double*, double*,
                               int32_t*, int32_t*) -> int16_t {
                 ++calls;
                 return -1;
             };
         },
         "RunLoop reported a failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAllState();
        platform::ClearFailures();
        hooks = RecordingHooks{};
        calls = 0;
        // Removes the file an earlier case may have written, so that each case arranges its own
        // failure.
        std::filesystem::remove(dir_ / "Vorquel.so");
        Loop.UseLoopLibrary = true;
        c.arrange();
        AddBody("A", 0, 0, 0, 0, 3, 0, 0);
        for (int p = 0; p < 4; ++p) engine::OnePass();
        // Four passes at 3 m each make 12 only if the failing pass itself is also carried out by
        // the built-in step.
        EXPECT_DOUBLE_EQ(Bodies.objx[1], 12) << "every pass moved the body";
        EXPECT_FALSE(Loop.UseLoopLibrary);
        // An upper bound, as the two cases that fail to load never reach RunLoop.
        EXPECT_LE(calls, 1) << "a failed RunLoop is not called again";
        ASSERT_EQ(hooks.libraryReports.size(), 1u);
        EXPECT_NE(hooks.libraryReports[0].find("Vorquel.so"), std::string::npos) << hooks.libraryReports[0];
        EXPECT_NE(hooks.libraryReports[0].find(c.reason), std::string::npos) << hooks.libraryReports[0];
        const auto failures = platform::RecordedFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].kind, platform::FailureKind::LoopLibrary);
        EXPECT_NE(engine::LoopLibraryInUse().find("The built-in step moves the bodies"), std::string::npos);
    }
}

TEST_F(LoopTest, MissingLoopLibraryFallsBackToTheBuiltInStep) {
    Loop.UseLoopLibrary = true;  // but no module in the program folder
    AddBody("A", 0, 0, 0, 0, 3, 0, 0);
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Bodies.objx[1], 3);
    // Clearing the switch keeps later passes from trying the library again.
    EXPECT_FALSE(Loop.UseLoopLibrary);
}

// A body placed near the largest double overflows within one pass; the run
// must stop there, say which body and when, and leave the state for the user
// to see rather than run on with infinities.
TEST_F(LoopTest, APassThatOverflowsPausesTheRunAndSaysWhichBodyAndWhen) {
    AddBody("Sun", 1, 0, 0, 0);
    // Position plus velocity is 2e308, beyond the largest double of about 1.8e308, so the first
    // move already gives infinity.
    AddBody("Far", 1e-20, 1e308, 0, 0, 1e308, 0, 0);
    Clock.SecondsElapsed = 63e9;
    Loop.Paused = false;
    engine::RunFromTimer();
    EXPECT_TRUE(Loop.Paused);
    EXPECT_TRUE(Loop.UserPaused) << "Play, not the next tick, resumes";
    // The check belongs to the pass, not to the yield, so the run ends after one pass whatever the
    // interval is.
    EXPECT_EQ(Loop.PassCount, 1);
    ASSERT_EQ(hooks.stopped.size(), 1u);
    const std::string& why = hooks.stopped[0];
    EXPECT_NE(why.find("body 2 \"Far\""), std::string::npos) << why;
    EXPECT_NE(why.find(MakeDateText(Clock.SecondsElapsed)), std::string::npos) << why;
    // The result is a slot index, and 0 means that all bodies are finite.
    EXPECT_EQ(engine::FirstNonFiniteBody(), 2);

    // A finite table runs on without a word.
    Bodies.objx[2] = 1e10;
    Bodies.objvx[2] = 1;
    EXPECT_EQ(engine::FirstNonFiniteBody(), 0);
    Loop.Paused = true;
    engine::OnePass();
    EXPECT_EQ(hooks.stopped.size(), 1u);
}

}  // namespace Module1
