// The five dash-board windows: shown flags and menu checks, pause and play,
// the step buttons, the width and date read-outs, the focus list and the
// graphics switches.

#include "engine/loop.h"
#include "instruments_fixture.h"
#include "platform/qt/textfit.h"

using instruments::Dash;

TEST_F(InstrumentsTest, MenuEntriesAndCloseBoxKeepFlagAndCheckInStep) {
    // The cast relies on the Dash values running from 0 to DashCount - 1 without a gap.
    for (int k = 0; k < instruments::DashCount; ++k) {
        const Dash d = static_cast<Dash>(k);
        MenuEntry(d)->trigger();
        EXPECT_TRUE(instruments::DashShown(d));
        EXPECT_TRUE(MenuEntry(d)->isChecked());
        EXPECT_TRUE(instruments::DashWindowOf(d, false)->isVisible());
        // Closing hides the window but keeps the object: DashWindowOf(d, false) is still
        // dereferenced after the last trigger below.
        instruments::DashWindowOf(d, false)->close();  // its close box
        EXPECT_FALSE(instruments::DashShown(d));
        EXPECT_FALSE(MenuEntry(d)->isChecked());
        MenuEntry(d)->trigger();
        EXPECT_TRUE(instruments::DashShown(d));
        MenuEntry(d)->trigger();
        EXPECT_FALSE(instruments::DashShown(d));
        EXPECT_FALSE(instruments::DashWindowOf(d, false)->isVisible());
    }
}

TEST_F(InstrumentsTest, CtrlShortcutsToggleTheWindows) {
    // Ctrl with a letter arrives as the letter's place in the alphabet: W is 23, T 20, F 6, D 4
    // and G 7. The order must follow the Dash values, as k indexes both.
    const int codes[] = {23, 20, 6, 4, 7};
    for (int k = 0; k < instruments::DashCount; ++k) {
        const Dash d = static_cast<Dash>(k);
        form->KeyPresses(codes[k]);
        EXPECT_TRUE(instruments::DashShown(d));
        form->KeyPresses(codes[k]);
        EXPECT_FALSE(instruments::DashShown(d));
        EXPECT_FALSE(MenuEntry(d)->isChecked());
    }
}

TEST_F(InstrumentsTest, HideAllUnloadsTheFive) {
    // Arranging opens all five windows, so there is something to hide and the window pointers
    // below are not null.
    Module1::AlignToolBoxesHorizontally();
    form->mnuHideAll_Click();
    for (int k = 0; k < instruments::DashCount; ++k) {
        const Dash d = static_cast<Dash>(k);
        EXPECT_FALSE(instruments::DashShown(d));
        EXPECT_FALSE(MenuEntry(d)->isChecked());
        EXPECT_FALSE(instruments::DashWindowOf(d, false)->isVisible());
    }
}

// ---- Time step ---------------------------------------------------------------------

TEST_F(InstrumentsTest, TimeStepWindowShowsPauseStateAndStep) {
    Module1::Clock.timescale = 1;
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    EXPECT_EQ(w->Caption(), "Time Step");
    EXPECT_EQ(w->Command15->text(), ">");
    EXPECT_EQ(w->Label1->text(), "1");
    // Pause state and step are now changed directly, with no notice to the window, so the new
    // texts can only come from ShowWindow reading them afresh.
    w->Unload();
    Module1::Loop.Paused = false;
    Module1::Clock.timescale = 0.25;
    w->ShowWindow();
    EXPECT_EQ(w->Command15->text(), "||");
    EXPECT_EQ(w->Label1->text(), "0.25");
}

