// Start-up and shut-down: defaults, the situation path, failures reported
// once, and every close going through the shut-down path.
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/loop.h"
#include "form_fixture.h"
#include "platform/qt/showntext.h"
#include "support/run_slices.h"
#include "mainwindow/viewmath.h"
#include "platform/core/errorrecord.h"
#include "platform/core/textfile.h"

namespace Module1 {

TEST(StartupPath, FromTheCommandLine) {
    struct Case {
        const char* commandLine;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/prog/resume.orvl"},
        {"   ", "/prog/resume.orvl"},
        {"\"/data/my solar system.orvl\"", "/data/my solar system.orvl"},
        {"/data/my solar system.orvl", "/data/my solar system.orvl"},
        {"my file.orvl", "/home/u/my file.orvl"},
        {"\"sub dir/../x.orvl\"", "/home/u/x.orvl"},
        {"/da\"ta/x\".orvl", "/data/x.orvl"},
        {"  /x.orvl ", "/x.orvl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Form1::SituationPathFromCommandLine(c.commandLine, "/home/u", "/prog"), c.expected)
            << c.commandLine;
    }
}

class StartupTest : public FormTest {
protected:
    void TearDown() override {
        Module1::Loop.Paused = true;
        FormTest::TearDown();
    }
    void Load(const std::string& commandLine = "", const std::string& startFolder = "/nowhere") {
        form->SetCommandLine(commandLine, startFolder);
        form->Form_Load();
        form->StopTimer();
    }
    // The five dash-board windows, each noting its unloading in closed.
    const std::vector<platform::Win> kDashBoard = {platform::Win::frmScreenScale, platform::Win::frmTimeRate,
                                                   platform::Win::frmFocusObject, platform::Win::frmDateAndTime,
                                                   platform::Win::frmGraphicsOptions};
    void FakeDashBoard(std::vector<platform::Win>& closed) const {
        for (const platform::Win kind : kDashBoard) FakeWindow(kind, {}, [&closed, kind] { closed.push_back(kind); });
    }
};

// The very first start: no resume file yet. The user is told it is missing,
// and the window shows an empty situation under the start-up values (not
// File New's), titled with the path it looked for.
TEST_F(StartupTest, FirstStartReportsTheMissingResumeFile) {
    View.ScalePixel = 1e-07;
    Clock.timescale = 8;
    Load();
    const std::string resume = dir_.string() + "/resume.orvl";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], platform::ElideMessage(resume + " not found"));
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + resume));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Bodies.objects, 0);
    EXPECT_EQ(View.ScalePixel, 6.25e-7 / 256);
    EXPECT_EQ(Clock.timescale, 1);
    EXPECT_TRUE(View.anchor) << "File New turns the anchor off; start-up does not";
    EXPECT_EQ(std::filesystem::current_path(), dir_) << "the program folder is current";
}

// A path the user names that does not exist is still reported, and the
// title names what was asked for.
TEST_F(StartupTest, MissingCommandLinePathIsReported) {
    const std::string missing = dir_.string() + "/gone.orvl";
    Load("\"" + missing + "\"");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], platform::ElideMessage(missing + " not found"));
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + missing));
    EXPECT_EQ(Bodies.objects, 0);
}

TEST_F(StartupTest, StartUpDefaults) {
    platform::WriteFileAtomic((dir_ / "resume.orvl").string(), "<OrVALON>\r\n");
    View.llabels = true;
    View.trails = false;
    Loop.DoEventsInterval = 3;
    Load();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + dir_.string() + "/resume.orvl"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Bodies.objects, 0);

    EXPECT_EQ(Loop.DoEventsInterval, 50);
    EXPECT_FALSE(Loop.UseLoopLibrary);
    EXPECT_FALSE(Loop.Paused);
    EXPECT_EQ(View.RotatingPeriod, 2000000);
    EXPECT_TRUE(View.RotateClockwise);
    EXPECT_EQ(View.MinObjectSize, 2);
    EXPECT_EQ(View.ExaggerationFactor, 10);
    EXPECT_FALSE(View.llabels);
    EXPECT_TRUE(View.pplot);
    EXPECT_TRUE(View.trails);
    EXPECT_TRUE(View.anchor);
    EXPECT_EQ(View.ScalePixel, 6.25e-7 / 256);
    EXPECT_EQ(Clock.timescale, 1);
    EXPECT_EQ(View.TiltV, -1) << "the vertical bar's design position";
    EXPECT_EQ(View.TiltH, 0);
    EXPECT_EQ(View.PercentageYZ, -1);
    EXPECT_EQ(View.PercentageXZ, 0);
    EXPECT_EQ(View.PointerArrowLength, 100);
    EXPECT_EQ(View.PointerHeadLength, 25);
    EXPECT_DOUBLE_EQ(View.PointerHeadAngle, 94.2477796076937 / 180);
    EXPECT_EQ(View.ScreenWidth, form->DrawingSurface()->width()) << "the shown window's own layout";
}

