#pragma once
// The time-stepping loop. A run starts from the loop timer's tick and runs
// passes until Paused is found set at the end of a pass. The run is cut into
// slices: a slice runs passes up to and through the pass that reaches the
// yield point (every DoEventsInterval + 1 passes), or until it has run for
// about a frame, and returns, so the caller can give the event loop its turn;
// every handler then runs between two whole passes, never inside one.

#include <functional>
#include <string>

#include "platform/core/append.h"

namespace engine {

// Starts a run (stops the timer, shows the reference boxes). False when a run
// is already active: runs never nest.
bool BeginRun();
// Runs the next slice of the active run. True when the run goes on (the
// caller schedules the next slice); false when it ended because Paused was
// set. The first slice of a run always runs at least one pass, so a tick while
// paused steps once; a later slice finds a pause that arrived between slices
// before running any pass.
bool RunSlice();
// How long a slice runs before it lets the event loop redraw and answer the
// user, in milliseconds: about a frame. The slice still runs at least one
// whole pass and ends only between two passes; what rides on the yield point
// (re-centring, the automatic time-step check) keeps to the pass count, so
// where the slices end changes no result.
inline constexpr double kSliceBudgetMs = 16;
// An append that finds its file locked holds the slice up a small part of it
// at most.
static_assert(platform::kAppendLockWaitMs * 4 <= kSliceBudgetMs);
// The clock a slice measures itself by, in milliseconds from any fixed
// origin. Unset (nullptr) it is the machine's steady clock; tests put one in
// its place that does not depend on the machine's speed.
void SetSliceClock(std::function<double()> nowMs);

// Ends the active run without another pass (the program closes).
void EndRun();
// A whole run back to back, as the slices would run it with nothing between
// them (for callers without an event loop).
void RunFromTimer();

// One pass: orientation, thrust, gravitation, drawing, clock, recording
// services, autopilot, yield, collisions, time-step requests.
void OnePass();

// Orientation and thrust passes (run by OnePass when their gates are set).
void OrientationPass();
void ThrustPass();

// The gravitation step on the current table: built in, or through the loop
// library when it is in use and could be loaded.
void GravitationStep();

// Which step moves the bodies, as a text for the user: the loop library's
// path with the instruction set and thread count it chose, or the built-in
// step and why.
std::string LoopLibraryInUse();

// Reverses the direction of time (forward = true restores it). Returns false
// when time already runs that way.
bool SetTimeDirection(bool forward);

}  // namespace engine
