#pragma once

namespace platform {
// Lets every pending window, menu, key and timer event run.
void DoEvents();
// Takes the user's locale marks for display masks.
void UseLocaleDisplayMarks();
}  // namespace platform
