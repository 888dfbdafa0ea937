#pragma once
// The menu bar by keyboard. Alt (pressed and released alone) puts the bar
// in keyboard mode, and the arrow keys walk every title on it, the commands
// that stand on the bar itself ("Preferences...", "Auto Pilot...")
// included: Left and Right move on from such a command, Enter (Space, Down)
// runs it, and Esc leaves the bar without acting on the window below.
class QMenuBar;

namespace ui {

void UseMenuBarKeys(QMenuBar* bar);

}  // namespace ui
