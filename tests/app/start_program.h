#pragma once
// The program as main() puts it together, started with a command line and
// its loop timer stopped, so a test drives every pass itself.
#include <QTimer>

#include <memory>
#include <string>

#include "app/wiring.h"
#include "engine/module1.h"
#include "mainwindow/Form1.h"

// A simulated time the tests set the clock to, in the year 1996, so that
// dated autopilot commands fall inside the calendar's ordinary range.
inline constexpr double kT0 = 63e9;

inline std::unique_ptr<Form1> StartProgram(const std::string& commandLine, const std::string& startFolder) {
    auto form = std::make_unique<Form1>();
    WireProgram(*form);
    form->SetCommandLine(commandLine, startFolder);
    form->Form_Load();
    form->StopTimer();
    Module1::Loop.Paused = true;
    return form;
}
