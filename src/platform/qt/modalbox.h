#pragma once
// How every modal box of the program runs: messages and questions, the file,
// colour and font choosers, and the program's own modal windows. One way for
// all of them, so that none can keep the user in:
//
// - While a box is open the program's other windows take no mouse and no
//   keys (they are disabled), and no pass of the run starts (ModalDepth).
//   The box is not modal to the system, which would not hand the program the
//   close of a window such a box blocks.
// - Ctrl+Q, the main window's Exit key, typed in any of the program's
//   windows, closes the main window; the main window closed (by that, by its
//   close box or by the system) or gone ends the wait of every open box. A
//   box ended so has no answer: its caller sees it cancelled.
class QDialog;
class QWidget;

namespace platform {

// The main window's Exit key, which ends the program even then.
inline constexpr const char* kExitShortcut = "Ctrl+Q";

// Shows box over owner's window (its own parent's when it has one) and
// waits for it to close; returns its result code, 0 (rejected) when it
// closed without an answer. A box that deletes itself on close is deleted
// before this returns, as QDialog::exec does.
int RunModalBox(QDialog& box, QWidget* owner = nullptr);

// The innermost box open now; nullptr when there is none.
QDialog* OpenModalBox();

}  // namespace platform
