/*
 * Shows the form's canvas image with its labels on top, and passes resizes and mouse input back to
 * the form. The widget keeps no picture of its own: each repaint reads the form's canvas and
 * labels afresh, copying only the rectangle that needs repainting. Mouse positions are tested
 * against the same label array that painting uses.
 */
#include "mainwindow/DrawingArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "mainwindow/Form1.h"
#include "mainwindow/discs.h"
#include "platform/qt/mousecodes.h"

DrawingArea::DrawingArea(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Qt then skips clearing the background, so paintEvent has to cover every pixel of the
    // rectangle it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too, so Form_MouseMove can receive a button mask of
    // 0.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void DrawingArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect r = e->rect();
    const QImage& canvas = form_.Canvas();
    // The picture covers the area except for a moment after a resize.
    if (!canvas.rect().contains(r)) p.fillRect(r, QColor(discs::FromBodyColor(form_.BackColor)));
    p.drawImage(r.topLeft(), canvas, r);

    // Labels lie over the picture; only those that reach the repainted area
    // are drawn.
    const ObjLabelArray& labels = form_.objLabel;
    p.setFont(labels.Font());
    // Ascending order puts a higher-numbered label over a lower one where they overlap.
    for (int i = 1; i <= labels.UBound(); ++i) {
        const ObjLabel& l = labels[i];
        if (!l.Visible || !labels.Loaded(i)) continue;
        const QRectF box(l.Left, l.Top, l.Width, l.Height);
        if (!box.intersects(r)) continue;
        p.fillRect(box, QColor(discs::FromBodyColor(l.BackColor)));
        p.setPen(QColor(discs::FromBodyColor(l.ForeColor)));
        p.drawStaticText(QPointF(l.Left + 1, l.Top), l.Text());
    }
}

void DrawingArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    form_.Form_Resize();
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    const int button = platform::ButtonCode(e->button());
    const int shift = platform::ShiftCode(e->modifiers());
    const int index = form_.objLabel.HitTest(pos);
    if (index >= 0) {
        const ObjLabel& l = form_.objLabel[index];
        // A label gets the position from its own corner, scaled to twips: 3 pixels right of Left
        // gives 3 * TwipsPerPixelX. The form gets unscaled widget pixels.
        form_.objLabel_MouseUp(index, button, shift, (pos.x() - l.Left) * Form1::TwipsPerPixelX,
                               (pos.y() - l.Top) * Form1::TwipsPerPixelY);
        return;
    }
    form_.Form_MouseUp(button, shift, pos.x(), pos.y());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* e) {
    // A mask of all buttons held, so left and middle together give 1 | 4 = 5.
    int buttons = 0;
    if (e->buttons().testFlag(Qt::LeftButton)) buttons |= 1;
    if (e->buttons().testFlag(Qt::RightButton)) buttons |= 2;
    if (e->buttons().testFlag(Qt::MiddleButton)) buttons |= 4;
    form_.Form_MouseMove(buttons, platform::ShiftCode(e->modifiers()), e->position().x(), e->position().y());
}
