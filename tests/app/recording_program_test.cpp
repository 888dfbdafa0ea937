// The recording services and windows as the program wires them: the five
// menu entries, the run order of the services, the time-step check at a
// yield, the table switched off by File New and by opening a situation.
#include <QAction>
#include <QApplication>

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
#include "program_fixture.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RecordingProgramTest : public ProgramTest {};

TEST_F(RecordingProgramTest, MenuEntriesOpenTheirWindows) {
    auto form = Start();
    EXPECT_EQ(Module1::Recording.ApproachThreshold, engine::DefaultApproachThresholds());
    form->MenuItem("mnuAutoSave")->trigger();
    EXPECT_NE(frmAutoSave::Instance(), nullptr);
    form->MenuItem("mnuOutputFile")->trigger();
    EXPECT_TRUE(instruments::frmOutputFile::Instance()->Loaded());
    form->MenuItem("mnuSystemicOutputFile")->trigger();
    EXPECT_TRUE(instruments::frmSystemic::Instance()->Loaded());
    form->MenuItem("mnuEnergy")->trigger();
    EXPECT_TRUE(Module1::Recording.EnergyShown);
    form->MenuItem("mnuTimeStepControl")->trigger();
    EXPECT_NE(frmTimeStepControl::Instance(), nullptr);
    EXPECT_FALSE(form->MenuItem("mnuSpectrum")->isVisible());
    form->MenuItem("mnuSpectrum")->trigger();
    EXPECT_TRUE(Module1::Recording.SpectrumShown);
    instruments::frmSpectrum::Close();
    form->close();
}

TEST_F(RecordingProgramTest, ARunWritesBesideTheSituationAndFileNewStopsTheTable) {
    auto form = Start();
    form->mnuNew_Click();
    auto& t = Module1::Bodies;
    t.objname[1] = "Star";
    const std::string path = (dir_ / "run.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    auto& s = Module1::Recording;
    s.OutputOn = s.SystemicOn = true;
    s.OutputMax = s.SystemicMax = 3;
    t.OutputBody[1] = true;
    s.OutRx = true;
    for (int pass = 0; pass < 5; ++pass) engine::OnePass();
    EXPECT_EQ(s.OutputCount, 3);
    EXPECT_EQ(s.SystemicCount, 3);
    EXPECT_EQ(ReadAll(dir_ / "run.txt").rfind("Date,Name,Rx,,\r\n", 0), 0u);
    const std::string vels = ReadAll(dir_ / "run.vels");
    EXPECT_EQ(std::count(vels.begin(), vels.end(), '\n'), 3);

    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    EXPECT_FALSE(s.OutputOn) << "opening a situation switches the table off";
    EXPECT_TRUE(s.SystemicOn) << "the velocity file is not touched";
    s.OutputOn = true;
    form->mnuNew_Click();
    EXPECT_FALSE(s.OutputOn);
    form->close();
}

TEST_F(RecordingProgramTest, TheYieldRunsTheTimeStepCheck) {
    auto form = Start();
    form->mnuNew_Click();
    auto& s = Module1::Recording;
    Module1::Loop.TimeStepControlOn = true;
    s.TimeStepFast = 4 * Module1::Clock.timescale;
    Module1::Loop.PassesSinceYield = Module1::Loop.DoEventsInterval;
    const double before = Module1::Clock.timescale;
    engine::OnePass();
    EXPECT_DOUBLE_EQ(Module1::Clock.timescale, 4 * before);
    form->close();
}

}  // namespace
