// The distance-and-velocity box: read-outs and their units, the radial speed
// per pass, the bodies a new box picks, choosing bodies by name, the slots.
#include "instruments_fixture.h"

using instruments::RefBoxS;

namespace {

// Drives the distance box through its slot table and reads back its labels, lists and body
// numbers. A test adds bodies, sets focusobj and then adds the box, because the box takes its pair
// from the focus at that moment. Refreshes come from refStep() or a drawn frame, and the radial
// speed depends on the distance and pass count left by the previous one. Later tests cover the
// hover lists, slot reuse, the menu entries, File New and the keys.
RefBoxS* DistanceBox(int k) { return Module1::DistBoxes.Form(k); }

}  // namespace

// A separation in metres with the number and the unit label it must produce; the unit text
// includes its padding and caption.
struct DistanceCase {
    double metres;
    const char* value;
    const char* unit;
};

class DistanceUnits : public InstrumentsTest, public ::testing::WithParamInterface<DistanceCase> {};

// A sits at the origin and B on the x axis, so the distance is exactly the metres of the case.
TEST_P(DistanceUnits, ShowsTheDistanceInTheUnitOfItsRange) {
    AddBody("A", 0, 0, 0);
    AddBody("B", GetParam().metres, 0, 0);
    Module1::Bodies.focusobj = 1;
    ASSERT_EQ(instruments::AddDistanceBox(), 1);
    DistanceBox(1)->refStep();
    EXPECT_EQ(Text(DistanceBox(1)->lbl[1]), GetParam().value);
    EXPECT_EQ(Text(DistanceBox(1)->lbl[5]), GetParam().unit);
}

// 1e9 m is still shown in Km, and one metre more switches to AU. 1.8921e16 m reads as 2 LY, so
// 4.73025e15 m is about half a light-year and still in AU, while 4.7303e15 m is past the switch.
// Whole numbers keep their decimal point, as in "2.".
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DistanceUnits,
    ::testing::Values(DistanceCase{1e9, "1,000,000.", "Km      Distance"},
                      DistanceCase{1e9 + 1, "0.007", "AU      Distance"},
                      DistanceCase{1.5e9, "0.01", "AU      Distance"},
                      DistanceCase{4.73025e15, "31,619.768", "AU      Distance"},
                      DistanceCase{4.7303e15, "0.5", "LY      Distance"},
                      DistanceCase{1.8921e16, "2.", "LY      Distance"}));

