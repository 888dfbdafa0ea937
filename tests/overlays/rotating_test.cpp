/*
 * Checks the rotating frame: the formulas for its period and for the floating focus point, then
 * the dialog that sets it. The dialog, the menus and the drawing share the period, the direction
 * and the chosen body through Module1::View, so the tests change one side and look at the other.
 * Calibration runs through the main form, whose mouse releases go to the dialog after its button
 * is pressed, and the times of the two clicks come from Module1::Clock.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "overlays/frmRotatingPeriod.h"
#include "overlays/rotatingmath.h"
#include "overlays_fixture.h"
#include "platform/core/numtext.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

using overlays::frmRotatingPeriod;
using overlays::kPi;

// Screen y grows downwards, so the point with y = 0 is above the centre and has the angle pi / 2.
TEST(RotatingMath, ClickAnglesRunCounterclockwiseFromTheRight) {
    EXPECT_NEAR(*overlays::ClickAngle(100, 0, 100, 100), kPi / 2, 1e-12);       // above
    EXPECT_NEAR(*overlays::ClickAngle(100, 200, 100, 100), 3 * kPi / 2, 1e-12); // below
    // The point is a hair off the centre's row, because on the row itself there is no angle, as
    // the last check shows.
    EXPECT_NEAR(*overlays::ClickAngle(0, 99.999999, 100, 100), kPi, 1e-6);      // left
    EXPECT_FALSE(overlays::ClickAngle(150, 100, 100, 100));                      // the centre's row
}

TEST(RotatingMath, CalibrationTable) {
    // The first click of a row is the later one in time: in the quarter turn it comes at 60 s and
    // the second at 10 s.
    struct Case {
        const char* what;
        double x1, y1, t1, x2, y2, t2;
        std::optional<double> period;
    };
    // The quarter turn works out to 100 - 10000 / 200 = 50. Across the row the angle jumps between
    // 0 and 2 pi, and the short way round must be taken: a turn of -0.02 in 10 s gives about
    // 103.2, not nearly a full circle. The last row has a quarter turn in 1 s, so 100 - 2500 =
    // -2400, which is negative and is refused.
    const double P = 100;
    // Centre (100, 100). A quarter turn counterclockwise in 50 s leaves a
    // drift of 200 s: P - P^2 (pi/2) / (2 pi 50).
    const Case cases[] = {
        {"quarter turn", 100, 0, 60, 200, 100 + 1e-9, 10, P - P * P * (kPi / 2) / (2 * kPi * 50)},
        {"either side of the row, right of the centre: a small turn", 200, 101, 20, 200, 99, 10,
         P + P * P * (2 * std::atan(0.01)) / (2 * kPi * 10)},
        {"same time", 100, 0, 10, 0, 50, 10, std::nullopt},
        {"on the centre's row", 150, 100, 20, 100, 0, 10, std::nullopt},
        {"a result that is no period", 100, 0, 11, 200, 100 + 1e-9, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto p = overlays::CalibratedPeriod(P, c.x1, c.y1, c.t1, c.x2, c.y2, c.t2, 100, 100);
        // Asserts that both sides have a value or neither does, so that the expected one can be
        // read inside the branch.
        ASSERT_EQ(p.has_value(), c.period.has_value()) << c.what;
        if (p) {
            EXPECT_NEAR(*p, *c.period, 1e-6 * std::abs(*c.period)) << c.what;
        }
    }
    // No turn at all still corrects by a hair, never by a division by 0.
    const auto still = overlays::CalibratedPeriod(P, 100, 0, 20, 100, 0, 10, 100, 100);
    ASSERT_TRUE(still);
    EXPECT_LT(*still, P);
}

TEST(RotatingMath, FloatingPointPlacement) {
    // 800 x 600, 1 pixel per km, tilt blend 0.5, centre offset (10, -20).
    const auto f = overlays::PlaceFloatingPoint(500, 400, 800, 600, 1e-3, 0.5, 10, -20);
    ASSERT_TRUE(f);
    // The numbers come to (400 - 300 - 20) / 0.001 = 80000, so FloatY is 40000, FloatZ is -40000
    // and the blended y is 20000. FloatX is (10 - 100) / 0.001 = -90000.
    const double u = (400 - 300 - 20) / 1e-3;
    EXPECT_DOUBLE_EQ(f->FloatX, (10 - (500 - 400)) / 1e-3);
    EXPECT_DOUBLE_EQ(f->FloatY, 0.5 * u);
    EXPECT_DOUBLE_EQ(f->FloatZ, -0.5 * u);
    EXPECT_DOUBLE_EQ(f->y, 0.5 * f->FloatY);  // the blend is applied twice to y
    EXPECT_DOUBLE_EQ(f->z, 0.5 * f->FloatZ);
    // A scale of 0 would be a division by zero, so there is no result.
    EXPECT_FALSE(overlays::PlaceFloatingPoint(1, 1, 800, 600, 0, 0.5, 0, 0));
}

class RotatingTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        AddBody("Sun", 0, 0, 0, 1e9, 0xFFFFFF, 333000);
        AddBody("Earth", 1.496e11, 0, 0, 1e7);
        // The velocity is written straight into row 2, the Earth, so that it has an orbit around
        // the Sun from which a period can be taken.
        Module1::Bodies.objvy[2] = 29780;
    }
    frmRotatingPeriod* Open() {
        form->MenuItem(MenuEntry::mnuRotatingFrameAdjustment)->trigger();
        return testsupport::Found<frmRotatingPeriod>(platform::Win::frmRotatingPeriod);
    }
};

TEST_F(RotatingTest, LoadingShowsTheFrameAndTheListAndClearsThePicture) {
    auto& v = Module1::View;
    // Set before the dialog opens, because loading copies these values into its controls.
    v.RotatingFrame = true;
    v.RotateClockwise = false;
    v.RotatingPeriod = 12345;
    auto* d = Open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(Module1::Overlays.RotatingFormLoaded);
    // A positive number is shown with a space in front, in the place of its sign.
    EXPECT_EQ(d->TextRotatePeriod->text().toStdString(), " 12345");
    EXPECT_TRUE(d->optRotatingFrame->isChecked());
    EXPECT_TRUE(d->optCounterClockwise->isChecked());
    EXPECT_EQ(d->ComboRotatingObject->count(), 2);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuRotatingFrame));
    // The menu command loads it afresh.
    form->MenuItem(MenuEntry::mnuRotatingFrameAdjustment)->trigger();
    EXPECT_NE(platform::Windows().Find<frmRotatingPeriod>(platform::Win::frmRotatingPeriod), nullptr);
    // The window is looked up again and d is not used, since loading afresh may have replaced the
    // dialog it points to.
    testsupport::Found<frmRotatingPeriod>(platform::Win::frmRotatingPeriod)->close();
    EXPECT_FALSE(Module1::Overlays.RotatingFormLoaded);
}

TEST_F(RotatingTest, APeriodOfNoSecondsIsNeverStored) {
    auto& v = Module1::View;
    v.RotatingPeriod = 5000;
    auto* d = Open();
    // One text is no number and the others are beyond the range of a double. Each change of the
    // text is taken at once, so the stored period is checked after each of them.
    for (const char* text : {"abc", "1e99999", "-1E+400"}) {
        d->TextRotatePeriod->setText(text);
        EXPECT_DOUBLE_EQ(v.RotatingPeriod, 5000) << text;
    }
    // The box still holds the last refused text here, so switching the option must not take a
    // period from it either.
    d->optRotatingFrame->click();
    EXPECT_TRUE(v.RotatingFrame);
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 5000);
    d->optStationary->click();
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 5000);
    d->TextRotatePeriod->setText("7200");
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 7200);
    // Up then down 10%: 0.99 of the period.
    d->Command[1]->click();
    d->Command[5]->click();
    // 7200 goes up to 7920 and then down by a tenth of that, 792, to 7128; the two steps do not
    // cancel out.
    EXPECT_NEAR(v.RotatingPeriod, 7200 * 0.99, 1e-9);
    // The lock follows a body's orbit, in the drawing too; a body with no
    // orbit leaves the period alone.
    d->ckRotatingLock->click();
    EXPECT_TRUE(v.AutoRotatingPeriod);
    const int dust = AddBody("Dust", 1e9, 0, 0, 0, 0xFFFFFF, 0);  // no mass: no period
    v.RotatingObject = dust;
    v.RotatingFrame = true;
    // Read after the lock was clicked, as that may already have changed the period; only the
    // effect of the plot is to be measured.
    const double before = v.RotatingPeriod;
    form->plot();
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, before);
    d->Command10_Click();
}

TEST_F(RotatingTest, ChoosingABodyTakesItsOrbitalPeriod) {
    Module1::Bodies.objref[2] = "Sun";
    auto* d = Open();
    d->ComboRotatingObject->setCurrentIndex(1);
    d->ComboRotatingObject_Click();
    EXPECT_EQ(Module1::View.RotatingObject, 2);
    // A circle of 1.496e11 at a speed of 29780 takes about 3.156e7 s, or 365 days.
    EXPECT_NEAR(Module1::View.RotatingPeriod / 86400, 365, 5);
    d->Command9_Click();
}

TEST_F(RotatingTest, CalibrationTakesTwoClicksAndRestoresThePointer) {
    auto& v = Module1::View;
    form->SetMousePointer(99);
    auto* d = Open();
    v.RotatingPeriod = 100;
    d->btn1st_Click();
    // If this press saved the pointer again it would store the calibration cursor 2, and closing
    // would leave the form with that instead of 99.
    d->btn1st_Click();  // a second press keeps the pointer saved by the first
    EXPECT_EQ(form->MousePointer(), 2);
    EXPECT_EQ(d->f1MP, 99);
    // The centre is half the window in pixels, from twips at 15 to the pixel.
    const double cx = form->WindowWidthTwips() / 15 / 2, cy = form->WindowHeightTwips() / 15 / 2;
    Module1::Clock.SecondsElapsed = 10;
    // A click on the centre's row has no angle, so it is ignored and the time of the first click
    // stays 0.
    form->Form_MouseUp(1, 0, cx + 50, cy);  // on the centre's row: not taken
    EXPECT_EQ(d->rfTime1, 0);
    form->Form_MouseUp(1, 0, cx, cy - 100);
    EXPECT_EQ(d->rfTime1, 10);
    // With no time between the clicks no period can be worked out, so this one replaces the first
    // and the calibration goes on waiting, still with cursor 2.
    form->Form_MouseUp(4, 0, cx - 100, cy - 1);  // the same moment: a new first click
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 100);
    EXPECT_EQ(form->MousePointer(), 2);
    Module1::Clock.SecondsElapsed = 60;
    // Measured from the replaced click on the left, this is a turn of about pi / 2 in 60 - 10 = 50
    // seconds.
    form->Form_MouseUp(2, 0, cx, cy + 100);  // about a quarter turn on
    EXPECT_NE(v.RotatingPeriod, 100);
    EXPECT_EQ(d->TextRotatePeriod->text().toStdString(), platform::Str(v.RotatingPeriod));
    EXPECT_EQ(form->MousePointer(), 0);
    d->close();
    // The cursor goes back to 0 when the calibration ends; the saved 99 returns only when the
    // dialog closes.
    EXPECT_EQ(form->MousePointer(), 99);
}

TEST_F(RotatingTest, TheDialogFollowsTheMenusAndTheCommandWhileOpen) {
    auto& v = Module1::View;
    auto* d = Open();
    d->TextRotatePeriod->setText("3000");
    form->mnuRotatingFrame_Click();
    EXPECT_TRUE(v.RotatingFrame);
    EXPECT_TRUE(d->optRotatingFrame->isChecked());
    form->mnutimebackwards_Click();
    EXPECT_TRUE(d->optCounterClockwise->isChecked());
    // The command's period stays when the option is selected.
    v.RotatingPeriod = 86400;
    // The box still showed 3000 at this point. The new period has to reach the box without the old
    // text being stored over it.
    frmRotatingPeriod::FollowCommand();
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 86400);
    EXPECT_EQ(d->TextRotatePeriod->text().toStdString(), " 86400");
    d->close();
    // Nothing writes to a closed dialog.
    form->mnuRotatingFrame_Click();
    frmRotatingPeriod::FollowCommand();
    EXPECT_EQ(platform::Windows().Find<frmRotatingPeriod>(platform::Win::frmRotatingPeriod), nullptr);
}

TEST_F(RotatingTest, AReleaseInClickToFocusModePlacesTheFloatingPoint) {
    bool mode = false;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        // The overlays are installed first and the mode's callback is set after that, so the
        // installation cannot replace it.
        overlays::InstallOverlays(*form, h);
        h.overlays.floatingFocusPointMode = [&mode] { return mode; };
    });
    auto& t = Module1::Bodies;
    t.focusobj = 2;
    t.objvx[2] = -1200;
    t.objvz[2] = 350;
    // A scale other than 0 is needed, as the placing divides by it.
    Module1::View.ScalePixel = 1e-6;
    form->Form_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(t.focusobj, 2);  // mode off: nothing
    mode = true;
    form->Form_MouseUp(1, 0, 100, 100);
    // Row 0 holds the floating point, and making it the focus is what moves the view away from
    // body 2.
    EXPECT_EQ(t.focusobj, 0);
    EXPECT_EQ(t.objname[0], "Floating");
    EXPECT_DOUBLE_EQ(t.objvy[0], 29780);
    // Each velocity component comes from the focus body's own.
    EXPECT_DOUBLE_EQ(t.objvx[0], -1200);
    EXPECT_DOUBLE_EQ(t.objvz[0], 350);
    // The click's distance from the middle of the screen is taken from the view's offset, and
    // dividing by the scale turns pixels into the bodies' units.
    EXPECT_DOUBLE_EQ(t.objx[0], (Module1::View.OffsetX - (100 - Module1::View.ScreenWidth / 2)) / 1e-6);
}
