/*
 * Lets the user pick bodies from a list and either delete them or flip the sign of their sizes.
 * List rows and table indexes differ by one: row 0 stands for body 1. FillList copies the names
 * beside the rows, and RowsStillMatch compares that copy with the table after the confirming
 * question, because the running simulation may have renumbered the bodies by then. Both actions go
 * through the same steps: ask, check the rows, then change the table.
 */
#include "platform/qt/textfit.h"
#include "bodies/frmDeleteObjects.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <vector>


#include "bodies/dialogkit.h"
#include "engine/module1.h"
#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowkeys.h"


frmDeleteObjects::frmDeleteObjects(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Delete Objects");
    setFixedSize(430, 356);
    if (owner) setWindowIcon(owner->windowIcon());

    List1 = new QListWidget(this);
    List1->setGeometry(8, 8, 290, 310);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    toggle_ = new ui::RangeToggle(List1, bodies::BodyDialogs.DeleteRange);

    // Binds a member function to a button, so the handlers can also be called directly as ordinary
    // methods.
    auto button = [this](const char* caption, int y, void (frmDeleteObjects::*handler)()) {
        return bodies::Button(this, caption, QRect(308, y, 114, 28), [this, handler] { (this->*handler)(); });
    };
    btnSelectAll = button("Select All", 8, &frmDeleteObjects::btnSelectAll_Click);
    btnSelectNone = button("Select None", 42, &frmDeleteObjects::btnSelectNone_Click);
    btnDelete = button("Delete Objects", 110, &frmDeleteObjects::btnDelete_Click);
    btnNegateSize = button("Make Invisible", 144, &frmDeleteObjects::btnNegateSize_Click);
    btnClose = button("Close", 290, &frmDeleteObjects::btnClose_Click);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 326, 414, 20);
    ProgressBar1->setMinimum(0);
    // A range of 0 to 0 would make Qt draw a moving busy bar, so the idle maximum is 1. The
    // handlers set a new maximum only after an empty selection has been turned away.
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    FillList();
    platform::UseWindowKeys(this, {.cancelButton = btnClose});
}

// Rebuilds the rows and the name copy together; RowsStillMatch depends on the two describing the
// same moment. Body i of the table is kept at rowNames_[i - 1].
void frmDeleteObjects::FillList() {
    const auto& t = Module1::Bodies;
    ui::FillBodyRefList(List1);
    rowNames_.clear();
    for (int i = 1; i <= t.objects; ++i) rowNames_.push_back(t.objname[i]);
}

int frmDeleteObjects::SelectedCount() const {
    int n = 0;
    for (int r = 0; r < List1->count(); ++r) {
        if (List1->item(r)->isSelected()) ++n;
    }
    return n;
}

// The simulation keeps running while this dialog is open, and a merge
// between two slices removes bodies under the filled list; the rows are
// checked before any body is touched.
bool frmDeleteObjects::RowsStillMatch() {
    const auto& t = Module1::Bodies;
    // The counts are compared first, which keeps the index into rowNames_ within range in the
    // loop. The loop stops at the first name that differs.
    bool same = static_cast<int>(rowNames_.size()) == t.objects;
    for (int i = 1; same && i <= t.objects; ++i) same = rowNames_[static_cast<std::size_t>(i - 1)] == t.objname[i];
    if (same) return true;
    FillList();
    platform::MsgBox("The objects have changed since this list was filled. The list now shows the current "
                     "objects; nothing was changed. Please select again.",
                     "Orvalon", platform::MsgButtons::Ok, this);
    return false;
}

void frmDeleteObjects::btnSelectAll_Click() {
    ui::SelectAllRows(List1, true);
}

void frmDeleteObjects::btnSelectNone_Click() {
    ui::SelectAllRows(List1, false);
}

void frmDeleteObjects::btnDelete_Click() {
    const int n = SelectedCount();
    const auto answer = platform::MsgBox("Are you sure you want to delete these" + platform::StrInt(n) + " objects?",
                                         "Orvalon", platform::MsgButtons::YesNo, this);
    // The question appears even with nothing selected, so a Yes on an empty selection ends here.
    if (answer != platform::MsgResult::Yes || SelectedCount() == 0) return;
    // The question lets the simulation run; it may have changed the table.
    if (!RowsStillMatch()) return;

    ProgressBar1->setMaximum(SelectedCount());
    // The indexes are gathered in ascending order before the table changes, since a removal
    // renumbers the bodies behind it. With rows 1 and 3 selected, the vector holds 2 and 4.
    std::vector<int> selected;
    for (int i = 1; i <= Module1::Bodies.objects; ++i) {
        if (List1->item(i - 1)->isSelected()) selected.push_back(i);
    }
    // The table closes up over the whole selection at once, however long.
    Module1::DeleteObjectsNoRefresh(selected);
    ProgressBar1->setValue(static_cast<int>(selected.size()));
    // The deletion leaves the lists as they were, so they are refreshed once for the whole
    // selection. This dialog's own rows are then rebuilt, as their old numbers no longer fit.
    Module1::RefreshObjectLists();
    Module1::ResetObjectLabels();
    FillList();
    ProgressBar1->setValue(0);
}

void frmDeleteObjects::btnNegateSize_Click() {
    const int n = SelectedCount();
    const auto answer = platform::MsgBox("Are you sure you want to change the signs of the diameters of these" +
                                             platform::StrInt(n) + " objects?",
                                         "Orvalon", platform::MsgButtons::YesNo, this);
    if (answer != platform::MsgResult::Yes || SelectedCount() == 0) return;
    if (!RowsStillMatch()) return;

    ProgressBar1->setMaximum(SelectedCount());
    auto& t = Module1::Bodies;
    for (int i = 1; i <= t.objects; ++i) {
        if (!List1->item(i - 1)->isSelected()) continue;
        // Only the sign changes, so the size is kept and a second press brings the body back. In a
        // mixed selection, 5 becomes -5 while -3 becomes 3. Names stay the same, so the list needs
        // no refill and keeps its selection.
        t.objsize[i] = -t.objsize[i];
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    ProgressBar1->setValue(0);
}

// This calls done and not reject, because reject is overridden to come back here and the two would
// call each other without end.
void frmDeleteObjects::btnClose_Click() { done(QDialog::Rejected); }

void frmDeleteObjects::reject() { btnClose_Click(); }

void frmDeleteObjects::List1_KeyDown() { toggle_->KeyDown(); }

void frmDeleteObjects::List1_KeyUp() { toggle_->KeyUp(); }

void frmDeleteObjects::List1_MouseUp() { toggle_->MouseUp(); }
