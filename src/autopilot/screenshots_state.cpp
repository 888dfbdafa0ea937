/*
 * Holds the single screen-shot state object and registers its return to start-up values with the
 * engine's state reset.
 */
#include "autopilot/screenshots_state.h"

#include "engine/state.h"

namespace Module1 {
autopilot::ScreenShotState ScreenShots;

void ResetScreenShotState() { ScreenShots = autopilot::ScreenShotState{}; }
namespace {
[[maybe_unused]] const bool registeredScreenShotReset = engine::AddStateReset(ResetScreenShotState);
}  // namespace
}  // namespace Module1
