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
#include "engine/loop.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/qt/framegeometry.h"
#include "platform/qt/prompts.h"
#include "start_program.h"
#include "support/qt_app.h"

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

    std::filesystem::path dir_, cwd_;
    std::vector<std::string> messages;
};
