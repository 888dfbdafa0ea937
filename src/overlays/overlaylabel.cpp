/*
 * Implements the label used over the drawing area: colours go through the palette, places arrive
 * as doubles and are checked before they reach the widget, and mouse events are turned into button
 * codes and twips for whichever handler is set.
 */
#include "overlays/overlaylabel.h"

#include <QMouseEvent>

#include <cmath>

#include "mainwindow/Form1.h"
#include "platform/qt/mousecodes.h"
#include "platform/qt/rgbcolor.h"

namespace overlays {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. On refusal out keeps its old value.
// The limit of 1e6 also keeps the cast within int.
bool ToWidgetPixels(double v, int& out) {
    if (!std::isfinite(v) || std::abs(v) > 1e6) return false;
    out = static_cast<int>(std::lround(v));
    return true;
}

OverlayLabel::OverlayLabel(QWidget* parent, const char* name) : QLabel(parent) {
    setObjectName(name);
    setAutoFillBackground(false);
    Paint();
}

void OverlayLabel::Paint() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, platform::FromRgb(fore_));
    if (back_ >= 0) p.setColor(QPalette::Window, platform::FromRgb(back_));
    setPalette(p);
    setAutoFillBackground(back_ >= 0);
}

// The mask makes back_ non-negative, so a colour set here always fills the background; even -1
// becomes 0xFFFFFF, not "none".
void OverlayLabel::SetBackColor(int32_t rgb) {
    back_ = rgb & 0xFFFFFF;
    Paint();
}
void OverlayLabel::SetForeColor(int32_t rgb) {
    fore_ = rgb & 0xFFFFFF;
    Paint();
}

void OverlayLabel::SetLeft(double v) {
    int px = 0;
    if (ToWidgetPixels(v, px)) move(px, y());
}
void OverlayLabel::SetTop(double v) {
    int px = 0;
    if (ToWidgetPixels(v, px)) move(x(), px);
}
void OverlayLabel::SetWidth(double v) {
    int px = 0;
    if (ToWidgetPixels(v, px) && px >= 0) resize(px, height());
}
void OverlayLabel::SetHeight(double v) {
    int px = 0;
    if (ToWidgetPixels(v, px) && px >= 0) resize(width(), px);
}

// adjustSize replaces any width or height set before, so a fixed size has to be set after the
// caption.
void OverlayLabel::SetCaption(const QString& text) {
    setText(text);
    adjustSize();
}

void OverlayLabel::mousePressEvent(QMouseEvent* e) {
    if (MouseDown)
        MouseDown(platform::ButtonCode(e->button()), platform::ShiftCode(e->modifiers()), e->position().x() * Form1::TwipsPerPixelX,
                  e->position().y() * Form1::TwipsPerPixelY);
    // Accepted even without a handler, so the press does not go on to the drawing area underneath.
    e->accept();
}
void OverlayLabel::mouseMoveEvent(QMouseEvent* e) {
    // A move reports all buttons held, added together: left and right give 3. Press and release
    // report just the button that changed.
    int buttons = 0;
    if (e->buttons().testFlag(Qt::LeftButton)) buttons |= 1;
    if (e->buttons().testFlag(Qt::RightButton)) buttons |= 2;
    if (e->buttons().testFlag(Qt::MiddleButton)) buttons |= 4;
    if (MouseMove)
        MouseMove(buttons, platform::ShiftCode(e->modifiers()), e->position().x() * Form1::TwipsPerPixelX,
                  e->position().y() * Form1::TwipsPerPixelY);
    e->accept();
}
void OverlayLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (MouseUp)
        MouseUp(platform::ButtonCode(e->button()), platform::ShiftCode(e->modifiers()), e->position().x() * Form1::TwipsPerPixelX,
                e->position().y() * Form1::TwipsPerPixelY);
    e->accept();
}

}  // namespace overlays
