#pragma once
// A window shows what its layouts give it from the first moment it is on
// the screen. Its controls get their places from its layouts only when
// those run; a control whose place was set behind a layout's back (a
// window's design places put back before it opens again) would otherwise
// show there, piled in a corner, until something made the layout run.
class QWidget;

namespace platform {

// Each time window shows, before the system shows it, every layout of the
// window places its controls anew.
void LayOutWhenShown(QWidget* window);

}  // namespace platform
