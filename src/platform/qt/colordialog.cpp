/*
 * Gets a colour from the installed responder or else a modal Qt dialog, and paints colour samples.
 */
#include "platform/qt/colordialog.h"

#include <algorithm>

#include <QColor>
#include <QColorDialog>
#include <QPainter>

#include "platform/qt/keyboard.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/responders.h"
#include "platform/qt/rgbcolor.h"

namespace platform {

void SetColorResponder(ColorResponder r) { Responders.color = std::move(r); }

std::optional<int32_t> ChooseColor(std::optional<int32_t> initial, QWidget* parent) {
    // Declared before the dialog so that it is destroyed after it, on each return path, and gives
    // the keyboard back once the dialog is gone.
    const KeyboardReturn back(parent);
    if (Responders.color) return AnswerInPlace([&] { return Responders.color(ColorRequest{initial}); });
    QColorDialog dialog(initial ? FromRgb(*initial) : QColor(Qt::white), parent);
    if (RunModalBox(dialog, parent) != QDialog::Accepted) return std::nullopt;
    const QColor c = dialog.selectedColor();
    if (!c.isValid()) return std::nullopt;
    return ToRgb(c);
}

}  // namespace platform

namespace platform {

ColorSwatch::ColorSwatch(QWidget* parent, bool circle) : QWidget(parent), circle_(circle) {}

void ColorSwatch::SetColor(int32_t rgb) {
    color_ = rgb;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(FromRgb(color_));
    // An outline reaches one pixel beyond the rectangle's width and height, so the right and
    // bottom edges move in by two.
    const QRect r = rect().adjusted(1, 1, -2, -2);
    if (circle_) {
        // The shorter side sets the diameter: a 40 by 20 widget gives r 37 by 17, so d is 17 and
        // the circle starts 10 pixels into r.
        const int d = std::min(r.width(), r.height());
        p.drawEllipse(QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d));
    } else {
        p.drawRect(r);
    }
}

}  // namespace platform
