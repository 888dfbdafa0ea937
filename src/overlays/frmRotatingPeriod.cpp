/*
 * Edits the rotating-frame settings of Module1::View live, as the user types, steps, picks a body
 * or calibrates. The text box is the common path for the period: the program writes to it through
 * SetPeriodText, and its change handler reads the text back into View and clears the drawing area.
 * Calibration starts with btn1st_Click, which sets the main form's pointer to 2; Form_MouseUp then
 * sends releases to CalibrationClick until two of them give a period. The options are set through
 * Select, so that their handlers run as for a click. Closing runs Form_Unload, and the destructor
 * covers an end without a close.
 */
#include "overlays/frmRotatingPeriod.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "engine/module1.h"
#include "engine/orbital.h"
#include "mainwindow/Form1.h"
#include "platform/qt/textfit.h"
#include "mainwindow/bodylists.h"
#include "mainwindow/keyforward.h"
#include "overlays/dialogrow.h"
#include "overlays/overlays_state.h"
#include "overlays/pointer.h"
#include "overlays/rotatingmath.h"
#include "platform/core/numtext.h"
#include "platform/core/typednumber.h"
#include "platform/qt/windowregistry.h"

namespace overlays {


namespace {

// One step button: control is its index in Command, factor what the period is multiplied by. The
// steps are not inverses of each other: 200 goes to 220 by "+10%" and then to 198 by "-10%".
struct StepButton {
    int control;
    const char* caption;
    double factor;
};
// In the order they stand: the up steps, then the down steps.
constexpr StepButton kSteps[] = {
    {1, "+10%", 1.1},   {2, "+1%", 1.01},   {3, "+.1%", 1.001},   {4, "+.01%", 1.0001},   {12, "+.001%", 1.00001},
    {5, "-10%", 0.9},   {6, "-1%", 0.99},   {7, "-.1%", 0.999},   {8, "-.01%", 0.9999},   {11, "-.001%", 0.99999},
};

// A period the frame can turn by: a finite number of seconds other than 0.
bool UsablePeriod(double v) { return v != 0 && std::isfinite(v); }

// The period typed in box becomes the frame's; a text that reads no usable
// period keeps the old one, and so does a number too large for a value.
void TakeTypedPeriod(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    const double p = platform::ReadTypedNumber(text);
    // A negative period passes, since only 0 and values that are not finite are turned away. When
    // a test fails, View is not written at all.
    if (UsablePeriod(p) && !platform::TypedNumberOverflows(text)) Module1::View.RotatingPeriod = p;
}

}  // namespace

frmRotatingPeriod::frmRotatingPeriod(Form1& form) : QDialog(&form), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Rotating Frame Adjustment");
    // Radio buttons exclude each other within one parent, so each pair needs a group box of its
    // own; otherwise choosing a direction would clear the choice of frame.
    Frame2 = new QGroupBox(this);
    optStationary = new QRadioButton("Stationary", Frame2);
    optRotatingFrame = new QRadioButton("Rotating Frame", Frame2);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(optStationary);
    f2->addWidget(optRotatingFrame);
    Frame1 = new QGroupBox(this);
    optClockwise = new QRadioButton("Clockwise", Frame1);
    optCounterClockwise = new QRadioButton("Counterclockwise", Frame1);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(optClockwise);
    f1->addWidget(optCounterClockwise);
    Label1 = new QLabel("Object", this);
    ComboRotatingObject = new QComboBox(this);
    ComboRotatingObject->setMinimumContentsLength(14);
    ckRotatingLock = new QCheckBox("Locked", this);
    Label9 = new QLabel("Rotating Frame Period", this);
    TextRotatePeriod = new QLineEdit(this);
    btn1st = new QPushButton("Calibrate", this);
    // Indexes 9 and 10 are free for these two because kSteps uses 1 to 8, 11 and 12. Index 0 stays
    // null.
    Command[9] = new QPushButton("OK", this);
    Command[10] = new QPushButton("Cancel", this);

