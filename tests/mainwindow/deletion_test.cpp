// Deleting bodies through the main window: every stored body index follows
// its body, the labels move with their names, and the focus window keeps
// the focus where it belongs.
#include <string>
#include <vector>

#include "fake_bodylist.h"
#include "form_fixture.h"
#include "mainwindow/bodylists.h"

namespace Module1 {

class DeletionTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        for (const char* n : {"Sun", "Mercury", "Venus", "Earth", "Mars"}) AddBody(n, 0, 0, 0);
    }
    void TearDown() override {
        ui::ObjectLists().Remove(this);
        FormTest::TearDown();
    }
    // The focus window: selecting a name makes the last body of that name
    // the focus.
    void OpenFocusWindow() {
        focusList.click = [this] { Bodies.focusobj = LastBodyNamed(focusList.text, Bodies.focusobj); };
        ui::RegisterFocusList(this, focusList);
        Module1::RefreshObjectLists();
    }
    FakeBodyList focusList;
};

TEST_F(DeletionTest, StoredIndexesMoveDownWithTheirBodies) {
    auto& v = View;
    v.PointerTarget = 4;
    v.RotatingObject = 5;
    v.AutoRotatingPeriod = true;
    form->SetPopupObject(3);
    Bodies.ObjOrientMode[5] = 3;
    Bodies.ObjOrientRef[5] = 4;
    Bodies.ElementsRefIndex[4] = 1;
    int boxBody = 5;  // a window's own index, registered with the lists
    ui::ObjectLists().AddBodyDeleted(this, [&](int k) { boxBody = ui::IndexAfterDeletion(boxBody, k); });

    DeleteObject(2);
    EXPECT_EQ(v.PointerTarget, 3);
    EXPECT_EQ(v.RotatingObject, 4);
    EXPECT_TRUE(v.AutoRotatingPeriod);
    EXPECT_EQ(form->PopupObject(), 2);
    EXPECT_EQ(boxBody, 4);
    EXPECT_EQ(Bodies.ObjOrientRef[4], 3);
    EXPECT_EQ(Bodies.ElementsRefIndex[3], 1);
    EXPECT_EQ(Bodies.objname[v.PointerTarget], "Earth");
    EXPECT_EQ(Bodies.objname[v.RotatingObject], "Mars");

    // Indexes that pointed at the deleted body itself point nowhere.
    DeleteObject(3);  // Earth
    EXPECT_EQ(v.PointerTarget, 0);
    EXPECT_EQ(Bodies.ObjOrientRef[3], 0);
    EXPECT_EQ(Bodies.ObjOrientMode[3], 0) << "an orientation toward it is switched off";
    EXPECT_FALSE(Bodies.AnyOrientMode);
    DeleteObject(3);  // Mars, whose period the frame followed
    EXPECT_EQ(v.RotatingObject, 0);
    EXPECT_FALSE(v.AutoRotatingPeriod);
    EXPECT_EQ(boxBody, 0);
}

TEST_F(DeletionTest, LabelsFollowTheNamesWithoutARebuild) {
    DeleteObjectNoRefresh(2);
    ASSERT_EQ(Bodies.objects, 4);
    const char* names[] = {"", "Sun", "Venus", "Earth", "Mars"};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(form->ObjectLabels()[i].Caption().toStdString(), names[i]) << i;
    EXPECT_FALSE(form->ObjectLabels().Loaded(5));
}

TEST_F(DeletionTest, TheFocusBodysSystemIsRebuiltWhileTheAnchorIsOff) {
    for (int i : {2, 3, 5}) Bodies.objref[i] = "Sun";
    Bodies.focusobj = 1;
    View.anchor = false;
    form->AssembleSystemElements();
    ASSERT_EQ(View.SystemMemberCount, 3);
    DeleteObject(3);
    EXPECT_EQ(View.SystemMemberCount, 2);
    EXPECT_EQ(View.SystemMembers[1], 2);
    EXPECT_EQ(View.SystemMembers[2], 4) << "Mars, now at 4";

    View.anchor = true;
    DeleteObject(2);
    EXPECT_EQ(View.SystemMemberCount, 2) << "with the anchor on the list waits for the anchor switch";
}

