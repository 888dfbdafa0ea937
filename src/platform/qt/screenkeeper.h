#pragma once
// Every window the program shows lies wholly on a screen, frame included:
// one that would reach past the screen's edges is moved onto it, and one
// larger than the screen is shrunk to it where it may be resized. A window
// manager frames a window only after it is shown, so the check waits for
// the frame.
#include <QSize>

class QWidget;

namespace platform {

// From now on every window of the application is kept on the screens when
// it is shown.
void KeepWindowsOnScreen();

// Brings w (a shown window) onto the screens now, frame included; with the
// frame not yet known, once it is.
void BringOnScreen(QWidget* w);

// True while w waits for its frame to be brought onto the screens.
bool OnScreenPending(const QWidget* w);

// The client size a window opens at: design where the screen has room for
// it and its frame, else as much as the screen holds, but never below what
// w's layout needs.
QSize OpeningSize(const QWidget* w, const QSize& design);

// After owner was shown anew with its frame switched on or off, the window
// manager has forgotten which windows it owns and lets it cover them: each
// shown, modeless window owner owns is shown again in its place, which tells
// the window manager its owner once more.
void ReattachOwnedWindows(QWidget* owner);

}  // namespace platform
