/*
 * Collects the settings for the velocity file and stores them in Module1::Recording when OK is
 * pressed. The constructor builds the controls, Form_Load refills the body list and puts the boxes
 * back to their starting values, and Command1_Click checks the input field by field before it
 * writes anything. A failed check returns false and leaves the window open; success restarts the
 * sampling counters and unloads the window, while Cancel unloads it with nothing stored.
 */
#include "instruments/frmSystemic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/recording.h"
#include "instruments/recordpick.h"
#include "mainwindow/bodypicklist.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"

namespace instruments {
platform::WindowKind frmSystemic::WindowRow() {
    return ToolWindowRow([](QWidget& main) -> InstrumentWindow* { return new frmSystemic(&main); });
}

frmSystemic::frmSystemic(QWidget* owner) : InstrumentWindow(owner) {
    setObjectName("frmSystemic");
    setWindowTitle("Systemic Output File");
    ckReport = new QCheckBox("Create Data File", this);
    Frame2 = new QGroupBox("Sample Period", this);
    // Create makes the period box and its unit buttons, so it has to run before txtSamplePeriod
    // and Options() are used below.
    QVBoxLayout* units = period_.Create(Frame2, "txtSamplePeriod");
    // One group that may stand with none selected, as every opening does.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    Label3 = new QLabel("Maximum data samples:", this);
    txtMaxDataSamples = new QLineEdit(this);
    Frame1 = new QGroupBox("Error", this);
    txtSystemicError = new QLineEdit(Frame1);
    List1 = new QListWidget(this);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Label1 = new QLabel("Create an object called Observer.   Make it 10 LY away on the x-axis.  Choose it here.",
                        this);
    Label1->setWordWrap(true);
    // Wrapped into as few lines as the list's width allows: a label that may
    // wrap at every word would ask for a window taller than any screen.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(Label1->text()) / 2 + 20);
    btnSelectAll = new QPushButton("Select All", this);
    btnSelectNone = new QPushButton("Select None", this);
    Command1 = new QPushButton("OK", this);
    Command2 = new QPushButton("Cancel", this);

    ckReport->setObjectName("ckReport");
    Frame2->setObjectName("Frame2");
    Label3->setObjectName("Label3");
    txtMaxDataSamples->setObjectName("txtMaxDataSamples");
    Frame1->setObjectName("Frame1");
    txtSystemicError->setObjectName("txtSystemicError");
    List1->setObjectName("List1");
    Label1->setObjectName("Label1");
    btnSelectAll->setObjectName("btnSelectAll");
    btnSelectNone->setObjectName("btnSelectNone");
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");

    // Form_Load reaches the group through each button's group(), which would be null for a button
    // not added here.
    for (QRadioButton* o : period_.Options()) group->addButton(o);
    auto* periodLayout = new QHBoxLayout(Frame2);
    periodLayout->addWidget(txtSamplePeriod, 0, Qt::AlignTop);
    periodLayout->addLayout(units);
    auto* errorLayout = new QVBoxLayout(Frame1);
    errorLayout->addWidget(txtSystemicError);

    auto* left = new QVBoxLayout;
    left->addWidget(ckReport);
    left->addWidget(Frame2);
    left->addWidget(Label3);
    left->addWidget(txtMaxDataSamples);
    left->addWidget(Frame1);
    left->addStretch();

    ui::LayOutPickWindow(this, left, Label1, List1, btnSelectAll, btnSelectNone, Command1, Command2);
    setMinimumSize(TwipsToPixels(6000), TwipsToPixels(4200));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAll_Click(); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { btnSelectNone_Click(); });
}

void frmSystemic::FillBodyList() { ui::FillBodyRefList(List1); }

void frmSystemic::Form_Load() {
    FillBodyList();
    ckReport->setChecked(false);
    txtSamplePeriod->clear();
    // No unit until the user picks one.
    for (QRadioButton* o : period_.Options()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the change and then restored.
        o->group()->setExclusive(false);
        o->setChecked(false);
        o->group()->setExclusive(true);
    }
    txtMaxDataSamples->setText("100");
    txtSystemicError->setText("3");
}

bool frmSystemic::Command1_Click() {
    auto& s = Module1::Recording;
    const auto& t = Module1::Bodies;
    // Every opening starts with no unit: until one is picked the period stays.
    const auto interval = period_.Read("Sample Period", s.SystemicInterval);
    if (!interval) return false;
    // The picks are checked before anything is stored, because the selected rows are turned into
    // body numbers further down.
    if (!PickedBodiesCurrent(List1, "Systemic Output File", this)) return false;
    const auto max = ReadMaxSamples(txtMaxDataSamples);
    if (!max) return false;
    // The error goes into every line of the file, so an empty box is no 0.
    if (txtSystemicError->text().trimmed().isEmpty()) {
        // The message is given here because the return below comes before ReadNumberField; the
        // focus then goes to the box that needs filling.
        platform::MsgBox(platform::NumberFieldMessage("Error"), "Systemic Output File", platform::MsgButtons::Ok,
                         this);
        txtSystemicError->setFocus();
        return false;
    }
    const auto error = platform::ReadNumberField(txtSystemicError, "Error");
    if (!error) return false;

    // The fields have been read by now, so no refusal can leave the settings half stored. A count
    // and next time of 0 start the new settings on a fresh run.
    s.SystemicCount = 0;
    s.SystemicNextTime = 0;
    s.SystemicInterval = *interval;
    s.SystemicMax = *max;
    s.SystemicOn = ckReport->isChecked();
    // Row i - 1 stands for body i. There is one observer, so of several selected rows the last
    // wins: rows 0 and 3 give body 4. With no row selected the previous observer stays.
    for (int i = 1; i <= t.objects; ++i)
        if (ui::RowSelected(List1, i - 1)) s.SystemicObserver = static_cast<int16_t>(i);
    s.SystemicError = *error;
    // The new settings start with no failure marked as told.
    s.SystemicFailureTold = false;
    Unload();
    return true;
}

void frmSystemic::Command2_Click() { Unload(); }

void frmSystemic::btnSelectAll_Click() { ui::SelectAllRows(List1, true); }

void frmSystemic::btnSelectNone_Click() { ui::SelectAllRows(List1, false); }

}  // namespace instruments
