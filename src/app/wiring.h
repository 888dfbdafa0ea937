#pragma once
// Puts the program together: connects the main window's plug-in points to the
// situation files, the body dialogs, the instruments and the autopilot.
#include <memory>

class Form1;
class MainProgram;

void WireProgram(Form1& form);

// What the wiring made and keeps: the main window's situation program, which
// the files reach while the main window lives.
struct WiredParts {
    std::unique_ptr<MainProgram> situationProgram;
};
extern WiredParts Wired;
