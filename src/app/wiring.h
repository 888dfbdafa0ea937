#pragma once
// Puts the program together: connects the main window's plug-in points to the
// situation files, the body dialogs, the instruments and the autopilot.
class Form1;

void WireProgram(Form1& form);