TEST_F(StartupTest, LoopLibraryBesideTheProgramIsUsed) {
    std::ofstream(dir_ / "Vorquel.so") << "x";
    Load();
    EXPECT_TRUE(Loop.UseLoopLibrary);
}

TEST_F(StartupTest, CommandLinePathIsResolvedFromTheStartFolderAndOpened) {
    std::vector<std::string> opened;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.openSituation = [&](const std::string& p) { opened.push_back(p); };
    });
    Load("\"my system.orvl\"", "/home/someone/sims");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "/home/someone/sims/my system.orvl");
    EXPECT_TRUE(messages.empty()) << "the reader reports its own problems";
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- /home/someone/sims/my system.orvl");
}

TEST_F(StartupTest, ExistingFileWithoutAReaderIsNotReportedMissing) {
    platform::WriteFileAtomic((dir_ / "resume.orvl").string(), "<OrVALON>\r\n");
    Load();
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, UnexpectedFailuresAreReportedTogetherAndStartUpCompletes) {
    platform::WriteFileAtomic((dir_ / "resume.orvl").string(), "<OrVALON>\r\n");
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.loadAppData = [] { throw std::runtime_error("orvl.dat unreadable"); };
        h.openSituation = [](const std::string&) { throw std::runtime_error("reader broke"); };
    });
    Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("orvl.dat unreadable"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("reader broke"), std::string::npos) << messages[0];
    EXPECT_EQ(Loop.DoEventsInterval, 50);
    EXPECT_TRUE(View.anchor) << "later steps still ran";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + dir_.string() + "/resume.orvl"));
}

// The window is titled with the file it opens before the open; a resume file
// that switches the title bar off and names the user's own file leaves that
// title on the window and the user's file for when the title bar is back.
TEST_F(StartupTest, TitleGoesToSavedCaptionWhileTheTitleBarIsOff) {
    platform::WriteFileAtomic((dir_ / "resume.orvl").string(), "<OrVALON>\r\n");
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.openSituation = [this](const std::string&) {
            form->SetTitlebar(false);
            Files.isitname = "/elsewhere/own.orvl";
        };
    });
    Load();
    EXPECT_FALSE(form->Titlebar());
    EXPECT_EQ(form->SavedCaption(), "Orvalon -- /elsewhere/own.orvl");
    EXPECT_EQ(form->windowTitle().toStdString(), "Orvalon -- " + dir_.string() + "/resume.orvl");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StartupTest, EveryCloseWritesTheResumeFileOnce) {
    enum class Way { CloseBox, ExitMenu, Direct };
    for (Way way : {Way::CloseBox, Way::ExitMenu, Way::Direct}) {
        form = std::make_unique<Form1>();
        Load();
        std::vector<std::string> saved;
        std::vector<platform::Win> closed;
        testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
            h.saveSituation = [&](const std::string& p) { saved.push_back(p); };
        });
        FakeDashBoard(closed);
        switch (way) {
            case Way::CloseBox: form->close(); break;
            case Way::ExitMenu: form->MenuItem(MenuEntry::ExitMnu)->trigger(); break;
            case Way::Direct: form->Form_QueryUnload(); break;
        }
        form->close();  // a second close saves nothing more
        ASSERT_EQ(saved.size(), 1u) << static_cast<int>(way);
        EXPECT_EQ(saved[0], dir_.string() + "/resume.orvl");
        EXPECT_EQ(closed, kDashBoard);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(Loop.Paused);
        EXPECT_FALSE(form->TimerEnabled());
    }
}