TEST_F(InstrumentsTest, PlusWhilePausedDoublesAtOnceAndRetitles) {
    Module1::Clock.timescale = 1;
    // Stands for a request left over from running. The click on a paused loop doubles at once and
    // must clear it too, or the next pass would double the step again.
    Module1::Loop.DoubleTimeStepRequest = true;
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    w->Command16->click();
    EXPECT_EQ(Module1::Clock.timescale, 2);
    EXPECT_FALSE(Module1::Loop.DoubleTimeStepRequest);
    EXPECT_EQ(w->Caption(), "Time Step -- Seconds");
    // A step change writes the number through a mask that keeps the bare point and drops a leading
    // zero, hence "2." and ".5". Opening the window writes it plainly, as "1" or "0.25".
    EXPECT_EQ(w->Label1->text(), "2.");
    // Two halvings take the step from 2 over 1 to 0.5.
    w->Command17->click();
    w->Command17->click();
    EXPECT_EQ(Module1::Clock.timescale, 0.5);
    EXPECT_EQ(w->Label1->text(), ".5");
}

// A retitled window keeps its three buttons whole inside it, and a step out
// of all proportion (a file's 1E+300 years) shows both ends of its read-out,
// elided in the middle, without stretching the window.
TEST_F(InstrumentsTest, TimeStepWindowKeepsItsButtonsAndElidesAHugeStep) {
    Module1::Clock.timescale = 1;
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    const int designWidth = w->width();
    // Reloaded windows start from their design again, so a second fitting
    // does not push the buttons further than the window.
    for (int load = 0; load < 2; ++load) {
        // The click in each round sets the longer title, which makes the window fit itself again.
        // Only a second round can show whether shifts of the buttons add up.
        w->Unload();
        w->ShowWindow();
        w->Command16->click();
        ASSERT_EQ(w->Caption(), "Time Step -- Seconds");
        for (const QWidget* b : {static_cast<QWidget*>(w->Command15), static_cast<QWidget*>(w->Command16),
                                 static_cast<QWidget*>(w->Command17)})
            EXPECT_TRUE(w->rect().contains(b->geometry())) << b->geometry().x() << " in " << w->width();
    }
    // Taken after the title has widened the window, so the limit further down measures only what
    // the huge number adds.
    const int titled = w->width();

    // 31536000 is 365 days of 86400 seconds, so the step is 1E+300 years. In seconds that is about
    // 3.2E+307, still below the largest double of about 1.8E+308.
    Module1::Clock.timescale = 1e300 * 31536000;
    // A factor of 1 leaves the step as it is but runs the whole path of a change, the rewriting of
    // the read-out included.
    ASSERT_TRUE(Module1::MultiplyTimeStep(1));
    const QString shown = w->Label1->text();
    // The tool tip carries the full number, while the label keeps only its two ends around the
    // ellipsis character 0x2026.
    EXPECT_EQ(TipText(w->Label1), QString::fromStdString(platform::FormatMask(1e300, "#####.##")));
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("1000")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".")) << shown.toStdString();
    // The window may grow by at most thirty digit widths, although the number itself has 301
    // digits.
    EXPECT_LE(w->width(), std::max(titled, designWidth) + w->Label1->fontMetrics().horizontalAdvance("0") * 30);
    EXPECT_EQ(platform::CutTexts(w), std::vector<std::string>{});

    // A step that fits again shows whole, without the tool tip.
    Module1::Clock.timescale = 2;
    ASSERT_TRUE(Module1::MultiplyTimeStep(1));
    EXPECT_EQ(w->Label1->text(), "2.");
    EXPECT_TRUE(w->Label1->toolTip().isEmpty());
}

