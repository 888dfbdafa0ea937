// The body-list refresh: the order of the windows, refilling, and the
// reselection of the bodies each window remembers.
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "fake_bodylist.h"
#include "form_fixture.h"
#include "mainwindow/bodylists.h"

class RefreshTest : public FormTest {
protected:
    // The registered lists are locals of the test body and are already destroyed here, so their
    // registrations must go before anything can refresh again.
    void TearDown() override {
        for (const auto& owner : owners_) ui::ObjectLists().Remove(owner.get());
        FormTest::TearDown();
    }
    void AddBodies(std::initializer_list<const char*> names) {
        for (const char* n : names) AddBody(n, 0, 0, 0);
    }
    // A registration owner that is removed after the test.
    const void* Owner() {
        // Only the address matters, as a key for Remove. Keeping each allocation alive until the
        // fixture ends ensures that no two owners of a test share an address.
        owners_.push_back(std::make_unique<char>());
        return owners_.back().get();
    }
    std::vector<std::unique_ptr<char>> owners_;
};

// A box of the slot tables: its click handlers store the chosen bodies as
// the boxes do (the last body of that name) and caption the box.
struct FakeBox {
    // Both handlers capture this, so a FakeBox must stay where it was built; a copy's handlers
    // would still write to the original.
    FakeBox(std::vector<std::string>* log, const std::string& name)
        : first(name + ".1", log), second(name + ".2", log) {
        first.click = [this] { a = LastBodyNamed(first.text, a); };
        second.click = [this] { b = LastBodyNamed(second.text, b); };
    }
    FakeBodyList first, second;
    int a = 0, b = 0;
};

