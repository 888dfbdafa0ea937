#include "instruments/dashboard.h"

#include <QAction>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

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

namespace instruments {
namespace {

frmScreenScale* screenScale = nullptr;
frmTimeRate* timeRate = nullptr;
frmFocusObject* focusObject = nullptr;
frmDateAndTime* dateAndTime = nullptr;
frmGraphicsOptions* graphicsOptions = nullptr;

constexpr uint32_t Green = 0xFF00u;

// The check mark of the window's View menu entry.
void SetMenuCheck(Dash which, bool on) {
    Form1* f = MainForm();
    if (!f) return;
    QAction* entry = nullptr;
    switch (which) {
        case Dash::ScreenScale: entry = f->mnuShowScreenScale; break;
        case Dash::TimeRate: entry = f->mnuShowTimeRate; break;
        case Dash::FocusObject: entry = f->mnuFocusObject; break;
        case Dash::DateAndTime: entry = f->mnuDateAndTime; break;
        case Dash::GraphicsOptions: entry = f->mnuGraphicsOptions; break;
    }
    if (!entry) return;
    entry->setCheckable(true);
    entry->setChecked(on);
}

// The main window's own pointer: four arrowheads pointing at the centre,
// hot spot at 15, 15.
QCursor FourArrowheadCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(10, 2), QPoint(20, 2), QPoint(15, 10)}));
    p.drawPolygon(QPolygon({QPoint(10, 28), QPoint(20, 28), QPoint(15, 20)}));
    p.drawPolygon(QPolygon({QPoint(2, 10), QPoint(2, 20), QPoint(10, 15)}));
    p.drawPolygon(QPolygon({QPoint(28, 10), QPoint(28, 20), QPoint(20, 15)}));
    p.end();
    return QCursor(pm, 15, 15);
}

void SetMousePointer(int code) {
    if (Wires().mousePointer) {
        Wires().mousePointer(code);
        return;
    }
    Form1* f = MainForm();
    if (!f) return;
    if (code == 99)
        f->DrawingSurface()->setCursor(FourArrowheadCursor());
    else
        f->DrawingSurface()->unsetCursor();
}

// The two 17 by 17 pictures of the click-to-focus button on a light grey
// ground: the target (four strokes from the corners to a centre dot) and
// the arrow pointer.
QIcon TargetPicture() {
    QPixmap pm(17, 17);
    pm.fill(QColor(198, 198, 198));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawLine(2, 2, 5, 5);
    p.drawLine(14, 2, 11, 5);
    p.drawLine(2, 14, 5, 11);
    p.drawLine(14, 14, 11, 11);
    p.drawPoint(8, 8);
    p.end();
    return QIcon(pm);
}

QIcon ArrowPicture() {
    QPixmap pm(17, 17);
    pm.fill(QColor(198, 198, 198));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(4, 14), QPoint(7, 11), QPoint(9, 15), QPoint(11, 14),
                            QPoint(9, 10), QPoint(13, 10)}));
    p.end();
    return QIcon(pm);
}

ColourButton* MakeButton(QWidget* parent, const char* caption, double left, double width = 300,
                         double height = 300) {
    auto* b = new ColourButton(caption, parent);
    b->setGeometry(TwipsToPixels(left), 0, TwipsToPixels(width), TwipsToPixels(height));
    return b;
}

void ForgetDash(const QWidget* w) {
    if (screenScale == w) screenScale = nullptr;
    if (timeRate == w) timeRate = nullptr;
    if (focusObject == w) focusObject = nullptr;
    if (dateAndTime == w) dateAndTime = nullptr;
    if (graphicsOptions == w) graphicsOptions = nullptr;
}

}  // namespace

// ---- Common frame -------------------------------------------------------------

