// The main window's construction, menus, loop and engine hooks.
#include "mainwindow/Form1.h"
#include "mainwindow/keyforward.h"
#include "mainwindow/listregistry.h"
#include "mainwindow/windowside.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTimer>

#include "engine/collisions.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "engine/recording.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/frmSetTime.h"
#include "mainwindow/frmTimeStepControl.h"
#include "platform/qt/windowregistry.h"
#include "platform/core/modal.h"
#include "platform/qt/events.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowkeys.h"

Form1* MainForm() { return ui::WindowSide.mainForm; }

Form1::Form1(QWidget* parent) : QMainWindow(parent), objLabel(QApplication::font()) {
    ui::WindowSide.mainForm = this;
    engine::SetHooks(this);
    // The windows of this library; the others add theirs when they connect.
    platform::Windows().Attach(*this);
    platform::Windows().Add(platform::Win::frmSetTime, platform::OwnedDialog<frmSetTime>());
    platform::Windows().Add(platform::Win::frmTimeStepControl, platform::OwnedDialog<frmTimeStepControl>(false));
    setWindowTitle("Orvalon");
    mclsStyle.SetClient(this);

    area_ = new DrawingArea(*this, this);
    setCentralWidget(area_);
    ResizeCanvas(QSize(640, 480));
    BuildViewControls();
    BuildMenus();
    // The window and its view controls pass their keys to the shortcuts;
    // F8 and F9 reach the arrangement through the View menu.
    ui::ForwardKeys({this, area_, CenterBtn, HScroll1, HScroll2, VScroll1}, ui::ForwardPresses);
    platform::UseWindowKeys(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    sliceTimer_ = new QTimer(this);
    sliceTimer_->setSingleShot(true);
    connect(sliceTimer_, &QTimer::timeout, this, &Form1::RunNextSlice);

    // A quit that does not come through closing the window still saves.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!shutDownDone_) Form_QueryUnload();
    });

    QSize size(1000, 720);
    if (const QScreen* s = QGuiApplication::primaryScreen()) size = size.boundedTo(s->availableSize());
    resize(size);
    Timer1->start();
}

Form1::~Form1() {
    platform::Windows().Detach(*this);
    engine::SetHooks(nullptr);
    if (ui::WindowSide.mainForm == this) ui::WindowSide.mainForm = nullptr;
}

QWidget* Form1::DrawingSurface() const { return area_; }

// The timer only starts a run; its slices follow from the event loop. No run
// starts while start-up is still under way (a prompt it shows runs an event
// loop of its own), after closing, or while a prompt is open.
void Form1::Timer1_Timer() {
    if (startingUp_ || shutDownDone_ || platform::ModalDepth() > 0) return;
    if (!engine::BeginRun()) return;
    RunNextSlice();
}

void Form1::RunNextSlice() {
    if (shutDownDone_) {
        engine::EndRun();
        return;
    }
    // A prompt opened between two slices (or by the last pass) holds the run
    // until it is answered.
    if (platform::ModalDepth() > 0) {
        sliceTimer_->start(kSliceWaitMs);
        return;
    }
    if (engine::RunSlice()) sliceTimer_->start(0);
}

void Form1::HandleCollisions() { engine::HandleCollisions(); }

// Every way of pausing and playing leaves the menu entry and the time-rate
// button reading the state they switch to.
void Form1::TogglePause() {
    auto& loop = Module1::Loop;
    loop.Paused = !loop.Paused;
    if (loop.Paused) {
        Timer1->stop();
    } else {
        Timer1->start();
    }
    ShowPauseState();
}

void Form1::mnuPausePlay_Click() {
    TogglePause();
    Module1::Loop.UserPaused = Module1::Loop.Paused;
}

void Form1::ShowPauseState() {
    if (mnuPausePlay) mnuPausePlay->setText(Module1::Loop.Paused ? "Play" : "Pause");
    if (hooks_.commands.pauseStateChanged) hooks_.commands.pauseStateChanged();
}

// The check marks always show the clock's direction, whichever entry was
// chosen.
void Form1::mnuTimeForward_Click() {
    engine::SetTimeDirection(true);
    mnuTimeForward->setChecked(Module1::Clock.TimeForward);
    mnutimebackwards->setChecked(!Module1::Clock.TimeForward);
}

void Form1::mnutimebackwards_Click() {
    engine::SetTimeDirection(false);
    mnuTimeForward->setChecked(Module1::Clock.TimeForward);
    mnutimebackwards->setChecked(!Module1::Clock.TimeForward);
}

void Form1::StopTimer() { Timer1->stop(); }
void Form1::StartTimer() { Timer1->start(); }
bool Form1::TimerEnabled() const { return Timer1->isActive(); }
void Form1::Plot() { plot(); }
// The yield point ends the slice (engine::RunSlice); the pass itself lets
// no events run.
void Form1::DoEvents() {}

// Said from inside a pass; the message waits for the event loop so that the
// pass completes first.
void Form1::LoopLibraryFailed(const std::string& text) {
    QTimer::singleShot(0, this, [this, text] { platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, this); });
}

void Form1::RefreshObjectLists() { ui::ObjectLists().RunAll(); }

void Form1::TimeRateChanged(const engine::TimeRateText& text) {
    if (hooks_.timeRateChanged) hooks_.timeRateChanged(text);
}

void Form1::RecordingServices() {
    for (const auto& service : hooks_.recordingServices)
        if (service) service();
}

void Form1::AutoTimeStepCheck() {
    if (hooks_.autoTimeStepCheck) hooks_.autoTimeStepCheck();
}

void Form1::WriteTimeStepReport(double secondsElapsed, const std::string& dateText, int p, int q) {
    (void)engine::AppendTimeStepReport(secondsElapsed, dateText, p, q);
}

void Form1::RunAutoPilotCommand() {
    if (hooks_.runAutoPilotCommand) hooks_.runAutoPilotCommand();
}

void Form1::Tell(const std::string& message) { platform::MsgBox(message, "Orvalon", platform::MsgButtons::Ok, this); }

void Form1::RunStopped(const std::string& why) {
    Timer1->stop();
    ShowPauseState();
    Tell(why);
}
