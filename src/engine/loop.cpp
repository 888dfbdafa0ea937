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

using namespace Module1;

void OrientationPass() {
    auto& t = Bodies;
    const int n = t.objects;
    const double dt = Clock.timescale;
    for (int i = 1; i <= n; ++i) {
        const int mode = t.ObjOrientMode[i];
        if (mode < 1 || mode > 4) continue;
        const int k = t.ObjOrientRef[i];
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
            if (!std::isfinite(v) || std::fabs(v) > 3.4e38) {
                ok = false;
                break;
            }
            out[c] = static_cast<float>(v);
        }
        if (!ok) continue;
        t.objdirx[i] = out[0];
        t.objdiry[i] = out[1];
        t.objdirz[i] = out[2];
    }
}

void ThrustPass() {
    auto& t = Bodies;
    const double dt = Clock.timescale;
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

double SliceNow() {
    if (const auto& clock = Plugs.sliceClock) return clock();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The library cannot be used: the built-in step takes over for the rest of
// the run, the failure is noted, and the user is told once.
void GiveUpLoopLibrary(const std::string& why) {
    Loop.UseLoopLibrary = false;
    Loop.LoopLibraryProblem = why;
    const std::string path = platform::LoopLibraryPath();
    platform::RecordFailure(platform::FailureKind::LoopLibrary, path, why);
    if (!Loop.LoopLibraryReported) {
        Loop.LoopLibraryReported = true;
        Hooks().LoopLibraryFailed("The loop library " + path + " is not used: " + why +
                                  ". The built-in step moves the bodies instead.");
    }
}

// Resolves the loop library on first use.
platform::RunLoopFn LoopLibrary() {
    if (!Loop.LoopLibraryTried) {
        Loop.LoopLibraryTried = true;
        const platform::LoopLibraryLoad load = platform::LoadLoopLibrary(platform::LoopLibraryPath());
        Loop.RunLoop = load.runLoop;
        if (!Loop.RunLoop) GiveUpLoopLibrary(load.problem);
    }
    return Loop.RunLoop;
}

}  // namespace

void GravitationStep() {
    auto& t = Bodies;
    if (Loop.UseLoopLibrary) {
        if (auto run = LoopLibrary()) {
            const int16_t result =
                run(t.objects, t.objmass.data(), t.objx.data(), t.objy.data(), t.objz.data(), t.objvx.data(),
                    t.objvy.data(), t.objvz.data(), t.objsize.data(), Collisions.CollisionA.data(),
                    Collisions.CollisionB.data());
            // A failing RunLoop has moved nothing, so this pass's step is
            // still to be done.
            if (result == 0) {
                if (Collisions.CollisionA[1] > 0) HandleCollisions();
                return;
            }
            GiveUpLoopLibrary("its RunLoop reported a failure (" + std::to_string(result) + ")");
        }
    }
    BuiltInStep(t, Collisions, &HandleBatch);
}

std::string LoopLibraryInUse() {
    const std::string path = platform::LoopLibraryPath();
    if (Loop.UseLoopLibrary && Loop.RunLoop) {
        const std::string choice = platform::LoopLibraryChoice(path);
        return "The loop library " + path + " moves the bodies" + (choice.empty() ? "." : ": " + choice + ".");
    }
    if (Loop.UseLoopLibrary) return "The loop library " + path + " will move the bodies from the next pass.";
    if (!Loop.LoopLibraryProblem.empty()) {
        return "The built-in step moves the bodies: the loop library " + path + " is not used because " +
               Loop.LoopLibraryProblem + ".";
    }
    return "The built-in step moves the bodies: there is no loop library " + path + ".";
}

void OnePass() {
    auto& hooks = Hooks();
    Loop.PassTimeStep = Clock.timescale;
    Collisions.CollisionPending = false;
    Collisions.CollisionCount = 0;

    if (Bodies.AnyOrientMode) OrientationPass();
    if (Loop.Thrusting) ThrustPass();
    {
        // However many bodies the step merges away, the labels and the body
        // lists are brought up to date once, before the frame is drawn.
        DeletionBatch merges;
        GravitationStep();
    }
    hooks.Plot();

    const double next = Clock.TimeForward ? Clock.SecondsElapsed + Loop.PassTimeStep
                                          : Clock.SecondsElapsed - Loop.PassTimeStep;
    platform::SetIfFinite(Clock.SecondsElapsed, next);

    hooks.RecordingServices();
    if (Loop.ApcPending && Clock.SecondsElapsed >= Loop.ApcNextTime) hooks.RunAutoPilotCommand();

    ++Loop.PassesSinceYield;
    if (Loop.PassesSinceYield > Loop.DoEventsInterval) {
        // The slice ends with this pass: the event loop gets its turn once
        // the pass is complete.
        hooks.DoEvents();
        Loop.SliceBoundary = true;
        RecenterOnBody1();
        if (Loop.TimeStepControlOn) hooks.AutoTimeStepCheck();
        Loop.PassesSinceYield = 0;
    }
    if (Collisions.CollisionPending) HandleCollisions();
    if (Loop.HalveTimeStepRequest) {
        if (!DivideTimeStep(2)) hooks.Tell(kTimeStepRefused);
        Loop.HalveTimeStepRequest = false;
    }
    if (Loop.DoubleTimeStepRequest) {
        if (!MultiplyTimeStep(2)) hooks.Tell(kTimeStepRefused);
        Loop.DoubleTimeStepRequest = false;
    }
    CheckFiniteAfterPass();
    ++Loop.PassCount;
}

bool BeginRun() {
    if (Loop.RunActive) return false;
    auto& hooks = Hooks();
    hooks.StopTimer();
    hooks.ShowReferenceBoxes();
    Loop.RunActive = true;
    Loop.FirstSlice = true;
    Loop.PassesSinceYield = 0;
    return true;
}

bool RunSlice() {
    if (!Loop.RunActive) return false;
    // A slice is never started from inside another (a tick or a posted slice
    // delivered by an event loop some pass step runs, such as a prompt's).
    if (Loop.SliceActive) return true;
    Loop.SliceActive = true;
    bool goesOn = true;
    if (Loop.Paused && !Loop.FirstSlice) {
        goesOn = false;
    } else {
        Loop.FirstSlice = false;
        const double start = SliceNow();
        for (;;) {
            Loop.SliceBoundary = false;
            OnePass();
            if (Loop.Paused) {
                goesOn = false;
                break;
            }
            if (Loop.SliceBoundary || SliceNow() - start >= kSliceBudgetMs) break;
        }
    }
    Loop.SliceActive = false;
    if (!goesOn) Loop.RunActive = false;
    return goesOn;
}

void EndRun() { Loop.RunActive = false; }

void SetSliceClock(std::function<double()> nowMs) { Plugs.sliceClock = std::move(nowMs); }

void RunFromTimer() {
    if (!BeginRun()) return;
    while (RunSlice()) {
    }
}

bool SetTimeDirection(bool forward) {
    if (Clock.TimeForward == forward) return false;
    Clock.TimeForward = forward;
    auto& t = Bodies;
    for (int i = 1; i <= t.objects; ++i) {
        t.objvx[i] = -t.objvx[i];
        t.objvy[i] = -t.objvy[i];
        t.objvz[i] = -t.objvz[i];
    }
    View.RotateClockwise = !View.RotateClockwise;
    Hooks().RotateDirectionChanged();
    return true;
}

}  // namespace engine