bool& ShownFlag(Dash which) {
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

DashWindowBase::DashWindowBase(QWidget* owner, Dash which, const char* caption)
    : InstrumentWindow(owner), which_(which), caption_(caption) {
    SetCaption(caption_);
    SetClientTwips(1920, 300);
    ForwardKeys(this, true, true);
}

DashWindowBase::~DashWindowBase() {
    ui::ObjectLists().Remove(this);
    if (Loaded()) ShownFlag(which_) = false;
    ForgetDash(this);
}

void DashWindowBase::Form_Load() {
    ShownFlag(which_) = true;
    SetMenuCheck(which_, true);
    SetCaption(caption_);
    SetClientTwips(1920, 300);
    const DashPlace place = DashOpenPlace(which_);
    PlaceClientAtTwips(place.left, place.top);
    LoadControls();
}

void DashWindowBase::Form_Unload() {
    UnloadControls();
    ShownFlag(which_) = false;
    SetMenuCheck(which_, false);
}

void DashWindowBase::SetStaysOnTop(bool on) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) show();
}

// ---- Time step ------------------------------------------------------------------

frmTimeRate::frmTimeRate(QWidget* owner) : DashWindowBase(owner, Dash::TimeRate, "Time Step") {
    setStyleSheet("QWidget#TimeRate { background-color: black; } QLabel { color: white; background: black; }");
    setObjectName("TimeRate");
    // Only the strip between "+" and "-" of the label shows.
    Label1 = new QLabel(this);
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
    Command15->setText(Module1::Loop.Paused ? ">" : "||");
    if (const auto text = GeneralText(Module1::Clock.timescale)) Label1->setText(QString::fromStdString(*text));
}

void frmTimeRate::Command15_Click() { PausePlay(); }

void frmTimeRate::Command16_Click() {
    auto& loop = Module1::Loop;
    if (loop.Paused) {
        if (!Module1::MultiplyTimeStep(2))
            platform::MsgBox(Module1::kTimeStepRefused, "Orvalon", platform::MsgButtons::Ok, this);
        loop.DoubleTimeStepRequest = false;
    } else {
        loop.DoubleTimeStepRequest = true;
    }
}

void frmTimeRate::Command17_Click() {
    auto& loop = Module1::Loop;
    if (loop.Paused) {
        if (!Module1::DivideTimeStep(2))
            platform::MsgBox(Module1::kTimeStepRefused, "Orvalon", platform::MsgButtons::Ok, this);
        loop.HalveTimeStepRequest = false;
    } else {
        loop.HalveTimeStepRequest = true;
    }
}

// The button does what the Time menu's "Pause"/"Play" does: the loop, its
// timer, the menu caption, this button and UserPaused all switch together.
void PausePlay() {
    if (Form1* f = MainForm()) {
        f->mnuPausePlay_Click();
        return;
    }
    auto& loop = Module1::Loop;
    loop.Paused = !loop.Paused;
    loop.UserPaused = loop.Paused;
    OnPauseChanged();
}

void OnPauseChanged() {
    if (Module1::Instruments.TimeRateShown && timeRate)
        timeRate->Command15->setText(Module1::Loop.Paused ? ">" : "||");
}

void OnTimeRateChanged(const engine::TimeRateText& text) {
    if (!Module1::Instruments.TimeRateShown || !timeRate) return;
    timeRate->SetCaption(text.caption);
    timeRate->Label1->setText(QString::fromStdString(text.number));
    platform::KeepTextVisible(timeRate->Label1);
    platform::FitToText(timeRate);
}

// ---- Screen width ---------------------------------------------------------------

std::optional<std::string> ScreenWidthText(double km) {
    if (!std::isfinite(km)) return std::nullopt;
    // The scale bar's live caption's read-out, its row picked by the view's
    // width; here each unit starts at its own lower bound.
    return overlays::LengthReadout(km, km, true);
}

frmScreenScale::frmScreenScale(QWidget* owner)
    : DashWindowBase(owner, Dash::ScreenScale, "Screen Width") {
    setObjectName("ScreenScale");
    setStyleSheet("QWidget#ScreenScale { background-color: black; } QLabel { color: white; background: black; }");
    Command13 = MakeButton(this, "+", 0);
    Command14 = MakeButton(this, "-", 1627);
    Label1 = new QLabel("Label1", this);
    PlaceTwips(Label1, 360, 0, 1215, 255);
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    ForwardKeys(Command13, true, true);
    ForwardKeys(Command14, true, true);
}

