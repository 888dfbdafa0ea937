/*
 * Runs five small tool windows over the simulation state in Module1, with loading, placing and
 * closing shared through DashWindowBase. A click goes to the main window or changes Module1
 * directly. News comes back through free functions such as OnPauseChanged and SyncGraphicsOptions,
 * which look the window up without creating it and do nothing unless its shown flag is set. That
 * flag, kept in Module1::Instruments, is shared by the windows, the registry rows and the toggle.
 * AddDashRows supplies the registry with the factories that the lookups and ShowDashWindow depend
 * on.
 */
#include "instruments/dashboard.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QSignalBlocker>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/qt/rgbcolor.h"
#include "platform/qt/showntext.h"
#include "platform/qt/textfit.h"
#include "engine/module1.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "overlays/scalebarmath.h"
#include "mainwindow/listregistry.h"
#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"

namespace instruments {
namespace {

// The window's View menu entry.
MenuEntry MenuEntryOf(Dash which) {
    switch (which) {
        case Dash::ScreenScale: return MenuEntry::mnuShowScreenScale;
        case Dash::TimeRate: return MenuEntry::mnuShowTimeRate;
        case Dash::FocusObject: return MenuEntry::mnuFocusObject;
        case Dash::DateAndTime: return MenuEntry::mnuDateAndTime;
        case Dash::GraphicsOptions: return MenuEntry::mnuGraphicsOptions;
    }
    return MenuEntry::mnuShowScreenScale;  // not reached: every window is named above
}

// Doubling or halving the step: while paused at once (a refused change is
// told), while running by the next pass, which the request asks for.
void ChangeTimeStep(bool doubling, QWidget* parent) {
    auto& loop = Module1::Loop;
    // One reference stands for the chosen request flag, so both branches below write to the same
    // one whichever button was used.
    bool& request = doubling ? loop.DoubleTimeStepRequest : loop.HalveTimeStepRequest;
    if (loop.Paused) {
        const bool changed = doubling ? Module1::MultiplyTimeStep(2) : Module1::DivideTimeStep(2);
        if (!changed) platform::MsgBox(Module1::kTimeStepRefused, "Orvalon", platform::MsgButtons::Ok, parent);
        // A request made while running may still be pending when the loop is paused. Dropping it
        // here keeps the next pass from changing the step again on top of the change just made.
        request = false;
    } else {
        // This is a flag and not a count: two clicks before the next pass takes the request still
        // ask for a single doubling or halving.
        request = true;
    }
}

// W must be the class AddDashRow registered under the same Dash value, or a base of it as in
// DashWindowOf. Callers that only report a change pass create as false, so that a window nobody
// opened is not built just to be updated.
template <class W>
W* DashWindow(Dash which, bool create) {
    auto& windows = platform::Windows();
    return create ? windows.Obtain<W>(DashKind(which)) : windows.Find<W>(DashKind(which));
}

// The two 17 by 17 pictures of the click-to-focus button on a light grey
// ground: the target (four strokes from the corners to a centre dot) and
// the arrow pointer.
QIcon TargetPicture() {
    QPixmap pm(17, 17);
    pm.fill(QColor(198, 198, 198));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // Coordinates run from 0 to 16, so the strokes mirror about 8: 2 pairs with 14 and 5 with 11,
    // which leaves the dot at (8, 8) exactly central.
    p.drawLine(2, 2, 5, 5);
    p.drawLine(14, 2, 11, 5);
    p.drawLine(2, 14, 5, 11);
    p.drawLine(14, 14, 11, 11);
    p.drawPoint(8, 8);
    // Painting is finished before the icon takes the pixmap, so the icon holds the complete
    // drawing and no painter is still active on it.
    p.end();
    return QIcon(pm);
}

QIcon ArrowPicture() {
    QPixmap pm(17, 17);
    pm.fill(QColor(198, 198, 198));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // The tip is the first point, (4, 2). drawPolygon closes the outline itself, joining (13, 10)
    // back to the tip, so the first point is not repeated.
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(4, 14), QPoint(7, 11), QPoint(9, 15), QPoint(11, 14),
                            QPoint(9, 10), QPoint(13, 10)}));
    p.end();
    return QIcon(pm);
}

