// What situation files keep of the boxes and dash-board windows, and the
// save and reopen round trip through the situation files.
#include "files/program.h"
#include "files/situation.h"
#include "files/situation_state.h"
#include "instruments/boxrecords.h"
#include "instruments_fixture.h"

using instruments::Dash;

namespace {

// The program's box and dash-board part of a tagged situation, as the
// program does it.
struct InstrumentsProgram : files::SituationProgram {
    // The general state goes in first, then the window parts: distance boxes, orbit boxes and
    // dash-board places. Boxes of other kinds are not filled in here.
    files::Situation Capture() override {
        files::Situation s;
        files::CaptureState(s);
        s.BoxesOf(files::BoxKind::Distance) = instruments::OpenBoxRecords(files::BoxKind::Distance);
        s.BoxesOf(files::BoxKind::Orbit) = instruments::OpenBoxRecords(files::BoxKind::Orbit);
        s.dash = instruments::DashPlacements();
        return s;
    }
    // Everything on screen is cleared first, so boxes and windows open before the load cannot mix
    // with the situation's own. The state goes in before the boxes because each box record names
    // its bodies by number, and RestoreBox has to find those bodies in the table. Windows the
    // situation holds as not shown need no step of their own: they were hidden at the start.
    void Apply(const files::Situation& s) override {
        for (int k = 1; k <= files::MaxBoxSlots; ++k) instruments::CloseSlotBoxes(k);
        instruments::HideAllDashWindows();
        files::WindowlessApply(s);
        for (const files::BoxKind kind : {files::BoxKind::Distance, files::BoxKind::Orbit}) {
            // Slots count from 1 and start again for each kind. They follow the order of the
            // records, not the slots held at saving, so boxes saved from slots 1 and 3 come back
            // in 1 and 2. The result of RestoreBox is not looked at, so a refused record still
            // uses up its number.
            int slot = 0;
            for (const files::Box& box : s.BoxesOf(kind)) instruments::RestoreBox(kind, ++slot, box);
        }
        // The loop counter is both the index into the placements and the window's enum value, so
        // the two numberings must stay the same.
        for (int w = 0; w < files::DashWindowCount; ++w) {
            const auto& d = s.dash[static_cast<std::size_t>(w)];
            if (d.Shown) instruments::OpenDashWindowAt(static_cast<files::DashWindow>(w), d.Top, d.Left);
        }
        instruments::FinishSituationLoad();
    }
};

// Bodies are numbered from 1 in the order added: Sun 1, Earth 2, and two bodies named Moon, 3 and
// 4. The shared name is needed by the tests, because a list entry found by name can stand for a
// different body than the number in a record.
class BoxRecords : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        AddBody("Sun", 0, 0, 0, 0, 0, 0, 333000);
        AddBody("Earth", 1.5e11, 0, 0, 0, 30000, 0, 1, "Sun");
        AddBody("Moon", 1.504e11, 0, 0, 0, 31000, 0, 0.0123, "Earth");
        AddBody("Moon", 1.6e11, 0, 0, 0, 29000, 0, 0.0123, "Sun");
        files::SetSituationProgram(&program);
    }
    void TearDown() override {
        // The registered pointer is to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed, or the next user would reach a dead object.
        files::SetSituationProgram(nullptr);
        InstrumentsTest::TearDown();
    }
    InstrumentsProgram program;
};

TEST_F(BoxRecords, OpenBoxesAreListedInSlotOrderWithTheirPlaces) {
    auto& t = Module1::Bodies;
    t.focusobj = 1;
    instruments::AddDistanceBox();  // 1: Sun - Earth
    t.focusobj = 2;
    instruments::AddDistanceBox();  // 2: Earth - Moon (the later Moon)
    t.focusobj = 3;
    instruments::AddDistanceBox();
    // Closing slot 1 does not move the others, so records[0] below comes from slot 2 and
    // records[1] from slot 3. With focus 2 and 3 the pairs are 2, 3 and 3, 4.
    Module1::DistBoxes.Form(1)->close();
    Module1::DistBoxes.Form(3)->SetLeftTwips(1500);
    Module1::DistBoxes.Form(3)->SetTopTwips(3000);
    instruments::AddDeltaLongBox();  // never kept

    const auto records = instruments::OpenBoxRecords(files::BoxKind::Distance);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text1, "Earth");
    EXPECT_EQ(records[0].A, 2);
    EXPECT_EQ(records[0].B, 3);
    // The focus body's name is also the last body's: no entry after it, so
    // the second list stays empty while B is the next body.
    EXPECT_EQ(records[1].Text1, "Moon");
    EXPECT_EQ(records[1].Text2, "");
    EXPECT_EQ(records[1].B, 4);
    EXPECT_EQ(records[1].Left, 1500);
    EXPECT_EQ(records[1].Top, 3000);
    EXPECT_TRUE(instruments::OpenBoxRecords(files::BoxKind::Thrust).empty());
}

TEST_F(BoxRecords, DashPlacementsHoldOpenWindowsOnly) {
    // A fixed, wide screen keeps the row of windows independent of the machine the test runs on.
    platform::SetScreenAreasForTesting({QRect(0, 0, 2560, 1440)});
    Module1::AlignToolBoxesHorizontally();
    // Unloading one window from the middle of the row must clear only its own entry, index 2.
    // Entries 1 and 4 still hold their windows' places.
    instruments::UnloadDashWindow(Dash::FocusObject);
    const auto d = instruments::DashPlacements();
    EXPECT_TRUE(d[0].Shown);
    EXPECT_EQ(d[1].Left, instruments::TimeRateWindow(false)->LeftTwips());
    EXPECT_GE(d[1].Left, 2010);
    EXPECT_EQ(d[1].Top, 690);
    EXPECT_FALSE(d[2].Shown);
    EXPECT_EQ(d[4].Left, instruments::GraphicsOptionsWindow(false)->LeftTwips());
    EXPECT_GE(d[4].Left, 8040);
}

