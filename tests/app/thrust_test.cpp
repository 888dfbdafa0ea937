// Thrust boxes in the running program: choosing a body, boosting it, slots,
// the situation-file records and the older formats' steps on the default box.
#include <QComboBox>
#include <QLineEdit>

#include "app/program_fixture.h"
#include "files/program.h"
#include "autopilot/FormControlCenter.h"
#include "autopilot/thrust_state.h"
#include "autopilot/thrustboxes.h"
#include "files/situation.h"
#include "instruments/RefBox.h"
#include "instruments/instruments_state.h"
#include "support/bodies.h"
#include "platform/qt/windowregistry.h"

using autopilot::BoostKind;
using autopilot::FormControlCenter;
using testsupport::AddBody;

namespace {

// Each test starts from three known bodies and drives the boxes through their own widgets and
// click handlers. The tests rely on the numbering made here: Earth is 1, Moon is 2, Craft is 3,
// and 0 stands for no body.
class ThrustTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = Start();
        form->mnuNew_Click();
        auto& t = Module1::Bodies;
        // The count goes back to zero before the first AddBody, so the three bodies take indices 1
        // to 3 in the order they are added. Adding one in between would shift the literal indices
        // used by the tests.
        t.objects = 0;
        Module1::Clock.timescale = 10;
        AddBody("Earth", 1, 0, 0, 0);
        AddBody("Moon", 0.01, 4e8, 0, 0, 0, 10000, 0);
        // Craft moves along +y while Earth rests at the origin, so prograde relative to Earth is
        // +y and a boost shows in objvy alone.
        AddBody("Craft", 0, 7e6, 0, 0, 0, 75000, 0);
        // Craft's stored reference is Moon, though most tests choose Earth for it, so a box's own
        // choice can be told from the proposed one.
        t.objref[3] = "Moon";
        Module1::RefreshObjectLists();
    }
    void TearDown() override {
        // The form must go before the base class tears down; as a member it would otherwise live
        // until the fixture itself is destroyed.
        form.reset();
        ProgramTest::TearDown();
    }
    // Opens a box through the same hook the program uses. The hook returns the slot number, which
    // then looks up the form, so the pointer belongs to the slot and not to the test.
    FormControlCenter* Add() {
        const int k = form->Hooks().boxes.addThrustBox();
        return Module1::ThrustBoxes.Form(k);
    }
    // Types both names and presses OK. setEditText puts the text in as it stands without selecting
    // a list entry, so padded names reach the handler with their blanks.
    static void Choose(FormControlCenter* box, const std::string& object, const std::string& reference) {
        box->Combo1->setEditText(QString::fromStdString(object));
        box->Combo2->setEditText(QString::fromStdString(reference));
        box->Command1_Click();
    }
    // Goes through the real button, so its signal connection is tested along with the handler.
    // QAbstractButton::click() does nothing on a disabled button.
    static bool Press(FormControlCenter* box, BoostKind kind, int n) {
        box->BoostButton(kind, n)->click();
        return true;
    }
    std::unique_ptr<Form1> form;
};

TEST_F(ThrustTest, OkTrimsBothListsAndBoostsActOnlyOnAChosenBody) {
    FormControlCenter* box = Add();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->meID, 1);
    EXPECT_TRUE(box->Frame2->isVisible()) << "a new box opens on the choice page";

    const double vy = Module1::Bodies.objvy[3];
    // With no body chosen cpObject is 0, so a missing check would write into entry 0 of the body
    // arrays; that entry and the fuel sum are what is looked at afterwards.
    Press(box, BoostKind::Away, 100);
    Press(box, BoostKind::Custom, 100);
    EXPECT_EQ(Module1::Thrust.fuelused, 0.0f) << "no body chosen: nothing boosted, nothing counted";
    EXPECT_EQ(Module1::Bodies.objvy[0], 0.0);

    Choose(box, "Craft   ", "Earth  ");
    EXPECT_EQ(box->Command[2]->text(), "Craft");
    EXPECT_EQ(box->cpObject, 3);
    EXPECT_EQ(box->cpReference, 1) << "trailing blanks in the reference are trimmed too";
    EXPECT_FALSE(box->Frame2->isVisible());

    // A value unlike the boost amounts, so that a boost overwriting the engine level would be
    // noticed.
    Module1::Bodies.ObjThrust[3] = 4.0f;
    Press(box, BoostKind::Prograde, 10);
    EXPECT_DOUBLE_EQ(Module1::Bodies.objvy[3], vy + 100);
    EXPECT_FLOAT_EQ(Module1::Bodies.objdiry[3], 10.0f);
    EXPECT_FLOAT_EQ(Module1::Bodies.ObjThrust[3], 4.0f) << "the engine level set elsewhere stays";
    // Fuel adds up amounts whatever their direction: 10 prograde and 1 retrograde make 11, not 9.
    Press(box, BoostKind::Retrograde, 1);
    EXPECT_FLOAT_EQ(Module1::Thrust.fuelused, 11.0f);
    EXPECT_EQ(box->Label7->text(), "11");
}