void frmScreenScale::LoadControls() {
    Label1->setText("Label1");
    Module1::ShowScreenScale();
    OnScreenScaleChanged();
}

void frmScreenScale::Command13_Click() {
    if (Form1* f = MainForm()) f->Command1_Click();
    OnScreenScaleChanged();
}

void frmScreenScale::Command14_Click() {
    if (Form1* f = MainForm()) f->Command2_Click();
    OnScreenScaleChanged();
}

void frmScreenScale::MakeTopMost() {
    SetStaysOnTop(true);
    TopMost = true;
}
void frmScreenScale::RemoveTopMost() {
    SetStaysOnTop(false);
    TopMost = false;
}

void OnScreenScaleChanged() {
    if (!Module1::Instruments.ScreenScaleShown || !screenScale) return;
    if (const auto text = ScreenWidthText(Module1::View.scre)) {
        screenScale->Label1->setText(QString::fromStdString(*text));
        platform::KeepTextVisible(screenScale->Label1);
    }
}

// ---- Focus body -----------------------------------------------------------------

frmFocusObject::frmFocusObject(QWidget* owner)
    : DashWindowBase(owner, Dash::FocusObject, "Focus Object"),
      Combo2(new BodyCombo(this, false)),
      list_(Combo2, [this] { Combo2_Click(); }) {
    PlaceTwips(Combo2, 0, 0, 1950, 315);
    Combo2->setStyleSheet("color: white; background-color: black;");
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    ForwardKeys(Combo2, true, true);
}

void frmFocusObject::LoadControls() {
    auto& t = Module1::Bodies;
    Combo2->clear();
    FillBodyNames(Combo2);
    if (t.focusobj >= 1 && t.focusobj <= t.objects) SelectEntry(t.focusobj - 1);
    Reselect();
    ui::RegisterFocusList(this, list_);
}

void frmFocusObject::UnloadControls() { ui::ObjectLists().Remove(this); }

void frmFocusObject::Reselect() {
    const auto& t = Module1::Bodies;
    const std::string name = BodyName(t.focusobj);
    int found = -1;
    for (int p = 0; p < t.objects && p < Combo2->count(); ++p)
        if (Combo2->itemText(p).toStdString() == name) found = p;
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
    if (entry >= Combo2->count() || Combo2->itemText(entry) != name) entry = LastEntryNamed(Combo2, t.objname[body]);
    if (entry < 0) return;
    // The selection only shows the body; the choose step would move the focus.
    const QSignalBlocker quiet(Combo2);
    Combo2->setCurrentIndex(entry);
}

void ShowFocusEntry(int body) {
    if (Module1::Instruments.FocusObjectShown && focusObject) focusObject->ShowEntryOf(body);
}

void frmFocusObject::Combo2_Click() {
    auto& t = Module1::Bodies;
    const std::string text = ComboText(Combo2);
    if (!text.empty()) {
        for (int i = 1; i <= t.objects; ++i)
            if (platform::ShowsText(text, t.objname[i])) t.focusobj = i;
    }
    if (Form1* f = MainForm()) f->ClearDrawingArea();
    for (int i = 1; i <= t.objects; ++i) {
        t.PrevScreenX[i] = -1000;
        t.PrevScreenY[i] = -1000;
    }
}

void frmFocusObject::MakeTopMost() {
    SetStaysOnTop(true);
    TopMost = true;
}
void frmFocusObject::RemoveTopMost() {
    SetStaysOnTop(false);
    TopMost = false;
}

void ReselectFocusList() {
    if (Module1::Instruments.FocusObjectShown && focusObject) focusObject->Reselect();
}

// ---- Date and time --------------------------------------------------------------

frmDateAndTime::frmDateAndTime(QWidget* owner)
    : DashWindowBase(owner, Dash::DateAndTime, "Date and Time") {
    setObjectName("DateAndTime");
    setStyleSheet("QWidget#DateAndTime { background-color: palette(window-text); } "
                  "QLabel { color: white; background: black; }");
    Label11 = new QLabel(this);
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    Label11->setFont(font);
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
    if (w - 100 < l)
        SetOuterWidthTwips(l + 100);
    else if (l < 1935)
        SetOuterWidthTwips(2010);
}

