#pragma once
// Where a window opens when nothing else places it: beside the window that
// owns it, where the user is looking, with the keyboard.
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The frame rectangle of a window of the given outer size opening beside an
// owner whose frame is ownerFrame: centred across the owner, and no higher
// than ownerContentTop (the top of the owner's own content, below its title
// and menu bar), so the owner's menus stay in sight.
QRect BesideOwner(const QSize& frame, const QRect& ownerFrame, int ownerContentTop);

// Places w (not shown yet) beside its owner, the window of its parent, and
// on a screen. Nothing happens to a window without an owner.
void PlaceBesideOwner(QWidget* w);

}  // namespace platform