TEST_F(DeletionTest, TheFocusMovesWithItsBody) {
    OpenFocusWindow();
    const struct {
        int focus, deleted, focusAfter;
        const char* name;
    } cases[] = {
        {4, 2, 3, "Earth"},   // above: moves down with its body
        {2, 2, 2, "Venus"},   // on the deleted body: the one moving into its place
        {1, 2, 1, "Sun"},     // below: stays
        {5, 5, 4, "Earth"},   // the last body, deleted: the new last body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Module1::ResetAllState();
        form->ResetObjectLabels();
        for (const char* n : {"Sun", "Mercury", "Venus", "Earth", "Mars"}) AddBody(n, 0, 0, 0);
        Bodies.focusobj = c.focus;
        Module1::RefreshObjectLists();
        DeleteObject(c.deleted);
        EXPECT_EQ(Bodies.focusobj, c.focusAfter);
        EXPECT_EQ(focusList.text, c.name);
    }
}

// While the floating focus point is the focus, neither the refresh nor the
// deletion's own reselection makes body 1 the focus.
TEST_F(DeletionTest, TheFloatingFocusPointStaysTheFocus) {
    OpenFocusWindow();
    Bodies.focusobj = 0;
    DeleteObject(3);
    EXPECT_EQ(Bodies.focusobj, 0);
    EXPECT_EQ(focusList.index, -1);
    DeleteObjectNoRefresh(1);
    EXPECT_EQ(Bodies.focusobj, 0);
}

TEST_F(DeletionTest, TheLabelsMenuDeletesItsBody) {
    OpenFocusWindow();
    FakeBodyList pointer;
    ui::RegisterRefillOnly(this, ui::StepPointer, {&pointer});
    form->SetPopupObject(2);
    form->MenuItem(MenuEntry::mnuDeleteThisObject)->trigger();
    EXPECT_EQ(Bodies.objects, 4);
    EXPECT_EQ(Bodies.objname[2], "Venus");
    EXPECT_EQ(pointer.items, (std::vector<std::string>{"Sun", "Venus", "Earth", "Mars"}));
}

// Several bodies at once (the delete dialog's selection, a batch of merges):
// the labels and every stored index end as after deleting them one by one,
// and the body lists are refilled once, when the outermost batch closes.
TEST_F(DeletionTest, SeveralAtOnceFollowTheirBodiesAndRefreshOnce) {
    std::vector<std::string> log;
    FakeBodyList pointer("pointer", &log);
    ui::RegisterRefillOnly(this, ui::StepPointer, {&pointer});
    View.PointerTarget = 5;
    form->SetPopupObject(3);
    int boxBody = 4;
    ui::ObjectLists().AddBodyDeleted(this, [&](int k) { boxBody = ui::IndexAfterDeletion(boxBody, k); });
    Bodies.focusobj = 4;

    DeleteObjectsNoRefresh({4, 2});
    ASSERT_EQ(Bodies.objects, 3);
    const char* names[] = {"", "Sun", "Venus", "Mars"};
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(form->ObjectLabels()[i].Caption().toStdString(), names[i]) << i;
    EXPECT_FALSE(form->ObjectLabels().Loaded(4));
    EXPECT_EQ(View.PointerTarget, 3);
    EXPECT_EQ(form->PopupObject(), 2);
    EXPECT_EQ(boxBody, 0);
    EXPECT_EQ(Bodies.objname[Bodies.focusobj], "Mars") << "the focus passes to the body moving into its place";
    EXPECT_TRUE(log.empty()) << "the caller refreshes";

    OpenFocusWindow();
    log.clear();
    {
        Module1::DeletionBatch batch;
        DeleteObject(3);
        DeleteObjects({1});
        EXPECT_TRUE(log.empty()) << "nothing until the batch closes";
        EXPECT_EQ(form->ObjectLabels()[1].Caption().toStdString(), "Venus");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"refill pointer"}));
    EXPECT_EQ(pointer.items, (std::vector<std::string>{"Venus"}));
    EXPECT_EQ(Bodies.focusobj, 1);
    EXPECT_EQ(focusList.text, "Venus");
}

}  // namespace Module1
