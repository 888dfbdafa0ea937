// The recording services and windows as the program wires them: the five
// menu entries, the run order of the services, the time-step check at a
// yield, the table switched off by File New and by opening a situation.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/loop.h"
#include "engine/recording.h"
#include "files/frmAutoSave.h"
#include "files/situation.h"
#include "instruments/frmOutputFile.h"
#include "instruments/frmSpeedAnalysis.h"
#include "instruments/frmSystemic.h"
#include "instruments/frmSystemEnergy.h"
#include "mainwindow/frmTimeStepControl.h"
#include "platform/core/elide.h"
#include "program_fixture.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"
#include "support/file_bytes.h"
#include "support/nonregular_files.h"

namespace {

// Adds nothing to its base; it only groups these tests under a name of their own. Each test calls
// Start itself, and messages are recorded and answered with Yes.
class RecordingProgramTest : public ProgramTest {};

TEST_F(RecordingProgramTest, MenuEntriesOpenTheirWindows) {
    auto form = Start();
    EXPECT_EQ(Module1::Recording.ApproachThreshold, engine::DefaultApproachThresholds());
    form->MenuItem(MenuEntry::mnuAutoSave)->trigger();
    EXPECT_NE(platform::Windows().Find<frmAutoSave>(platform::Win::frmAutoSave), nullptr);
    form->MenuItem(MenuEntry::mnuOutputFile)->trigger();
    EXPECT_TRUE(testsupport::Obtained<instruments::frmOutputFile>(platform::Win::frmOutputFile)->Loaded());
    form->MenuItem(MenuEntry::mnuSystemicOutputFile)->trigger();
    EXPECT_TRUE(testsupport::Obtained<instruments::frmSystemic>(platform::Win::frmSystemic)->Loaded());
    form->MenuItem(MenuEntry::mnuEnergy)->trigger();
    EXPECT_TRUE(Module1::Recording.EnergyShown);
    form->MenuItem(MenuEntry::mnuTimeStepControl)->trigger();
    EXPECT_NE(platform::Windows().Find<frmTimeStepControl>(platform::Win::frmTimeStepControl), nullptr);
    // The entry is hidden from the menu but still wired: triggering it from code opens its window.
    EXPECT_FALSE(form->MenuItem(MenuEntry::mnuSpectrum)->isVisible());
    form->MenuItem(MenuEntry::mnuSpectrum)->trigger();
    EXPECT_TRUE(Module1::Recording.SpectrumShown);
    platform::Windows().Unload(platform::Win::frmSpectrum);
    form->close();
}

TEST_F(RecordingProgramTest, ARunWritesBesideTheSituationAndFileNewStopsTheTable) {
    auto form = Start();
    form->mnuNew_Click();
    auto& t = Module1::Bodies;
    t.objname[1] = "Star";
    const std::string path = (dir_ / "run.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    // The recording files take their names from the open situation: run.orvl gives run.txt and
    // run.vels beside it.
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    auto& s = Module1::Recording;
    s.OutputOn = s.SystemicOn = true;
    s.OutputMax = s.SystemicMax = 3;
    // The table needs a body to write and a column to write for it. With Rx as the one column
    // chosen, the header begins Date,Name,Rx.
    t.OutputBody[1] = true;
    s.OutRx = true;
    // Five passes against a limit of 3, so a service that ignored its limit would end with a count
    // above 3.
    for (int pass = 0; pass < 5; ++pass) engine::OnePass();
    EXPECT_EQ(s.OutputCount, 3);
    EXPECT_EQ(s.SystemicCount, 3);
    // rfind from position 0 can match only at the very start, so this asks whether the file begins
    // with the header.
    EXPECT_EQ(FileBytes(dir_ / "run.txt").rfind("Date,Name,Rx,,\r\n", 0), 0u);
    const std::string vels = FileBytes(dir_ / "run.vels");
    // Three line ends for a count of 3: the velocity file has one line for each record and no
    // header line.
    EXPECT_EQ(std::count(vels.begin(), vels.end(), '\n'), 3);

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    EXPECT_FALSE(s.OutputOn) << "opening a situation switches the table off";
    EXPECT_TRUE(s.SystemicOn) << "the velocity file is not touched";
    // Switched on again, because the opening has just switched it off and File New would otherwise
    // have nothing to stop.
    s.OutputOn = true;
    form->mnuNew_Click();
    EXPECT_FALSE(s.OutputOn);
    form->close();
}

// A named pipe or a link to a device where the table, the velocity file or
// the description should be: a message naming it, and the run goes on.
TEST_F(RecordingProgramTest, SpecialFilesBesideTheSituationAreRefusedWithAMessage) {
    auto form = Start();
    form->mnuNew_Click();
    const std::string path = (dir_ / "run.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    const std::string table = (dir_ / "run.txt").string(), vels = (dir_ / "run.vels").string();
    const std::string description = (dir_ / "run_desc.txt").string();
    // A plain open of a named pipe waits until something opens its other end, so a service that
    // did not look at the kind of file first would hang the pass instead of giving a message. The
    // pipes are made only after the situation is saved and opened.
    MakePipe(table);
    MakePipe(vels);
    MakeZeroLink(description);
    // Named objects, so both last to the end of the test and span the passes and the description
    // below.
    const PipeWatchdog tableDog(table), velsDog(vels);

    // File > Output File..., Create Data File, OK.
    form->MenuItem(MenuEntry::mnuOutputFile)->trigger();
    auto* w = platform::Windows().Obtain<instruments::frmOutputFile>(platform::Win::frmOutputFile);
    w->ckReport->setChecked(true);
    w->List1->item(0)->setSelected(true);
    w->Text2->setText("10");
    // Asserted, because the counts below would mean nothing if the window had not taken its
    // entries.
    ASSERT_TRUE(w->Command1_Click());
    Module1::Recording.SystemicOn = true;
    Module1::Recording.SystemicMax = 3;
    // Three passes, so a service that reported its refusal anew on each would be counted three
    // times, not once.
    for (int pass = 0; pass < 3; ++pass) engine::OnePass();
    // Counts exact matches over everything recorded since the start, so the message about the
    // missing resume file does no harm.
    auto told = [this](const std::string& text) { return std::count(messages.begin(), messages.end(), text); };
    const std::string refused = " could not be written: it is a named pipe, not a file.";
    EXPECT_EQ(told(platform::ElideMessage("The output file could not be written:\n" + table + refused)), 1)
        << "told once";
    EXPECT_EQ(told(platform::ElideMessage("The velocity file could not be written:\n" + vels + refused)), 1);
    // A row that could not be written is not counted.
    EXPECT_EQ(Module1::Recording.OutputCount, 0);

    messages.clear();
    form->MenuItem(MenuEntry::mnuDescription)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], platform::ElideMessage(description + " could not be read: it is a device, not a file."));
    // The pipe is still a pipe: the refused write has not put an ordinary file in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(table));
    form->close();
}

TEST_F(RecordingProgramTest, TheYieldRunsTheTimeStepCheck) {
    auto form = Start();
    form->mnuNew_Click();
    auto& s = Module1::Recording;
    Module1::Loop.TimeStepControlOn = true;
    // Four times the present step, so a check that ran cannot be mistaken for a step left alone:
    // from a step of 1 it would give 4.
    s.TimeStepFast = 4 * Module1::Clock.timescale;
    // Puts the counter at its limit, so the single pass below reaches a yield. The fixture's slice
    // clock stands at 0, so elapsed time cannot bring one about.
    Module1::Loop.PassesSinceYield = Module1::Loop.DoEventsInterval;
    // Taken before the pass, which changes the time step itself.
    const double before = Module1::Clock.timescale;
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Module1::Clock.timescale, 4 * before);
    form->close();
}

}  // namespace