// ---- Graphics options -----------------------------------------------------------

frmGraphicsOptions::frmGraphicsOptions(QWidget* owner)
    : DashWindowBase(owner, Dash::GraphicsOptions, "Graphics Options") {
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
    Command1->setIcon(Module1::Instruments.FloatingFocusPointMode ? Commandarrow->icon() : Commandcross->icon());
}

void frmGraphicsOptions::ShowSwitches() {
    const auto& v = Module1::View;
    Command18->setText(v.anchor ? "F" : "A");
    Command19->SetBackColor(v.trails ? Green : ColourButton::SystemColour);
    Command20->SetBackColor(v.pplot ? Green : ColourButton::SystemColour);
    Command21->SetBackColor(v.llabels ? Green : ColourButton::SystemColour);
}

void frmGraphicsOptions::Command18_Click() {
    if (Form1* f = MainForm()) f->AnchorOnOff();
}
void frmGraphicsOptions::Command19_Click() {
    if (Form1* f = MainForm()) f->TrailsOnOff();
}
void frmGraphicsOptions::Command20_Click() {
    if (Form1* f = MainForm()) f->pPplot();
}
void frmGraphicsOptions::Command21_Click() {
    if (Form1* f = MainForm()) f->LabelsOnOff();
}

void frmGraphicsOptions::Command1_Click() {
    bool& mode = Module1::Instruments.FloatingFocusPointMode;
    mode = !mode;
    Command1->setIcon(mode ? Commandarrow->icon() : Commandcross->icon());
    SetMousePointer(mode ? 99 : 0);
}

void frmGraphicsOptions::MakeTopMost() {
    SetStaysOnTop(true);
    TopMost = true;
}
void frmGraphicsOptions::RemoveTopMost() {
    SetStaysOnTop(false);
    TopMost = false;
}

void SyncGraphicsOptions() {
    if (Module1::Instruments.GraphicsOptionsShown && graphicsOptions) graphicsOptions->ShowSwitches();
}

// ---- The single instances -------------------------------------------------------

frmScreenScale* ScreenScaleWindow(bool create) {
    if (!screenScale && create) screenScale = new frmScreenScale(MainForm());
    return screenScale;
}
frmTimeRate* TimeRateWindow(bool create) {
    if (!timeRate && create) timeRate = new frmTimeRate(MainForm());
    return timeRate;
}
frmFocusObject* FocusObjectWindow(bool create) {
    if (!focusObject && create) focusObject = new frmFocusObject(MainForm());
    return focusObject;
}
frmDateAndTime* DateAndTimeWindow(bool create) {
    if (!dateAndTime && create) dateAndTime = new frmDateAndTime(MainForm());
    return dateAndTime;
}
frmGraphicsOptions* GraphicsOptionsWindow(bool create) {
    if (!graphicsOptions && create) graphicsOptions = new frmGraphicsOptions(MainForm());
    return graphicsOptions;
}

DashWindowBase* DashWindowOf(Dash which, bool create) {
    switch (which) {
        case Dash::ScreenScale: return ScreenScaleWindow(create);
        case Dash::TimeRate: return TimeRateWindow(create);
        case Dash::FocusObject: return FocusObjectWindow(create);
        case Dash::DateAndTime: return DateAndTimeWindow(create);
        case Dash::GraphicsOptions: return GraphicsOptionsWindow(create);
    }
    return nullptr;
}

void ShowDashWindow(Dash which) {
    if (DashWindowBase* w = DashWindowOf(which)) w->ShowWindow();
}

void UnloadDashWindow(Dash which) {
    if (DashWindowBase* w = DashWindowOf(which, false)) w->Unload();
}

void ToggleDashWindow(Dash which) {
    if (ShownFlag(which))
        UnloadDashWindow(which);
    else
        ShowDashWindow(which);
}

void HideAllDashWindows() {
    for (int k = 0; k < DashCount; ++k) UnloadDashWindow(static_cast<Dash>(k));
}

bool DashShown(Dash which) { return ShownFlag(which); }

}  // namespace instruments
