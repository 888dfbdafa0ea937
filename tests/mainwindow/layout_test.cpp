// The layout that every change of the drawing area's size runs.
#include <QPushButton>
#include <QScrollBar>

#include "form_fixture.h"

TEST_F(FormTest, LayoutFollowsTheDrawingArea) {
    struct Case {
        int w, h;
    };
    // The odd size shows that the centre is not rounded: 801 x 501 gives 400.5 and 250.5. The last
    // one is taller than wide.
    for (const Case c : {Case{640, 480}, Case{801, 501}, Case{300, 900}}) {
        SetArea(c.w, c.h);
        EXPECT_DOUBLE_EQ(Module1::View.ScreenWidth, c.w);
        EXPECT_EQ(Module1::View.ScreenHeight, c.h);
        EXPECT_DOUBLE_EQ(Module1::View.ScreenCenterX, c.w / 2.0);
        EXPECT_DOUBLE_EQ(Module1::View.ScreenCenterY, c.h / 2.0) << "exact halves";
        // The width in pixels divided by ScalePixel and then by 1000, so it has to be worked out
        // anew whenever the area changes.
        EXPECT_DOUBLE_EQ(Module1::View.scre, c.w / Module1::View.ScalePixel / 1000);
        EXPECT_EQ(form->Canvas().size(), QSize(c.w, c.h));

        const QRect v = Bar("VScroll1")->geometry(), h = Bar("HScroll1")->geometry();
        // QRect::right() and bottom() name the last pixel inside, one less than the edge, hence
        // the + 1 here and below.
        EXPECT_EQ(v.right() + 1, c.w) << "vertical bar along the right edge";
        EXPECT_EQ(v.top(), 0);
        EXPECT_EQ(v.height(), c.h - h.height());
        EXPECT_EQ(h.left(), 0);
        EXPECT_EQ(h.bottom() + 1, c.h) << "horizontal bar along the bottom edge";
        EXPECT_EQ(h.width(), c.w - v.width());
        EXPECT_EQ(CenterButton()->pos(), QPoint(v.left(), h.top())) << "the button fills the corner";
    }
}

TEST_F(FormTest, LayoutOfATinyAreaKeepsTheBarsLengths) {
    // An ordinary layout first, so that the bars have lengths worth keeping.
    SetArea(400, 300);
    const int vh = Bar("VScroll1")->height(), hw = Bar("HScroll1")->width();
    const int thick = Bar("HScroll1")->height();
    // Taking the horizontal bar's height from this area leaves nothing for the vertical bar, so
    // the old length stays. The positions are still worked out: the horizontal bar's top is thick
    // - thick, which is 0.
    SetArea(thick, thick);  // no taller than the bar, no wider than the other
    EXPECT_EQ(Bar("VScroll1")->height(), vh);
    EXPECT_EQ(Bar("HScroll1")->width(), hw);
    EXPECT_EQ(Bar("VScroll1")->x(), thick - Bar("VScroll1")->width()) << "positions still follow the size";
    EXPECT_EQ(Bar("HScroll1")->y(), 0);
}

TEST_F(FormTest, LayoutClearsAndForgetsEverything) {
    SetArea(100, 80);
    Module1::View.llabels = true;
    const int k = AddBody("A", 0, 0, 0);
    // The two 12s and the red pixel stand for traces of an earlier drawing. After the layout both
    // positions read -1000, which is outside the area, and the pixel is black.
    Module1::Bodies.PrevScreenX[k] = 12;
    testsupport::LabelOf(*form, k).Left = 12;
    const_cast<QImage&>(form->Canvas()).setPixel(3, 3, qRgb(255, 0, 0));
    SetArea(120, 80);
    EXPECT_EQ(Pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(Module1::Bodies.PrevScreenX[k], -1000);
    EXPECT_EQ(form->ObjectLabels()[k].Left, -1000);
}

TEST_F(FormTest, LayoutWithoutAZoomKeepsTheLastViewWidth) {
    // With ScalePixel at 0 the usual division gives no finite width, and a scre of 0 is no earlier
    // width to keep, so the layout falls back to 1000000.
    Module1::View.scre = 0;
    Module1::View.ScalePixel = 0;
    SetArea(100, 80);
    EXPECT_DOUBLE_EQ(Module1::View.scre, 1000000);
}

TEST_F(FormTest, ResizingTheShownWindowRunsTheLayout) {
    form->show();
    form->resize(700, 500);
    // Nothing calls Form_Resize here; the layout has to come from the resize events delivered by
    // this call.
    QCoreApplication::processEvents();
    // Compared with the drawing area and not with 700 x 500, since the window's size also covers
    // the menu bar.
    const QSize area = form->DrawingSurface()->size();
    EXPECT_EQ(Module1::View.ScreenWidth, area.width());
    EXPECT_EQ(Module1::View.ScreenHeight, area.height());
    EXPECT_EQ(form->Canvas().size(), area);
    EXPECT_EQ(Bar("VScroll1")->geometry().right() + 1, area.width());
    form->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(Module1::View.ScreenWidth, form->DrawingSurface()->width());
    EXPECT_EQ(Bar("HScroll1")->geometry().bottom() + 1, form->DrawingSurface()->height());
}

TEST_F(FormTest, WindowGeometryInTwips) {
    // One pixel is 15 twips, so this asks for a place of 100, 200 and a frame of 600 x 500 pixels.
    form->SetWindowTwips(1500, 3000, 9000, 7500);
    const QRect frame = form->frameGeometry();
    EXPECT_DOUBLE_EQ(form->WindowWidthTwips(), frame.width() * 15.0);
    EXPECT_EQ(frame.width(), 600);
    EXPECT_EQ(frame.height(), 500);
    EXPECT_DOUBLE_EQ(form->WindowLeftTwips(), 1500);
    EXPECT_DOUBLE_EQ(form->WindowTopTwips(), 3000);
    // Neither NaN nor 1e30 can become a pixel value, so the call must leave the frame at its 600
    // pixels.
    form->SetWindowTwips(std::numeric_limits<double>::quiet_NaN(), 0, 1e30, 7500);
    EXPECT_EQ(form->frameGeometry().width(), 600) << "a size no window can take changes nothing";
}
