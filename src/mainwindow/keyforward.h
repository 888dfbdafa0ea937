#pragma once
// Key forwarding: the windows that keep the program-wide shortcuts working
// while they have the keyboard. A window opts in once, when it is built, for
// itself and for each control that forwards, with what that control passes
// on:
//
//     ui::ForwardKeys({this, Combo1, Combo2}, ui::ForwardPresses | ui::ForwardAlignKeys);
//     ui::ForwardKeys({Text1, Text2}, ui::ForwardAlignKeys);
//
// A key press is then handed to Form1::KeyPresses as its character code, and
// an F8 or F9 release to the arrangement of the dash-board windows (the main
// window's CommandSeams), while the key still reaches the control it was
// typed into. A key counts for the widget that has the keyboard focus in its
// window (the window itself when no control has it), so a key that a button
// passes up to its window is forwarded once.
//
// Characters typed into an editable text field (a line edit, an editable
// combo box, a text edit or a spin box) are text, not shortcuts: they are not
// forwarded, so typing "1.5" turns no view. Esc, Ctrl+letter and the F8/F9
// releases are still forwarded from such a field.
//
// In a window that forwards its own key presses, Esc does the shortcut's one
// thing (full screen) and nothing else: the window neither closes nor presses
// a cancel button, whichever of its controls had the keyboard.
#include <initializer_list>

class QKeyEvent;
class QWidget;

namespace ui {

enum KeyRoutes : unsigned {
    ForwardPresses = 1,    // key presses to Form1::KeyPresses
    ForwardAlignKeys = 2,  // F8 / F9 releases to the arrangement
};

// Makes each widget forward the given keys; routes 0 stops it.
void ForwardKeys(std::initializer_list<QWidget*> widgets, unsigned routes);
void ForwardKeys(QWidget* widget, unsigned routes);

// The character code of a key press as the shortcuts number it: Ctrl+A to
// Ctrl+Z give 1 to 26, Esc 27, Return 13, Backspace 8, any other key the
// character it types; -1 for a key that types nothing (arrows, function
// keys, Alt combinations).
int KeyAsciiOf(const QKeyEvent& e);

// True when w is a text field the user can type into (its own inner editor
// counts as the field).
bool IsEditableTextField(const QWidget* w);

}  // namespace ui
