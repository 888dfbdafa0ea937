/*
 * Exercises the dialog that lists the bodies and either deletes the selected ones or flips the
 * sign of their diameters, after a question that the fixture answers. The constructor fills List1
 * from Module1::Bodies, so each test prepares the table first. Rows count from 0 and bodies from
 * 1, so row r stands for body r + 1. The anchor row and the held key used for range selection are
 * static, not part of one dialog, and carry over to the next unless a key release resets them.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>

#include "bodies/frmDeleteObjects.h"
#include "bodies_fixture.h"

class DeleteDialogTest : public BodiesTest {
protected:
    // Five bodies of size 1000 that all refer to A, except that D, body 4, gets size 0 as the
    // value a sign change must leave alone.
    void FiveBodies() {
        for (const char* n : {"A", "B", "C", "D", "E"}) AddBody(n, 1, 0, 0, 0, 0, 0, 0, 1000, "A");
        Module1::Bodies.objsize[4] = 0;
    }
    // Adds to the selection and does not clear rows selected before.
    static void Select(frmDeleteObjects& d, std::initializer_list<int> rows) {
        for (int r : rows) d.List1->item(r)->setSelected(true);
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> v;
        for (int i = 1; i <= Module1::Bodies.objects; ++i) v.push_back(Module1::Bodies.objname[i]);
        return v;
    }
};

TEST_F(DeleteDialogTest, RowsNameEveryBodyAndItsReference) {
    FiveBodies();
    // Emptied before the dialog is built, because the rows are written then. The brackets stay,
    // with nothing between their two blanks.
    Module1::Bodies.objref[2] = "";
    frmDeleteObjects d(owner.get());
    EXPECT_EQ(d.windowTitle(), "Delete Objects");
    ASSERT_EQ(d.List1->count(), 5);
    EXPECT_EQ(d.List1->item(0)->text(), "A  ( A )");
    EXPECT_EQ(d.List1->item(1)->text(), "B  (  )");
    d.btnSelectAll_Click();
    EXPECT_EQ(d.List1->selectedItems().size(), 5);
    d.btnSelectNone_Click();
    EXPECT_EQ(d.List1->selectedItems().size(), 0);
}

TEST_F(DeleteDialogTest, DeletePassRemovesTheSelectedBodies) {
    FiveBodies();
    frmDeleteObjects d(owner.get());
    // These rows are B, C and E, bodies 2, 3 and 5. Each removal moves the later bodies down: once
    // B is gone, index 3 is D. A pass that reused the old numbers in rising order would delete the
    // wrong bodies.
    Select(d, {1, 2, 4});
    answer = platform::MsgResult::Yes;
    d.btnDelete_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Are you sure you want to delete these 3 objects?");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(d.List1->count(), 2);
    EXPECT_EQ(d.List1->selectedItems().size(), 0);
    EXPECT_EQ(d.ProgressBar1->value(), 0);
    // One refresh for the whole pass, not one for each of the three bodies.
    EXPECT_EQ(hooks.refreshes, 1);
    EXPECT_GE(hooks.labelResets, 1);
}

TEST_F(DeleteDialogTest, NoOrNothingSelectedChangesNothing) {
    FiveBodies();
    frmDeleteObjects d(owner.get());
    answer = platform::MsgResult::Yes;
    // The question is asked even with nothing selected, and Yes then deletes nothing.
    d.btnDelete_Click();
    EXPECT_EQ(messages.back(), "Are you sure you want to delete these 0 objects?");
    Select(d, {0});
    answer = platform::MsgResult::No;
    d.btnDelete_Click();
    d.btnNegateSize_Click();
    EXPECT_EQ(Module1::Bodies.objects, 5);
    EXPECT_EQ(Module1::Bodies.objsize[1], 1000);
}

TEST_F(DeleteDialogTest, HidePassFlipsSizesAndTwiceRestoresThem) {
    FiveBodies();
    frmDeleteObjects d(owner.get());
    // A has size 1000 and D has 0, so one pass covers both a real sign change and the zero case.
    Select(d, {0, 3});
    answer = platform::MsgResult::Yes;
    d.btnNegateSize_Click();
    EXPECT_EQ(messages.back(), "Are you sure you want to change the signs of the diameters of these 2 objects?");
    EXPECT_EQ(Module1::Bodies.objsize[1], -1000);
    EXPECT_EQ(Module1::Bodies.objsize[4], 0);
    EXPECT_EQ(Module1::Bodies.objsize[2], 1000);
    EXPECT_EQ(d.List1->selectedItems().size(), 2);
    // Needs no new selection, as the first pass left both rows selected: A goes from 1000 to -1000
    // and back.
    d.btnNegateSize_Click();
    EXPECT_EQ(Module1::Bodies.objsize[1], 1000);
    EXPECT_EQ(Module1::Bodies.objsize[4], 0);
}

TEST_F(DeleteDialogTest, ChangedTableRefillsTheListAndDoesNothing) {
    // While the question is open the simulation runs on; a merge there
    // removes a body, so the rows no longer stand for the same bodies.
    struct Case {
        const char* what;
        void (*run)(frmDeleteObjects&);
        void (*change)();
    };
    // The rename leaves the count at 5, so comparing counts alone would not notice it; the names
    // have to be compared as well.
    const Case cases[] = {
        {"delete, a body gone", [](frmDeleteObjects& d) { d.btnDelete_Click(); }, [] { Module1::DeleteObject(1); }},
        {"hide, a body gone", [](frmDeleteObjects& d) { d.btnNegateSize_Click(); }, [] { Module1::DeleteObject(1); }},
        {"delete, a body renamed", [](frmDeleteObjects& d) { d.btnDelete_Click(); },
         [] { Module1::Bodies.objname[3] = "Z"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages the table, so the next one starts from a fresh set of five.
        Module1::ResetAllState();
        FiveBodies();
        messages.clear();
        frmDeleteObjects d(owner.get());
        Select(d, {2});
        auto change = c.change;
        // Takes over from the fixture's answer and changes the table while the question is still
        // open. The notice that follows has no Yes and No buttons, so the change happens once.
        platform::SetPromptResponder([this, change](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            if (r.buttons == platform::MsgButtons::YesNo) change();
            return platform::MsgResult::Yes;
        });
        const std::vector<std::string> before = [] {
            std::vector<std::string> v;
            for (int i = 1; i <= Module1::Bodies.objects; ++i) v.push_back(Module1::Bodies.objname[i]);
            return v;
        }();
        const double sizeOfC = Module1::Bodies.objsize[3];
        c.run(d);
        // The question and then the notice; the selected action itself must not run although the
        // answer was Yes.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_NE(messages[1].find("changed"), std::string::npos);
        std::vector<std::string> names = Names();
        EXPECT_EQ(static_cast<int>(names.size()), d.List1->count());
        EXPECT_EQ(d.List1->selectedItems().size(), 0);
        // Only the change from outside happened.
        EXPECT_GE(names.size(), before.size() - 1);
        // Equal counts mean the rename case, where C is still body 3. Otherwise A has gone and C
        // has moved from 3 to 2, so its size is read there.
        if (names.size() == before.size()) {
            EXPECT_EQ(Module1::Bodies.objsize[3], sizeOfC);
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "D", "E"}));
            EXPECT_EQ(Module1::Bodies.objsize[2], sizeOfC);
        }
    }
}

TEST_F(DeleteDialogTest, KeyHeldClickTogglesTheRangeBetween) {
    for (int k = 0; k < 8; ++k) AddBody("Body " + std::to_string(k), 1, 0, 0, 0);
    frmDeleteObjects d(owner.get());
    // Imitates the list's part of a click: the row toggles and becomes current without touching
    // the selection, and then the handler runs.
    auto click = [&](int row) {
        d.List1->item(row)->setSelected(!d.List1->item(row)->isSelected());
        d.List1->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        d.List1_MouseUp();
    };
    auto selected = [&] {
        std::vector<int> rows;
        for (int r = 0; r < d.List1->count(); ++r)
            if (d.List1->item(r)->isSelected()) rows.push_back(r);
        return rows;
    };
    // Clears a held key that an earlier test may have left in the static state.
    d.List1_KeyUp();
    click(2);
    EXPECT_EQ(frmDeleteObjects::AnchorRow(), 2);
    d.List1_KeyDown();
    // The click itself toggles row 6 and the handler inverts only the rows strictly between it and
    // the anchor: 3, 4 and 5. The anchor stays at 2 while the key is held.
    click(6);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(frmDeleteObjects::AnchorRow(), 2);
    click(0);  // row 1 lies between: inverted
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    click(2);  // the anchor row itself: no other row changes
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    d.List1_KeyUp();
}

TEST_F(DeleteDialogTest, RealKeyAndMouseEventsReachTheHandlers) {
    for (int k = 0; k < 6; ++k) AddBody("Body " + std::to_string(k), 1, 0, 0, 0);
    frmDeleteObjects d(owner.get());
    // The list must be laid out before the item rectangles give usable click positions.
    d.show();
    QApplication::processEvents();
    auto click = [&](int row) {
        const QPoint p = d.List1->visualItemRect(d.List1->item(row)).center();
        // Sent to the viewport, where a Qt item view receives its mouse events and to which the
        // item rectangles refer. No modifier is set, so the range has to come from the dialog's
        // own key tracking and not from Qt's Shift selection.
        QMouseEvent press(QEvent::MouseButtonPress, p, d.List1->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.List1->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, d.List1->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.List1->viewport(), &release);
    };
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(d.List1, &up);
    click(1);
    EXPECT_EQ(frmDeleteObjects::AnchorRow(), 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Key events go to the list itself, unlike the mouse events.
    QApplication::sendEvent(d.List1, &down);
    EXPECT_TRUE(frmDeleteObjects::KeyHeld());
    click(4);
    QApplication::sendEvent(d.List1, &up);
    EXPECT_FALSE(frmDeleteObjects::KeyHeld());
    std::vector<int> rows;
    for (int r = 0; r < d.List1->count(); ++r)
        if (d.List1->item(r)->isSelected()) rows.push_back(r);
    // Row 1 is the anchor and row 4 the click; 2 and 3 lie between and were inverted to selected.
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4}));
}
