// Full screen (the title bar off, the menus and the vertical tilt bar
// hidden) and the drawing area's mouse pointer.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/showntext.h"

namespace {

// Four arrowheads about a centre, the pointer of the click-to-focus mode.
QCursor FourArrowheadCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(10, 2), QPoint(20, 2), QPoint(15, 10)}));
    p.drawPolygon(QPolygon({QPoint(10, 28), QPoint(20, 28), QPoint(15, 20)}));
    p.drawPolygon(QPolygon({QPoint(2, 10), QPoint(2, 20), QPoint(10, 15)}));
    p.drawPolygon(QPolygon({QPoint(28, 10), QPoint(28, 20), QPoint(20, 15)}));
    p.end();
    return QCursor(pm, 15, 15);
}

}  // namespace

void Form1::SetMousePointer(int code) {
    if (code != 2 && code != 99) code = 0;
    mousePointer_ = code;
    if (!area_) return;
    if (code == 2)
        area_->setCursor(Qt::CrossCursor);
    else if (code == 99)
        area_->setCursor(FourArrowheadCursor());
    else
        area_->unsetCursor();
}

void Form1::mnuFullScreen_Click() {
    if (mclsStyle.Titlebar()) {
        savedCaption_ = windowTitle().toStdString();
        EnterFullScreen();
    } else {
        LeaveFullScreen();
    }
}

// The window keeps its outer rectangle: without a frame the drawing area
// grows into it, and the layout runs from the resize that follows.
void Form1::EnterFullScreen() {
    for (QMenu* m : {mnuFile, Objectsmnu, ViewMnu, mnuTime, Helpmnu, mnuBeta})
        if (m) m->menuAction()->setVisible(false);
    for (QAction* a : {mnuPreferences, mnuAutoPilot})
        if (a) a->setVisible(false);
    // The menu bar holds nothing now; F11 and Ctrl+Q must still reach
    // their entries.
    menuBar()->setVisible(false);
    for (QAction* a : {mnuFullScreen, ExitMnu})
        if (a) addAction(a);
    VScroll1->setVisible(false);
    CenterBtn->setVisible(false);
    savedCaption_ = windowTitle().toStdString();
    if (!mclsStyle.Titlebar()) return;
    const QRect outer = platform::FrameRect(this);
    normalOuter_ = outer;
    mclsStyle.SetTitlebar(false);
    if (outer.isValid() && !isMaximized()) platform::PlaceFrame(this, outer, true);
}

void Form1::LeaveFullScreen() {
    for (QMenu* m : {mnuFile, Objectsmnu, ViewMnu, mnuTime, Helpmnu})
        if (m) m->menuAction()->setVisible(true);
    for (QAction* a : {mnuPreferences, mnuAutoPilot})
        if (a) a->setVisible(true);
    if (mnuBeta) mnuBeta->menuAction()->setVisible(Module1::View.BetaMenuShown);
    menuBar()->setVisible(true);
    VScroll1->setVisible(true);
    CenterBtn->setVisible(true);
    if (!mclsStyle.Titlebar()) {
        const QRect outer = normalOuter_.isValid() ? normalOuter_ : platform::FrameRect(this);
        mclsStyle.SetTitlebar(true);
        // The frame comes back around the same outer rectangle; the window
        // manager draws it only some time after the window shows again.
        if (outer.isValid() && !isMaximized()) platform::PlaceFrame(this, outer, true);
        normalOuter_ = QRect();
    }
    setWindowTitle(platform::ShownText(savedCaption_));
}

// Only screen-saver mode hides the mouse cursor.
void Form1::HideMouseCursor() {
    if (area_) area_->setCursor(Qt::BlankCursor);
}
void Form1::ShowMouseCursor() { SetMousePointer(mousePointer_); }

namespace Module1 {
void HideMouseCursor() {
    if (Form1* f = MainForm()) f->HideMouseCursor();
}
void ShowMouseCursor() {
    if (Form1* f = MainForm()) f->ShowMouseCursor();
}
}  // namespace Module1
