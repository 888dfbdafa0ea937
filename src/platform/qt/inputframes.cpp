#include "platform/qt/inputframes.h"

#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {
namespace {

void Frame(QFrame* box) {
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    // A plain frame is drawn in the window-text colour; the box's own text
    // keeps its text colour.
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Window).darker(140));
    box->setPalette(p);
}

}  // namespace

void FrameInputBoxes(QWidget* window) {
    if (!window) return;
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        if (!box->isReadOnly()) Frame(box);
    for (QTextEdit* box : window->findChildren<QTextEdit*>())
        if (!box->isReadOnly()) Frame(box);
}

}  // namespace platform