// Left, width and height are in twips, and the top is fixed at 0 because the buttons stand in a
// single row. The parent owns the button, so nobody deletes it by hand.
ColourButton* MakeButton(QWidget* parent, const char* caption, double left, double width = 300,
                         double height = 300) {
    auto* b = new ColourButton(caption, parent);
    b->setGeometry(TwipsToPixels(left), 0, TwipsToPixels(width), TwipsToPixels(height));
    return b;
}

}  // namespace

// ---- Common frame -------------------------------------------------------------

bool& ShownFlag(Dash which) {
    // Returns a reference and not a copy: loading and unloading write through it, while the
    // registry row and the toggle read the same flag. A window added to Dash needs its own case
    // here, or it would share the flag of the screen width window.
    auto& s = Module1::Instruments;
    switch (which) {
        case Dash::ScreenScale: return s.ScreenScaleShown;
        case Dash::TimeRate: return s.TimeRateShown;
        case Dash::FocusObject: return s.FocusObjectShown;
        case Dash::DateAndTime: return s.DateAndTimeShown;
        case Dash::GraphicsOptions: return s.GraphicsOptionsShown;
    }
    return s.ScreenScaleShown;
}

// The windows open in one row with their client areas at top 855. For example, the screen width
// window starts at 45 and is 1920 wide, so it ends at 1965, ahead of the time step window at 2325.
DashPlace DashOpenPlace(Dash which) {
    switch (which) {
        case Dash::ScreenScale: return {45, 855};
        case Dash::TimeRate: return {2325, 855};
        case Dash::FocusObject: return {4260, 855};
        case Dash::DateAndTime: return {5670, 855};
        case Dash::GraphicsOptions: return {7680, 855};
    }
    return {0, 0};
}

// The main window is both the Qt owner and a stored reference, so it has to outlive this object.
// The caption is kept because a window may change its title while open and Form_Load has to
// restore it.
DashWindowBase::DashWindowBase(Form1& main, Dash which, const char* caption)
    : InstrumentWindow(&main), main_(main), which_(which), caption_(caption) {
    SetCaption(caption_);
    SetClientTwips(1920, 300);
    ForwardKeys(this, true, true);
}

// By now the derived part is gone and a virtual call would no longer reach its UnloadControls, so
// the list registration is removed here directly. A window destroyed while still loaded has not
// been through Form_Unload, hence the flag is cleared too.
DashWindowBase::~DashWindowBase() {
    ui::ObjectLists().Remove(this);
    if (Loaded()) ShownFlag(which_) = false;
}

void DashWindowBase::Form_Load() {
    // The flag has to be set before LoadControls: the screen width window fills its label through
    // OnScreenScaleChanged, which returns at once while the flag is false.
    ShownFlag(which_) = true;
    main_.SetChecked(MenuEntryOf(which_), true);
    // The time step window's title is replaced by OnTimeRateChanged while it is open, so each load
    // starts again from the stored caption.
    SetCaption(caption_);
    SetClientTwips(1920, 300);
    const DashPlace place = DashOpenPlace(which_);
    PlaceClientAtTwips(place.left, place.top);
    LoadControls();
}

// The window's own clean-up runs while the flag still says shown; the flag and the menu check
// follow together so that they agree afterwards.
void DashWindowBase::Form_Unload() {
    putBack_.reset();
    UnloadControls();
    ShownFlag(which_) = false;
    main_.SetChecked(MenuEntryOf(which_), false);
}

void DashWindowBase::PutBack(std::optional<double> top, std::optional<double> left) {
    // The place is worked out before either move, since a missing coordinate is filled from where
    // the window stands now. With top 900, no left and the window at left 2325, the kept place is
    // left 2325, top 900. Mind the order: the parameters are top then left, the struct is left
    // then top.
    const DashPlace given{left.value_or(static_cast<double>(LeftTwips())), top.value_or(static_cast<double>(TopTwips()))};
    if (top) SetTopTwips(*top);
    if (left) SetLeftTwips(*left);
    putBack_ = given;
}

// The exchange empties the member in the same step, so a second call yields nothing until PutBack
// is called again.
std::optional<DashPlace> DashWindowBase::TakePutBackPlace() { return std::exchange(putBack_, std::nullopt); }

// ---- Time step ------------------------------------------------------------------