TEST_F(StartupTest, FailingWriterStillClosesEverything) {
    Load();
    std::vector<platform::Win> closed;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.saveSituation = [](const std::string&) { throw std::runtime_error("disk full"); };
    });
    FakeDashBoard(closed);
    form->close();
    EXPECT_EQ(closed, kDashBoard);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(StartupTest, ClosingDuringARunEndsTheRun) {
    Load();
    form->StopTimer();
    Loop.Paused = false;
    Loop.DoEventsInterval = 0;
    AddBody("A", 0, 0, 0);
    int saves = 0, frames = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.saveSituation = [&](const std::string&) { ++saves; };
    });
    // The user closes the window in the middle of a run of passes.
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.refreshInstruments = [&] {
            if (++frames == 3) form->close();
        };
    });
    form->Timer1_Timer();
    RunSlicesToEnd();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(frames, 3) << "the run stopped after the pass in which the window closed";
}

// A start whose command-line file is missing: the message stays open for
// several timer intervals, no pass runs meanwhile, start-up completes with
// its title, the run starts afterwards from the event loop, and closing the
// window (as Ctrl+Q does) ends the application's event loop.
TEST_F(StartupTest, StartUpPromptHoldsTheRunAndClosingEndsTheEventLoop) {
    long long passesWhileOpen = -1;
    platform::SetPromptResponder([&](const platform::PromptRequest& r) {
        messages.push_back(r.text);
        QEventLoop open;
        QTimer::singleShot(450, &open, &QEventLoop::quit);
        open.exec();
        passesWhileOpen = Loop.PassCount;
        return platform::MsgResult::Ok;
    });
    const std::string missing = dir_.string() + "/gone.orvl";
    form->StartTimer();
    form->SetCommandLine(missing, "/nowhere");
    form->Form_Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(passesWhileOpen, 0) << "no pass before start-up completes";
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + missing));

    int saves = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.saveSituation = [&](const std::string&) { ++saves; };
    });
    long long passesAtClose = 0;
    QTimer::singleShot(600, form.get(), [&] {
        passesAtClose = Loop.PassCount;
        form->MenuItem(MenuEntry::ExitMnu)->trigger();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(15000);
    const int code = QCoreApplication::exec();
    watchdog.stop();
    EXPECT_EQ(code, 0) << "closing ended the event loop";
    EXPECT_GT(passesAtClose, 0) << "the run started once start-up was complete";
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Loop.RunActive);
    EXPECT_FALSE(form->TimerEnabled());
}

// Closed while the start-up prompt is open: start-up stops there, the resume
// file is written once, and main() is told not to start its event loop.
TEST_F(StartupTest, ClosingDuringTheStartUpPromptEndsStartUp) {
    int saves = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.saveSituation = [&](const std::string&) { ++saves; };
    });
    platform::SetPromptResponder([&](const platform::PromptRequest& r) {
        messages.push_back(r.text);
        // Start-up going on would report this.
        platform::RecordFailure(platform::FailureKind::StartUp, "a later step", "failed");
        form->close();
        return platform::MsgResult::Ok;
    });
    form->StartTimer();
    form->SetCommandLine(dir_.string() + "/gone.orvl", "/nowhere");
    form->Form_Load();
    EXPECT_TRUE(form->ShutDownDone());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(messages.size(), 1u) << "start-up went no further";
    EXPECT_FALSE(form->TimerEnabled());
    EXPECT_EQ(Loop.PassCount, 0);
}

// A prompt that a pass shows (as the output file's error prompt does) runs an
// event loop of its own; no timer tick and no slice starts a pass inside it.
TEST_F(StartupTest, APromptInsideAPassHoldsTheRun) {
    Load();
    Loop.DoEventsInterval = 0;
    Loop.Paused = false;
    long long passesDuringPrompt = -1;
    platform::SetPromptResponder([&](const platform::PromptRequest&) {
        const long long before = Loop.PassCount;
        form->StartTimer();  // a timer a handler restarted meanwhile
        QEventLoop open;
        QTimer::singleShot(350, &open, &QEventLoop::quit);
        open.exec();
        passesDuringPrompt = Loop.PassCount - before;
        return platform::MsgResult::Ok;
    });
    int services = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.recordingServices.push_back([&] {
            ++services;
            if (services == 2) platform::MsgBox("The output file could not be written.");
            if (services == 4) Loop.Paused = true;
        });
    });
    form->Timer1_Timer();
    ASSERT_TRUE(RunSlicesToEnd());
    EXPECT_EQ(passesDuringPrompt, 0);
    EXPECT_EQ(services, 4) << "the run went on after the prompt was answered";
}

