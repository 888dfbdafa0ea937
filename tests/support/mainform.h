#pragma once
// What tests do to the main window that the program does elsewhere: its
// hooks changed the way the wiring hands them over, and a body label placed
// by hand as a drawn frame would place it.
#include <utility>

#include "mainwindow/Form1.h"

namespace testsupport {

// The window's hooks as they are, with change made to them.
template <class Change>
void ChangeHooks(Form1& form, Change&& change) {
    ui::MainFormHooks hooks = form.Hooks();
    change(hooks);
    form.SetHooks(std::move(hooks));
}

// Label k of a loaded label, to be placed by hand.
inline ObjLabel& LabelOf(Form1& form, int k) { return const_cast<ObjLabelArray&>(form.ObjectLabels())[k]; }

}  // namespace testsupport
