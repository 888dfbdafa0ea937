#pragma once
// Module-level state of the thrust boxes: one instance, reset by tests with
// autopilot::ResetThrustState() (windows are not touched).
#include <string>

#include "mainwindow/slottable.h"

namespace autopilot {

class FormControlCenter;

struct ThrustState {
    // The magnitudes (m/s) of the boosts given from all thrust boxes since a
    // thrust box last loaded.
    float fuelused = 0;
    // Set by the load of any thrust box; only the older situation format
    // clears it. The default box outside the slots is touched only while set.
    bool formcontrolcenterloaded = false;
    // The default box's body and reference as the older situation format
    // names them (15 characters each, blanks kept); the body-list refresh
    // selects entries by them.
    std::string CpObjectName, CpReferenceName;
};

void ResetThrustState();

}  // namespace autopilot

namespace Module1 {
extern autopilot::ThrustState Thrust;
// ThrustBoxForms / ThrustBoxInUse, slots 1..100.
extern SlotTable<autopilot::FormControlCenter> ThrustBoxes;
}  // namespace Module1
