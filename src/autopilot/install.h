#pragma once
// The autopilot's rows of platform::Windows(): "frmScreenShots",
// "frmAutoPilot", "frmAddCaptionAutopilot", the default thrust box
// "FormControlCenter" and the thrust boxes' factory "ThrustBoxForms".
namespace autopilot {

void AddWindowRows();

}  // namespace autopilot
