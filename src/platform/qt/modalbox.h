#pragma once
// How every modal box of the program runs: messages and questions, the file,
// colour and font choosers, and the program's own modal windows. One way for
// all of them, so that none can keep the user in, and none can be pulled
// from under the code that raised it:
//
// - While a box is open the windows that were there before it (the
//   windows behind it) take no mouse (they are disabled) and no keys: the
//   program's keys, its shortcuts and the keys windows pass to the main
//   window act only in the box. No pass of the run starts (ModalDepth).
//   The box is not modal to the system, which would not hand the program the
//   close of a window such a box blocks.
// - A window behind the box that the user activates brings the innermost
//   box to the front, with the keyboard.
// - A window behind the box that is closed (by the system's close box or by
//   the program) stays until the boxes in front of it have ended and the
//   code that raised them has returned; then it closes. So the code after a
//   box never finds its window gone.
// - Ctrl+Q, the main window's Exit key, typed in any of the program's
//   windows, and the main window's close, end the program: every open box
//   ends without an answer (its caller sees it cancelled), no further box
//   opens, and the main window closes once the callers have returned. The
//   main window going away ends every box's wait too.
#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>

class QDialog;
class QWidget;

namespace platform {

// The main window's Exit key, which ends the program even then.
inline constexpr const char* kExitShortcut = "Ctrl+Q";

// Shows box over owner's window (its own parent's when it has one) and
// waits for it to close; returns its result code, 0 (rejected) when it
// closed without an answer, or did not open because the program is ending.
// A box that deletes itself on close is deleted before this returns, as
// QDialog::exec does.
int RunModalBox(QDialog& box, QWidget* owner = nullptr);

// Runs f counted as an open box (ModalDepth): RunModalBox runs every box
// through it.
void WhileBoxOpen(const std::function<void()>& f);

// Runs a test's responder in place of a box and returns its answer: it
// stands for the user at the open box, so it counts as one while it answers.
template <class Answer>
auto AnswerInPlace(Answer&& answer) {
    using Result = decltype(answer());
    if constexpr (std::is_void_v<Result>) {
        WhileBoxOpen(answer);
    } else {
        Result result{};
        WhileBoxOpen([&] { result = answer(); });
        return result;
    }
}

// The innermost box open now; nullptr when there is none.
QDialog* OpenModalBox();

// The watch over the open boxes, made once for the whole run when the first
// box opens, and the one that closes a window's popups with it
// (KeepPopupsWithTheirWindows); no state reset touches them.
struct ModalBoxState {
    QPointer<QObject> watch;
    QPointer<QObject> popupWatch;
};
extern ModalBoxState ModalBoxes;

}  // namespace platform
