/*
 * Enters the autopilot's windows in the shared window registry. Each window class supplies its own
 * row, filed here under its key, while AddThrustBoxRows enters those of the thrust boxes.
 */
#include "autopilot/install.h"

#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmScreenShots.h"
#include "autopilot/thrustboxes.h"
#include "platform/qt/windowregistry.h"

namespace autopilot {

void AddWindowRows() {
    auto& windows = platform::Windows();
    windows.Add(platform::Win::frmScreenShots, frmScreenShots::WindowRow());
    windows.Add(platform::Win::frmAutoPilot, frmAutoPilot::WindowRow());
    windows.Add(platform::Win::frmAddCaptionAutopilot, frmAddCaptionAutopilot::WindowRow());
    AddThrustBoxRows();
}

}  // namespace autopilot
