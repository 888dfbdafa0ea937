#include "mainwindow/Form1.h"

#include <QAction>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>

#include "engine/collisions.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "platform/core/looplibrary.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/events.h"

namespace {
Form1* theMainForm = nullptr;
}

Form1* MainForm() { return theMainForm; }

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    theMainForm = this;
    engine::SetHooks(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    BuildMenus();
    resize(800, 600);
    Timer1->start();
}

Form1::~Form1() {
    engine::SetHooks(nullptr);
    if (theMainForm == this) theMainForm = nullptr;
}

void Form1::BuildMenus() {
    mnuTime = menuBar()->addMenu("&Time");
    mnuPausePlay = mnuTime->addAction("Pause");
    connect(mnuPausePlay, &QAction::triggered, this, &Form1::mnuPausePlay_Click);
    mnuTimeForward = mnuTime->addAction("Time &Forward");
    mnuTimeForward->setCheckable(true);
    mnuTimeForward->setChecked(true);
    connect(mnuTimeForward, &QAction::triggered, this, [this] {
        mnuTimeForward_Click();
    });
    mnutimebackwards = mnuTime->addAction("Time &Backwards");
    mnutimebackwards->setCheckable(true);
    connect(mnutimebackwards, &QAction::triggered, this, [this] { mnutimebackwards_Click(); });
}

void Form1::Form_Load() {
    Module1::Loop.DoEventsInterval = 50;
    Module1::Loop.UseLoopLibrary =
        platform::FileExists(platform::ProgramFolder() + "/" + platform::kLoopLibraryFileName);
    platform::UseLocaleDisplayMarks();
}

void Form1::Timer1_Timer() { engine::RunFromTimer(); }

void Form1::HandleCollisions() { engine::HandleCollisions(); }

void Form1::plot() {}

void Form1::TogglePause() {
    auto& loop = Module1::Loop;
    if (loop.Paused) {
        loop.Paused = false;
        Timer1->start();
    } else {
        loop.Paused = true;
        Timer1->stop();
    }
}

void Form1::mnuPausePlay_Click() {
    auto& loop = Module1::Loop;
    if (loop.Paused) {
        loop.Paused = false;
        mnuPausePlay->setText("Pause");
        Timer1->start();
        loop.UserPaused = false;
    } else {
        loop.Paused = true;
        mnuPausePlay->setText("Play");
        Timer1->stop();
        loop.UserPaused = true;
    }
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
void Form1::DoEvents() { platform::DoEvents(); }
