/*
 * Moves the bodies one pass at a time and groups passes into slices, so that an event loop can get
 * its turn between them. BeginRun opens a run, RunSlice repeats OnePass until the run is paused, a
 * yield falls due or the time budget is used up, and RunFromTimer drives both in one blocking
 * loop. Within a pass, directions are set first, then thrust changes velocities, then gravity
 * moves the bodies, and only after that does the clock advance. The state sits in the shared
 * Module1 records, so requests and pauses made during a pass take effect at fixed points.
 */
#include "engine/loop.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/collisions.h"
#include "engine/finitecheck.h"
#include "engine/gravity.h"
#include "engine/module1.h"
#include "platform/core/errorrecord.h"
#include "platform/core/guard.h"
#include "platform/core/progfolder.h"

namespace engine {

// Modes 1 and 2 take the velocity relative to the reference body, 3 and 4 the position relative to
// it. With a difference of (3, 0, 4) the length is 5, so for mode 2 and a time step of 1 the
// result is (-0.6, 0, -0.8).
void OrientationPass() {
    auto& t = Module1::Bodies;
    const int n = t.objects;
    const double dt = Module1::Clock.timescale;
    for (int i = 1; i <= n; ++i) {
        const int mode = t.ObjOrientMode[i];
        if (mode < 1 || mode > 4) continue;
        const int k = t.ObjOrientRef[i];
        // The reference is an index held as data, so it is checked against the present table
        // before it is used to read one.
        if (!platform::InRange(k, 0, t.objects)) continue;
        double d[3];
        if (mode <= 2) {
            d[0] = t.objvx[i] - t.objvx[k];
            d[1] = t.objvy[i] - t.objvy[k];
            d[2] = t.objvz[i] - t.objvz[k];
        } else {
            d[0] = t.objx[i] - t.objx[k];
            d[1] = t.objy[i] - t.objy[k];
            d[2] = t.objz[i] - t.objz[k];
        }
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Prograde and away point along the difference, retrograde and toward
        // against it.
        const double sign = (mode == 1 || mode == 4) ? 1.0 : -1.0;
        float out[3];
        bool ok = true;
        for (int c = 0; c < 3; ++c) {
            double u;
            if (!platform::Divide(d[c], len, u)) {
                ok = false;
                break;
            }
            const double v = sign * u * dt;
            // The limit lies just under the largest float, since converting a double beyond that
            // range is undefined.
            if (!std::isfinite(v) || std::fabs(v) > 3.4e38) {
                ok = false;
                break;
            }
            out[c] = static_cast<float>(v);
        }
        // The three components are stored together or not at all, so a body whose direction cannot
        // be computed keeps its former one whole.
        if (!ok) continue;
        t.objdirx[i] = out[0];
        t.objdiry[i] = out[1];
        t.objdirz[i] = out[2];
    }
}

// Uses the directions as they stand after OrientationPass in the same pass; a body without an
// orientation mode is pushed along whatever direction it already had.
void ThrustPass() {
    auto& t = Module1::Bodies;
    const double dt = Module1::Clock.timescale;
    for (int i = 1; i <= t.objects; ++i) {
        if (!t.ObjThrustOn[i]) continue;
        const float thrust = t.ObjThrust[i];
        t.objvx[i] = t.objvx[i] + static_cast<double>(t.objdirx[i] * thrust) * dt;
        t.objvy[i] = t.objvy[i] + static_cast<double>(t.objdiry[i] * thrust) * dt;
        t.objvz[i] = t.objvz[i] + static_cast<double>(t.objdirz[i] * thrust) * dt;
    }
}

namespace {

void HandleBatch() { HandleCollisions(); }

// Milliseconds from an arbitrary origin, so only differences between two readings mean anything.
double SliceNow() {
    if (const auto& clock = Plugs.sliceClock) return clock();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The library cannot be used: the built-in step takes over for the rest of
// the run, the failure is noted, and the user is told once.
void GiveUpLoopLibrary(const std::string& why) {
    Module1::Loop.UseLoopLibrary = false;
    Module1::Loop.LoopLibraryProblem = why;
    const std::string path = platform::LoopLibraryPath();
    platform::RecordFailure(platform::FailureKind::LoopLibrary, path, why);
    if (!Module1::Loop.LoopLibraryReported) {
        Module1::Loop.LoopLibraryReported = true;
        Hooks().LoopLibraryFailed("The loop library " + path + " is not used: " + why +
                                  ". The built-in step moves the bodies instead.");
    }
}

// Resolves the loop library on first use.
platform::RunLoopFn LoopLibrary() {
    if (!Module1::Loop.LoopLibraryTried) {
        // Set before loading, so a failed load is not tried again on later calls.
        Module1::Loop.LoopLibraryTried = true;
        const platform::LoopLibraryLoad load = platform::LoadLoopLibrary(platform::LoopLibraryPath());
        Module1::Loop.RunLoop = load.runLoop;
        if (!Module1::Loop.RunLoop) GiveUpLoopLibrary(load.problem);
    }
    return Module1::Loop.RunLoop;
}

}  // namespace

void GravitationStep() {
    auto& t = Module1::Bodies;
    if (Module1::Loop.UseLoopLibrary) {
        if (auto run = LoopLibrary()) {
            const int16_t result =
                run(t.objects, t.objmass.data(), t.objx.data(), t.objy.data(), t.objz.data(), t.objvx.data(),
                    t.objvy.data(), t.objvz.data(), t.objsize.data(), Module1::Collisions.CollisionA.data(),
                    Module1::Collisions.CollisionB.data());
            // A failing RunLoop has moved nothing, so this pass's step is
            // still to be done.
            if (result == 0) {
                // The library is not given CollisionCount, so a filled first slot (index 1) is the
                // sign of recorded pairs. They are handled once after the whole step, whereas the
                // built-in step hands them over after each outer body.
                if (Module1::Collisions.CollisionA[1] > 0) HandleCollisions();
                return;
            }
            GiveUpLoopLibrary("its RunLoop reported a failure (" + std::to_string(result) + ")");
        }
    }
    BuiltInStep(t, Module1::Collisions, &HandleBatch);
}

std::string LoopLibraryInUse() {
    const std::string path = platform::LoopLibraryPath();
    if (Module1::Loop.UseLoopLibrary && Module1::Loop.RunLoop) {
        const std::string choice = platform::LoopLibraryChoice(path);
        return "The loop library " + path + " moves the bodies" + (choice.empty() ? "." : ": " + choice + ".");
    }
    // The flag without a function means loading has not been tried yet, because a failed load
    // clears the flag.
    if (Module1::Loop.UseLoopLibrary) return "The loop library " + path + " will move the bodies from the next pass.";
    if (!Module1::Loop.LoopLibraryProblem.empty()) {
        return "The built-in step moves the bodies: the loop library " + path + " is not used because " +
               Module1::Loop.LoopLibraryProblem + ".";
    }
    return "The built-in step moves the bodies: there is no loop library " + path + ".";
}

void OnePass() {
    auto& hooks = Hooks();
    // Kept for the whole pass, so the clock advances by the step the pass began with even if
    // timescale changes meanwhile.
    Module1::Loop.PassTimeStep = Module1::Clock.timescale;
    Module1::Collisions.CollisionPending = false;
    Module1::Collisions.CollisionCount = 0;

    if (Module1::Bodies.AnyOrientMode) OrientationPass();
    if (Module1::Loop.Thrusting) ThrustPass();
    {
        // However many bodies the step merges away, the labels and the body
        // lists are brought up to date once, before the frame is drawn.
        Module1::DeletionBatch merges;
        GravitationStep();
    }
    hooks.Plot();

    // The step is subtracted when time runs backward: from 100 s with a step of 60, the clock goes
    // to 160 or to 40.
    const double next = Module1::Clock.TimeForward ? Module1::Clock.SecondsElapsed + Module1::Loop.PassTimeStep
                                                   : Module1::Clock.SecondsElapsed - Module1::Loop.PassTimeStep;
    platform::SetIfFinite(Module1::Clock.SecondsElapsed, next);

    hooks.RecordingServices();
    if (Module1::Loop.ApcPending && Module1::Clock.SecondsElapsed >= Module1::Loop.ApcNextTime) {
        hooks.RunAutoPilotCommand();
    }

    ++Module1::Loop.PassesSinceYield;
    // The count is raised before the test, so an interval of 3 yields on the fourth pass.
    if (Module1::Loop.PassesSinceYield > Module1::Loop.DoEventsInterval) {
        // The slice ends with this pass: the event loop gets its turn once
        // the pass is complete.
        hooks.DoEvents();
        Module1::Loop.SliceBoundary = true;
        Module1::RecenterOnBody1();
        if (Module1::Loop.TimeStepControlOn) hooks.AutoTimeStepCheck();
        Module1::Loop.PassesSinceYield = 0;
    }
    if (Module1::Collisions.CollisionPending) HandleCollisions();
    // Step changes wait until here, so they first act on the next pass. If both requests are
    // pending, the halving is done before the doubling.
    if (Module1::Loop.HalveTimeStepRequest) {
        if (!Module1::DivideTimeStep(2)) hooks.Tell(Module1::kTimeStepRefused);
        Module1::Loop.HalveTimeStepRequest = false;
    }
    if (Module1::Loop.DoubleTimeStepRequest) {
        if (!Module1::MultiplyTimeStep(2)) hooks.Tell(Module1::kTimeStepRefused);
        Module1::Loop.DoubleTimeStepRequest = false;
    }
    CheckFiniteAfterPass();
    ++Module1::Loop.PassCount;
}

bool BeginRun() {
    if (Module1::Loop.RunActive) return false;
    auto& hooks = Hooks();
    hooks.StopTimer();
    hooks.ShowReferenceBoxes();
    Module1::Loop.RunActive = true;
    // Lets the first slice make one pass even while Paused is set, which gives a single step.
    Module1::Loop.FirstSlice = true;
    Module1::Loop.PassesSinceYield = 0;
    return true;
}

// Returns whether the run goes on; a nested call answers true without doing a pass, leaving the
// work to the outer slice.
bool RunSlice() {
    if (!Module1::Loop.RunActive) return false;
    // A slice is never started from inside another (a tick or a posted slice
    // delivered by an event loop some pass step runs, such as a prompt's).
    if (Module1::Loop.SliceActive) return true;
    Module1::Loop.SliceActive = true;
    bool goesOn = true;
    if (Module1::Loop.Paused && !Module1::Loop.FirstSlice) {
        goesOn = false;
    } else {
        Module1::Loop.FirstSlice = false;
        const double start = SliceNow();
        for (;;) {
            Module1::Loop.SliceBoundary = false;
            OnePass();
            if (Module1::Loop.Paused) {
                goesOn = false;
                break;
            }
            // Tested only between passes, so a slice makes at least one pass and a long pass can
            // exceed the budget.
            if (Module1::Loop.SliceBoundary || SliceNow() - start >= kSliceBudgetMs) break;
        }
    }
    Module1::Loop.SliceActive = false;
    if (!goesOn) Module1::Loop.RunActive = false;
    return goesOn;
}

// A slice already under way is not cut short; the next RunSlice call sees the flag and returns
// false.
void EndRun() { Module1::Loop.RunActive = false; }

// An empty function brings back the steady clock.
void SetSliceClock(std::function<double()> nowMs) { Plugs.sliceClock = std::move(nowMs); }

void RunFromTimer() {
    if (!BeginRun()) return;
    while (RunSlice()) {
    }
}

// Backward motion comes from negated velocities, with the time step's sign left alone. Asking for
// the present direction returns false early, as a second negation would undo the first.
bool SetTimeDirection(bool forward) {
    if (Module1::Clock.TimeForward == forward) return false;
    Module1::Clock.TimeForward = forward;
    auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i) {
        t.objvx[i] = -t.objvx[i];
        t.objvy[i] = -t.objvy[i];
        t.objvz[i] = -t.objvz[i];
    }
    Module1::View.RotateClockwise = !Module1::View.RotateClockwise;
    Hooks().RotateDirectionChanged();
    return true;
}

}  // namespace engine
