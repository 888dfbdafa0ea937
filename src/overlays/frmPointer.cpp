/*
 * Lets the user choose the body the pointer aims at. A choice from the list takes effect at once,
 * while the tick box is read only on closing. The box can end through closeEvent or by plain
 * destruction; unloaded_ ensures that only the first of the two does the cleanup.
 */
#include "overlays/frmPointer.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "platform/qt/showntext.h"
#include "platform/qt/textfit.h"
#include "mainwindow/bodylists.h"
#include "overlays/dialogrow.h"
#include "overlays/overlays_state.h"
#include "overlays/pointer.h"
#include "platform/qt/windowregistry.h"

namespace overlays {


frmPointer::frmPointer(Form1& form) : QDialog(&form), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Point to...");
    comboPointer = new QComboBox(this);
    comboPointer->setEditable(true);
    comboPointer->setInsertPolicy(QComboBox::NoInsert);
    comboPointer->setMinimumContentsLength(16);
    Check1 = new QCheckBox("Pointer Visible", this);
    Command1 = new QPushButton("Close", this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(comboPointer, 0, 0, 1, 2);
    grid->addWidget(Check1, 1, 0);
    grid->addWidget(Command1, 1, 1);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    list_ = std::make_unique<ui::ComboBodyList>(comboPointer);
    // Only a choice from the list changes the target, never typed text.
    connect(comboPointer, &QComboBox::activated, this, [this] { comboPointer_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The owner going away takes the box with it: only the bookkeeping that
// does not reach the main window runs then.
frmPointer::~frmPointer() {
    // After an ordinary close Form_Unload has already done this work.
    if (unloaded_) return;
    unloaded_ = true;
    ui::ObjectLists().Remove(this);
    Module1::Overlays.PointerFormShown = false;
}

platform::WindowKind frmPointer::WindowRow() {
    return DialogRow([](Form1& form) { return new frmPointer(form); }, &frmPointer::Form_Load);
}

void frmPointer::Form_Load() {
    setWindowIcon(form_.windowIcon());
    Module1::Overlays.PointerFormShown = true;
    const auto& t = Module1::Bodies;
    const int k = Module1::View.PointerTarget;
    ui::Refill(*list_);
    // Clears the row selection and the edit text with it, so the target's name has to be set
    // afterwards. A target outside 0..objects leaves the field empty.
    comboPointer->setCurrentIndex(-1);
    comboPointer->setEditText(k >= 0 && k <= t.objects ? platform::ShownText(t.objname[k]) : QString());
    Check1->setChecked(Module1::View.PointerShown);
    // Both ways of ending the box call Remove, so the lists keep no entry for a deleted dialog.
    ui::RegisterRefillOnly(this, ui::StepPointer, {list_.get()});
}

void frmPointer::comboPointer_Click() {
    // The body is found by its shown name, not by its row in the list.
    const int k = Module1::FindObjectShownAs(comboPointer->currentText().toStdString());
    Module1::View.PointerTarget = k;
    SetPointerTarget(k);
}

void frmPointer::Command1_Click() { close(); }

void frmPointer::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

void frmPointer::Form_Unload() {
    if (unloaded_) return;
    // Set first, so the destructor that follows the close skips its own cleanup.
    unloaded_ = true;
    ui::ObjectLists().Remove(this);
    platform::Windows().Release(this);
    Module1::Overlays.PointerFormShown = false;
    // Unticked, the pointer, its controls and its menu mark go off together; ticked, they stay as
    // they are.
    if (!Check1->isChecked()) {
        Module1::View.PointerShown = false;
        SetPointerControlsVisible(false);
        form_.SetChecked(MenuEntry::mnuPointer, false);
    }
}

}  // namespace overlays