TEST_F(ThrustTest, ChoosingABodyProposesItsReferenceWithoutTakingIt) {
    FormControlCenter* box = Add();
    Choose(box, "Craft", "Earth");
    box->Command2_Click();
    // List entries count from zero, so entry 2 is body 3, Craft, whose objref is Moon.
    box->Combo1->setCurrentIndex(2);
    box->Combo1_Click();
    EXPECT_EQ(box->Combo2->currentText(), "Moon");
    EXPECT_EQ(box->cpReference, 1) << "the box keeps its own reference until OK";
}

TEST_F(ThrustTest, ACustomOkSetsTheDirectionOnlyAndRefusesText) {
    FormControlCenter* box = Add();
    Choose(box, "Craft", "Earth");
    box->Command23_Click();
    EXPECT_TRUE(box->Frame8->isVisible());
    box->Text1->setText("180");
    // An empty altitude is accepted, unlike the "abc" further down, which is refused with a
    // message.
    box->Text2->setText("");
    const double vx = Module1::Bodies.objvx[3];
    box->Command24_Click();
    EXPECT_FALSE(box->Frame8->isVisible());
    // Azimuth 180 points along +x with the direction's length of 10; the small tolerance absorbs
    // rounding in the trigonometry.
    EXPECT_NEAR(Module1::Bodies.objdirx[3], 10.0, 1e-5);
    EXPECT_EQ(Module1::Bodies.objvx[3], vx);

    // Cleared so that the single message counted below can only come from the refused boost.
    messages.clear();
    box->Text2->setText("abc");
    Press(box, BoostKind::Custom, 1000);
    EXPECT_EQ(Module1::Bodies.objvx[3], vx);
    EXPECT_EQ(Module1::Thrust.fuelused, 0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Altitude"), std::string::npos);
}

TEST_F(ThrustTest, AReusedSlotStartsOnNoBodyAndTheChoicePage) {
    FormControlCenter* first = Add();
    Choose(first, "Craft", "Earth");
    // A second box keeps slot 2 taken, so the next Add must go back to the freed slot 1 instead of
    // simply following the last one.
    Add();
    first->close();
    EXPECT_FALSE(Module1::ThrustBoxes.Used(1));
    FormControlCenter* again = Add();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->meID, 1);
    EXPECT_EQ(again->cpObject, 0);
    EXPECT_EQ(again->cpReference, 0);
    EXPECT_TRUE(again->Frame2->isVisible());
    EXPECT_TRUE(again->Combo1->currentText().isEmpty());
}

TEST_F(ThrustTest, BoxesFollowTheirBodiesThroughARefreshAndADeletion) {
    FormControlCenter* box = Add();
    Choose(box, "Craft", "Moon");
    Module1::RefreshObjectLists();
    EXPECT_EQ(box->cpObject, 3);
    EXPECT_EQ(box->cpReference, 2) << "the refresh keeps the box's own reference";
    // Deleting Earth moves the later bodies down by one: Craft goes from 3 to 2 and Moon from 2 to
    // 1, and the box must renumber both of its indices.
    Module1::DeleteObject(1);
    EXPECT_EQ(box->cpObject, 2);
    EXPECT_EQ(box->cpReference, 1);
    EXPECT_EQ(box->Combo1->currentText(), "Craft");
    EXPECT_EQ(box->Combo2->currentText(), "Moon");
}

TEST_F(ThrustTest, RecordsComeBackInFileOrderOnTheBoostPageAndFileNewClosesThem) {
    Add();
    FormControlCenter* second = Add();
    FormControlCenter* third = Add();
    // Slot 1 is emptied before saving, so the file holds the boxes of slots 2 and 3, and these
    // return packed into slots 1 and 2.
    Module1::ThrustBoxes.Form(1)->close();
    Choose(second, "Craft", "Earth");
    second->Text1->setText("45");
    Choose(third, "Moon", "Earth");
    const std::string path = (dir_ / "thrust.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    for (int k = 1; k <= 2; ++k) {
        FormControlCenter* box = Module1::ThrustBoxes.Form(k);
        ASSERT_TRUE(box && Module1::ThrustBoxes.Used(k)) << k;
        EXPECT_FALSE(box->Frame2->isVisible()) << k;
    }
    EXPECT_FALSE(Module1::ThrustBoxes.Used(3));
    EXPECT_EQ(Module1::ThrustBoxes.Form(1)->cpObject, 3);
    EXPECT_EQ(Module1::ThrustBoxes.Form(1)->Text1->text(), "45");
    EXPECT_EQ(Module1::ThrustBoxes.Form(1)->Command[2]->text(), "Craft");
    EXPECT_EQ(Module1::ThrustBoxes.Form(2)->cpObject, 2);
    EXPECT_EQ(Module1::ThrustBoxes.Form(2)->cpReference, 1);

    // A damaged record's index that is no body is no body.
    files::Box damaged;
    // With three bodies, 999 lies above the valid range and -4 below it; both must end as 0.
    damaged.A = 999;
    damaged.B = -4;
    autopilot::RestoreThrustBox(3, damaged);
    EXPECT_EQ(Module1::ThrustBoxes.Form(3)->cpObject, 0);
    EXPECT_EQ(Module1::ThrustBoxes.Form(3)->cpReference, 0);

    // Slot 3 was filled by the direct restore above, so File New has three boxes to close.
    form->mnuNew_Click();
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Module1::ThrustBoxes.Used(k)) << k;
}

