#pragma once
// What tests do to the main window that the program does elsewhere: its
// hooks changed the way the wiring hands them over, a run let go until it
// pauses, and a body label placed by hand as a drawn frame would place it.
#include <gtest/gtest.h>

#include <utility>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "support/run_slices.h"

namespace testsupport {

// The window's hooks as they are, with change made to them.
template <class Change>
void ChangeHooks(Form1& form, Change&& change) {
    ui::MainFormHooks hooks = form.Hooks();
    change(hooks);
    form.SetHooks(std::move(hooks));
}

// Runs the loop as its timer does, until it pauses itself. A safety net
// pauses it after many passes, so a failing test ends.
inline void RunUntilPaused(Form1& form) {
    Module1::Loop.Paused = false;
    Module1::Loop.PassCount = 0;
    const ui::MainFormHooks wired = form.Hooks();
    ChangeHooks(form, [](ui::MainFormHooks& h) {
        h.recordingServices.push_back([] {
            if (Module1::Loop.PassCount > 100000) Module1::Loop.Paused = true;
        });
    });
    form.Timer1_Timer();
    RunSlicesToEnd(120000);
    form.SetHooks(wired);
    ASSERT_LE(Module1::Loop.PassCount, 100000) << "the loop did not pause itself";
}

// Label k of a loaded label, to be placed by hand.
inline ObjLabel& LabelOf(Form1& form, int k) { return const_cast<ObjLabelArray&>(form.ObjectLabels())[k]; }

}  // namespace testsupport
