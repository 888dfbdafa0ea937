#include "platform/qt/inputframes.h"

#include <QFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleOptionFrame>
#include <QTextEdit>

namespace platform {
namespace {

// The platform's look, with a styled frame drawn as the one of a one-line
// box. The frame's state comes from the box, so the style marks the box that
// has the keyboard as it marks a one-line one.
class OneLineFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != CE_ShapedFrame || !frame || frame->frameShape != QFrame::StyledPanel || !widget) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionFrame panel = *frame;
        panel.lineWidth = pixelMetric(PM_DefaultFrameWidth, &panel, widget);
        panel.midLineWidth = 0;
        panel.state |= State_Sunken;
        painter->save();
        // The panel fills its inside too; only the frame's ring is drawn, so
        // the corner between the scroll bars, drawn before, stays.
        painter->setClipRegion(QRegion(frame->rect).subtracted(QRegion(widget->contentsRect())), Qt::IntersectClip);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &panel, painter, widget);
        painter->restore();
    }
};

template <class Box>
void Frame(Box* box) {
    if (box->isReadOnly()) return;
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The box owns its style, which goes with it.
    if (dynamic_cast<OneLineFrameStyle*>(box->style())) return;
    auto* style = new OneLineFrameStyle;
    style->setParent(box);
    box->setStyle(style);
}

}  // namespace

void FrameInputBoxes(QWidget* window) {
    if (!window) return;
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) Frame(box);
    for (QTextEdit* box : window->findChildren<QTextEdit*>()) Frame(box);
}

}  // namespace platform