TEST_F(ThrustTest, OlderReadersStepsOnTheDefaultBox) {
    autopilot::PlaceDefaultThrustBox({0, 1500.0f, 3000.0f, 9999.0f, 9999.0f});
    // The names are padded with blanks, and must still match Craft and Moon once OK is pressed.
    autopilot::SetDefaultThrustNames("Craft          ", "Moon           ");
    autopilot::SetDefaultThrustTexts("90", "0");
    autopilot::DefaultThrustBox()->Command24_Click();
    Module1::RefreshObjectLists();
    // OK comes last, after the names are in and the lists refreshed, and turns the names into the
    // indices 3 and 2 read back below.
    autopilot::DefaultThrustBox()->Command1_Click();
    const auto s = autopilot::ReadDefaultThrustBox();
    EXPECT_TRUE(s.Loaded);
    EXPECT_EQ(s.cpObject, 3);
    EXPECT_EQ(s.cpReference, 2);
    EXPECT_EQ(s.Azimuth, "90");
    EXPECT_NEAR(s.Left, 3000.0f, 15.0f);
    EXPECT_NEAR(s.Top, 1500.0f, 15.0f);
    EXPECT_TRUE(Module1::Thrust.formcontrolcenterloaded);
    FormControlCenter* box = autopilot::DefaultThrustBox(false);
    EXPECT_FALSE(box->isVisible()) << "placing does not show it";
    Module1::Thrust.fuelused = 25.5f;
    EXPECT_FLOAT_EQ(*files::Program().Capture().thrustBox.fuelused, 25.5f);
    // Cleared by hand so that only the menu entry's load can set it again.
    Module1::Thrust.formcontrolcenterloaded = false;
    form->MenuItem(MenuEntry::mnuShowControlPanel)->trigger();
    EXPECT_TRUE(Module1::Thrust.formcontrolcenterloaded) << "set by the load";
    EXPECT_TRUE(platform::Windows().Loaded(platform::Win::FormControlCenter));
    EXPECT_EQ(box->cpObject, 0) << "shown afresh from the menu";
}

TEST_F(ThrustTest, OlderReadersSetTheReferenceBoxes) {
    // A key/value situation that changes reference box 2 alone.
    files::Situation s = files::Program().Capture();
    s.format = files::SituationFormat::KeyValue;
    // The array counts from zero, so element 1 is reference box 2. This is a reference into s, so
    // later changes to r are part of the next Apply.
    files::ReferenceBox& r = s.referenceBoxes[1];
    // Emptying the captured record leaves present only the fields set below.
    r = {};
    r.Loaded = true;
    r.Left = 300.0f;
    r.Top = 4000.0f;
    r.First = "Craft";
    r.Second = "Pluto";
    // Neither "Pluto" nor index 999 leads to a body, so the second choice falls to 0 while "Craft"
    // still resolves to 3.
    r.b = 999;
    files::Program().Apply(s);
    instruments::RefBox* box = instruments::ReferenceBox(2);
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(Module1::Instruments.rb2a, 3);
    EXPECT_EQ(box->Combo1->currentText(), "Craft");
    EXPECT_EQ(Module1::Instruments.rb2b, 0) << "an index that is no body";

    r.Second = "Moon";
    // With no index in the record the name alone decides, and "Moon" gives 2.
    r.b.reset();
    files::Program().Apply(s);
    EXPECT_EQ(box->Caption(), "Craft - Moon");
    const files::Situation now = files::Program().Capture();
    const files::ReferenceBox& kept = now.referenceBoxes[1];
    EXPECT_TRUE(kept.Loaded);
    EXPECT_NEAR(*kept.Left, 300.0f, 15.0f);
    EXPECT_NEAR(*kept.Top, 4000.0f, 15.0f);
    EXPECT_EQ(kept.a, 3);
    EXPECT_EQ(kept.b, 2);
    EXPECT_FALSE(now.referenceBoxes[0].Loaded);
}

}  // namespace