// All lists write to one log, so comparing the whole vector checks the order between windows and
// also that no further refill or selection took place.
TEST_F(RefreshTest, WindowsAreVisitedInTheirFixedOrder) {
    AddBodies({"Sun", "Earth"});
    std::vector<std::string> log;
    FakeBodyList pointer("pointer", &log), rotating("rotating", &log), autopilot("autopilot", &log),
        elements("elements", &log), focus("focus", &log);
    FakeBox thrust3(&log, "thrust3"), dist1(&log, "dist1"), delta1(&log, "delta1"), orbit3(&log, "orbit3");
    FakeBodyList rb1a("rb1.1", &log), rb1b("rb1.2", &log), orbitA("orbit.1", &log), orbitB("orbit.2", &log),
        cpA("cp.1", &log), cpB("cp.2", &log);

    // Registered in a jumble; the refresh sorts them.
    ui::RegisterDefaultThrustBox(Owner(), cpA, cpB, [] { return std::string("Sun"); },
                                 [] { return std::string(); });
    ui::RegisterRefillOnly(Owner(), ui::StepAutoPilot, {&autopilot});
    ui::RegisterBox(Owner(), ui::BoxKind::Thrust, 3, thrust3.first, thrust3.second, [] { return 0; },
                    [] { return 0; });
    ui::RegisterFocusList(Owner(), focus);
    ui::RegisterRefBox(Owner(), 1, rb1a, rb1b, [] { return 0; }, [] { return 0; }, {});
    ui::RegisterBox(Owner(), ui::BoxKind::Distance, 1, dist1.first, dist1.second, [] { return 0; },
                    [] { return 0; });
    ui::RegisterRefillOnly(Owner(), ui::StepRotating, {&rotating});
    // Body 1 gives the text "Sun" and body 0 gives "Reference Object". Both are set as plain text,
    // which is why the log shows no selection and the click counts stay 0.
    ui::RegisterDefaultOrbitBox(Owner(), orbitA, orbitB, [] { return 1; }, [] { return 0; }, {});
    ui::RegisterBox(Owner(), ui::BoxKind::Orbit, 3, orbit3.first, orbit3.second, [] { return 0; },
                    [] { return 0; });
    ui::RegisterRefillOnly(Owner(), ui::StepPointer, {&pointer});
    ui::RegisterBox(Owner(), ui::BoxKind::DeltaLong, 1, delta1.first, delta1.second, [] { return 0; },
                    [] { return 0; });
    ui::RegisterRefillOnly(Owner(), ui::StepEditElements, {&elements});

    // Body 0 is the floating focus point and has no entry in the lists, so the focus list is
    // refilled but nothing in it is selected. The boxes whose getters return 0 behave the same
    // way.
    Module1::Bodies.focusobj = 0;
    Module1::RefreshObjectLists();
    const std::vector<std::string> expected = {
        "refill elements",                      // 1
        "refill delta1.1", "refill delta1.2",   // 2, slot 1: delta-longitude,
        "refill dist1.1", "refill dist1.2",     //   then distance box
        "refill orbit3.1", "refill orbit3.2",   // 2, slot 3: orbit,
        "refill thrust3.1", "refill thrust3.2", //   then thrust box
        "refill pointer",                       // 3
        "refill rotating",                      // 4
        "refill focus",                         // 5
        "refill cp.1", "refill cp.2",           // 7
        "refill autopilot",                     // 8
        "refill rb1.1", "refill rb1.2",         // 13
        "refill orbit.1", "refill orbit.2",     // 15
        "select cp.1 0",                        // 20 (the default orbit box's texts select nothing)
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(orbitA.text, "Sun");
    EXPECT_EQ(orbitB.text, "Reference Object");
    EXPECT_EQ(orbitA.clicks + orbitB.clicks, 0);
}

// List entries count from 0 and bodies from 1, so body 3, Moon, is entry 2. Body 2 is the first
// Earth, but the search by name ends at entry 3, and the click handler then stores body 4.
TEST_F(RefreshTest, BoxesKeepTheirBodiesAndTheLaterOfTwoNamesWins) {
    AddBodies({"Sun", "Earth", "Moon", "Earth"});
    FakeBox box(nullptr, "box");
    ui::RegisterBox(Owner(), ui::BoxKind::Distance, 1, box.first, box.second, [&] { return box.a; },
                    [&] { return box.b; });
    box.a = 3;
    box.b = 2;
    Module1::RefreshObjectLists();
    EXPECT_EQ(box.first.index, 2);
    EXPECT_EQ(box.a, 3) << "kept";
    EXPECT_EQ(box.second.index, 3) << "the later of the two Earths";
    EXPECT_EQ(box.b, 4);

    FakeBodyList rbA, rbB;
    std::string caption;
    // These lists have no handler that stores a choice, so the remembered bodies stay 2 and 1
    // although entry 3, the second Earth, gets selected. The caption is built from the names of
    // the two bodies.
    int rb1a = 2, rb1b = 1;
    ui::RegisterRefBox(Owner(), 1, rbA, rbB, [&] { return rb1a; }, [&] { return rb1b; },
                       [&](const std::string& c) { caption = c; });
    Module1::RefreshObjectLists();
    EXPECT_EQ(rbA.index, 3);
    EXPECT_EQ(rbA.clicks, 1) << "only the found entry is selected";
    EXPECT_EQ(rbB.index, 0);
    EXPECT_EQ(caption, "Earth - Sun");
}

TEST_F(RefreshTest, BodiesThatAreGoneLeaveTheListWithoutASelection) {
    AddBodies({"Sun"});
    FakeBox box(nullptr, "box");
    box.a = 1;
    box.b = 2;  // remembered from before File New
    ui::RegisterBox(Owner(), ui::BoxKind::DeltaLong, 5, box.first, box.second, [&] { return box.a; },
                    [&] { return box.b; });
    FakeBodyList focus;
    focus.click = [&] { Module1::Bodies.focusobj = LastBodyNamed(focus.text, Module1::Bodies.focusobj); };
    ui::RegisterFocusList(Owner(), focus);
    // The table holds one body, so slot 2 is out of use. Its name must not get into the list, and
    // the box that remembers body 2 must end up without a selection.
    Module1::Bodies.objname[2] = "Earth";  // a stale name above the table
    Module1::Bodies.focusobj = 0;

    Module1::RefreshObjectLists();
    EXPECT_EQ(box.first.items, std::vector<std::string>{"Sun"});
    EXPECT_EQ(box.first.index, 0);
    EXPECT_EQ(box.second.index, -1);
    EXPECT_EQ(box.b, 2) << "the stored index stays until the user chooses";
    EXPECT_EQ(focus.index, -1);
    EXPECT_EQ(Module1::Bodies.focusobj, 0) << "the floating focus point stays the focus";
}

TEST_F(RefreshTest, DefaultBoxesOfTheOlderFormat) {
    AddBodies({"Sun", "Earth", "Moon"});
    FakeBodyList orbitA, orbitB;
    std::string caption;
    int rbo1a = 2, rbo1b = 0;
    ui::RegisterDefaultOrbitBox(Owner(), orbitA, orbitB, [&] { return rbo1a; }, [&] { return rbo1b; },
                                [&](const std::string& c) { caption = c; });
    FakeBodyList cpA, cpB;
    // The names arrive padded with blanks and must still match the unpadded body names: Moon is
    // entry 2 and Earth entry 1.
    ui::RegisterDefaultThrustBox(Owner(), cpA, cpB, [] { return std::string("Moon           "); },
                                 [] { return std::string("Earth          "); });
    Module1::RefreshObjectLists();
    // The second list has "Reference Object" on top, so its entries are numbered like the bodies:
    // 0 is the reference, 1 is Sun. With three bodies it holds four entries.
    EXPECT_EQ(orbitB.ListCount(), orbitA.ListCount() + 1);
    EXPECT_EQ(orbitB.List(0), "Reference Object");
    EXPECT_EQ(orbitA.text, "Earth");
    EXPECT_EQ(orbitB.text, "Reference Object");
    EXPECT_EQ(orbitA.index, -1);
    EXPECT_EQ(caption, "Earth - Floating");
    // The getter reads this variable at each refresh, so changing it is enough to turn the text
    // and the caption from the floating reference to Sun.
    rbo1b = 1;
    Module1::RefreshObjectLists();
    EXPECT_EQ(orbitB.text, "Sun");
    EXPECT_EQ(caption, "Earth - Sun");

    EXPECT_EQ(cpA.index, 2);
    EXPECT_EQ(cpB.index, 1);
}

TEST_F(RefreshTest, ListsHoldEveryNameOnceAfterManyRefreshes) {
    AddBodies({"Sun", "Earth"});
    FakeBodyList pointer;
    const void* owner = Owner();
    ui::RegisterRefillOnly(owner, ui::StepPointer, {&pointer});
    // Repeated refreshes must clear the list before filling it, or the two names would pile up to
    // six.
    for (int i = 0; i < 3; ++i) Module1::RefreshObjectLists();
    EXPECT_EQ(pointer.items, (std::vector<std::string>{"Sun", "Earth"}));
    // Once removed, the list keeps its two entries while the table grows to three bodies. TearDown
    // calls Remove for this owner a second time, so that has to work with nothing left to remove.
    ui::ObjectLists().Remove(owner);
    AddBody("Moon", 0, 0, 0);
    Module1::RefreshObjectLists();
    EXPECT_EQ(pointer.ListCount(), 2) << "a closed window is left alone";
}

TEST_F(RefreshTest, ComboListsSelectWithTheirHandlerAndTakeTextsWithout) {
    AddBodies({"Sun", "Earth"});
    QComboBox combo;
    // Only an editable combo can show a text that is not among its entries, as "Moon" is below.
    combo.setEditable(true);
    int clicks = 0;
    // The signal and the list's own handler raise the same counter. A count of 1 after a selection
    // therefore means that just one of them ran, not both.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++clicks; });
    ui::ComboBodyList list(&combo, [&] { ++clicks; });
    combo.addItem("old");
    combo.setCurrentIndex(0);
    // Filling the empty combo has already changed its index and raised the counter, so counting
    // starts afresh here.
    clicks = 0;

    // Qt makes the first item added to an empty combo the current one, so a refill has to put the
    // index back to -1, and without a click being counted.
    ui::Refill(list);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1) << "a refilled list has no selection";
    EXPECT_TRUE(combo.currentText().isEmpty());
    EXPECT_EQ(clicks, 0);
    list.SetListIndex(1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 1) << "the handler runs once";
    list.SetText("Moon");
    EXPECT_EQ(combo.currentText().toStdString(), "Moon");
    EXPECT_EQ(clicks, 1);
}
