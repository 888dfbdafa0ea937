#pragma once
// What a box's frame shows on the screen: its outer ring of pixels, taken
// from its whole window as drawn, so the parent's background under the
// frame's rounded corners counts as it does for the user.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <vector>

namespace testsupport {

// The keyboard given to w in its window, made the active one.
inline void GiveKeyboard(QWidget* w) {
    w->window()->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The outermost pixels of w, clockwise from its top-left corner.
inline std::vector<QRgb> FrameRing(QWidget* w) {
    const QImage shot = w->window()->grab().toImage();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    const int right = w->width() - 1, bottom = w->height() - 1;
    std::vector<QRgb> ring;
    auto take = [&](int x, int y) { ring.push_back(shot.pixel(at.x() + x, at.y() + y)); };
    for (int x = 0; x < right; ++x) take(x, 0);
    for (int y = 0; y < bottom; ++y) take(right, y);
    for (int x = right; x > 0; --x) take(x, bottom);
    for (int y = bottom; y > 0; --y) take(0, y);
    return ring;
}

}  // namespace testsupport
