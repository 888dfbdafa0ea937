// File New: what a new situation leaves behind, whatever came before.
#include <QAction>
#include <QScrollBar>

#include <cmath>
#include <limits>

#include "form_fixture.h"

namespace Module1 {

// Busy() moves the state away from what File New must set, so a value that is left out of the
// reset shows up as a leftover instead of passing by chance.
class FileNewTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        SetArea(200, 150);
    }
    // A busy situation: 50 bodies with labels, engines, orientations, a
    // rotating frame, time running backwards, zoomed and tilted.
    void Busy() {
        for (int i = 1; i <= 50; ++i) AddBody("B" + std::to_string(i), i, 0, 0, 1, 0x123456, 2);
        auto& t = Bodies;
        // Index 9000 lies far beyond the 50 bodies in use. Switches there must be cleared as well,
        // or a body that later takes that index would start with its engine on or with an
        // orientation.
        for (int i : {1, 7, 50, 9000}) {
            t.ObjThrustOn[i] = true;
            t.ObjOrientMode[i] = 3;
        }
        // These go to index 1 because the new Sun takes that place and would inherit whatever is
        // not overwritten.
        t.ObjThrust[1] = 5;
        t.objdirx[1] = 0.5F;
        t.ObjTrailColor[1] = 42;
        t.objref[1] = "B2";
        t.AnyOrientMode = true;
        t.focusobj = 7;
        Loop.Thrusting = true;
        // The autopilot state is consistent: the second command is next, and its time, 1234, is
        // also the pending time in Loop. Both places have to be reset, or a command of the emptied
        // list could still come due.
        Loop.ApcPending = true;
        Loop.ApcNextTime = 1234;
        auto& ap = Autopilot;
        ap.apc = 2;
        ap.ApcLine[1] = "first";
        ap.ApcTime[1] = 1000;
        ap.ApcLine[2] = "second";
        ap.ApcTime[2] = 1234;
        ap.ApcComment[2] = "note";
        ap.ApcNext = 2;
        ap.ApcNextLine = "second";
        Collisions.CollisionsLogged = 9;
        View.RotatingFrame = true;
        // The menu's check mark is held apart from the flag in View, so both are set here and both
        // are checked after the reset.
        form->SetChecked(MenuEntry::mnuRotatingFrame, true);
        View.RotateClockwise = false;
        View.PointerShown = true;
        View.PointerTarget = 30;
        View.anchor = false;
        View.ScalePixel = 3;
        form->mnutimebackwards_Click();
        form->SetVerticalTilt(2000);
        Clock.SecondsElapsed = 99999;
    }
};

TEST_F(FileNewTest, LeavesOneSunAtRestAndAResetView) {
    Busy();
    int hooked = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.onFileNew.push_back([&] { ++hooked; });
        // An empty handler in the list must be skipped, since calling an empty std::function
        // throws. The real handler still has to run exactly once.
        h.onFileNew.push_back(nullptr);
    });
    Loop.Paused = true;
    form->mnuNew_Click();

    const auto& t = Bodies;
    EXPECT_EQ(t.objects, 1);
    EXPECT_EQ(t.objname[1], "Sun");
    EXPECT_EQ(t.objref[1], "");
    for (double v : {t.objx[1], t.objy[1], t.objz[1], t.objvx[1], t.objvy[1], t.objvz[1]}) EXPECT_EQ(v, 0);
    EXPECT_EQ(t.objcolor[1], 65535);
    EXPECT_EQ(t.objsize[1], 1392000000);
    EXPECT_DOUBLE_EQ(t.objmass[1], 332946.050894784);
    // Busy() stored 42 here. The trail colour is derived from the body's colour, so it has to be
    // made again for the Sun's 65535.
    EXPECT_EQ(t.ObjTrailColor[1], MakeTrailColor(65535)) << "no trail colour of the old body 1";
    EXPECT_EQ(t.ObjThrust[1], 0);
    EXPECT_EQ(t.objdirx[1], 0);
    EXPECT_EQ(t.focusobj, 1);
    for (int i : {1, 7, 50, 9000}) {
        EXPECT_FALSE(t.ObjThrustOn[i]) << i;
        EXPECT_EQ(t.ObjOrientMode[i], 0) << i;
    }
    EXPECT_FALSE(t.AnyOrientMode);
    EXPECT_FALSE(Loop.Thrusting);
    EXPECT_FALSE(Loop.ApcPending) << "no command of the old list stays due";
    EXPECT_EQ(Loop.ApcNextTime, 0);
    EXPECT_EQ(Autopilot.apc, 0);
    EXPECT_EQ(Autopilot.ApcNext, 1);
    EXPECT_EQ(Autopilot.ApcNextLine, "");
    for (int i : {1, 2}) {
        EXPECT_EQ(Autopilot.ApcLine[static_cast<std::size_t>(i)], "") << i;
        EXPECT_EQ(Autopilot.ApcTime[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(Autopilot.ApcComment[static_cast<std::size_t>(i)], "") << i;
    }
    EXPECT_EQ(Collisions.CollisionsLogged, 0);
    EXPECT_EQ(Clock.SecondsElapsed, 0);
    EXPECT_EQ(Clock.timescale, 1);
    EXPECT_TRUE(Clock.TimeForward);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuTimeForward));
    EXPECT_FALSE(form->Checked(MenuEntry::mnutimebackwards));
    EXPECT_FALSE(View.RotatingFrame);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuRotatingFrame));
    EXPECT_TRUE(View.RotateClockwise);
    EXPECT_EQ(form->VerticalTilt(), -10000);
    EXPECT_EQ(View.TiltV, -1);
    EXPECT_TRUE(View.anchor);
    EXPECT_EQ(View.ScalePixel, 1e-07);
    // The width of 200 pixels at 1e-07 pixels per metre spans 2e9 metres, and the division by 1000
    // gives 2000000 kilometres. It fails if the zoom is reset without this value being worked out
    // again.
    EXPECT_DOUBLE_EQ(View.scre, 200 / 1e-07 / 1000);
    EXPECT_EQ(View.PointerTarget, 1);
    EXPECT_TRUE(View.PointerShown) << "the pointer switch is left alone";
    EXPECT_FALSE(form->Pointer().labelPointer.Visible);
    EXPECT_TRUE(Loop.Paused) << "the pause state is left alone";
    EXPECT_EQ(form->ObjectLabels().UBound(), 1);
    EXPECT_EQ(form->ObjectLabels()[1].Caption(), "Sun");
    EXPECT_EQ(t.PrevScreenX[1], -1000);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- " + dir_.string() + "/New.orvl");
}

