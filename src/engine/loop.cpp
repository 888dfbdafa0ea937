#include "engine/loop.h"

#include <cmath>

#include "engine/collisions.h"
#include "engine/finitecheck.h"
#include "engine/gravity.h"
#include "engine/module1.h"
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

// Resolves the loop library on first use. When it cannot be loaded the
// built-in step takes over for the rest of the run, so bodies keep moving.
platform::RunLoopFn LoopLibrary() {
    if (!Loop.LoopLibraryTried) {
        Loop.LoopLibraryTried = true;
        Loop.RunLoop = platform::LoadRunLoop(platform::LoopLibraryPath());
        if (!Loop.RunLoop) Loop.UseLoopLibrary = false;
    }
    return Loop.RunLoop;
}

}  // namespace

void GravitationStep() {
    auto& t = Bodies;
    if (Loop.UseLoopLibrary) {
        if (auto run = LoopLibrary()) {
            run(t.objects, t.objmass.data(), t.objx.data(), t.objy.data(), t.objz.data(), t.objvx.data(),
                t.objvy.data(), t.objvz.data(), t.objsize.data(), Collisions.CollisionA.data(),
                Collisions.CollisionB.data());
            if (Collisions.CollisionA[1] > 0) HandleCollisions();
            return;
        }
    }
    BuiltInStep(t, Collisions, &HandleBatch);
}

void OnePass() {
    auto& hooks = Hooks();
    Loop.PassTimeStep = Clock.timescale;
    Collisions.CollisionPending = false;
    Collisions.CollisionCount = 0;

    if (Bodies.AnyOrientMode) OrientationPass();
    if (Loop.Thrusting) ThrustPass();
    GravitationStep();
    hooks.Plot();

    const double next = Clock.TimeForward ? Clock.SecondsElapsed + Loop.PassTimeStep
                                          : Clock.SecondsElapsed - Loop.PassTimeStep;
    platform::SetIfFinite(Clock.SecondsElapsed, next);

    hooks.RecordingServices();
    if (Loop.ApcPending && Clock.SecondsElapsed >= Loop.ApcNextTime) hooks.RunAutoPilotCommand();

    ++Loop.PassesSinceYield;
    if (Loop.PassesSinceYield > Loop.DoEventsInterval) {
        hooks.DoEvents();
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

void RunFromTimer() {
    if (Loop.RunActive) return;
    auto& hooks = Hooks();
    hooks.StopTimer();
    hooks.ShowReferenceBoxes();
    Loop.RunActive = true;
    Loop.PassesSinceYield = 0;
    do {
        OnePass();
    } while (!Loop.Paused);
    Loop.RunActive = false;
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
