// The autopilot in the running program: a situation file's command list runs
// at its times through the loop, and the view, time and file commands act on
// the real main window, its dash-board windows and the situation files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include "program_fixture.h"
#include "platform/core/elide.h"
#include "platform/core/errorrecord.h"
#include "support/mainform.h"
#include "support/qt_app.h"
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/wiring.h"
#include "box_answerer.h"
#include "autopilot/screenshots_state.h"
#include "engine/autopilot.h"
#include "engine/autopilot_exec.h"
#include "engine/module1.h"
#include "engine/savetarget.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "instruments/dashboard.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "support/run_slices.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/core/modal.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"

using engine::ApCommand;
using Module1::Autopilot;
using Module1::Bodies;
using Module1::Clock;
using Module1::Loop;
using Module1::View;

namespace {

namespace fs = std::filesystem;

constexpr double kMetresPerAU = 149597870691.0;

class AutopilotProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::create_directories(dir_ / "elsewhere");
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Ok;
        });
        form = Start();
        messages.clear();  // the first start finds no resume file
        form->mnuNew_Click();
    }
    void TearDown() override {
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }

    int AddBody(const std::string& name, double x, double y, double vx = 0, double vy = 0) {
        const int i = ++Bodies.objects;
        Bodies.objname[i] = name;
        Bodies.objx[i] = x;
        Bodies.objy[i] = y;
        Bodies.objvx[i] = vx;
        Bodies.objvy[i] = vy;
        Bodies.objmass[i] = 1e-10;
        Bodies.objsize[i] = 1000;
        Module1::RefreshObjectLists();
        form->ResetObjectLabels();
        return i;
    }
    void RunUntilPaused() { testsupport::RunUntilPaused(*form); }
    // Runs the next due command as the loop does.
    void RunNext() {
        ASSERT_TRUE(Loop.ApcPending);
        form->RunAutoPilotCommand();
    }
    std::unique_ptr<Form1> form;
};

// A file's commands run at their times in the running loop: zoom and time
// step change on their passes, a screen shot lands beside the file, and the
// Pause command ends the run with the cursor on the next command.
TEST_F(AutopilotProgramTest, ASituationsCommandsRunAtTheirTimes) {
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    AddCommand(kT0 + 600, ApCommand::Zoom, {"2", "AU"});
    AddCommand(kT0 + 600, ApCommand::TimeScale, {"2", "Minutes"});
    AddCommand(kT0 + 1200, ApCommand::ScreenPrint);
    AddCommand(kT0 + 1800, ApCommand::Pause);
    AddCommand(kT0 + 3000, ApCommand::ClearScreen);
    ASSERT_TRUE(Module1::SaveSituation(Path("show.orvl")));

    Autopilot = engine::AutopilotList{};
    Loop.ApcPending = false;
    ASSERT_EQ(Module1::OpenSituation(Path("show.orvl")), Module1::OpenResult::Loaded);
    ASSERT_EQ(Autopilot.apc, 5);
    EXPECT_TRUE(Loop.ApcPending);
    EXPECT_EQ(Autopilot.ApcNext, 1);
    EXPECT_EQ(Loop.ApcNextTime, kT0 + 600);

    RunUntilPaused();
    EXPECT_TRUE(Loop.Paused);
    EXPECT_FALSE(form->TimerEnabled());
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text(), "Play");
    // Zoom on the first pass past 600 s, the time step on the next one, then
    // 120 s a pass to the Pause at 1800 s.
    EXPECT_EQ(Clock.timescale, 120);
    EXPECT_GE(Clock.SecondsElapsed, kT0 + 1800);
    EXPECT_LT(Clock.SecondsElapsed, kT0 + 1800 + 120);
    EXPECT_DOUBLE_EQ(View.ScalePixel, View.ScreenWidth / 2 / kMetresPerAU);
    EXPECT_TRUE(fs::exists(dir_ / "show0001.bmp"));
    EXPECT_EQ(Autopilot.ApcNext, 5);
    EXPECT_EQ(Loop.ApcNextTime, kT0 + 3000);
    EXPECT_TRUE(Loop.ApcPending);
    EXPECT_TRUE(messages.empty());
}

