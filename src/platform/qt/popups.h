#pragma once
// A popup (a completion list, a drop-down list, a menu, a tool tip) belongs
// to a window, and while it is open it holds the program's keyboard and
// mouse. None may outlive its window's showing or stand in front of a box:
// a box that opens closes every popup, and a window that hides takes its
// own popups with it.
class QWidget;

namespace platform {

// Closes popup as the user's click outside it would, or hides it when it
// refuses.
void DismissPopup(QWidget& popup);

// Closes every open popup and tool tip.
void CloseOpenPopups();

// Closes the open popups of window: those opened for one of its controls,
// and the popups those opened in turn (a menu's submenu).
void ClosePopupsOf(const QWidget& window);

// w is a popup window: a menu, a list, a completion list or a tool tip.
bool IsPopup(const QWidget& w);

// The window w belongs to when w is a popup; nullptr when it is none or
// belongs to no window.
const QWidget* PopupOwner(const QWidget& w);

// The window w acts for: its own window, or for a widget of a popup, the
// window the popup (or the chain of popups that opened one another) was
// opened for. A popup that belongs to no window stands for itself.
const QWidget* OwningWindow(const QWidget& w);

// From now on, for the whole run, a window that hides closes its popups.
void KeepPopupsWithTheirWindows();

}  // namespace platform
