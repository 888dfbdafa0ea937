/*
 * Checks the pointer, a label with lines that names a target body, and the small box that controls
 * it. The menu command switches it on and off, the mouse handlers drag the label or open the box,
 * and the box changes the target or hides the pointer. The tests compare the shared state in
 * Module1::View with the controls and the menu's check mark, since these must change together.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "overlays/frmPointer.h"
#include "overlays/pointer.h"
#include "overlays_fixture.h"
#include "platform/qt/windowregistry.h"

class PointerTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        // Bodies are numbered from 1 in the order they are added, so target 1 is the Sun and
        // target 3 is Mars.
        AddBody("Sun", 0, 0, 0, 1e9);
        AddBody("Earth", 1.5e11, 0, 0, 1e7);
        AddBody("Mars", 2.2e11, 0, 0, 1e7);
    }
};

TEST_F(PointerTest, ShowingStartsAtTheCornerOnBodyOne) {
    auto& v = Module1::View;
    form->mnuPointer_Click();
    EXPECT_TRUE(v.PointerShown);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuPointer));
    EXPECT_EQ(form->Pointer().labelPointer.Caption, "To Sun");
    const PointerControls& pointer = form->Pointer();
    EXPECT_TRUE(pointer.labelPointer.Visible && pointer.linePointer.Visible && pointer.linePointerArrow2.Visible);
    EXPECT_GT(form->Pointer().labelPointer.Width, 0);
    // The line starts at the middle of the label, so half the label's width is added to its left
    // of 150.
    EXPECT_EQ(v.PointerStartX, overlays::RoundPixel(150 + form->Pointer().labelPointer.Width / 2));

    v.PointerTarget = 3;
    // This is a copy of the control; the form sees the new position only once SetPointerLabel
    // hands it back.
    PointerLabelControl moved = form->Pointer().labelPointer;
    moved.Left = 400;
    form->SetPointerLabel(moved);
    form->mnuPointer_Click();  // hide
    EXPECT_FALSE(v.PointerShown);
    EXPECT_FALSE(form->Pointer().labelPointer.Visible || form->Pointer().linePointer.Visible);
    // Target and position were both changed before hiding, so this shows that switching on starts
    // afresh and does not resume.
    form->mnuPointer_Click();  // and show again: back at the start
    EXPECT_EQ(form->Pointer().labelPointer.Left, 150);
    EXPECT_EQ(v.PointerTarget, 1);
}

TEST_F(PointerTest, TheLabelDragsAndAnyReleaseEndsTheDrag) {
    form->mnuPointer_Click();
    overlays::labelPointer_MouseDown(1, 0, 30, 30);
    overlays::labelPointer_MouseMove(1, 0, 300, 150);  // 20 right, 10 down
    EXPECT_DOUBLE_EQ(form->Pointer().labelPointer.Left, 170);
    EXPECT_DOUBLE_EQ(form->Pointer().labelPointer.Top, 160);
    EXPECT_EQ(Module1::View.PointerStartX, overlays::RoundPixel(170 + form->Pointer().labelPointer.Width / 2));
    // The drag began with button 1 and the release reports button 4, yet the flag must be cleared,
    // or the label would go on following the mouse.
    overlays::labelPointer_MouseUp(4, 0, 0, 0);
    EXPECT_FALSE(Module1::Overlays.OverlayDragOn);
}

TEST_F(PointerTest, TheBoxChoosesTheTargetAndHidesThePointerWhenUnticked) {
    form->mnuPointer_Click();
    overlays::labelPointer_MouseDown(2, 0, 0, 0);
    // A press and release of the right button opens the box; no move comes between them.
    overlays::labelPointer_MouseUp(2, 0, 0, 0);
    auto* box = platform::Windows().Find<overlays::frmPointer>(platform::Win::frmPointer);
    ASSERT_TRUE(box);
    EXPECT_TRUE(Module1::Overlays.PointerFormShown);
    EXPECT_EQ(box->comboPointer->count(), 3);
    EXPECT_EQ(box->comboPointer->currentText().toStdString(), "Sun");
    EXPECT_TRUE(box->Check1->isChecked());
    const int32_t startX = Module1::View.PointerStartX;
    // The list counts from 0 and the bodies from 1, so index 2 is body 3. Setting the index in
    // code does not count as the user's choice, so the handler is called as well.
    box->comboPointer->setCurrentIndex(2);
    box->comboPointer_Click();
    EXPECT_EQ(Module1::View.PointerTarget, 3);
    EXPECT_EQ(form->Pointer().labelPointer.Caption, "To Mars");
    // "To Mars" and "To Sun" can differ in width, but a new caption does not shift the start,
    // unlike showing or dragging the label.
    EXPECT_EQ(Module1::View.PointerStartX, startX);  // the line's start stays

    // A body added while the box is open joins its list.
    AddBody("Venus", 1e11, 0, 0);
    Module1::RefreshObjectLists();
    EXPECT_EQ(box->comboPointer->count(), 4);

    box->Check1->setChecked(false);
    box->Command1_Click();
    EXPECT_EQ(platform::Windows().Find<overlays::frmPointer>(platform::Win::frmPointer), nullptr);
    EXPECT_FALSE(Module1::Overlays.PointerFormShown);
    EXPECT_FALSE(Module1::View.PointerShown);
    EXPECT_FALSE(form->Pointer().labelPointer.Visible);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuPointer));
}

TEST_F(PointerTest, ATargetOutsideTheBodiesNamesNothing) {
    // A target beyond the table and a negative one must both give an empty name, without reading a
    // row outside the bodies.
    Module1::View.PointerTarget = 9000;
    platform::Windows().Open<overlays::frmPointer>(platform::Win::frmPointer);
    auto* box = platform::Windows().Find<overlays::frmPointer>(platform::Win::frmPointer);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->comboPointer->currentText().toStdString(), "");
    overlays::SetPointerTarget(-3);
    EXPECT_EQ(form->Pointer().labelPointer.Caption, "To ");
    box->close();
}

TEST_F(PointerTest, FileNewHidesThePointerAndTheLinesArePaintedOverThePicture) {
    form->mnuPointer_Click();
    form->mnuNew_Click();
    EXPECT_FALSE(form->Pointer().labelPointer.Visible);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuPointer));
    // The picture itself never holds the pointer.
    form->mnuPointer_Click();
    form->plot();
    const QImage& canvas = form->Canvas();
    // Takes the line's own starting point, where a pointer drawn into the picture would leave its
    // colour.
    const QPoint p(static_cast<int>(form->Pointer().linePointer.X1), static_cast<int>(form->Pointer().linePointer.Y1));
    // Reading a pixel outside an image gives no defined result, so the point is checked first.
    ASSERT_TRUE(canvas.rect().contains(p)) << p.x() << "," << p.y() << " " << canvas.width() << "x" << canvas.height();
    EXPECT_EQ(canvas.pixel(p), Rgb(0));
}
