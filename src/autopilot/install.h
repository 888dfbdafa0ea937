#pragma once
// The autopilot's rows of platform::Windows(): Win::frmScreenShots,
// Win::frmAutoPilot, Win::frmAddCaptionAutopilot, the default thrust box
// Win::FormControlCenter and the thrust boxes' factory Win::ThrustBoxForms.
namespace autopilot {

void AddWindowRows();

}  // namespace autopilot