// Velocities are metres per step: (3000, -4000) has length 5000, and a step of 2 seconds makes
// that 2500 m/s, shown as 2.5.
TEST_F(InstrumentsTest, SpeedsAreKilometresPerSecondOfTheTimeStep) {
    Module1::Clock.timescale = 2;
    AddBody("A", 0, 0, 0, 0, 0, 0);
    AddBody("B", 1e6, 0, 0, 3000, -4000, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    DistanceBox(1)->refStep();
    EXPECT_EQ(Text(DistanceBox(1)->lbl[1]), "1,000.");
    EXPECT_EQ(Text(DistanceBox(1)->lbl[2]), "2.5");
    // First refresh: no earlier distance, so the whole speed is tangential.
    EXPECT_EQ(Text(DistanceBox(1)->lbl[3]), "0.");
    EXPECT_EQ(Text(DistanceBox(1)->lbl[4]), "2.5");
    EXPECT_EQ(Text(DistanceBox(1)->lbl[6]), "Km/s   Velocity");
    EXPECT_EQ(Text(DistanceBox(1)->lbl[7]), "Km/s   Radial");
    EXPECT_EQ(Text(DistanceBox(1)->lbl[8]), "Km/s   Tangent");
}

TEST_F(InstrumentsTest, RadialSpeedIsTheDistanceChangePerPassSinceTheLastRefresh) {
    AddBody("A", 0, 0, 0);
    const int b = AddBody("B", 1e6, 0, 0, 0, 4000, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    RefBoxS* box = DistanceBox(1);
    auto& loop = Module1::Loop;

    // The pass count is set before each refresh because the box divides the change in distance by
    // the passes since its last one. radVel and tanVel hold metres per pass; the labels show Km/s.
    loop.PassCount = 10;
    box->refStep();
    EXPECT_EQ(box->radVel, 0);
    EXPECT_EQ(box->tanVel, 4000);

    // Three passes later the pair is 900 m further apart: 300 m per pass.
    loop.PassCount = 13;
    Module1::Bodies.objx[b] = 1e6 + 900;
    box->refStep();
    EXPECT_DOUBLE_EQ(box->radVel, 300);
    EXPECT_EQ(Text(box->lbl[3]), "0.3");
    // The tangential part is what the radial part leaves of the whole speed: sqrt(4000² - 300²) =
    // 3988.7, shown as 3.989.
    EXPECT_EQ(Text(box->lbl[4]), "3.989");

    // Approaching shows the same positive value, over the one pass since.
    loop.PassCount = 14;
    Module1::Bodies.objx[b] = 1e6;
    box->refStep();
    EXPECT_DOUBLE_EQ(box->radVel, 900);
    // With 900 m per pass radial, sqrt(4000² - 900²) = 3897.4.
    EXPECT_EQ(Text(box->lbl[4]), "3.897");

    // A second refresh within the same pass divides by one pass.
    Module1::Bodies.objx[b] = 1e6 + 50;
    // PassCount is still 14, so the passes elapsed are 0; counting them as one avoids a division
    // by zero and gives 50 / 1.
    box->refStep();
    EXPECT_DOUBLE_EQ(box->radVel, 50);

    // A new pair starts over: no change to show on its first refresh.
    box->Srb1b = 1;
    loop.PassCount = 20;
    // The pair is now A with itself, at distance 0. Measured against the old pair's 1,000,050 m
    // over 6 passes, the speed would be 166,675 instead of 0.
    box->refStep();
    EXPECT_EQ(box->radVel, 0);
}

TEST_F(InstrumentsTest, RadialSpeedSpansAGapWithoutDrawing) {
    AddBody("A", 0, 0, 0);
    const int b = AddBody("B", 1e6, 0, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    Module1::Loop.PassCount = 1;
    DistanceBox(1)->refStep();
    // 1000 passes go by without a refresh while B moves 5000 m, so the result is the mean over the
    // gap, 5 m per pass.
    Module1::Loop.PassCount = 1001;
    Module1::Bodies.objx[b] = 1e6 + 5000;
    DistanceBox(1)->refStep();
    EXPECT_DOUBLE_EQ(DistanceBox(1)->radVel, 5);
}

TEST_F(InstrumentsTest, DrawnFramesRefreshOpenBoxesOnly) {
    AddBody("A", 0, 0, 0);
    AddBody("B", 2e6, 0, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    instruments::AddDistanceBox();
    // A closed box can still be reached through its slot, which lets the test see that its label
    // was never filled.
    DistanceBox(2)->close();
    Module1::View.pplot = true;
    Module1::View.UpdateGraphicsInterval = 1;
    form->plot();
    EXPECT_EQ(Text(DistanceBox(1)->lbl[1]), "2,000.");
    EXPECT_EQ(Text(DistanceBox(2)->lbl[1]), "");
}

TEST_F(InstrumentsTest, AReadOutOfABodyOutsideTheTableKeepsItsText) {
    AddBody("A", 0, 0, 0);
    AddBody("B", 2e6, 0, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    DistanceBox(1)->refStep();
    // No body has a negative number; the refresh must leave the last good text rather than read
    // outside the table.
    DistanceBox(1)->Srb1b = -5;
    DistanceBox(1)->refStep();
    EXPECT_EQ(Text(DistanceBox(1)->lbl[1]), "2,000.");
}

// The focus body, then the body numbers and list texts expected in a new box. Body numbers start
// at 1, and 0 is the floating focus point.
struct PickCase {
    std::vector<std::string> names;
    int focus;
    int a, b;
    const char* list1;
    const char* list2;
};

class NewBoxPicks : public InstrumentsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(NewBoxPicks, FocusBodyAgainstTheNextOne) {
    const PickCase& c = GetParam();
    for (const auto& n : c.names) AddBody(n, 0, 0, 0);
    Module1::Bodies.focusobj = c.focus;
    instruments::AddDistanceBox();
    RefBoxS* box = DistanceBox(1);
    EXPECT_EQ(box->Srb1a, c.a);
    EXPECT_EQ(box->Srb1b, c.b);
    EXPECT_EQ(Text(box->Combo1), c.list1);
    EXPECT_EQ(Text(box->Combo2), c.list2);
    // The caption is built from the two list texts, so an empty second list leaves "Probe - " with
    // nothing after the dash.
    EXPECT_EQ(box->Caption(), std::string(c.list1) + " - " + c.list2);
    EXPECT_FALSE(box->Combo1->isVisible());
}

// In the second case the focus is body 3 of 3, so no next body exists and B wraps round to body 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewBoxPicks,
    ::testing::Values(PickCase{{"Sun", "Earth", "Moon"}, 1, 1, 2, "Sun", "Earth"},
                      PickCase{{"Sun", "Earth", "Moon"}, 3, 3, 1, "Moon", "Sun"},
                      // The floating focus point has no entry: the lists show
                      // the first two bodies while A is body 0.
                      PickCase{{"Sun", "Earth", "Moon"}, 0, 0, 1, "Sun", "Earth"},
                      // The last body bears the focus body's name: no entry
                      // after it, so the second list stays empty.
                      PickCase{{"Sun", "Probe", "Probe"}, 2, 2, 3, "Probe", ""}));

TEST_F(InstrumentsTest, ChoosingANameSharedByTwoBodiesTakesTheLater) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Probe", 1, 0, 0);
    AddBody("Probe", 2, 0, 0);
    AddBody("Moon", 3, 0, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    RefBoxS* box = DistanceBox(1);
    // Entry 1 is the first Probe, body 2, yet the box takes body 3: the choice is resolved by name
    // and the last match wins. Both Probes keep an entry of their own, which is why Moon is entry
    // 3 below.
    Pick(box->Combo1, 1);
    EXPECT_EQ(box->Srb1a, 3);
    Pick(box->Combo2, 3);
    EXPECT_EQ(box->Srb1b, 4);
    EXPECT_EQ(box->Caption(), "Probe - Moon");
}

TEST_F(InstrumentsTest, BodyListRefreshFollowsTheBodiesThroughADeletion) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    AddBody("Moon", 2, 0, 0);
    Module1::Bodies.focusobj = 2;
    instruments::AddDistanceBox();
    // The box starts on bodies 2 and 3. Removing the Sun moves Earth to 1 and Moon to 2, and the
    // box's numbers must shift with them or it would measure a different pair.
    Module1::DeleteObject(1);
    RefBoxS* box = DistanceBox(1);
    EXPECT_EQ(box->Combo1->count(), 2);
    EXPECT_EQ(box->Srb1a, 1);
    EXPECT_EQ(box->Srb1b, 2);
    EXPECT_EQ(Text(box->Combo1), "Earth");
    EXPECT_EQ(Text(box->Combo2), "Moon");
}

TEST_F(InstrumentsTest, ListsShowOnHoverAndHideAfterTwoIdleTicks) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    instruments::AddDistanceBox();
    RefBoxS* box = DistanceBox(1);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), box->lbl[2]->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->lbl[2], &move);
    EXPECT_TRUE(box->Combo1->isVisible());
    EXPECT_TRUE(box->Timer1->isActive());
    // The tick handler is called directly, so the test need not wait for the timer. The first idle
    // tick leaves the lists up; the second hides them and stops the timer.
    box->Timer1_Timer();
    EXPECT_TRUE(box->Combo1->isVisible());
    box->Timer1_Timer();
    EXPECT_FALSE(box->Combo1->isVisible());
    EXPECT_FALSE(box->Timer1->isActive());

    // A dropped-down list keeps them up until a body is chosen.
    box->lbl_MouseMove();
    box->Combo2_DropDown();
    box->Timer1_Timer();
    box->Timer1_Timer();
    EXPECT_TRUE(box->Combo2->isVisible());
    // Choosing an entry ends the hold, and one more tick is then enough to hide the lists.
    Pick(box->Combo2, 0);
    box->Timer1_Timer();
    EXPECT_FALSE(box->Combo2->isVisible());
}