    auto* steps = new QGridLayout;
    QFont arial("Arial");
    int k = 0;
    for (const StepButton& s : kSteps) {
        auto* b = new QPushButton(s.caption, this);
        b->setFont(arial);
        Command[static_cast<std::size_t>(s.control)] = b;
        // Five buttons to a row: the sixth, "-10%", has k = 5 and lands in row 1, column 0, under
        // "+10%".
        steps->addWidget(b, k / 5, k % 5);
        const double factor = s.factor;
        connect(b, &QPushButton::clicked, this, [this, factor] { Step_Click(factor); });
        ++k;
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(Frame2, 0, 0, 2, 1);
    grid->addWidget(Frame1, 0, 1, 2, 1);
    grid->addWidget(Label1, 0, 2);
    grid->addWidget(ComboRotatingObject, 0, 3);
    grid->addWidget(ckRotatingLock, 1, 3);
    grid->addWidget(Label9, 2, 0);
    grid->addWidget(TextRotatePeriod, 2, 1, 1, 2);
    grid->addWidget(btn1st, 2, 3);
    grid->addLayout(steps, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command[9]);
    buttons->addWidget(Command[10]);
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setSizeConstraint(QLayout::SetMinimumSize);

    list_ = std::make_unique<ui::ComboBodyList>(ComboRotatingObject);
    connect(optRotatingFrame, &QRadioButton::clicked, this, [this] { optRotatingFrame_Click(); });
    connect(optStationary, &QRadioButton::clicked, this, [this] { optStationary_Click(); });
    connect(optClockwise, &QRadioButton::clicked, this, [this] { optClockwise_Click(); });
    connect(optCounterClockwise, &QRadioButton::clicked, this, [this] { optCounterClockwise_Click(); });
    connect(ckRotatingLock, &QCheckBox::clicked, this, [this] { ckRotatingLock_Click(); });
    // activated comes only from a choice by the user, so refilling the list from the program does
    // not replace the period.
    connect(ComboRotatingObject, &QComboBox::activated, this, [this] { ComboRotatingObject_Click(); });
    // textChanged also fires for setText, unlike textEdited; SetPeriodText depends on this to get
    // its value into View.
    connect(TextRotatePeriod, &QLineEdit::textChanged, this, [this] { TextRotatePeriod_Change(); });
    connect(btn1st, &QPushButton::clicked, this, [this] { btn1st_Click(); });
    connect(Command[9], &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command[10], &QPushButton::clicked, this, [this] { Command10_Click(); });

    // The shortcuts work from the dialog, its buttons and its options; the
    // list, the text box, the check box and Calibrate keep their keys.
    ui::ForwardKeys({this, optStationary, optRotatingFrame, optClockwise, optCounterClockwise}, ui::ForwardPresses);
    for (const StepButton& s : kSteps) ui::ForwardKeys(Command[static_cast<std::size_t>(s.control)], ui::ForwardPresses);
    ui::ForwardKeys({Command[9], Command[10]}, ui::ForwardPresses);
}

platform::WindowKind frmRotatingPeriod::WindowRow() {
    platform::WindowKind kind =
        DialogRow([](Form1& form) { return new frmRotatingPeriod(form); }, &frmRotatingPeriod::Form_Load);
    // With WA_DeleteOnClose, close() only schedules the deletion. Deleting here as well ends the
    // old dialog at once, after closeEvent has done its clean-up, and Qt drops the scheduled event
    // together with the object.
    kind.unload = [](QWidget& w) {
        w.close();
        delete &w;
    };
    return kind;
}

namespace {
frmRotatingPeriod* OpenDialog() { return platform::Windows().Find<frmRotatingPeriod>(platform::Win::frmRotatingPeriod); }
}  // namespace

void frmRotatingPeriod::Form_Load() {
    setWindowIcon(form_.windowIcon());
    Module1::Overlays.RotatingFormLoaded = true;
    const auto& v = Module1::View;
    // The text comes before the options, because selecting a frame option reads the period back
    // from the box. View then holds the period as the text gives it.
    SetPeriodText(v.RotatingPeriod);
    Select(v.RotatingFrame ? optRotatingFrame : optStationary);
    Select(v.RotateClockwise ? optClockwise : optCounterClockwise);
    ckRotatingLock->setChecked(v.AutoRotatingPeriod);
    ckRotatingLock_Click();
    // The list is registered before the refresh, so that the refresh can reach it.
    ui::RegisterRefillOnly(this, ui::StepRotating, {list_.get()});
    Module1::RefreshObjectLists();
}

// setChecked emits no clicked signal, so the matching handler is called directly. The inner braces
// end the signal block before that handler runs.
void frmRotatingPeriod::Select(QRadioButton* option) {
    {
        const QSignalBlocker block(option);
        option->setChecked(true);
    }
    if (option == optRotatingFrame) optRotatingFrame_Click();
    if (option == optStationary) optStationary_Click();
    if (option == optClockwise) optClockwise_Click();
    if (option == optCounterClockwise) optCounterClockwise_Click();
}

// Passes a period from the program through the same checks as a typed one. If v is 0, the box
// shows 0 but View keeps its former period, because TakeTypedPeriod refuses it.
void frmRotatingPeriod::SetPeriodText(double v) {
    const QString text = QString::fromStdString(platform::Str(v));
    if (TextRotatePeriod->text() == text)
        TextRotatePeriod_Change();  // the same text runs the change handling all the same
    else
        TextRotatePeriod->setText(text);
}

// The typed period is taken first, as typing takes it.
void frmRotatingPeriod::SetRotating(bool on) {
    TakeTypedPeriod(TextRotatePeriod);
    Module1::View.RotatingFrame = on;
    // Keeps the tick of the menu entry in step with the option, whichever way the frame was
    // switched.
    form_.SetChecked(MenuEntry::mnuRotatingFrame, on);
    form_.ClearDrawingArea();
}

void frmRotatingPeriod::optRotatingFrame_Click() { SetRotating(true); }
void frmRotatingPeriod::optStationary_Click() { SetRotating(false); }

void frmRotatingPeriod::optClockwise_Click() { Module1::View.RotateClockwise = true; }
void frmRotatingPeriod::optCounterClockwise_Click() { Module1::View.RotateClockwise = false; }
void frmRotatingPeriod::ckRotatingLock_Click() { Module1::View.AutoRotatingPeriod = ckRotatingLock->isChecked(); }

void frmRotatingPeriod::ComboRotatingObject_Click() {
    const std::string name = ComboRotatingObject->currentText().toStdString();
    // The period reaches View through the text box, and an unusable one is refused on the way.
    // RotatingObject is set in either case.
    SetPeriodText(Module1::GetOrbitalPeriodByName(name));
    Module1::View.RotatingObject = Module1::FindObjectByName(name);
}

// Acts on every keystroke, so a text that is no period yet (a "-" on the
// way to "-5") keeps the old one rather than asking.
void frmRotatingPeriod::TextRotatePeriod_Change() {
    TakeTypedPeriod(TextRotatePeriod);
    form_.ClearDrawingArea();
}

// Starts from the period in View, not from the text. With 200 in View and a lone "-" in the box,
// "+1%" puts 202 in both. A product that overflows to infinity or shrinks to 0 is dropped, and the
// box shows the old period again.
void frmRotatingPeriod::Step_Click(double factor) {
    auto& v = Module1::View;
    const double p = v.RotatingPeriod * factor;
    if (UsablePeriod(p)) v.RotatingPeriod = p;
    SetPeriodText(v.RotatingPeriod);
}

// A second Calibrate keeps the pointer saved by the first, never the
// crosshair itself.
void frmRotatingPeriod::btn1st_Click() {
    if (form_.MousePointer() != 2) f1MP = static_cast<int16_t>(form_.MousePointer());
    form_.SetMousePointer(2);
    // 0 stands for no earlier click, so the next one counts as the first even if an earlier
    // calibration left its time here.
    rfTime1 = 0;
}

void frmRotatingPeriod::CalibrationClick(double x, double y) {
    // Twips to pixels, then half: 12000 twips at 15 to the pixel are 800 pixels, which puts the
    // centre at 400.
    const double cx = form_.WindowWidthTwips() / Form1::TwipsPerPixelX / 2;
    const double cy = form_.WindowHeightTwips() / Form1::TwipsPerPixelY / 2;
    // A click on the centre's row has no direction: it is not taken.
    if (!ClickAngle(x, y, cx, cy)) return;
    const double now = Module1::Clock.SecondsElapsed;
    // A second click at the same moment is taken as a new first click.
    if (rfTime1 != 0 && now != rfTime1) {
        rfX2 = rfX1;
        rfY2 = rfY1;
        rfTime2 = rfTime1;
    } else {
        rfTime2 = 0;
    }
    // Limited before the cast, since the fields have 16 bits: 40000 becomes 32767 instead of
    // wrapping round to -25536.
    rfX1 = static_cast<int16_t>(std::clamp<int32_t>(RoundPixel(x), -32768, 32767));
    rfY1 = static_cast<int16_t>(std::clamp<int32_t>(RoundPixel(y), -32768, 32767));
    rfTime1 = now;
    // After a first click the pointer stays at 2, so the next release comes here again.
    if (rfTime2 == 0) return;
    auto& v = Module1::View;
    if (const auto p = CalibratedPeriod(v.RotatingPeriod, rfX1, rfY1, rfTime1, rfX2, rfY2, rfTime2, cx, cy))
        v.RotatingPeriod = *p;
    // Runs even when no period came out of the two clicks; the box then shows the one still in
    // force, and the calibration ends all the same.
    SetPeriodText(v.RotatingPeriod);
    rfTime2 = 0;
    form_.SetMousePointer(0);
}

void frmRotatingPeriod::Command9_Click() {
    auto& v = Module1::View;
    // Only the frame option is stored again here; the other settings went into View when they were
    // changed.
    v.RotatingFrame = optRotatingFrame->isChecked();
    form_.SetChecked(MenuEntry::mnuRotatingFrame, v.RotatingFrame);
    close();
}

// Changes go into View as they are made, and closing puts none of them back.
void frmRotatingPeriod::Command10_Click() { close(); }

void frmRotatingPeriod::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QDialog::closeEvent(e);
}

