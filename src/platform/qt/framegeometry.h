#pragma once
// Window places as files keep them: the outer (frame) rectangle. A window
// manager frames a window only some time after it is shown, and until then
// Qt knows nothing of the frame, so a place set or read in that moment would
// be off by the title bar and borders, and drift on every restart. These
// helpers keep the requested frame rectangle until the frame is known and
// then put the window exactly there.
#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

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

// The available areas of the screens, in the widgets' pixels. At a scale
// that is not a whole number the frame's pixels are rounded apart from the
// window's, so one pixel along the right and bottom edges is left out.
QList<QRect> ScreenAreas();
// Tests stand in a screen of their own size; an empty list gives the real
// screens back.
void SetScreenAreasForTesting(const QList<QRect>& areas);

// The frame margins of a shown window once the window manager has framed
// it (none for a window without a frame); nothing until then.
std::optional<QMargins> FrameMargins(const QWidget* w);

// True while a place asked of PlaceFrame waits for the window's frame.
bool PlacePending(const QWidget* w);

}  // namespace platform
