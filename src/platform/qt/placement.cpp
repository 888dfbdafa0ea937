#include "platform/qt/placement.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>

#include "platform/qt/framegeometry.h"

namespace platform {

QRect BesideOwner(const QSize& frame, const QRect& ownerFrame, int ownerContentTop) {
    const int left = ownerFrame.left() + (ownerFrame.width() - frame.width()) / 2;
    const int top = std::max(ownerFrame.top() + (ownerFrame.height() - frame.height()) / 2, ownerContentTop);
    return {QPoint(left, top), frame};
}

void PlaceBesideOwner(QWidget* w) {
    if (!w || !w->parentWidget()) return;
    const QWidget* owner = w->parentWidget()->window();
    const QRect ownerFrame = FrameRect(owner);
    // The owner's content: a main window's central area, below its menu bar.
    const QWidget* content = owner;
    if (const auto* main = qobject_cast<const QMainWindow*>(owner); main && main->centralWidget())
        content = main->centralWidget();
    const int contentTop = content->mapToGlobal(QPoint(0, 0)).y();
    // The size showing would give a window no one has sized yet.
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    // Until the window manager frames w, its frame is taken to be as thick
    // as its owner's.
    QSize frame = w->frameGeometry().size();
    if (frame == w->size()) frame += owner->frameGeometry().size() - owner->size();
    PlaceFrame(w, BesideOwner(frame, ownerFrame, contentTop), false);
}

}  // namespace platform