TEST_F(InstrumentsTest, ANewBoxTakesTheLowestFreeSlot) {
    AddBody("Sun", 0, 0, 0);
    EXPECT_EQ(instruments::AddDistanceBox(), 1);
    EXPECT_EQ(instruments::AddDistanceBox(), 2);
    EXPECT_EQ(instruments::AddDistanceBox(), 3);
    RefBoxS* second = DistanceBox(2);
    second->close();
    EXPECT_FALSE(Module1::DistBoxes.InUse[2]);
    // Slots 1 and 3 are still taken, so the freed slot 2 is the lowest one available.
    EXPECT_EQ(instruments::AddDistanceBox(), 2);
    // The slot keeps its window and shows it again, loaded afresh.
    EXPECT_EQ(DistanceBox(2), second);
    EXPECT_EQ(second->distID, 2);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(InstrumentsTest, AddingWithEverySlotInUseIsRefused) {
    AddBody("Sun", 0, 0, 0);
    using MenuClick = void (Form1::*)();
    for (MenuClick add : {&Form1::mnuRefBoxS_Click, &Form1::mnuAddOEB_Click, &Form1::mnuAddDeltaLongBox_Click}) {
        for (int k = 1; k <= 100; ++k) {
            // SetUsed marks the slots as taken without creating windows, which is quicker than
            // opening 300 boxes.
            Module1::DistBoxes.SetUsed(k, true);
            Module1::OrbitBoxes.SetUsed(k, true);
            Module1::DeltaLongBoxes.SetUsed(k, true);
        }
        // Cleared for each menu entry, so the count of one below belongs to that click alone.
        messages.clear();
        (form.get()->*add)();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("All 100"), std::string::npos);
    }
    // A refused add must not fall through to slot 0 and create a window there.
    EXPECT_EQ(Module1::DistBoxes.Forms[0], nullptr);
    EXPECT_EQ(Module1::OrbitBoxes.Forms[0], nullptr);
    EXPECT_EQ(Module1::DeltaLongBoxes.Forms[0], nullptr);
}