TEST_F(InstrumentsTest, StepButtonsRefuseAStepTheSituationWouldNotSurvive) {
    // 1e308 lies so near the largest double, about 1.8e308, that even doubling it overflows. The
    // refusal must leave the step and this mass untouched.
    testsupport::AddBody("Heavy", 1e308, 0, 0, 0);
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    w->Command16->click();
    EXPECT_EQ(Module1::Clock.timescale, 1);
    // Body numbers start at 1, so this is the first body added.
    EXPECT_EQ(Module1::Bodies.objmass[1], 1e308);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Module1::kTimeStepRefused);
    EXPECT_EQ(w->Label1->text(), "1");
    // While running the button only asks; the pass refuses and says so.
    Module1::Loop.Paused = false;
    w->Command16_Click();
    Module1::Loop.Paused = true;
    // The pass is run by hand and takes up the pending request although Paused is set again. The
    // count of 2 is one message from the paused click and one from this pass.
    engine::OnePass();
    EXPECT_EQ(Module1::Clock.timescale, 1);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(InstrumentsTest, StepButtonsWhileRunningOnlyRequest) {
    Module1::Clock.timescale = 4;
    Module1::Loop.Paused = false;
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    // Command17 asks for halving and Command16 for doubling. While the loop runs they only raise
    // flags, and the step stays 4 until a pass takes them up.
    w->Command17_Click();
    EXPECT_EQ(Module1::Clock.timescale, 4);
    EXPECT_TRUE(Module1::Loop.HalveTimeStepRequest);
    w->Command16_Click();
    EXPECT_TRUE(Module1::Loop.DoubleTimeStepRequest);
}

TEST_F(InstrumentsTest, PausePlayButtonSwitchesLoopMenuAndTimer) {
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    // The loop starts out paused, so the first click plays. The button and the menu entry then
    // name what the next click does: "||" and "Pause" while running, ">" and "Play" while paused.
    w->Command15->click();
    EXPECT_FALSE(Module1::Loop.Paused);
    EXPECT_FALSE(Module1::Loop.UserPaused);
    EXPECT_EQ(w->Command15->text(), "||");
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text(), "Pause");
    EXPECT_TRUE(form->TimerEnabled());
    w->Command15->click();
    EXPECT_TRUE(Module1::Loop.Paused);
    EXPECT_TRUE(Module1::Loop.UserPaused);
    EXPECT_EQ(w->Command15->text(), ">");
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text(), "Play");
    EXPECT_FALSE(form->TimerEnabled());

    // The pause changed elsewhere: the button follows.
    Module1::Loop.Paused = false;
    // Writing the flag tells nobody; this call is what carries the new state to the open window.
    instruments::OnPauseChanged();
    EXPECT_EQ(w->Command15->text(), "||");
}

TEST_F(InstrumentsTest, PausePlayWithTheWindowClosedLeavesItClosed) {
    form->mnuPausePlay_Click();
    EXPECT_FALSE(Module1::Loop.Paused);
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text(), "Pause");
    // Windows are created when first shown. With false the function only hands out an existing
    // one, so null proves that none was made.
    EXPECT_EQ(instruments::TimeRateWindow(false), nullptr);
    EXPECT_FALSE(Module1::Instruments.TimeRateShown);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuShowTimeRate));
    // Playing has started the form's timer, which must not run on past the test.
    form->StopTimer();
    // A step change with the window closed does not create it either.
    Module1::MultiplyTimeStep(2);
    EXPECT_EQ(instruments::TimeRateWindow(false), nullptr);
}

// ---- Screen width ------------------------------------------------------------------

struct WidthCase {
    // The width of the whole screen in kilometres; the label switches its unit by this number.
    double km;
    const char* text;
};

class ScreenWidthLabel : public InstrumentsTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ScreenWidthLabel, ShowsTheWidthInTheUnitOfItsRange) {
    instruments::ShowDashWindow(Dash::ScreenScale);
    auto& v = Module1::View;
    v.ScreenWidth = 1000;
    // ScalePixel is in pixels per metre, so 1000 pixels over 2 km give 1000 / 2000 = 0.5.
    v.ScalePixel = v.ScreenWidth / (GetParam().km * 1000);
    Module1::ShowScreenScale();
    // The width exactly, as zooming can leave it at a unit's bound.
    v.scre = GetParam().km;
    instruments::OnScreenScaleChanged();
    EXPECT_EQ(instruments::ScreenScaleWindow(false)->Label1->text().toStdString(), GetParam().text);
}

