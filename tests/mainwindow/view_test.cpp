// The view controls: tilt handlers, levelling, zoom, anchor and system list,
// the switches and the two view menus.
#include <QAction>
#include <QScrollBar>

#include "form_fixture.h"

namespace Module1 {

// Moves the tilt bars, presses the buttons and triggers the menus of a form with a 60 by 40
// picture, then checks the shared View and Bodies state. Whether a handler wiped the picture is
// seen through one pixel: Mark paints it white, the handler runs, and Cleared finds it black
// again. Mark therefore has to come right before the action under test. A previous screen position
// of -1000 shows that a handler made the drawing start afresh.
class ViewTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        SetArea(60, 40);
    }
    // Marks the picture so that a clear shows.
    void Mark() {
        // Canvas returns a const reference; casting it writes into the form's own image, where a
        // copy would leave the form's picture unmarked.
        QImage& canvas = const_cast<QImage&>(form->Canvas());
        canvas.setPixel(1, 1, qRgb(255, 255, 255));
    }
    bool Cleared() const { return Pixel(1, 1) == qRgb(0, 0, 0); }
};

TEST_F(ViewTest, TiltHandlersTakeTheirBlendFromBothBars) {
    struct Case {
        int v, h;
        float tiltV;
        double tiltH, xz, yz;
    };
    // Each bar value is divided by 10000. XZ is TiltH * TiltV and YZ is (1 - TiltH) * TiltV: for
    // 5000 and -10000 that gives -1 * 0.5 = -0.5 and 2 * 0.5 = 1.
    const Case cases[] = {
        {-10000, 0, -1, 0, 0, -1},
        {0, 0, 0, 0, 0, 0},
        {10000, 0, 1, 0, 0, 1},
        {-5000, 5000, -0.5F, 0.5, -0.25, -0.25},
        {5000, -10000, 0.5F, -1, -0.5, 1},
        {-10000, 10000, -1, 1, -1, 0},
    };
    for (const Case& c : cases) {
        form->SetVerticalTilt(c.v);
        form->SetHorizontalTilt(c.h);
        // Called by hand once both bars are in place, because each handler refreshes one blend and
        // a bar set to the value it already has runs nothing.
        form->HScroll1_Change();
        form->VScroll1_Change();
        EXPECT_EQ(View.TiltV, c.tiltV) << c.v << " " << c.h;
        EXPECT_DOUBLE_EQ(View.TiltH, c.tiltH) << c.v << " " << c.h;
        EXPECT_DOUBLE_EQ(View.PercentageXZ, c.xz) << c.v << " " << c.h;
        EXPECT_DOUBLE_EQ(View.PercentageYZ, c.yz) << c.v << " " << c.h;
    }
}

TEST_F(ViewTest, EachBarRefreshesOnlyItsOwnBlend) {
    form->SetVerticalTilt(-10000);
    form->SetHorizontalTilt(0);
    form->HScroll1_Change();
    form->VScroll1_Change();
    const int k = AddBody("A", 0, 0, 0);
    Bodies.PrevScreenX[k] = 5;

    Mark();
    // XZ becomes 0.5 * -1 = -0.5. A fresh YZ would be -0.5 too, so the -1 below shows it was left
    // alone.
    form->SetHorizontalTilt(5000);  // runs HScroll1_Change
    EXPECT_DOUBLE_EQ(View.PercentageXZ, -0.5);
    EXPECT_DOUBLE_EQ(View.PercentageYZ, -1) << "the vertical blend waits for its own bar";
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(Bodies.PrevScreenX[k], 5) << "the horizontal bar keeps the screen positions";

    // YZ is now (1 - 0.5) * -0.5 = -0.25, while XZ keeps -0.5 although the new tilts would make it
    // -0.25.
    form->SetVerticalTilt(-5000);  // runs VScroll1_Change
    EXPECT_FLOAT_EQ(static_cast<float>(View.PercentageYZ), -0.25F);
    EXPECT_DOUBLE_EQ(View.PercentageXZ, -0.5);
    EXPECT_EQ(Bodies.PrevScreenX[k], -1000);
}

TEST_F(ViewTest, CenterButtonLevelsOnlyWhatIsNotLevel) {
    form->SetHorizontalTilt(0);
    form->SetVerticalTilt(0);
    Mark();
    form->CenterBtn_Click();
    EXPECT_FALSE(Cleared()) << "both bars at 0 already: no handler runs";

    // Only the vertical bar is off level now, so its handler alone accounts for the wipe.
    form->SetVerticalTilt(-10000);
    Mark();
    form->CenterBtn_Click();
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(View.TiltV, 0);
    EXPECT_DOUBLE_EQ(View.PercentageYZ, 0);
}

