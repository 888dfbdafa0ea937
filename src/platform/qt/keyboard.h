#pragma once
// Where the keyboard goes in a window of the program's own.
//
// - Tab and Shift+Tab walk the window's controls in reading order, worked
//   out from where they are shown at the moment the key is pressed, so
//   frames that come and go are walked where they stand. A frame's controls
//   stay together. Rows go top to bottom, each left to right, where rows can
//   be told apart, else columns left to right; but items of one kind and
//   width standing straight one under another with nothing between make a
//   column that is read through (the left column before the right), unless
//   they are controls in a grid, each row matching the next, read row by
//   row. So frames stacked in columns are read column by column, and a
//   value's X, Y and Z boxes come before the unit options beside them.
// - A group of options is one stop, at its chosen option, and lies where all
//   its options lie; the arrow keys move within the group, round at the
//   ends, and choose as they go when the option they leave was chosen.
// - What is not in sight is no stop: a scrolling area itself, a control
//   wholly under an opaque sibling laid over it. A control Tab reaches in a
//   scrolled area is scrolled into sight.
// - Tab in a multi-line text box moves on as in any other box.
// - A window that opens takes the keyboard, in its first input box when it
//   has one; a tool window that passes its keys to the program-wide
//   shortcuts (a box beside the main window) keeps it itself, where those
//   keys work.
// - After a prompt or a chooser the keyboard goes back to the window that had
//   it, whichever window the window manager chose meanwhile.
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

// The controls Tab stops at (shown, enabled, accepting the keyboard by Tab),
// in reading order. A compound control (a list with its edit box, a spin
// box) is one stop; a scrolling area is none, its controls are.
std::vector<QWidget*> ReadingOrder(const QWidget* window);
// The first control of the reading order that takes typed text; nullptr
// when there is none.
QWidget* FirstInputBox(const QWidget* window);

// Puts the window's Tab order in reading order and lets Tab leave its
// multi-line boxes; from then on every Tab pressed in it does so again
// first. A window that has no keyboard place yet gets its first input box.
void UseReadingOrder(QWidget* window);

// Shows w forward with the keyboard: in the control that last had it, or
// else in its first input box (or the window itself when it has none, or
// when it is a tool window that passes its keys to the program-wide
// shortcuts).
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