TEST_F(FileNewTest, TimeStepComesBackToOneSecond) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The list mixes ordinary steps with 0, a negative one and NaN, from which no rescale factor
    // can be formed. The Sun's mass is checked as well, because a rescale after it was placed
    // would change it.
    for (double step : {3600.0, 0.25, 1.0, 1.0 / 49, 0.0, -2.0, nan}) {
        Bodies.objects = 0;
        AddBody("A", 1, 0, 0);
        Clock.timescale = step;
        form->mnuNew_Click();
        EXPECT_EQ(Clock.timescale, 1) << step;
        EXPECT_DOUBLE_EQ(Bodies.objmass[1], 332946.050894784) << step;
    }
}

// The rescale back to 1 s is refused when the old body would overflow; the
// new situation starts at 1 s all the same, and without a message.
TEST_F(FileNewTest, AStepThatCannotBeRescaledStillGivesTheNewSituation) {
    // Between 1e-200 and 1 lies a factor of 1e200; with the velocity of 1e200 the product is
    // 1e400, past the largest double of about 1.8e308. The second case puts the step and the
    // values at the opposite ends.
    for (double step : {1e-200, 1e200}) {
        Bodies.objects = 0;
        AddBody("A", 1, 0, 0);
        Bodies.objvx[1] = step < 1 ? 1e200 : 1e-200;
        Bodies.objmass[1] = step < 1 ? 1e-300 : 1e300;
        Clock.timescale = step;
        // Cleared in each pass, so that a message is reported for the step that caused it.
        messages.clear();
        form->mnuNew_Click();
        EXPECT_EQ(Clock.timescale, 1) << step;
        EXPECT_EQ(Bodies.objects, 1);
        EXPECT_DOUBLE_EQ(Bodies.objmass[1], 332946.050894784) << step;
        EXPECT_EQ(Bodies.objvx[1], 0) << step;
        EXPECT_TRUE(messages.empty()) << step;
    }
}

TEST_F(FileNewTest, CreatesLabelOneWhenEveryBodyWasDeleted) {
    // With no bodies there is no label 1 to reuse, so File New has to load it, give it the caption
    // and make it visible, as the labels are switched on.
    ASSERT_EQ(Bodies.objects, 0);
    ASSERT_FALSE(form->ObjectLabels().Loaded(1));
    View.llabels = true;
    form->mnuNew_Click();
    ASSERT_TRUE(form->ObjectLabels().Loaded(1));
    EXPECT_EQ(form->ObjectLabels()[1].Caption(), "Sun");
    EXPECT_TRUE(form->ObjectLabels()[1].Visible);
    form->plot();
    EXPECT_EQ(form->ObjectLabels()[1].Top, 75) << "the Sun's label follows it at once";
}

TEST_F(FileNewTest, NextDrawingShowsTheSunAtTheCentre) {
    Busy();
    form->mnuNew_Click();
    form->plot();
    // The diameter of 1392000000 metres at 1e-07 pixels per metre is 139.2 pixels. Pixel 69 from
    // the centre is inside the radius but beyond r - 1 = 68.6, so it also shows that the outline
    // has the Sun's colour; 71 is outside.
    EXPECT_EQ(Pixel(100, 75), Rgb(65535));
    EXPECT_EQ(Pixel(100 + 69, 75), Rgb(65535)) << "radius 69.6 at the new zoom";
    EXPECT_EQ(Pixel(100 + 71, 75), Rgb(0));
}

}  // namespace Module1