// The cases stand on both sides of the unit bounds: light years from 9385113600000 km, AU from
// 150000000 km, kilometres from 1 and metres from 0.001, with centimetres below. One AU counts as
// 150000000 km here, so 9385113599999 km is 62,567.424 AU.
INSTANTIATE_TEST_SUITE_P(Boundaries, ScreenWidthLabel,
                         ::testing::Values(WidthCase{9385113600000.0 * 2, "2.  LY"},
                                           WidthCase{9385113600000.0, "1.  LY"},  // each unit from its bound
                                           WidthCase{9385113599999.0, "62,567.424  AU"},
                                           WidthCase{300000000.0, "2.  AU"},
                                           WidthCase{150000000.0, "1.  AU"},
                                           WidthCase{149999999.0, "149,999,999  Km"},
                                           WidthCase{2.0, "2  Km"},
                                           WidthCase{1.0, "1  Km"},
                                           WidthCase{0.999, "999.  m"},
                                           WidthCase{0.001, "1.  m"},
                                           WidthCase{0.5, "500.  m"},
                                           WidthCase{0.0005, "50.  cm"}));

TEST_F(InstrumentsTest, ScreenWidthButtonsZoomAndRewriteTheLabel) {
    auto& v = Module1::View;
    v.ScreenWidth = 1500;
    v.ScalePixel = 1e-3;  // 1500 km
    instruments::ShowDashWindow(Dash::ScreenScale);
    auto* w = instruments::ScreenScaleWindow(false);
    EXPECT_EQ(w->Label1->text(), "1,500  Km");
    // Command13 multiplies the scale by 1.5, so the same 1500 pixels span 1500 / 1.5 = 1000 km.
    // Command14 undoes it.
    w->Command13->click();
    EXPECT_DOUBLE_EQ(v.ScalePixel, 1.5e-3);
    EXPECT_EQ(w->Label1->text(), "1,000  Km");
    w->Command14->click();
    EXPECT_EQ(w->Label1->text(), "1,500  Km");
}

// ---- Focus body --------------------------------------------------------------------

TEST_F(InstrumentsTest, FocusListSelectsTheFocusBodyAndClearsTheView) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    auto& t = Module1::Bodies;
    t.focusobj = 2;
    // A planted mark: clearing the view sets the entry to -1000, so its change shows that opening
    // the window went through the step that chooses a focus.
    t.PrevScreenX[1] = 5;
    instruments::ShowDashWindow(Dash::FocusObject);
    auto* w = instruments::FocusObjectWindow(false);
    EXPECT_EQ(w->Combo2->count(), 2);
    EXPECT_EQ(Text(w->Combo2), "Earth");
    EXPECT_EQ(t.PrevScreenX[1], -1000);
    // List entries count from 0 and bodies from 1, so entry 0 is body 1.
    Pick(w->Combo2, 0);
    EXPECT_EQ(t.focusobj, 1);
}

TEST_F(InstrumentsTest, FocusListWithDuplicateNamesFocusesTheLater) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Probe", 1, 0, 0);
    AddBody("Probe", 2, 0, 0);
    Module1::Bodies.focusobj = 2;
    instruments::ShowDashWindow(Dash::FocusObject);
    auto* w = instruments::FocusObjectWindow(false);
    // The body is found again by its name and the last match wins, so merely opening the window
    // moves the focus from 2 to 3. Picking the earlier "Probe" below leads to 3 as well.
    EXPECT_EQ(Module1::Bodies.focusobj, 3);
    EXPECT_EQ(w->Combo2->currentIndex(), 2);
    Pick(w->Combo2, 1);
    EXPECT_EQ(Module1::Bodies.focusobj, 3);
}

TEST_F(InstrumentsTest, FloatingFocusPointHasNoEntryAndStaysTheFocus) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    auto& t = Module1::Bodies;
    // Focus 0 stands for no body but a free point. The list then has no selection, index -1, and
    // must not choose a body by itself.
    t.focusobj = 0;
    t.PrevScreenX[1] = 5;
    instruments::ShowDashWindow(Dash::FocusObject);
    auto* w = instruments::FocusObjectWindow(false);
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    EXPECT_EQ(t.focusobj, 0);
    EXPECT_EQ(t.PrevScreenX[1], 5);  // no choose step, no clearing
    // Neither the list refresh nor a deletion's reselection undoes it.
    AddBody("Moon", 2, 0, 0);
    Module1::RefreshObjectLists();
    EXPECT_EQ(t.focusobj, 0);
    EXPECT_EQ(w->Combo2->count(), 3);
    Module1::DeleteObject(3);
    EXPECT_EQ(t.focusobj, 0);
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
}