// However the dialog goes, the flag is cleared and the pointer put back.
void frmRotatingPeriod::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ui::ObjectLists().Remove(this);
    platform::Windows().Release(this);
    Module1::Overlays.RotatingFormLoaded = false;
    form_.SetMousePointer(f1MP);
}

// Covers a deletion without a close event, as when the main window deletes its children. form_ is
// left alone here, because the main form may by then be partly destroyed.
frmRotatingPeriod::~frmRotatingPeriod() {
    if (unloaded_) return;
    unloaded_ = true;
    ui::ObjectLists().Remove(this);
    Module1::Overlays.RotatingFormLoaded = false;
}

// Select runs the handlers, so this also takes the period from the text box and clears the drawing
// area. With no dialog open it does nothing.
void frmRotatingPeriod::Follow() {
    frmRotatingPeriod* d = OpenDialog();
    if (!d) return;
    const auto& v = Module1::View;
    d->Select(v.RotatingFrame ? d->optRotatingFrame : d->optStationary);
    d->Select(v.RotateClockwise ? d->optClockwise : d->optCounterClockwise);
}

void frmRotatingPeriod::FollowCommand() {
    frmRotatingPeriod* d = OpenDialog();
    if (!d) return;
    // Has to come before Follow. With 500 commanded and 200 still in the box, Follow would read
    // the 200 back and overwrite the 500 in View.
    d->SetPeriodText(Module1::View.RotatingPeriod);
    Follow();
}