TEST_F(InstrumentsTest, MenuEntriesAddBoxes) {
    AddBody("Sun", 0, 0, 0);
    form->mnuRefBoxS_Click();
    form->mnuAddOEB_Click();
    form->mnuAddOEB_Click();
    form->mnuAddDeltaLongBox_Click();
    EXPECT_TRUE(Module1::DistBoxes.Used(1));
    EXPECT_TRUE(Module1::OrbitBoxes.Used(2));
    // After two orbit boxes the form reports the slot of the newer one, and that window carries
    // the same number in meID.
    EXPECT_EQ(form->OrbitBoxNewSlot(), 2);
    EXPECT_EQ(Module1::OrbitBoxes.Form(2)->meID, 2);
    EXPECT_TRUE(Module1::DeltaLongBoxes.Used(1));
    EXPECT_TRUE(messages.empty());
}

TEST_F(InstrumentsTest, FileNewClosesDistanceBoxesAndKeepsDeltaLongitudeBoxes) {
    AddBody("Sun", 0, 0, 0);
    AddBody("Earth", 1, 0, 0);
    Module1::Bodies.focusobj = 1;
    instruments::AddDistanceBox();
    instruments::AddDeltaLongBox();
    // The program closes every kind of slot box on File New (src/app); here
    // the instruments' own part of it.
    testsupport::ChangeHooks(*form, [](ui::MainFormHooks& h) {
        // Hooked in by the test because the fixture's InstallInstruments call is not relied on to
        // close slot boxes.
        h.onFileNew.push_back([] { instruments::CloseAllSlotBoxes(); });
    });
    form->mnuNew_Click();
    EXPECT_FALSE(Module1::DistBoxes.InUse[1]);
    EXPECT_FALSE(DistanceBox(1)->isVisible());
    instruments::frmDeltaLong* d = Module1::DeltaLongBoxes.Form(1);
    // The delta-longitude box keeps its slot, but its lists are refilled: one entry remains, and
    // with no second body the second list has no selection.
    ASSERT_TRUE(Module1::DeltaLongBoxes.InUse[1]);
    EXPECT_EQ(d->Combo1->count(), 1);
    EXPECT_EQ(Text(d->Combo1), "Sun");
    EXPECT_EQ(d->Combo2->currentIndex(), -1);
}

TEST_F(InstrumentsTest, BoxKeysGoToTheShortcutsAndF8LinesUpTheDashBoard) {
    AddBody("Sun", 0, 0, 0);
    instruments::AddDistanceBox();
    RefBoxS* box = DistanceBox(1);
    box->lbl_MouseMove();  // the lists show
    const bool labels = Module1::View.llabels;
    Press(box, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_NE(Module1::View.llabels, labels);
    // Character 20 is the control code that Ctrl+T types. The key goes to a list this time, so
    // keys must reach the shortcuts from the box's controls as well as from the box itself.
    Press(box->Combo1, Qt::Key_T, Qt::ControlModifier, QString(QChar(20)));
    EXPECT_TRUE(Module1::Instruments.TimeRateShown);

    const float left = box->LeftTwips();
    // F8 acts on release, not on press. It opens and places the dashboard windows, while the
    // distance box stays at the left position recorded above.
    Release(box->Combo2, Qt::Key_F8);
    EXPECT_TRUE(Module1::Instruments.ScreenScaleShown);
    EXPECT_EQ(instruments::ScreenScaleWindow(false)->TopTwips(), 690);
    EXPECT_TRUE(Module1::Instruments.GraphicsOptionsShown);
    EXPECT_EQ(box->LeftTwips(), left);
}
