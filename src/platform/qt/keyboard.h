#pragma once
// Where the keyboard goes in a window of the program's own.
//
// - Tab and Shift+Tab walk the window's controls in reading order: its
//   controls (and the controls inside each frame) top to bottom and left to
//   right, as they are shown at the moment the key is pressed, so frames that
//   come and go are walked where they stand.
// - Tab in a multi-line text box moves on as in any other box.
// - A window that opens takes the keyboard, in its first input box when it
//   has one.
// - After a prompt or a chooser the keyboard goes back to the window that had
//   it, whichever window the window manager chose meanwhile.
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

// The controls Tab stops at (shown, enabled, accepting the keyboard by Tab),
// in reading order. A compound control (a list with its edit box, a spin
// box) is one stop; a scrolling area that holds controls is none, its
// controls are.
std::vector<QWidget*> ReadingOrder(const QWidget* window);
// The first control of the reading order that takes typed text; nullptr
// when there is none.
QWidget* FirstInputBox(const QWidget* window);

// Puts the window's Tab order in reading order and lets Tab leave its
// multi-line boxes; from then on every Tab pressed in it does so again
// first. A window that has no keyboard place yet gets its first input box.
void UseReadingOrder(QWidget* window);

// Shows w forward with the keyboard: in the control that last had it, or
// else in its first input box (or the window itself when it has none).
void TakeKeyboard(QWidget* w);

// For the life of a prompt or chooser: the window that has the keyboard when
// it opens (or the parent's window) gets it back when it closes, in the same
// control, if the window is still shown then.
class KeyboardReturn {
public:
    explicit KeyboardReturn(QWidget* parent = nullptr);
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> control_;
};

}  // namespace platform