// ---- The release over the drawing area -------------------------------------------

void Form_MouseUp(Form1& form, double x, double y, bool floatingFocusPointMode) {
    // Pointer 2 marks calibration mode and takes the release whatever floatingFocusPointMode says.
    // If the dialog is gone, the release only puts the pointer back to 0.
    if (form.MousePointer() == 2) {
        if (frmRotatingPeriod* d = OpenDialog())
            d->CalibrationClick(x, y);
        else
            form.SetMousePointer(0);
        return;
    }
    if (!floatingFocusPointMode) return;
    auto& v = Module1::View;
    auto& t = Module1::Bodies;
    const auto place = PlaceFloatingPoint(x, y, v.ScreenWidth, v.ScreenHeight, v.ScalePixel, v.PercentageYZ,
                                          v.OffsetX, v.OffsetY);
    if (!place) return;
    t.objx[0] = place->x;
    t.objy[0] = place->y;
    t.objz[0] = place->z;
    const int f = t.focusobj;
    // The point takes over the velocity of the body in focus. An index outside the table is not
    // read, and slot 0 then keeps the velocity it had.
    if (f >= 0 && f <= t.objects) {
        t.objvx[0] = t.objvx[f];
        t.objvy[0] = t.objvy[f];
        t.objvz[0] = t.objvz[f];
    }
    t.objname[0] = "Floating";
    // With body 3 in focus, the first click stores 3 and sets the focus to 0. A second click finds
    // f = 0 and leaves the 3 in place, so the last real body is not lost.
    if (f != 0) v.LastFocusObj = f;
    t.focusobj = 0;
    form.ClearDrawingArea();
    form.ResetScreenPositions();
}

}  // namespace overlays