TEST_F(BoxRecords, RestoredBoxesEndOnTheLastBodyOfTheirName) {
    files::Box r;
    r.Left = 300;
    r.Top = 600;
    // Both Moons have the same name, so the box ends on body 4 although the record says 3. The
    // Sun's name is unique and B stays 1.
    r.A = 3;  // the first "Moon"
    r.B = 1;
    ASSERT_TRUE(instruments::RestoreBox(files::BoxKind::Distance, 1, r));
    auto* box = Module1::DistBoxes.Form(1);
    EXPECT_EQ(box->Srb1a, 4);
    EXPECT_EQ(box->Srb1b, 1);
    EXPECT_EQ(box->distID, 1);
    EXPECT_EQ(box->LeftTwips(), 300);
    EXPECT_EQ(box->TopTwips(), 600);
    EXPECT_EQ(box->Caption(), "Moon - Sun");

    files::Box o;
    o.A = 2;
    // B = 0 stands for the body's own reference. The list then shows "Reference Object", while the
    // box works with body 1, the Sun, which is Earth's reference.
    o.B = 0;
    ASSERT_TRUE(instruments::RestoreBox(files::BoxKind::Orbit, 1, o));
    auto* orbit = Module1::OrbitBoxes.Form(1);
    EXPECT_EQ(Text(orbit->Combo2), "Reference Object");
    EXPECT_EQ(orbit->Srbo1a, 2);
    EXPECT_EQ(orbit->Srbo1b, 1);
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[2], 1);
    EXPECT_FALSE(instruments::RestoreBox(files::BoxKind::Distance, 101, r));
}

// Three distance boxes are made and the middle one closed, so the file holds a gap in the slots.
// After reopening, the box from slot 3 must be in slot 2 with its place, 900 and 1800, and slot 3
// must be free.
TEST_F(BoxRecords, SaveAndReopenKeepsSlotOrderPairsAndPlaces) {
    auto& t = Module1::Bodies;
    t.focusobj = 2;
    instruments::AddDistanceBox();  // 1: Earth - Moon
    t.focusobj = 1;
    instruments::AddDistanceBox();  // 2: Sun - Earth
    instruments::AddDistanceBox();  // 3
    Module1::DistBoxes.Form(2)->close();
    Module1::DistBoxes.Form(3)->SetLeftTwips(900);
    Module1::DistBoxes.Form(3)->SetTopTwips(1800);
    instruments::AddOrbitBox();
    auto* orbit = Module1::OrbitBoxes.Form(1);
    Pick(orbit->Combo1, 1);  // Earth about its reference, the Sun
    Pick(orbit->Combo2, 0);
    orbit->SetLeftTwips(4500);
    Module1::AlignToolBoxesHorizontally();
    instruments::UnloadDashWindow(Dash::DateAndTime);
    // Taken before saving, since the window is hidden before the file is opened and its place must
    // come back from the file.
    const float timeRateLeft = instruments::TimeRateWindow(false)->LeftTwips();
    EXPECT_GE(timeRateLeft, 2010);

    const std::string path = (dir_ / "boxes.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));

    // Something else on screen before reopening.
    instruments::CloseAllSlotBoxes();
    // The screen is made the reverse of what was saved: the date window, saved as closed, is open
    // and the others are hidden. A load that only added windows would fail the checks below.
    instruments::AddOrbitBox();
    instruments::HideAllDashWindows();
    instruments::ShowDashWindow(Dash::DateAndTime);

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    ASSERT_TRUE(Module1::DistBoxes.Used(1));
    ASSERT_TRUE(Module1::DistBoxes.Used(2));
    EXPECT_FALSE(Module1::DistBoxes.Used(3));
    auto* first = Module1::DistBoxes.Form(1);
    auto* second = Module1::DistBoxes.Form(2);
    EXPECT_EQ(first->Srb1a, 2);
    // The box was opened on Earth and the next body, but a restored box goes by name and ends on
    // the last Moon, body 4.
    EXPECT_EQ(first->Srb1b, 4);
    EXPECT_EQ(second->Srb1a, 1);
    EXPECT_EQ(second->Srb1b, 2);
    EXPECT_EQ(second->LeftTwips(), 900);
    EXPECT_EQ(second->TopTwips(), 1800);
    ASSERT_TRUE(Module1::OrbitBoxes.Used(1));
    EXPECT_FALSE(Module1::OrbitBoxes.Used(2));
    EXPECT_EQ(Module1::OrbitBoxes.Form(1)->Srbo1a, 2);
    EXPECT_EQ(Module1::OrbitBoxes.Form(1)->Srbo1b, 1);
    EXPECT_EQ(Module1::OrbitBoxes.Form(1)->LeftTwips(), 4500);

    EXPECT_TRUE(instruments::DashShown(Dash::ScreenScale));
    EXPECT_TRUE(instruments::DashShown(Dash::GraphicsOptions));
    EXPECT_FALSE(instruments::DashShown(Dash::DateAndTime));
    EXPECT_EQ(instruments::TimeRateWindow(false)->LeftTwips(), timeRateLeft);
    EXPECT_EQ(instruments::TimeRateWindow(false)->TopTwips(), 690);
}

}  // namespace
