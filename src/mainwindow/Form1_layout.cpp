// Layout of the main window: the drawing-area metrics the drawing works from,
// the tilt scroll bars and the centre button along the right and bottom
// edges; the window's title and its outer geometry in twips.
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/core/guard.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/showntext.h"

// Design sizes: the bars' thickness and the centre button's square never
// change afterwards.
void Form1::ApplyDesignLayout() {
    const int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    VScroll1->setGeometry(600, 0, ext, 400);
    HScroll1->setGeometry(0, 400, 600, ext);
    HScroll2->setGeometry(0, 0, 120, ext);
    CenterBtn->setGeometry(600, 400, ext, ext);
    // The corner button is as small as the bars are thick whatever the
    // font: its "+" takes a size that fits the square.
    QFont f = CenterBtn->font();
    f.setPixelSize(std::max(6, ext - 5));
    CenterBtn->setFont(f);
}

// Start-up places the bars for the whole screen before the window has its
// own size; the first layout of the shown window replaces this.
void Form1::PlaceStartupScrollBars() {
    const auto& v = Module1::View;
    const int w = static_cast<int>(v.ScreenWidth);
    const int h = v.ScreenHeight;
    VScroll1->setGeometry(w - VScroll1->width(), 0, VScroll1->width(),
                          std::max(0, h - HScroll1->height() - 28));
    HScroll1->setGeometry(0, h - HScroll1->height() - 50, std::max(0, w - VScroll1->width()),
                          HScroll1->height());
    CenterBtn->move(VScroll1->x(), HScroll1->y());
}

void Form1::Form_Resize() {
    if (!area_ || !VScroll1) return;
    auto& v = Module1::View;
    v.ScreenWidth = area_->width();
    v.ScreenHeight = area_->height();
    v.ScreenCenterY = v.ScreenHeight / 2.0;
    v.ScreenCenterX = v.ScreenWidth / 2;
    if (v.scre == 0) v.scre = 1000000;
    double km = 0;
    if (platform::Divide(v.ScreenWidth, v.ScalePixel, km)) platform::SetIfFinite(v.scre, km / 1000);

    ResizeCanvas(area_->size());
    ResetScreenPositions();

    const int w = area_->width(), h = area_->height();
    VScroll1->move(w - VScroll1->width(), 0);
    if (h > HScroll1->height()) VScroll1->resize(VScroll1->width(), h - HScroll1->height());
    if (w > VScroll1->width()) HScroll1->resize(w - VScroll1->width(), HScroll1->height());
    HScroll1->move(0, h - HScroll1->height());
    CenterBtn->move(VScroll1->x(), HScroll1->y());

    PlaceCaptions();
    ShowScreenScale();
    UpdateScreen();
}

void Form1::SetMainTitle(const std::string& text) {
    if (mclsStyle.Titlebar()) {
        setWindowTitle(platform::ShownText(text));
    } else {
        savedCaption_ = text;
    }
}

void Form1::SetSituationTitle(const std::string& text) {
    SetMainTitle(text);
    savedCaption_ = text;
}

double Form1::WindowLeftTwips() const { return static_cast<double>(platform::FrameRect(this).x()) * TwipsPerPixelX; }
double Form1::WindowTopTwips() const { return static_cast<double>(platform::FrameRect(this).y()) * TwipsPerPixelY; }
double Form1::WindowWidthTwips() const {
    return static_cast<double>(platform::FrameRect(this).width()) * TwipsPerPixelX;
}
double Form1::WindowHeightTwips() const {
    return static_cast<double>(platform::FrameRect(this).height()) * TwipsPerPixelY;
}

namespace {
// Pixels from twips; false for a value no window can take.
bool TwipsToPixels(double twips, int perPixel, int& out) {
    if (!std::isfinite(twips)) return false;
    const double px = std::nearbyint(twips / perPixel);
    if (px < -100000 || px > 100000) return false;
    out = static_cast<int>(px);
    return true;
}
}  // namespace

void Form1::SetWindowTwips(double left, double top, double width, double height) {
    QRect frame = platform::FrameRect(this);
    int x = 0, y = 0, w = 0, h = 0;
    if (TwipsToPixels(width, TwipsPerPixelX, w) && TwipsToPixels(height, TwipsPerPixelY, h) && w > 0 && h > 0)
        frame.setSize(QSize(w, h));
    if (TwipsToPixels(left, TwipsPerPixelX, x) && TwipsToPixels(top, TwipsPerPixelY, y)) frame.moveTopLeft(QPoint(x, y));
    platform::PlaceFrame(this, frame, true);
}

int Form1::WindowStateCode() const {
    if (isMinimized()) return 1;
    if (isMaximized()) return 2;
    return 0;
}

void Form1::SetWindowStateCode(int state) {
    switch (state) {
        case 0: setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); break;
        case 1: setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized); break;
        case 2: setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); break;
        default: break;
    }
}
