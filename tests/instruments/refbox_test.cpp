// Reference boxes 1 and 2: the pair a box opens on, its read-outs and their
// masks, the radial speed per pass, the lists and their timer.
#include "instruments/RefBox.h"
#include "instruments_fixture.h"
#include "platform/qt/windowregistry.h"

using instruments::RefBox;

namespace {

// The registry creates and shows the window; ReferenceBox then gives the box itself. A number
// other than 1 opens box 2.
RefBox* Open(Form1&, int which) {
    platform::Windows().Open(which == 1 ? platform::Win::RefBox1 : platform::Win::RefBox2);
    return instruments::ReferenceBox(which);
}

}  // namespace

class ReferenceBoxes : public InstrumentsTest {
protected:
    // The Moon's offsets of 3e8 and 4e8 m make a 3-4-5 triangle, so its distance from Earth is
    // exactly 5e8 m, shown as 500,000 km. A pass lasts 10 s, which turns changes per pass into
    // speeds.
    void SetUp() override {
        InstrumentsTest::SetUp();
        Module1::Clock.timescale = 10;
        AddBody("Earth", 0, 0, 0);
        AddBody("Moon", 3e8, 4e8, 0, 0, 10000, 0);
        AddBody("Craft", 7e6, 0, 0);
    }
};

// The second body is the one after the focus and wraps round: with three bodies, focus 3 gives 1.
// List entries count from 0, so body 2 is entry 1. With focus 0 the caption follows the list
// entries, both 0, and not the pair 0, 1.
TEST_F(ReferenceBoxes, OpeningPicksTheFocusBodyAndTheNextOne) {
    struct Case {
        int focus, a, b, entry1, entry2;
        const char* caption;
    } const cases[] = {
        {2, 2, 3, 1, 2, "Moon - Craft"},
        {3, 3, 1, 2, 0, "Craft - Earth"},
        {0, 0, 1, 0, 0, "Earth - Earth"},  // the floating point has no entry
    };
    for (const Case& c : cases) {
        // The pair is chosen when the box opens, so each case needs a box that was closed before
        // the focus changes.
        platform::Windows().Unload(platform::Win::RefBox1);
        Module1::Bodies.focusobj = c.focus;
        RefBox* box = Open(*form, 1);
        ASSERT_TRUE(box);
        EXPECT_TRUE(Module1::Loop.refbox1loaded);
        EXPECT_EQ(Module1::Instruments.rb1a, c.a) << c.focus;
        EXPECT_EQ(Module1::Instruments.rb1b, c.b) << c.focus;
        EXPECT_EQ(box->Combo1->currentIndex(), c.entry1) << c.focus;
        EXPECT_EQ(box->Combo2->currentIndex(), c.entry2) << c.focus;
        EXPECT_EQ(box->Caption(), c.caption);
        EXPECT_TRUE(box->Combo1->isHidden());
        EXPECT_EQ(box->y(), instruments::TwipsToPixels(850));
    }
    platform::Windows().Unload(platform::Win::RefBox1);
    EXPECT_FALSE(Module1::Loop.refbox1loaded);
}

