#include "autopilot/install.h"

#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "autopilot/frmScreenShots.h"
#include "autopilot/thrustboxes.h"
#include "platform/qt/windowregistry.h"

namespace autopilot {

void AddWindowRows() {
    auto& windows = platform::Windows();
    windows.Add("frmScreenShots", frmScreenShots::WindowRow());
    windows.Add("frmAutoPilot", frmAutoPilot::WindowRow());
    windows.Add("frmAddCaptionAutopilot", frmAddCaptionAutopilot::WindowRow());
    AddThrustBoxRows();
}

}  // namespace autopilot
