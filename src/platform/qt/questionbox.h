#pragma once
// A Yes/No question that a file may bring up again and again: No answers
// Return and Escape, and while it is open the program can still be ended,
// by Ctrl+Q or by closing the main window (the question then answers No).
class QMessageBox;
class QWidget;

namespace platform {

// The main window's Exit key, which ends the program even then.
inline constexpr const char* kExitShortcut = "Ctrl+Q";

// Shows box (Yes and No buttons, no parent) over owner's window and waits
// for the answer; true for Yes.
bool AskLeavingExitOpen(QMessageBox& box, QWidget* owner);

}  // namespace platform