TEST_F(ReferenceBoxes, RadialSpeedIsTheChangePerPassSinceTheLastRefresh) {
    Module1::Bodies.focusobj = 1;
    RefBox* one = Open(*form, 1);
    RefBox* two = Open(*form, 2);
    EXPECT_EQ(two->y(), instruments::TwipsToPixels(2170));
    form->Hooks().refreshInstruments();
    // First refresh: no change to show, the whole speed is tangential.
    EXPECT_EQ(Text(one->Label[1]), "500,000.");
    EXPECT_EQ(Text(one->Label[2]), "1.");
    EXPECT_EQ(Text(one->Label[3]), "0.");
    EXPECT_EQ(Text(one->Label[4]), "1.");
    EXPECT_EQ(Text(two->Label[1]), "500,000.");

    // Five passes later the Moon is 5 km farther: 1 km per pass, 10 s a pass.
    auto& t = Module1::Bodies;
    // The step keeps the 3-4 direction, so the distance grows by exactly 5000 m. Over 5 passes of
    // 10 s that is 0.1 km/s outward, and the tangential part is the root of 1 - 0.01, about 0.995.
    t.objx[2] += 3000;
    t.objy[2] += 4000;
    Module1::Loop.PassCount += 5;
    form->Hooks().refreshInstruments();
    EXPECT_EQ(Text(one->Label[1]), "500,005.");
    EXPECT_EQ(Text(one->Label[3]), "0.1");
    EXPECT_EQ(Text(one->Label[4]), "0.995");
    EXPECT_EQ(Text(two->Label[4]), "0.995");
    EXPECT_EQ(Text(two->Label[1]), "500,005.");
    // Only 0.6 of a step along x lies in the line between the bodies: 1.5 m adds 0.9 m, or 0.0009
    // km, which three decimals round to 0.001.
    t.objx[2] += 1.5;
    Module1::Loop.PassCount += 1;
    form->Hooks().refreshInstruments();
    EXPECT_EQ(Text(one->Label[1]), "500,005.001");
    EXPECT_EQ(Text(two->Label[1]), "500,005.0009") << "box 2 shows one decimal more";

    // A change of bodies starts afresh.
    one->SelectCombo2(2);
    EXPECT_EQ(Module1::Instruments.rb1b, 3);
    form->Hooks().refreshInstruments();
    EXPECT_EQ(Text(one->Label[3]), "0.");
}

TEST_F(ReferenceBoxes, LabelClicksShowAndHideTheListsAndTheTimerHidesThem) {
    RefBox* box = Open(*form, 1);
    Click(box->Label[7]);
    EXPECT_FALSE(box->Combo1->isHidden());
    EXPECT_FALSE(box->Combo2->isHidden());
    EXPECT_TRUE(box->Timer1->isActive());
    EXPECT_EQ(box->Timer1->interval(), 20000);
    Click(box->Label[2]);
    EXPECT_TRUE(box->Combo1->isHidden());
    // The lists are shown again first, so that the timer has something to hide. Its handler is
    // called directly to avoid the 20 s wait.
    Click(box->Label[9]);
    box->Timer1_Timer();
    EXPECT_TRUE(box->Combo1->isHidden());
    EXPECT_FALSE(box->Timer1->isActive());
}

TEST_F(ReferenceBoxes, BoxesFollowTheirBodiesAndComeBackAtARunStart) {
    Module1::Bodies.focusobj = 2;
    RefBox* box = Open(*form, 1);
    // Deleting body 1 moves the later bodies down by one, so the pair 2, 3 must become 1, 2 to
    // stay on the Moon and the craft.
    Module1::DeleteObject(1);
    EXPECT_EQ(Module1::Instruments.rb1a, 1);
    EXPECT_EQ(Module1::Instruments.rb1b, 2);
    EXPECT_EQ(box->Combo1->currentText(), "Moon");
    EXPECT_EQ(box->Caption(), "Moon - Craft");

    // Hiding takes the box off the registry's loaded windows but does not destroy it: the same
    // pointer is visible again after the call below.
    box->hide();
    EXPECT_FALSE(platform::Windows().Loaded(platform::Win::RefBox1));
    form->ShowReferenceBoxes();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(instruments::ReferenceBox(2)) << "a box never opened stays unopened";
}

TEST_F(ReferenceBoxes, HiddenMenuEntriesShowAndHideTheBoxes) {
    form->rb2_Click();
    RefBox* box = instruments::ReferenceBox(2);
    ASSERT_TRUE(box && box->isVisible());
    // The entry's text is read only after the View menu's handler has run, with the box already on
    // screen.
    form->ViewMnu_Click();
    EXPECT_EQ(form->MenuItem(MenuEntry::rb2)->text(), "Hide Reference Box 2");
    form->rb2_Click();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(Module1::Loop.refbox2loaded);
}
