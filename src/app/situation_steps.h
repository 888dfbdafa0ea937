#pragma once
// Window steps that the loads of more than one format take.
#include "files/situation_value.h"

class Form1;

// What every recognised open hides and unloads on the window side: the
// pointer's controls and its menu check, every body label above 0.
void ResetWindowsForOpen(Form1& form);
// Shows the dash-board windows a situation has open, each at the place read
// (a value that could not be read keeps the window's own).
void OpenDashWindows(const files::Situation& s);