// Relative Save and Open paths are taken from the situation's folder, not
// the current one, and an Open hands over to the opened file's own list.
TEST_F(AutopilotProgramTest, SaveAndOpenHandOverToTheNextFile) {
    Bodies.objname[1] = "Bee";
    Clock.SecondsElapsed = kT0 + 5000;
    Clock.timescale = 60;
    AddCommand(kT0 + 5100, ApCommand::Pause);
    ASSERT_TRUE(Module1::SaveSituation(Path("b.orvl")));

    form->mnuNew_Click();
    Bodies.objname[1] = "Ay";
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    AddCommand(kT0 + 60, ApCommand::Save, {"copy.orvl   "});
    AddCommand(kT0 + 120, ApCommand::Open, {"missing.orvl"});
    AddCommand(kT0 + 180, ApCommand::Open, {"b.orvl"});
    AddCommand(kT0 + 240, ApCommand::Pause);
    ASSERT_TRUE(Module1::SaveSituation(Path("a.orvl")));
    ASSERT_EQ(Module1::OpenSituation(Path("a.orvl")), Module1::OpenResult::Loaded);
    fs::current_path(dir_ / "elsewhere");

    RunUntilPaused();
    EXPECT_TRUE(fs::exists(dir_ / "copy.orvl")) << "trailing blanks are no part of the name";
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "copy.orvl"));
    ASSERT_EQ(messages.size(), 1u) << "the missing file is reported and the list goes on";
    EXPECT_NE(messages[0].find("missing.orvl"), std::string::npos);
    // b.orvl's own list took over: its Pause ended the run, a's did not run.
    EXPECT_EQ(Bodies.objname[1], "Bee");
    EXPECT_EQ(Module1::Files.isitname, Path("b.orvl"));
    EXPECT_GE(Clock.SecondsElapsed, kT0 + 5100);
    EXPECT_LT(Clock.SecondsElapsed, kT0 + 5100 + 60);
    EXPECT_FALSE(Loop.ApcPending) << "b's list is done";

    // The saved copy holds a's situation and its whole list.
    ASSERT_EQ(Module1::OpenSituation(Path("copy.orvl")), Module1::OpenResult::Loaded);
    EXPECT_EQ(Bodies.objname[1], "Ay");
    EXPECT_EQ(Autopilot.apc, 4);
}

// A shared situation whose list saves over the user's text file: the file
// stays as it was, the refusal names it, and the list goes on.
TEST_F(AutopilotProgramTest, ASavedOverTextFileIsLeftAloneAndTheRefusalShown) {
    {
        std::ofstream(Path("notes.txt"), std::ios::binary) << "my notes\n";
    }
    Bodies.objname[1] = "Ay";
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    AddCommand(kT0 + 60, ApCommand::Save, {Path("notes.txt")});
    AddCommand(kT0 + 120, ApCommand::Save, {"kept.orvl"});
    AddCommand(kT0 + 180, ApCommand::Pause);
    ASSERT_TRUE(Module1::SaveSituation(Path("shared.orvl")));
    ASSERT_EQ(Module1::OpenSituation(Path("shared.orvl")), Module1::OpenResult::Loaded);

    RunUntilPaused();
    std::string text;
    ASSERT_TRUE(platform::ReadFileBytes(Path("notes.txt"), text));
    EXPECT_EQ(text, "my notes\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(platform::ElideMessage(Path("notes.txt") + " was not saved:") + "\n", 0), 0u)
        << messages[0];
    EXPECT_TRUE(fs::exists(dir_ / "kept.orvl")) << "the next command still ran";
    EXPECT_GE(Clock.SecondsElapsed, kT0 + 180);
}

// A situation from someone else whose list saves outside its folder: the
// user is asked once per folder, the run waits for the answer, No leaves the
// file there byte for byte (and skips the next save there) and Yes saves;
// inside its folder nothing is asked.
TEST_F(AutopilotProgramTest, ASaveOutsideTheSituationsFolderAsksOncePerFolder) {
    fs::create_directories(dir_ / "sit");
    fs::create_directories(dir_ / "outside");
    Bodies.objname[1] = "Victim";
    ASSERT_TRUE(Module1::SaveSituation(Path("outside/x.orvl")));
    std::string victim;
    ASSERT_TRUE(platform::ReadFileBytes(Path("outside/x.orvl"), victim));

    form->mnuNew_Click();
    Bodies.objname[1] = "Visitor";
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    AddCommand(kT0 + 60, ApCommand::Save, {"beside.orvl"});
    AddCommand(kT0 + 120, ApCommand::Save, {"../outside/x.orvl"});
    AddCommand(kT0 + 180, ApCommand::Save, {"../outside/y.orvl"});
    AddCommand(kT0 + 240, ApCommand::Pause);
    ASSERT_TRUE(Module1::SaveSituation(Path("sit/show.orvl")));
    const std::string question = platform::ElideMessage("The situation's autopilot wants to save to " +
                                                        fs::weakly_canonical(dir_ / "outside").string() + ". Allow?");

    platform::SetPromptResponder({});  // real message boxes from here on
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BoxAnswerer user(yes ? QMessageBox::Yes : QMessageBox::No);
        ASSERT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        RunUntilPaused();
        std::vector<std::string> expected{question};
        // After a No the next save there is skipped unasked, and told.
        const std::string outside = fs::weakly_canonical(dir_ / "outside").string();
        if (!yes) expected.push_back(platform::ElideMessage(engine::SaveOutsideSkipped(outside)));
        EXPECT_EQ(user.texts, expected) << "one question for the folder";
        EXPECT_TRUE(user.heldWhileOpen) << "no pass ran while the question was open";
        EXPECT_TRUE(fs::exists(dir_ / "sit" / "beside.orvl"));
        std::string now;
        ASSERT_TRUE(platform::ReadFileBytes(Path("outside/x.orvl"), now));
        EXPECT_EQ(now == victim, !yes);
        EXPECT_EQ(fs::exists(dir_ / "outside" / "y.orvl"), yes);
        EXPECT_GE(Clock.SecondsElapsed, kT0 + 240) << "the list went on to its end";
    }
}