TEST_F(InstrumentsTest, FocusListFollowsADeletedFocusBody) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    AddBody("Moon", 2, 0, 0);
    Module1::Bodies.focusobj = 3;
    instruments::ShowDashWindow(Dash::FocusObject);
    // The bodies after the deleted one move down by one, so Moon goes from 3 to 2. The focus
    // number has to move with it to stay on the same body.
    Module1::DeleteObject(1);
    auto* w = instruments::FocusObjectWindow(false);
    EXPECT_EQ(Module1::Bodies.focusobj, 2);
    EXPECT_EQ(Text(w->Combo2), "Moon");
}

TEST_F(InstrumentsTest, FocusWindowWithoutBodiesOnlyMarksItselfOpen) {
    instruments::ShowDashWindow(Dash::FocusObject);
    EXPECT_EQ(instruments::FocusObjectWindow(false)->Combo2->count(), 0);
    EXPECT_TRUE(Module1::Instruments.FocusObjectShown);
    // With nothing to select the choosing step is left out, and the focus stays 0 instead of
    // naming a body that does not exist.
    EXPECT_EQ(Module1::Bodies.focusobj, 0);
}

// ---- Date and time -----------------------------------------------------------------

TEST_F(InstrumentsTest, DateWindowShowsTheDateAndFitsItsWidth) {
    // The first term is a whole number of days, 737790 times 86400. The 3723 seconds add 1 hour, 2
    // minutes and 3 seconds.
    Module1::Clock.SecondsElapsed = 63745056000.0 + 3723;
    instruments::ShowDashWindow(Dash::DateAndTime);
    auto* w = instruments::DateAndTimeWindow(false);
    const QString date = QString::fromStdString(Module1::MakeDateText(Module1::Clock.SecondsElapsed));
    EXPECT_EQ(w->Label11->text(), date);

    // A narrow text: the window goes back to its design width.
    QFont f = w->Label11->font();
    f.setPixelSize(4);
    w->Label11->setFont(f);
    // tick() writes the date and then fits the window to the label, so a new font takes effect on
    // the width only here.
    w->tick();
    // Makes sure that the text really is narrow, under 129 pixels at 15 twips each; otherwise the
    // width check below would prove nothing.
    ASSERT_LT(w->Label11->width() * 15, 1935);
    EXPECT_NEAR(w->WidthTwips(), 2010, 15);

    // A wide one: the window widens at once to the text plus 100 twips.
    f.setPixelSize(40);
    w->Label11->setFont(f);
    Module1::Clock.SecondsElapsed += 60;
    w->tick();
    EXPECT_NE(w->Label11->text(), date);
    const double l = w->Label11->width() * 15.0;
    ASSERT_GT(l, 2010);
    // The tolerance is one pixel, as window widths are whole pixels: a label of 200 pixels asks
    // for 3000 + 100 = 3100 twips, which is no multiple of 15.
    EXPECT_NEAR(w->WidthTwips(), l + 100, 15);

    // Drawing refreshes it while it is open.
    Module1::Clock.SecondsElapsed += 60;
    Module1::View.pplot = true;
    // No tick() is called this time, so the new date can only come from the drawing.
    form->plot();
    EXPECT_EQ(w->Label11->text(), QString::fromStdString(Module1::MakeDateText(Module1::Clock.SecondsElapsed)));
}

// ---- Graphics options --------------------------------------------------------------

