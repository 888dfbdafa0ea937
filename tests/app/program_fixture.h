#pragma once
// The program as main() puts it together, started in a temporary program
// folder with every message answered and recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "engine/autopilot.h"
#include "engine/loop.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/prompts.h"
#include "start_program.h"
#include "support/bodies.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QTimer>

// The one application object of the test program, whichever test file made it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        cwd_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("orvalon-app-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::SetProgramFolder(dir_.string());
        platform::SetUserDataFolder("");
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            return platform::MsgResult::Yes;
        });
        // Slices end at the yield points only, however fast the machine runs
        // a pass.
        engine::SetSliceClock([] { return 0.0; });
    }
    void TearDown() override {
        CloseWindowsLeftOpen();
        engine::SetSliceClock(nullptr);
        platform::SetPromptResponder({});
        platform::SetScreenAreasForTesting({});
        std::error_code ec;
        std::filesystem::current_path(cwd_, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<Form1> Start(const std::string& commandLine = "") {
        return StartProgram(commandLine, dir_.string());
    }
    // Started on a new situation holding the Earth, shown and active: the
    // window a user chooses menu entries in.
    std::unique_ptr<Form1> StartShownWithABody() {
        auto form = Start();
        messages.clear();  // the first start finds no resume file
        form->mnuNew_Click();
        testsupport::AddBody("Earth", 5.97e24, 1.496e8, 0, 0, 0, 29.78, 0);
        Module1::RefreshObjectLists();
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        return form;
    }
    // Puts a command for time t into the autopilot's list, as the editor's
    // Add does.
    static void AddCommand(double t, engine::ApCommand c, std::vector<std::string> fields = {}) {
        const std::string line = engine::ComposeCommandLine(Module1::MakeDateText(t), c, fields);
        ASSERT_EQ(engine::InsertAutopilotCommand(Module1::Autopilot, line, engine::AutopilotLineTime(line), ""),
                  engine::AutopilotAddResult::Added);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_, cwd_;
    std::vector<std::string> messages;
};

// The program started and shown with a body, where every message and chooser
// is the real one the user sees and answers.
class RealBoxesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = StartShownWithABody();
        platform::SetPromptResponder({});
        platform::SetFileDialogResponder({});
    }
    void TearDown() override {
        if (form) form->close();
        form.reset();
        platform::SetFileDialogResponder({});
        ProgramTest::TearDown();
    }
    std::unique_ptr<Form1> form;
};
