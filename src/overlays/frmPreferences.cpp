/*
 * Copies a set of program settings into the dialog's widgets, lets the user edit them there, and
 * applies them on OK. Form_Load fills the widgets from Module1, the main form and the overlay
 * colours, and Command1_Click reads the widgets back. Colours and numbers wait in the widgets
 * until then, while the archive option is passed on at each click. Both buttons end in close(),
 * whose closeEvent runs Form_Unload before Qt deletes the dialog.
 */
#include "overlays/frmPreferences.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "files/appdata.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/qt/textfit.h"
#include "overlays/captions.h"
#include "overlays/dialogrow.h"
#include "overlays/pointer.h"
#include "overlays/scalebar.h"
#include "platform/core/numtext.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/numberfield.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"

namespace overlays {


namespace {

// The swatch and button go back through the reference parameters, so the constructor's Shape and
// Command members are null until this has run for them. The frame is the parent of both and
// deletes them with itself.
QGroupBox* ColorFrame(QWidget* parent, const char* caption, platform::ColorSwatch*& swatch, QPushButton*& button) {
    auto* frame = new QGroupBox(caption, parent);
    swatch = new platform::ColorSwatch(frame, false);
    swatch->setMinimumSize(40, 24);
    button = new QPushButton("Change Color", frame);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(swatch);
    row->addWidget(button);
    return frame;
}

// The constructor makes the combo boxes and text fields without a parent; setParent here gives
// them an owner. The optional second widget, such as the "X" label, stands to the right of the
// first.
QGroupBox* Framed(QWidget* parent, const char* caption, QWidget* inside, QWidget* after = nullptr) {
    auto* frame = new QGroupBox(caption, parent);
    inside->setParent(frame);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(inside);
    if (after) {
        after->setParent(frame);
        row->addWidget(after);
    }
    return frame;
}

QString Whole(double v) { return QString::number(static_cast<long long>(platform::RoundHalfEven(v))); }

}  // namespace

frmPreferences::frmPreferences(Form1& form) : QDialog(&form), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Preferences");
    Combo1 = new QComboBox;
    Combo2 = new QComboBox;
    for (QComboBox* c : {Combo1, Combo2}) {
        // Editable, so a number outside the listed 1 to 100 can be typed. NoInsert keeps Enter
        // from adding the typed text to the list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    Text1 = new QLineEdit;
    Text2 = new QLineEdit;
    auto* archive = new QGroupBox("Situation Archive", this);
    auto* question = new QLabel("Should Orvalon create a situation archive each time the Save Command is executed?", archive);
    question->setWordWrap(true);
    question->setMinimumWidth(question->fontMetrics().averageCharWidth() * 40);
    // The window's layout does not ask a wrapped label for more lines when
    // the frame grows narrower: room for the lines it takes at its least width.
    question->setMinimumHeight(question->heightForWidth(question->minimumWidth()));
    Option1 = new QRadioButton("Yes", archive);
    Option2 = new QRadioButton("No", archive);
    auto* archiveLayout = new QVBoxLayout(archive);
    archiveLayout->addWidget(question);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    archiveLayout->addLayout(options);
    Command1 = new QPushButton("OK", this);
    Command2 = new QPushButton("Cancel", this);

    auto* grid = new QGridLayout(this);
    // These three calls set Shape1 to Shape3 and Command3 to Command5, so they have to come before
    // the connect calls that use the buttons.
    grid->addWidget(ColorFrame(this, "Background Color", Shape1, Command3), 0, 0);
    grid->addWidget(ColorFrame(this, "Scale Bar Color", Shape2, Command4), 1, 0);
    grid->addWidget(ColorFrame(this, "Pointer Color", Shape3, Command5), 2, 0);
    grid->addWidget(Framed(this, "Minimum Object Size", Combo1), 0, 1);
    grid->addWidget(Framed(this, "Exaggerated Object Size", Combo2, new QLabel("X")), 1, 1);
    grid->addWidget(Framed(this, "DoEvents Interval", Text1), 2, 1);
    grid->addWidget(Framed(this, "Update Graphics Interval", Text2), 3, 1);
    grid->addWidget(archive, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Keeps the user from shrinking the dialog below what its contents need, while it can still be
    // enlarged.
    grid->setSizeConstraint(QLayout::SetMinimumSize);

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// The constructor and Form_Load are private; this static member can still hand both to DialogRow,
// which gets one function to make the dialog and one to fill it.
platform::WindowKind frmPreferences::WindowRow() {
    return DialogRow([](Form1& form) { return new frmPreferences(form); }, &frmPreferences::Form_Load);
}

void frmPreferences::Form_Load() {
    setWindowIcon(form_.windowIcon());
    // setChecked emits no clicked signal, so the handler is called by hand. It passes on the value
    // just read, which leaves the setting as it was.
    if (Module1::Files.ArchiveOnSave) {
        Option1->setChecked(true);
        Option1_Click();
    } else {
        Option2->setChecked(true);
        Option2_Click();
    }
    Shape1->SetColor(form_.BackgroundColor());
    Shape2->SetColor(ScaleBarColor());
    Shape3->SetColor(PointerColor());
    for (int i = 1; i <= 100; ++i) {
        Combo1->addItem(QString::number(i));
        Combo2->addItem(QString::number(i));
    }
    const auto& v = Module1::View;
    // The first addItem on an empty combo box makes that item current. Index -1 drops this
    // selection, so that the text set below does not stand beside a current item "1".
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Combo1->setEditText(Whole(v.MinObjectSize));
    Combo2->setEditText(Whole(v.ExaggerationFactor));
    Text1->setText(Whole(Module1::Loop.DoEventsInterval));
    Text2->setText(Whole(v.UpdateGraphicsInterval));
}

// A cancelled choice leaves the swatch as it was.
void frmPreferences::ChangeColor(platform::ColorSwatch* swatch) {
    // Only the swatch changes here; the program's own colour follows when Command1_Click reads the
    // swatch.
    if (const auto c = platform::ChooseColor(std::nullopt, this)) swatch->SetColor(*c);
}

void frmPreferences::Command3_Click() { ChangeColor(Shape1); }
void frmPreferences::Command4_Click() { ChangeColor(Shape2); }
void frmPreferences::Command5_Click() { ChangeColor(Shape3); }

// The archive choice takes effect at once; Cancel does not undo it.
void frmPreferences::Option1_Click() { files::SetArchiveOnSave(true); }
void frmPreferences::Option2_Click() { files::SetArchiveOnSave(false); }

// Works in two passes: all four fields are read first, then colours and numbers are applied. If
// 70000 is read for Minimum Object Size and 5 for Exaggerated Object Size, the first exceeds 32767
// and keeps its old value, the second is stored as 5, the colours change as well, and one message
// names the refused field before the dialog closes.
void frmPreferences::Command1_Click() {
    // A field that holds no number stops OK before anything applies.
    const auto minSize = platform::ReadNumberField(Combo1, "Minimum Object Size");
    // Returning here leaves the dialog open with the entries as typed, so the user can correct the
    // field.
    if (!minSize) return;
    const auto exaggeration = platform::ReadNumberField(Combo2, "Exaggerated Object Size");
    if (!exaggeration) return;
    const auto doEvents = platform::ReadNumberField(Text1, "DoEvents Interval");
    if (!doEvents) return;
    const auto graphics = platform::ReadNumberField(Text2, "Update Graphics Interval");
    if (!graphics) return;

    // The new background is a change of the whole view: the picture is
    // cleared to it, and the captions and body labels stand on it.
    const int32_t back = Shape1->Color();
    form_.SetBackground(back);
    SetScaleBarColor(Shape2->Color());
    SetPointerColor(Shape3->Color());
    for (int i = 1; i <= CaptionSlots; ++i)
        if (CaptionLabel* c = labelCaption(i)) c->SetBackColor(back);
    form_.DrawingSurface()->update();

    // Each number is stored as a 16-bit whole number; one that does not fit
    // keeps its old value and is named, the others apply.
    std::vector<std::string> refused;
    // The range test is shared and the target comes in as a function, because the four settings
    // live in two structures, View and Loop.
    auto store = [&refused](double typed, const char* name, auto apply) {
        if (const auto n = platform::ToInt16(typed))
            apply(*n);
        else
            refused.emplace_back(name);
    };
    store(*minSize, "Minimum Object Size", [](int16_t n) { Module1::View.MinObjectSize = n; });
    store(*exaggeration, "Exaggerated Object Size", [](int16_t n) { Module1::View.ExaggerationFactor = n; });
    store(*doEvents, "DoEvents Interval", [](int16_t n) { Module1::Loop.DoEventsInterval = n; });
    store(*graphics, "Update Graphics Interval", [](int16_t n) { Module1::View.UpdateGraphicsInterval = n; });
    if (!refused.empty()) {
        std::string names;
        // The separator is left out while names is still empty, so two refused fields read "A, B".
        for (const std::string& n : refused) names += (names.empty() ? "" : ", ") + n;
        // The message has this dialog as its parent, so it is shown before close() starts the
        // dialog's end.
        platform::MsgBox(names + ": the number is out of range (-32768 to 32767) and was not changed.", "Preferences",
                         platform::MsgButtons::Ok, this);
    }
    close();
}

// Colours and numbers not yet confirmed exist only in the widgets, so closing is enough to drop
// them.
void frmPreferences::Command2_Click() { close(); }

void frmPreferences::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

void frmPreferences::Form_Unload() {
    // A further close event finds the flag set and does not release the window or activate the
    // main form a second time.
    if (unloaded_) return;
    unloaded_ = true;
    platform::Windows().Release(this);
    form_.activateWindow();
}

}  // namespace overlays
