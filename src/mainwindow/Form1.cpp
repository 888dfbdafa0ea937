// The main window's construction, menus, loop and engine hooks.
#include "mainwindow/Form1.h"
#include "mainwindow/listregistry.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "engine/collisions.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "mainwindow/DrawingArea.h"
#include "platform/qt/events.h"

namespace {
Form1* theMainForm = nullptr;
}

Form1* MainForm() { return theMainForm; }

Form1::Form1(QWidget* parent) : QMainWindow(parent), objLabel(QApplication::font()) {
    theMainForm = this;
    engine::SetHooks(this);
    setWindowTitle("Orvalon");
    mclsStyle.SetClient(this);

    area_ = new DrawingArea(*this, this);
    setCentralWidget(area_);
    ResizeCanvas(QSize(640, 480));
    BuildViewControls();
    BuildMenus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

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
    engine::SetHooks(nullptr);
    if (theMainForm == this) theMainForm = nullptr;
}

QWidget* Form1::DrawingSurface() const { return area_; }

void Form1::BuildMenus() {
    mnuFile = menuBar()->addMenu("File");
    mnuNew = mnuFile->addAction("&New");
    mnuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(mnuNew, &QAction::triggered, this, [this] { mnuNew_Click(); });
    mnuFile->addSeparator();
    ExitMnu = mnuFile->addAction("E&xit");
    ExitMnu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(ExitMnu, &QAction::triggered, this, [this] { ExitMnu_Click(); });

    ViewMnu = menuBar()->addMenu("&View");
    mnuZoomIn = ViewMnu->addAction("Zoom In");
    connect(mnuZoomIn, &QAction::triggered, this, [this] { Command1_Click(); });
    mnuZoomOut = ViewMnu->addAction("Zoom Out");
    connect(mnuZoomOut, &QAction::triggered, this, [this] { Command2_Click(); });
    ViewMnu->addSeparator();
    mnuExaggerateObjectSize = ViewMnu->addAction("E&xaggerate Object Size");
    mnuExaggerateObjectSize->setCheckable(true);
    // The handler decides by the check mark as it stood before the click, so
    // the action does not toggle it on its own.
    connect(mnuExaggerateObjectSize, &QAction::triggered, this, [this] {
        mnuExaggerateObjectSize->setChecked(!mnuExaggerateObjectSize->isChecked());
        mnuExaggerateObjectSize_Click();
    });
    mnuRotatingFrame = ViewMnu->addAction("&Rotating Frame");
    mnuRotatingFrame->setCheckable(true);
    connect(mnuRotatingFrame, &QAction::triggered, this, [this] { mnuRotatingFrame_Click(); });

    mnuTime = menuBar()->addMenu("Time");
    mnuPausePlay = mnuTime->addAction("Pause");
    connect(mnuPausePlay, &QAction::triggered, this, &Form1::mnuPausePlay_Click);
    mnuTime->addSeparator();
    mnuTimeForward = mnuTime->addAction("Time &Forward");
    mnuTimeForward->setCheckable(true);
    mnuTimeForward->setChecked(true);
    connect(mnuTimeForward, &QAction::triggered, this, [this] { mnuTimeForward_Click(); });
    mnutimebackwards = mnuTime->addAction("Time &Backwards");
    mnutimebackwards->setCheckable(true);
    connect(mnutimebackwards, &QAction::triggered, this, [this] { mnutimebackwards_Click(); });
}

void Form1::Timer1_Timer() { engine::RunFromTimer(); }

void Form1::HandleCollisions() { engine::HandleCollisions(); }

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

void Form1::ExitMnu_Click() { close(); }

void Form1::mnuHideAll_Click() {
    if (hideDashboards) hideDashboards();
}

void Form1::StopTimer() { Timer1->stop(); }
void Form1::StartTimer() { Timer1->start(); }
bool Form1::TimerEnabled() const { return Timer1->isActive(); }
void Form1::Plot() { plot(); }
void Form1::DoEvents() { platform::DoEvents(); }

void Form1::RefreshObjectLists() { ui::ObjectLists().RunAll(); }
