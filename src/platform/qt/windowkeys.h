#pragma once
// What Esc and Enter do in a window of the program's own: one key, one
// action, the same in every window.
//
// - Enter presses the push button that has the keyboard; elsewhere it
//   presses the window's default button when it has one, and does nothing
//   otherwise. No button answers Enter just because it is a push button in
//   a dialog (Qt's auto-default), so Enter typed into a number box never
//   opens a colour chooser or closes a window by surprise.
// - Esc presses the window's cancel button when it has one, and otherwise
//   closes the window as its close box does. A window whose keys go to the
//   program-wide shortcuts (the main window's Esc switches full screen) does
//   neither: the shortcut is the key's one action there.
//
// Every window calls UseWindowKeys once its buttons exist (buttons added
// later lose their auto-default when the window is next shown).
class QPushButton;
class QWidget;

#include <string>
#include <vector>

namespace platform {

struct WindowKeys {
    QPushButton* defaultButton = nullptr;  // pressed by Enter; none: Enter does nothing
    QPushButton* cancelButton = nullptr;   // pressed by Esc; none: Esc closes the window
};

void UseWindowKeys(QWidget* window, WindowKeys keys = {});
// True once UseWindowKeys ran for the window.
bool HasWindowKeys(const QWidget* window);

// Marks a window whose Esc belongs to the program-wide shortcuts: Esc then
// neither closes it nor presses its cancel button.
void SetEscapeForwarded(QWidget* window, bool forwarded);
bool EscapeForwarded(const QWidget* window);

// The texts of the window's push buttons that Enter would press without
// being its default button (auto-default ones); empty when there is none.
std::vector<std::string> AutoDefaultButtons(const QWidget* window);

}  // namespace platform