frmTimeRate::frmTimeRate(Form1& main) : DashWindowBase(main, Dash::TimeRate, "Time Step") {
    setStyleSheet("QWidget#TimeRate { background-color: black; } QLabel { color: white; background: black; }");
    setObjectName("TimeRate");
    // Only the strip between "+" and "-" of the label shows.
    Label1 = new QLabel(this);
    // The label spans 720 to 2535 twips and so runs beneath "-", which starts at 1627. The buttons
    // are created after it and Qt stacks later siblings on top; created in the other order, the
    // label would cover the button.
    PlaceTwips(Label1, 720, 0, 1815, 1095);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command15 = MakeButton(this, "| |", 0);
    Command16 = MakeButton(this, "+", 300);
    Command17 = MakeButton(this, "-", 1627);
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(Command15), static_cast<QWidget*>(Command16),
                       static_cast<QWidget*>(Command17)})
        ForwardKeys(w, true, true);
}

void frmTimeRate::LoadControls() {
    // The button shows what a click will do, not the present state: ">" while paused, "||" while
    // running.
    Command15->setText(Module1::Loop.Paused ? ">" : "||");
    // When no text can be made for the time scale, the label keeps what it had.
    if (const auto text = GeneralText(Module1::Clock.timescale)) Label1->setText(QString::fromStdString(*text));
}

// The button does what the Time menu's "Pause"/"Play" does: the loop, its
// timer, the menu caption, this button and UserPaused all switch together.
void frmTimeRate::Command15_Click() { Main().mnuPausePlay_Click(); }

// The window passes itself as parent, so the message about a refused step belongs to it.
void frmTimeRate::Command16_Click() { ChangeTimeStep(true, this); }
void frmTimeRate::Command17_Click() { ChangeTimeStep(false, this); }

void OnPauseChanged() {
    // Both tests are needed: the window may never have been created, or it may exist without being
    // loaded. In either case nothing is lost, because LoadControls reads the pause state at the
    // next opening.
    frmTimeRate* timeRate = TimeRateWindow(false);
    if (Module1::Instruments.TimeRateShown && timeRate)
        timeRate->Command15->setText(Module1::Loop.Paused ? ">" : "||");
}

void OnTimeRateChanged(const engine::TimeRateText& text) {
    frmTimeRate* timeRate = TimeRateWindow(false);
    if (!Module1::Instruments.TimeRateShown || !timeRate) return;
    timeRate->SetCaption(text.caption);
    // The number goes in before the two fitting calls, so that they work on the new text and not
    // on the previous one.
    timeRate->Label1->setText(QString::fromStdString(text.number));
    platform::KeepTextVisible(timeRate->Label1);
    platform::FitToText(timeRate);
}

// ---- Screen width ---------------------------------------------------------------

std::optional<std::string> ScreenWidthText(double km) {
    // NaN and both infinities are turned away here, before a unit is chosen from the size of the
    // number.
    if (!std::isfinite(km)) return std::nullopt;
    // The scale bar's live caption's read-out, its row picked by the view's
    // width; here each unit starts at its own lower bound.
    return overlays::LengthReadout(km, km, true);
}

frmScreenScale::frmScreenScale(Form1& main)
    : DashWindowBase(main, Dash::ScreenScale, "Screen Width") {
    setObjectName("ScreenScale");
    setStyleSheet("QWidget#ScreenScale { background-color: black; } QLabel { color: white; background: black; }");
    Command13 = MakeButton(this, "+", 0);
    Command14 = MakeButton(this, "-", 1627);
    Label1 = new QLabel("Label1", this);
    // The label spans 360 to 1575 twips, which fits between "+" ending at 300 and "-" starting at
    // 1627, so here the stacking order does not matter.
    PlaceTwips(Label1, 360, 0, 1215, 255);
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    ForwardKeys(Command13, true, true);
    ForwardKeys(Command14, true, true);
}

void frmScreenScale::LoadControls() {
    // The placeholder is overwritten by OnScreenScaleChanged below, unless the view width is not a
    // finite number.
    Label1->setText("Label1");
    Module1::ShowScreenScale();
    OnScreenScaleChanged();
}

// The zoom itself is the main window's Command1_Click; the read-out is refreshed afterwards so
// that it shows the width the zoom has left. Command14_Click does the same with Command2_Click.
void frmScreenScale::Command13_Click() {
    Main().Command1_Click();
    OnScreenScaleChanged();
}

void frmScreenScale::Command14_Click() {
    Main().Command2_Click();
    OnScreenScaleChanged();
}

