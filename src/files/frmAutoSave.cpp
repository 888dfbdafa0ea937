/*
 * Edits the autosave settings in Module1::Files, which AutoSaveService reads on each pass of the
 * loop. The constructor only builds the controls; Form_Load must be called to fill them from the
 * settings. OK reads both fields before it stores anything, then restarts the run of autosaves,
 * while Cancel closes without a change.
 */
#include "files/frmAutoSave.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/filestate.h"
#include "platform/qt/prompts.h"

frmAutoSave::frmAutoSave(QWidget* owner) : QDialog(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmAutoSave");
    setWindowTitle("Auto Save");
    if (owner) setWindowIcon(owner->windowIcon());
    Check1 = new QCheckBox("Auto Save Enabled", this);
    Label1 = new QLabel("Save every", this);
    // period_ holds references to Text1 and the unit buttons and fills them here, so this must
    // come before Text1 is put in the grid.
    QVBoxLayout* units = period_.Create(this, "Text1");
    Label2 = new QLabel("Maximum saves:", this);
    Text2 = new QLineEdit(this);
    Command1 = new QPushButton("OK", this);
    Command2 = new QPushButton("Cancel", this);
    Check1->setObjectName("Check1");
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Text2->setObjectName("Text2");
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");

    auto* grid = new QGridLayout;
    grid->addWidget(Check1, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text1, 2, 0, Qt::AlignTop);
    grid->addLayout(units, 1, 1, 3, 1);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(Text2, 5, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmAutoSave::Form_Load() {
    const auto& f = Module1::Files;
    Check1->setChecked(f.AutoSaveOn);
    period_.Show(f.AutoSaveInterval);
    Text2->setText(QString::number(f.AutoSaveMax));
}

bool frmAutoSave::Command1_Click() {
    auto& f = Module1::Files;
    const auto interval = platform::ReadPeriodField(Text1, "Save every", period_.Unit().value_or(1));
    if (!interval) return false;
    // The limits are those of int16_t, so the cast below cannot change the number.
    const auto max = platform::ReadWholeField(Text2, "Maximum saves", INT16_MIN, INT16_MAX);
    if (!max) return false;
    f.AutoSaveCount = 0;
    // With a next time of 0 the first autosave is due as soon as the simulated clock is above 0,
    // not one interval from now.
    f.AutoSaveNextTime = 0;
    f.AutoSaveFailureTold = false;
    f.AutoSaveInterval = *interval;
    f.AutoSaveMax = static_cast<int16_t>(*max);
    // An interval of 0.5 seconds is stored, but autosave stays off even with the box checked.
    f.AutoSaveOn = Check1->isChecked() && *interval >= 1;
    // AutoSaveService writes nothing for a situation without a file, so the user is told why no
    // copies appear yet.
    if (f.AutoSaveOn && (f.isitname.empty() || f.isitname == "New"))
        platform::MsgBox("Autosaves begin once the situation has been saved.", "Auto Save", platform::MsgButtons::Ok,
                         this);
    close();
    return true;
}

void frmAutoSave::Command2_Click() { close(); }