// View commands through the main window and the open dash-board windows.
TEST_F(AutopilotProgramTest, ViewCommandsReachTheWindows) {
    Bodies.objname[1] = "Sun";
    const int earth = AddBody("Earth", 1.5e11, 0, 0, 30000);
    AddBody("Moon", 1.504e11, 0, 0, 31000);
    platform::Windows().Open(platform::Win::frmFocusObject);
    platform::Windows().Open(platform::Win::frmScreenScale);
    platform::Windows().Open(platform::Win::frmGraphicsOptions);
    Clock.SecondsElapsed = kT0;
    AddCommand(kT0, ApCommand::Focus, {"Floating", "Earth", "1", "2", "0", "Km"});
    AddCommand(kT0, ApCommand::Graphics, {"Labels Ex "});
    AddCommand(kT0, ApCommand::RotatingFrame, {"86400", "True"});
    AddCommand(kT0, ApCommand::Zoom2x);
    AddCommand(kT0, ApCommand::Zoom, {"0", "Km"});
    Module1::FindNextAutopilotCommand();

    RunNext();  // Focus
    EXPECT_EQ(Bodies.focusobj, 0);
    EXPECT_FALSE(View.anchor);
    EXPECT_DOUBLE_EQ(Bodies.objx[0], 1.5e11 - 1000);
    EXPECT_DOUBLE_EQ(Bodies.objy[0], 2000);
    EXPECT_DOUBLE_EQ(Bodies.objvy[0], 30000);
    const auto* focus = instruments::FocusObjectWindow(false);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->Combo2->currentIndex(), earth - 1) << "the list shows the body, the focus stays floating";
    EXPECT_EQ(instruments::GraphicsOptionsWindow(false)->Command18->text(), "A");

    RunNext();  // Graphics
    EXPECT_TRUE(View.llabels);
    EXPECT_TRUE(form->ObjectLabels()[earth].Visible);
    EXPECT_TRUE(View.ExaggerateSizes);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuExaggerateObjectSize));
    EXPECT_FALSE(View.trails);
    EXPECT_FALSE(View.pplot);

    RunNext();  // Rotating Frame
    EXPECT_TRUE(View.RotatingFrame);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuRotatingFrame));
    EXPECT_EQ(View.RotatingPeriod, 86400);

    const double scale = View.ScalePixel;
    RunNext();  // Zoom 2x: the window's own step
    EXPECT_DOUBLE_EQ(View.ScalePixel, scale * 1.5);
    const std::string label = instruments::ScreenScaleWindow(false)->Label1->text().toStdString();
    EXPECT_EQ(label, engine::ScreenWidthLabel(View.scre));

    RunNext();  // Zoom to width 0: nothing changes, the list still ends
    EXPECT_DOUBLE_EQ(View.ScalePixel, scale * 1.5);
    EXPECT_FALSE(Loop.ApcPending);
}

// The autopilot's Screen Print shares the numbers of the screen-shot series
// and writes beside the current file.
TEST_F(AutopilotProgramTest, ScreenPrintCommandWritesBesideTheSituation) {
    Module1::Files.isitname = Path("earth.orvl");
    Clock.SecondsElapsed = kT0;
    AddCommand(kT0, ApCommand::ScreenPrint);
    AddCommand(kT0, ApCommand::ScreenPrint);
    Module1::FindNextAutopilotCommand();
    RunNext();
    Module1::ScreenShots.ScreenShotMax = -1;  // a print above the maximum writes nothing
    RunNext();
    EXPECT_TRUE(fs::exists(dir_ / "earth0001.bmp"));
    EXPECT_FALSE(fs::exists(dir_ / "earth0002.bmp"));
    EXPECT_EQ(Module1::ScreenShots.ScreenPrintNumber, 2);
}

}  // namespace

namespace {

// A body command the list cannot carry out leaves a trace, however often the
// list repeats it, and the run goes on.
TEST_F(AutopilotProgramTest, ARefusedBodyCommandIsNotedAndTheRunGoesOn) {
    Clock.SecondsElapsed = kT0;
    Clock.timescale = 60;
    AddCommand(kT0 + 600, ApCommand::ReleaseProbe, {"Nobody", "P", "255", "1", "0", "0", "0", "0"});
    AddCommand(kT0 + 1200, ApCommand::Pause);
    ASSERT_TRUE(Module1::SaveSituation(Path("probe.orvl")));
    ASSERT_EQ(Module1::OpenSituation(Path("probe.orvl")), Module1::OpenResult::Loaded);
    const std::size_t before = platform::FailureEntryCount();
    RunUntilPaused();
    EXPECT_GE(Clock.SecondsElapsed, kT0 + 1200);
    EXPECT_EQ(Bodies.objects, 1);  // File New's own body, and no probe
    bool noted = false;
    for (const platform::FailureEntry& e : platform::RecordedFailuresSince(before))
        noted = noted || (e.where == "autopilot" && e.what.rfind("Release Probe", 0) == 0);
    EXPECT_TRUE(noted);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