void OnScreenScaleChanged() {
    frmScreenScale* screenScale = ScreenScaleWindow(false);
    if (!Module1::Instruments.ScreenScaleShown || !screenScale) return;
    // A width that gives no text leaves the last read-out standing rather than blanking the label.
    if (const auto text = ScreenWidthText(Module1::View.scre)) {
        screenScale->Label1->setText(QString::fromStdString(*text));
        platform::KeepTextVisible(screenScale->Label1);
    }
}

// ---- Focus body -----------------------------------------------------------------

frmFocusObject::frmFocusObject(Form1& main)
    : DashWindowBase(main, Dash::FocusObject, "Focus Object"),
      Combo2(new BodyCombo(this, false)),
      list_(Combo2, [this] { Combo2_Click(); }) {
    // Combo2 is declared ahead of list_ in the class and is therefore built first. With the
    // declarations swapped, list_ would be given a pointer that is not yet set.
    PlaceTwips(Combo2, 0, 0, 1950, 315);
    Combo2->setStyleSheet("color: white; background-color: black;");
    // Qt emits activated for a choice made by the user, not for setCurrentIndex. Selections made
    // by code reach the same step through the callback handed to list_.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    ForwardKeys(Combo2, true, true);
}

void frmFocusObject::LoadControls() {
    auto& t = Module1::Bodies;
    Combo2->clear();
    FillBodyNames(Combo2);
    // Bodies count from 1 and entries from 0, so focus body 3 selects entry 2. A focus of 0 has no
    // entry and skips this. As SelectEntry runs the choose step, opening the window also clears
    // the drawing.
    if (t.focusobj >= 1 && t.focusobj <= t.objects) SelectEntry(t.focusobj - 1);
    Reselect();
    // The list is registered last, once it is filled and has its selection.
    ui::RegisterFocusList(this, list_);
}

void frmFocusObject::UnloadControls() { ui::ObjectLists().Remove(this); }

// Compares names and not positions, and is bounded by both the body count and the entry count,
// because the two can differ while bodies are being added or removed. The search runs to the end,
// so with entries named A, B, A and the focus name A it finds entry 2.
void frmFocusObject::Reselect() {
    const auto& t = Module1::Bodies;
    const std::string name = BodyName(t.focusobj);
    int found = -1;
    for (int p = 0; p < t.objects && p < Combo2->count(); ++p)
        if (Combo2->itemText(p).toStdString() == name) found = p;
    // Setting the index to -1 directly bypasses list_, so clearing the selection leaves the focus
    // and the drawing as they are.
    if (found >= 0)
        SelectEntry(found);
    else
        Combo2->setCurrentIndex(-1);
}

void frmFocusObject::SelectEntry(int entry) {
    if (entry >= 0 && entry < Combo2->count()) list_.SetListIndex(entry);
}

void frmFocusObject::ShowEntryOf(int body) {
    const auto& t = Module1::Bodies;
    if (body < 1 || body > t.objects) return;
    const QString name = platform::ShownText(t.objname[body]);
    int entry = body - 1;
    // The position is tried first, since it tells apart bodies that share a name: body 3 is entry
    // 2 if that entry carries its name. The search by name is for a list that is out of step with
    // the body table.
    if (entry >= Combo2->count() || Combo2->itemText(entry) != name) entry = LastEntryNamed(Combo2, t.objname[body]);
    // A name the list does not hold leaves the current selection unchanged.
    if (entry < 0) return;
    // The selection only shows the body; the choose step would move the focus.
    const QSignalBlocker quiet(Combo2);
    Combo2->setCurrentIndex(entry);
}

void ShowFocusEntry(int body) {
    frmFocusObject* focusObject = FocusObjectWindow(false);
    if (Module1::Instruments.FocusObjectShown && focusObject) focusObject->ShowEntryOf(body);
}

void frmFocusObject::Combo2_Click() {
    auto& t = Module1::Bodies;
    const std::string text = ComboText(Combo2);
    if (!text.empty()) {
        // There is no early exit, so among bodies of equal name the highest number wins: if 2 and
        // 5 both match, the focus becomes 5.
        for (int i = 1; i <= t.objects; ++i)
            if (platform::ShowsText(text, t.objname[i])) t.focusobj = i;
    }
    Main().ClearDrawingArea();
    // The value -1000 lies outside the drawing area and stands for no previous position. This and
    // the clearing above also happen when the text was empty.
    for (int i = 1; i <= t.objects; ++i) {
        t.PrevScreenX[i] = -1000;
        t.PrevScreenY[i] = -1000;
    }
}

