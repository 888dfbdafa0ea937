#include "autopilot/screenshots_state.h"

namespace Module1 {
autopilot::ScreenShotState ScreenShots;

void ResetScreenShotState() { ScreenShots = autopilot::ScreenShotState{}; }
}  // namespace Module1