TEST_F(InstrumentsTest, GraphicsButtonsShowTheRealStateOnOpen) {
    auto& v = Module1::View;
    // Two switches are off and two on, so buttons that always opened in one state would fail.
    v.anchor = false;
    v.trails = false;
    v.pplot = true;
    v.llabels = true;
    instruments::ShowDashWindow(Dash::GraphicsOptions);
    auto* w = instruments::GraphicsOptionsWindow(false);
    EXPECT_EQ(w->Command18->text(), "A");
    EXPECT_EQ(w->Command19->BackColor(), instruments::ColourButton::SystemColour);
    // Green, 0xFF00, marks a switch that is on; one that is off has the system's button colour.
    EXPECT_EQ(w->Command20->BackColor(), 0xFF00u);
    EXPECT_EQ(w->Command21->BackColor(), 0xFF00u);
}

TEST_F(InstrumentsTest, GraphicsButtonsSwitchTheViewAndFollowIt) {
    auto& v = Module1::View;
    instruments::ShowDashWindow(Dash::GraphicsOptions);
    auto* w = instruments::GraphicsOptionsWindow(false);
    // The states before the clicks are kept for comparison, so the test does not depend on what
    // the view starts with.
    const bool trails = v.trails, plotting = v.pplot, labels = v.llabels, anchor = v.anchor;
    w->Command19->click();
    w->Command20->click();
    w->Command21->click();
    w->Command18->click();
    EXPECT_NE(v.trails, trails);
    EXPECT_NE(v.pplot, plotting);
    EXPECT_NE(v.llabels, labels);
    EXPECT_NE(v.anchor, anchor);
    EXPECT_EQ(w->Command19->BackColor(), v.trails ? 0xFF00u : instruments::ColourButton::SystemColour);
    EXPECT_EQ(w->Command20->BackColor(), v.pplot ? 0xFF00u : instruments::ColourButton::SystemColour);
    EXPECT_EQ(w->Command21->BackColor(), v.llabels ? 0xFF00u : instruments::ColourButton::SystemColour);
    EXPECT_EQ(w->Command18->text(), v.anchor ? "F" : "A");
    // A switch from the main window's side reaches the open window too.
    form->TrailsOnOff();
    EXPECT_EQ(w->Command19->BackColor(), v.trails ? 0xFF00u : instruments::ColourButton::SystemColour);
}

TEST_F(InstrumentsTest, FloatingFocusButtonTogglesTheModeItsPictureAndThePointer) {
    instruments::ShowDashWindow(Dash::GraphicsOptions);
    auto* w = instruments::GraphicsOptionsWindow(false);
    // Copies of one icon share their cache key, so equal keys mean that the button wears the
    // picture held by Commandcross.
    EXPECT_EQ(w->Command1->icon().cacheKey(), w->Commandcross->icon().cacheKey());
    w->Command1->click();
    EXPECT_TRUE(Module1::Instruments.FloatingFocusPointMode);
    EXPECT_EQ(w->Command1->icon().cacheKey(), w->Commandarrow->icon().cacheKey());
    // Reopened, the button still shows what the next click brings.
    w->Unload();
    w->ShowWindow();
    EXPECT_EQ(w->Command1->icon().cacheKey(), w->Commandarrow->icon().cacheKey());
    w->Command1->click();
    EXPECT_FALSE(Module1::Instruments.FloatingFocusPointMode);
    EXPECT_EQ(w->Command1->icon().cacheKey(), w->Commandcross->icon().cacheKey());
    // One pointer change for each click, 99 when the mode goes on and 0 when it goes off.
    // Reopening the window in between adds none.
    EXPECT_EQ(pointers, (std::vector<int>{99, 0}));
}

TEST_F(InstrumentsTest, DashWindowKeysGoToTheShortcuts) {
    instruments::ShowDashWindow(Dash::TimeRate);
    auto* w = instruments::TimeRateWindow(false);
    // The key goes to a button inside the window, not to the window itself, and must still reach
    // the shortcuts.
    Press(w->Command16, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(Module1::Instruments.ScreenScaleShown);
    // "p" pauses and plays; the button follows.
    Press(w, Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_FALSE(Module1::Loop.Paused);
    EXPECT_EQ(w->Command15->text(), "||");
    form->StopTimer();
}