// A closed focus window needs no update, as its LoadControls reselects when it opens.
void ReselectFocusList() {
    frmFocusObject* focusObject = FocusObjectWindow(false);
    if (Module1::Instruments.FocusObjectShown && focusObject) focusObject->Reselect();
}

// ---- Date and time --------------------------------------------------------------

frmDateAndTime::frmDateAndTime(Form1& main)
    : DashWindowBase(main, Dash::DateAndTime, "Date and Time") {
    setObjectName("DateAndTime");
    setStyleSheet("QWidget#DateAndTime { background-color: palette(window-text); } "
                  "QLabel { color: white; background: black; }");
    Label11 = new QLabel(this);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Label11->setFont(font);
    // The width of 45 twips is only a start; adjustSize widens the label as soon as it has a text.
    PlaceTwips(Label11, 0, 0, 45, 240);
}

void frmDateAndTime::LoadControls() {
    Label11->setText(QString::fromStdString(Module1::MakeDateText(Module1::Clock.SecondsElapsed)));
    Label11->adjustSize();
}

void frmDateAndTime::tick() {
    Label11->setText(QString::fromStdString(Module1::MakeDateText(Module1::Clock.SecondsElapsed)));
    Label11->adjustSize();
    // Both widths in twips, single precision.
    const double w = static_cast<double>(WidthTwips());
    const double l = static_cast<double>(static_cast<float>(Label11->width() * TwipsPerPixel));
    // The window keeps at least 100 twips beyond the label. With a window of 1920 and a label of
    // 2100, 1820 is less than 2100 and the width becomes 2200; at the next tick 2100 is not less
    // than 2100, so it stays.
    if (w - 100 < l)
        SetOuterWidthTwips(l + 100);
    else if (l < 1935)
        SetOuterWidthTwips(2010);
}

// ---- Graphics options -----------------------------------------------------------

frmGraphicsOptions::frmGraphicsOptions(Form1& main)
    : DashWindowBase(main, Dash::GraphicsOptions, "Graphics Options") {
    setObjectName("GraphicsOptions");
    setStyleSheet("QWidget#GraphicsOptions { background-color: black; }");
    Command18 = MakeButton(this, "F", 0);
    Command19 = MakeButton(this, "T", 360);
    Command20 = MakeButton(this, "P", 720);
    Command21 = MakeButton(this, "L", 1080);
    Command1 = MakeButton(this, "", 1440);
    Commandcross = MakeButton(this, "", 1800, 495, 315);
    Commandarrow = MakeButton(this, "", 1800, 375, 315);
    Command18->setToolTip("Toggles between floating and absolute modes");
    Command19->setToolTip("Trails on / off");
    Command20->setToolTip("Plot / Don't Plot");
    Command21->setToolTip("Labels on / off");
    Command1->setToolTip("Floating Focus Point");
    Commandcross->setIcon(TargetPicture());
    Commandarrow->setIcon(ArrowPicture());
    // The holders only carry the pictures the click-to-focus button takes;
    // shown, they would stand as a clipped button at the window's edge.
    Commandcross->hide();
    Commandarrow->hide();
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command18),
                       static_cast<QWidget*>(Command19), static_cast<QWidget*>(Command20),
                       static_cast<QWidget*>(Command21), static_cast<QWidget*>(Commandarrow)})
        ForwardKeys(w, true, true);
}

void frmGraphicsOptions::LoadControls() {
    // Every button shows the state it switches from the start, not only
    // after its first use.
    ShowSwitches();
    // ShowSwitches covers only the switches held in Module1::View. The click-to-focus mode lives
    // in Module1::Instruments, so its picture is set separately.
    Command1->setIcon(Module1::Instruments.FloatingFocusPointMode ? Commandarrow->icon() : Commandcross->icon());
}

// The first button tells its state by its letter, the other three by a green ground. Only the view
// state is read, so this can be called repeatedly without switching anything.
void frmGraphicsOptions::ShowSwitches() {
    const auto& v = Module1::View;
    Command18->setText(v.anchor ? "F" : "A");
    Command19->SetBackColor(v.trails ? platform::kRgbGreen : ColourButton::SystemColour);
    Command20->SetBackColor(v.pplot ? platform::kRgbGreen : ColourButton::SystemColour);
    Command21->SetBackColor(v.llabels ? platform::kRgbGreen : ColourButton::SystemColour);
}

