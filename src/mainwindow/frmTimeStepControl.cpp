/*
 * Lets the user edit the settings of the automatic time-step control, which live in two shared
 * objects: the on/off switch in Module1::Loop and the remaining values in Module1::Recording.
 * Form_Load copies them into the controls, and btnOK_Click reads the boxes back and stores them
 * all together. Between those two calls the edits exist only in the controls, so closing by Cancel
 * needs no undo. ShowFrom runs construction, Form_Load and showing in that order, and a dialog
 * that is already open keeps its unsaved edits.
 */
#include "platform/qt/textfit.h"
#include "mainwindow/frmTimeStepControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "engine/recording.h"
#include "platform/core/period.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/windowkeys.h"

namespace {

// Becomes null by itself when the dialog is destroyed, so the functions below can test it without
// the dialog having to report its own end.
QPointer<frmTimeStepControl> instance;

// Wraps one number box in a captioned frame and appends it to column, so the order of the calls is
// the order on screen. The frame belongs to parent and the box to the frame, so Qt deletes both
// with the dialog.
QLineEdit* BoxInFrame(QWidget* parent, QVBoxLayout* column, const char* caption, const char* name) {
    auto* frame = new QGroupBox(caption, parent);
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(name);
    auto* l = new QVBoxLayout(frame);
    l->addWidget(edit);
    column->addWidget(frame);
    platform::HoldsNumbers(edit);
    return edit;
}

// Read back with "." whatever the locale.
QString NumberText(double v) { return QString::fromStdString(platform::PeriodText(v, false)); }

}  // namespace

frmTimeStepControl* frmTimeStepControl::Instance() { return instance.data(); }

frmTimeStepControl* frmTimeStepControl::ShowFrom(QWidget* owner) {
    // The settings are loaded only into a new dialog; loading them on a repeated call would
    // overwrite what the user has typed so far.
    if (!instance) {
        instance = new frmTimeStepControl(owner);
        instance->Form_Load();
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance.data();
}

void frmTimeStepControl::Close() {
    if (instance) instance->close();
}

frmTimeStepControl::frmTimeStepControl(QWidget* owner) : QDialog(owner) {
    platform::UseWindowKeys(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmTimeStepControl");
    setWindowTitle("Time Step Control");
    if (owner) setWindowIcon(owner->windowIcon());

    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    Frame1 = new QGroupBox("Time Step Control", this);
    Frame1->setObjectName("Frame1");
    // Radio buttons with the same parent exclude each other, so both must stay children of Frame1;
    // checking one then clears the other.
    optTimeStepControlOn = new QRadioButton("On", Frame1);
    optTimeStepControlOff = new QRadioButton("Off", Frame1);
    optTimeStepControlOn->setObjectName("optTimeStepControlOn");
    optTimeStepControlOff->setObjectName("optTimeStepControlOff");
    auto* onOff = new QVBoxLayout(Frame1);
    onOff->addWidget(optTimeStepControlOn);
    onOff->addWidget(optTimeStepControlOff);
    left->addWidget(Frame1);
    txtCutoffDistance = BoxInFrame(this, left, "Cutoff Distance (km)", "txtCutoffDistance");
    ckTimeStepReport = new QCheckBox("Time Step Report", this);
    ckTimeStepReport->setObjectName("ckTimeStepReport");
    left->addWidget(ckTimeStepReport);
    // Takes up the spare height, so the shorter column keeps its controls at the top.
    left->addStretch();
    txtTimeStepFast = BoxInFrame(this, right, "Time Step Fast", "txtTimeStepFast");
    txtTimeStepMedium = BoxInFrame(this, right, "Time Step Medium", "txtTimeStepMedium");
    txtTimeStepSlow = BoxInFrame(this, right, "Time Step Slow", "txtTimeStepSlow");
    right->addStretch();

    btnOK = new QPushButton("OK", this);
    btnCancel = new QPushButton("Cancel", this);
    btnOK->setObjectName("btnOK");
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

void frmTimeStepControl::Form_Load() {
    // The on/off switch is read from Module1::Loop instead, and btnOK_Click has to write each
    // value back to the same place it came from here.
    const auto& s = Module1::Recording;
    (Module1::Loop.TimeStepControlOn ? optTimeStepControlOn : optTimeStepControlOff)->setChecked(true);
    txtCutoffDistance->setText(NumberText(s.TimeStepCutoffKm));
    txtTimeStepFast->setText(NumberText(s.TimeStepFast));
    txtTimeStepSlow->setText(NumberText(s.TimeStepSlow));
    txtTimeStepMedium->setText(NumberText(s.TimeStepMedium));
    ckTimeStepReport->setChecked(s.TimeStepReportOn);
}

bool frmTimeStepControl::btnOK_Click() {
    // All four boxes are read before anything is stored. If the slow step is refused, for example,
    // the cutoff and fast values already read are dropped and the old settings stay whole. Reading
    // stops at the first refused box.
    const auto cutoff = platform::ReadNumberField(txtCutoffDistance, "Cutoff Distance (km)");
    if (!cutoff) return false;
    const auto fast = platform::ReadNumberField(txtTimeStepFast, "Time Step Fast");
    if (!fast) return false;
    const auto slow = platform::ReadNumberField(txtTimeStepSlow, "Time Step Slow");
    if (!slow) return false;
    const auto medium = platform::ReadNumberField(txtTimeStepMedium, "Time Step Medium");
    if (!medium) return false;
    auto& s = Module1::Recording;
    Module1::Loop.TimeStepControlOn = optTimeStepControlOn->isChecked();
    s.TimeStepCutoffKm = *cutoff;
    s.TimeStepFast = *fast;
    s.TimeStepSlow = *slow;
    s.TimeStepMedium = *medium;
    s.TimeStepReportOn = ckTimeStepReport->isChecked();
    // Qt defers the deletion that WA_DeleteOnClose asks for until control is back in the event
    // loop, so returning from this method is still valid.
    close();
    return true;
}

void frmTimeStepControl::btnCancel_Click() { close(); }