TEST_F(ViewTest, ZoomInThenOutRestoresTheScaleAndStartsAfresh) {
    const int k = AddBody("A", 0, 0, 0);
    Bodies.PrevScreenX[k] = 3;
    testsupport::LabelOf(*form, k).Left = 3;
    const double before = View.ScalePixel;
    Mark();
    form->Command1_Click();
    EXPECT_TRUE(Cleared());
    EXPECT_DOUBLE_EQ(View.ScalePixel, before * 1.5);
    EXPECT_EQ(Bodies.PrevScreenX[k], -1000);
    EXPECT_EQ(form->ObjectLabels()[k].Left, -1000);
    // The picture's 60 pixels divided by the pixels per metre, then by 1000, must follow the new
    // scale.
    EXPECT_DOUBLE_EQ(View.scre, 60 / View.ScalePixel / 1000);
    form->Command2_Click();
    // Multiplying by 1.5 and undoing it may round in the last digit, hence a relative tolerance
    // instead of equality.
    EXPECT_NEAR(View.ScalePixel, before, before * 1e-15);
}

TEST_F(ViewTest, AnchorSwitchRebuildsTheSystemList) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    AddBody("Moon", 2, 0, 0);
    AddBody("Mars", 3, 0, 0);
    // Bodies count from 1, so Sun is 1 and Mars is 4. With the focus on Sun, the list takes the
    // bodies that refer to it directly, 2 and 4; Moon refers to Earth and stays out.
    Bodies.objref[2] = "Sun";
    Bodies.objref[3] = "Earth";
    Bodies.objref[4] = "Sun";
    Bodies.focusobj = 1;
    // Stale values that the rebuild must replace: a count that is too high and an entry beyond the
    // new end.
    View.SystemMemberCount = 7;
    View.SystemMembers[5] = 9;
    Mark();
    form->AnchorOnOff();
    EXPECT_FALSE(View.anchor);
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(View.SystemMemberCount, 2);
    EXPECT_EQ(View.SystemMembers[1], 2);
    EXPECT_EQ(View.SystemMembers[2], 4);
    EXPECT_EQ(View.SystemMembers[5], 0) << "old entries are wiped";
    form->AnchorOnOff();
    EXPECT_TRUE(View.anchor);
}

TEST_F(ViewTest, SwitchesAndTheirSideEffects) {
    int notified = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) { h.viewSwitchesChanged = [&] { ++notified; }; });
    const int k = AddBody("A", 0, 0, 0);

    View.trails = true;
    Mark();
    form->TrailsOnOff();
    EXPECT_FALSE(View.trails);
    EXPECT_TRUE(Cleared()) << "switching trails off wipes them";
    Mark();
    form->TrailsOnOff();
    EXPECT_TRUE(View.trails);
    EXPECT_FALSE(Cleared());

    form->pPplot();
    EXPECT_FALSE(View.pplot);
    form->pPplot();
    EXPECT_TRUE(View.pplot);

    View.llabels = false;
    form->LabelsOnOff();
    EXPECT_TRUE(View.llabels);
    EXPECT_TRUE(form->ObjectLabels()[k].Visible);
    form->LabelsOnOff();
    EXPECT_FALSE(View.llabels);
    EXPECT_FALSE(form->ObjectLabels()[k].Visible);
    EXPECT_EQ(form->ObjectLabels()[k].Left, -1000);
    EXPECT_EQ(form->ObjectLabels()[k].Top, -1000);
    // Two calls each for trails, plot and labels: every switch notifies once, whether it goes on
    // or off.
    EXPECT_EQ(notified, 6);
}

TEST_F(ViewTest, RotatingFrameAndExaggerationMenus) {
    const int k = AddBody("A", 0, 0, 0);
    View.RotatingAngle = 0.7;
    Bodies.PrevScreenX[k] = 3;
    Mark();
    form->MenuItem(MenuEntry::mnuRotatingFrame)->trigger();
    EXPECT_TRUE(View.RotatingFrame);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuRotatingFrame));
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(Bodies.PrevScreenX[k], -1000);
    form->MenuItem(MenuEntry::mnuRotatingFrame)->trigger();
    EXPECT_FALSE(View.RotatingFrame);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuRotatingFrame));
    EXPECT_DOUBLE_EQ(View.RotatingAngle, 0.7) << "the frame keeps its angle";

    form->MenuItem(MenuEntry::mnuExaggerateObjectSize)->trigger();
    EXPECT_TRUE(View.ExaggerateSizes);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuExaggerateObjectSize));
    // The check mark decides, not the flag.
    View.ExaggerateSizes = false;
    // The item is still checked, so this trigger unchecks it and the flag follows to false. A
    // handler that flipped the flag would have made it true.
    form->MenuItem(MenuEntry::mnuExaggerateObjectSize)->trigger();
    EXPECT_FALSE(View.ExaggerateSizes);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuExaggerateObjectSize));
}

}  // namespace Module1