// These four handlers leave their own buttons alone. The buttons change when ShowSwitches runs,
// which SyncGraphicsOptions calls for an open window.
void frmGraphicsOptions::Command18_Click() { Main().AnchorOnOff(); }
void frmGraphicsOptions::Command19_Click() { Main().TrailsOnOff(); }
void frmGraphicsOptions::Command20_Click() { Main().pPplot(); }
void frmGraphicsOptions::Command21_Click() { Main().LabelsOnOff(); }

void frmGraphicsOptions::Command1_Click() {
    bool& mode = Module1::Instruments.FloatingFocusPointMode;
    // The mode is flipped first because the picture and the pointer code both follow the new
    // value: from off it becomes true, giving the arrow and code 99.
    mode = !mode;
    Command1->setIcon(mode ? Commandarrow->icon() : Commandcross->icon());
    // Through the main window's one setter, so Calibrate can save and
    // restore it.
    const int code = mode ? 99 : 0;
    if (Wires().mousePointer)
        Wires().mousePointer(code);
    else
        Main().SetMousePointer(code);
}

void SyncGraphicsOptions() {
    frmGraphicsOptions* graphicsOptions = GraphicsOptionsWindow(false);
    if (Module1::Instruments.GraphicsOptionsShown && graphicsOptions) graphicsOptions->ShowSwitches();
}

// ---- The rows -------------------------------------------------------------------

platform::Win DashKind(Dash which) {
    switch (which) {
        case Dash::ScreenScale: return platform::Win::frmScreenScale;
        case Dash::TimeRate: return platform::Win::frmTimeRate;
        case Dash::FocusObject: return platform::Win::frmFocusObject;
        case Dash::DateAndTime: return platform::Win::frmDateAndTime;
        case Dash::GraphicsOptions: return platform::Win::frmGraphicsOptions;
    }
    return platform::Win::frmScreenScale;  // not reached: every window is named above
}

namespace {
template <class W>
void AddDashRow(Dash which) {
    // The cast holds only while the registry's main window is a Form1; nothing checks it at run
    // time.
    platform::WindowKind kind = ToolWindowRow([](QWidget& main) { return new W(static_cast<Form1&>(main)); });
    // The registry asks the shared flag whether the window is loaded, so its answer matches the
    // toggle's. The value is captured by copy because the callback outlives this call.
    kind.loaded = [which](const QWidget&) { return ShownFlag(which); };
    platform::Windows().Add(DashKind(which), std::move(kind));
}
}  // namespace

void AddDashRows() {
    AddDashRow<frmScreenScale>(Dash::ScreenScale);
    AddDashRow<frmTimeRate>(Dash::TimeRate);
    AddDashRow<frmFocusObject>(Dash::FocusObject);
    AddDashRow<frmDateAndTime>(Dash::DateAndTime);
    AddDashRow<frmGraphicsOptions>(Dash::GraphicsOptions);
}

frmScreenScale* ScreenScaleWindow(bool create) { return DashWindow<frmScreenScale>(Dash::ScreenScale, create); }
frmTimeRate* TimeRateWindow(bool create) { return DashWindow<frmTimeRate>(Dash::TimeRate, create); }
frmFocusObject* FocusObjectWindow(bool create) { return DashWindow<frmFocusObject>(Dash::FocusObject, create); }
frmDateAndTime* DateAndTimeWindow(bool create) { return DashWindow<frmDateAndTime>(Dash::DateAndTime, create); }
frmGraphicsOptions* GraphicsOptionsWindow(bool create) {
    return DashWindow<frmGraphicsOptions>(Dash::GraphicsOptions, create);
}

DashWindowBase* DashWindowOf(Dash which, bool create) { return DashWindow<DashWindowBase>(which, create); }

void ShowDashWindow(Dash which) { platform::Windows().Open(DashKind(which)); }

void UnloadDashWindow(Dash which) { platform::Windows().Unload(DashKind(which)); }

// The flag is kept by Form_Load and Form_Unload, not here, so a window closed by other means is
// opened by the next toggle.
void ToggleDashWindow(Dash which) {
    if (ShownFlag(which))
        UnloadDashWindow(which);
    else
        ShowDashWindow(which);
}

void HideAllDashWindows() {
    // Counting through the windows needs the Dash values to run from 0 to DashCount - 1 without
    // gaps. Unload is also called for windows that are not open.
    for (int k = 0; k < DashCount; ++k) UnloadDashWindow(static_cast<Dash>(k));
}

bool DashShown(Dash which) { return ShownFlag(which); }

}  // namespace instruments