// While the simulation runs, handlers (a menu command, a deletion, File New)
// run from the event loop between slices: each finds the pass before it
// complete, and none runs inside a pass.
TEST_F(StartupTest, HandlersDuringARunSeeCompletedPasses) {
    Load();
    for (int i = 0; i < 6; ++i) AddBody("B" + std::to_string(i), 1e9 * i, 0, 0, 0, 0xFFFFFF, 1e-3);
    Loop.DoEventsInterval = 2;
    Loop.Paused = false;
    int handled = 0, duringRun = 0;
    std::vector<std::string> broken;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (Loop.SliceActive || Loop.PassesSinceYield != 0 || Collisions.CollisionPending) {
            broken.push_back("handler " + std::to_string(handled) + " inside a pass");
        }
        if (Loop.RunActive) ++duringRun;
        switch (handled++ % 3) {
            case 0: form->mnuZoomIn_Click(); break;
            case 1: Module1::DeleteObject(Bodies.objects); break;
            default: form->mnuNew_Click(); break;
        }
        if (handled == 30) Loop.Paused = true;
    });
    user.start(0);
    form->Timer1_Timer();
    ASSERT_TRUE(RunSlicesToEnd());
    user.stop();
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_GE(duringRun, 20);
    EXPECT_GT(Loop.PassCount, 0);
}

// Slow passes (the slice clock moves 10 ms at every reading) far from the
// yield point: the event loop still gets its turn after every second pass,
// and each handler finds whole passes behind it.
TEST_F(StartupTest, SlowPassesStillLetTheEventLoopIn) {
    Load();
    AddBody("A", 0, 0, 0);
    Loop.DoEventsInterval = 50;
    Loop.Paused = false;
    double now = 0;
    engine::SetSliceClock([&now] { return now += 10; });
    std::vector<long long> seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!Loop.RunActive) return;
        if (Loop.SliceActive) seen.push_back(-1);
        seen.push_back(Loop.PassCount);
        if (Loop.PassCount >= 20) Loop.Paused = true;
    });
    user.start(0);
    form->Timer1_Timer();
    const bool ended = RunSlicesToEnd();
    user.stop();
    engine::SetSliceClock([] { return 0.0; });  // before now goes
    ASSERT_TRUE(ended);
    EXPECT_EQ(Loop.PassCount, 20) << "the run ended with the pass after the pause";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 0) << "no handler inside a slice";
    EXPECT_GE(seen.size(), 9u);
    for (std::size_t k = 1; k < seen.size(); ++k) EXPECT_LE(seen[k] - seen[k - 1], 2) << k;
}

// Start-up, File New, closing and the drawing's refreshers each note what
// failed in the failure record.
TEST_F(StartupTest, FailuresOfStartUpFileNewAndClosingAreRecorded) {
    struct Case {
        const char* name;
        std::function<void(Form1&)> fail;
        platform::FailureKind kind;
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"start-up step",
         [](Form1& f) {
             testsupport::ChangeHooks(f, [&](ui::MainFormHooks& h) {
                 h.loadAppData = [] { throw std::runtime_error("orvl.dat unreadable"); };
             });
             f.SetCommandLine("", "/nowhere");
             f.Form_Load();
         },
         platform::FailureKind::StartUp, "Reading the application data", "orvl.dat unreadable"},
        {"File New reset",
         [](Form1& f) {
             testsupport::ChangeHooks(f, [&](ui::MainFormHooks& h) {
                 h.onFileNew.push_back([] { throw std::runtime_error("boxes stuck"); });
             });
             f.mnuNew_Click();
         },
         platform::FailureKind::Shutdown, "File New", "boxes stuck"},
        {"closing",
         [](Form1& f) {
             testsupport::ChangeHooks(f, [&](ui::MainFormHooks& h) {
                 h.saveSituation = [](const std::string&) { throw std::runtime_error("disk full"); };
             });
             f.close();
         },
         platform::FailureKind::Shutdown, "Writing the resume file", "disk full"},
        {"drawing refresher",
         [](Form1& f) {
             testsupport::ChangeHooks(f, [&](ui::MainFormHooks& h) {
                 h.refreshInstruments = [] { throw std::runtime_error("box gone"); };
             });
             View.pplot = true;
             f.plot();
         },
         platform::FailureKind::Contained, "Form1_draw.cpp", "box gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<Form1>();
        form->StopTimer();
        platform::ClearFailures();
        c.fail(*form);
        bool found = false;
        for (const auto& e : platform::RecordedFailures()) {
            if (e.kind == c.kind && e.where.find(c.where) != std::string::npos &&
                e.what.find(c.what) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace Module1
