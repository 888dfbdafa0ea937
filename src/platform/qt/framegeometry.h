#pragma once
// Window places as files keep them: the outer (frame) rectangle. A window
// manager frames a window only some time after it is shown, and until then
// Qt knows nothing of the frame, so a place set or read in that moment would
// be off by the title bar and borders, and drift on every restart. These
// helpers keep the requested frame rectangle until the frame is known and
// then put the window exactly there.
#include <QList>
#include <QRect>

class QWidget;

namespace platform {

// Places w's frame at frame.topLeft(); with withSize, its outer size becomes
// frame.size() as well (otherwise the client size stays). The place is
// brought onto the screens first when it lies off all of them.
void PlaceFrame(QWidget* w, const QRect& frame, bool withSize);

// The frame rectangle of w: the one last placed while the window manager has
// not framed the window yet, else the window's own.
QRect FrameRect(const QWidget* w);

// frame moved wholly onto one of screens (their available areas), and with
// mayShrink shrunk to it when larger: the screen that shows most of its
// title strip (titleHeight high), else the nearest. A frame inside a screen
// stays as it is.
QRect OnScreen(const QRect& frame, const QList<QRect>& screens, int titleHeight, bool mayShrink);

}  // namespace platform
