// The File menu's description and XML commands and the screen saver's
// settings start, as the program puts them together.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/wiring.h"
#include "start_program.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "files/frmDescription.h"
#include "files/frmScreenSaverSettings.h"
#include "files/screensaver.h"
#include "files/situation.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

// Runs the whole program from a temporary folder and drives the main form through its menu
// entries, with prompts, file choices and the screen saver's quit answered by the fixture instead
// of a user. A test sets the answer or chosen path first, then triggers the command, then checks
// the recorded prompts, the open windows and the files written. The engine state is global, so it
// is reset before each test.
class FilesMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Module1::ResetAllState();
        cwd_ = std::filesystem::current_path();
        dir_ = folder_.Make("app-files");
        // The responder captures this and reads answer at each prompt, so a test can change its
        // reply between two steps. TearDown must clear it, or it would outlive the fixture it
        // points to.
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            return answer;
        });
        platform::SetFileDialogResponder([this](const platform::FileDialogRequest&) { return chosen; });
        files::SetScreenSaverQuit([this] { ++quits; });
    }
    void TearDown() override {
        // Windows close while the responders are still set, so a prompt raised by closing is
        // recorded and answered here.
        CloseWindowsLeftOpen();
        files::SetScreenSaverQuit({});
        platform::SetPromptResponder({});
        platform::SetFileDialogResponder({});
        std::error_code ec;
        // The error_code overload keeps a failed change of folder from throwing out of TearDown.
        // The old folder is restored before folder_ is destroyed.
        std::filesystem::current_path(cwd_, ec);
    }
    std::unique_ptr<Form1> Start(const std::string& commandLine) {
        return StartProgram(commandLine, dir_.string());
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    TempProgramFolder folder_;
    std::filesystem::path dir_, cwd_;
    std::vector<platform::PromptRequest> prompts;
    platform::MsgResult answer = platform::MsgResult::Ok;
    std::string chosen;
    int quits = 0;
};

TEST_F(FilesMenuTest, DescriptionEditsSurviveClosingAndReopening) {
    auto form = Start("");
    form->mnuNew_Click();
    Module1::Bodies.objname[1] = "Star";
    ASSERT_TRUE(Module1::SaveSituation(Path("star.orvl")));
    Module1::Files.isitname = Path("star.orvl");

    form->MenuItem(MenuEntry::mnuDescription)->trigger();
    ASSERT_TRUE(platform::Windows().Loaded(platform::Win::frmDescription));
    testsupport::Found<frmDescription>(platform::Win::frmDescription)->txtDescription->setPlainText("A lone star.\nNothing else.");
    // Prompts from the start and the save are dropped, so the count of one below belongs to the
    // unload alone.
    prompts.clear();
    answer = platform::MsgResult::Yes;
    platform::Windows().Unload(platform::Win::frmDescription);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(platform::Windows().Loaded(platform::Win::frmDescription));

    form->MenuItem(MenuEntry::mnuDescription)->trigger();
    // The box was given a bare \n, but Text() is expected to return \r\n between the lines, with
    // no line end added after the last one.
    EXPECT_EQ(testsupport::Found<frmDescription>(platform::Win::frmDescription)->Text(), "A lone star.\r\nNothing else.");
    platform::Windows().Unload(platform::Win::frmDescription);
    form->close();
}

TEST_F(FilesMenuTest, ClosingTheProgramAsksAboutAnUnsavedDescription) {
    auto form = Start("");
    // No situation is saved under this name; it only decides where the description goes: star.orvl
    // gives star_desc.txt.
    Module1::Files.isitname = Path("star.orvl");
    form->MenuItem(MenuEntry::mnuDescription)->trigger();
    testsupport::Found<frmDescription>(platform::Win::frmDescription)->txtDescription->setPlainText("unsaved");
    prompts.clear();
    answer = platform::MsgResult::Cancel;
    form->close();
    EXPECT_FALSE(form->ShutDownDone()) << "Cancel keeps the program running";
    ASSERT_EQ(prompts.size(), 1u);
    answer = platform::MsgResult::Yes;
    // The cancelled close left the form alive, so the same object can be closed again. The prompts
    // are not cleared in between, hence the total of two below.
    form->close();
    EXPECT_TRUE(form->ShutDownDone());
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(Path("star_desc.txt"), bytes));
    EXPECT_EQ(bytes, "unsaved\r\n");
    EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(FilesMenuTest, CreateSandboxFileWritesTheXmlFile) {
    auto form = Start("");
    form->mnuNew_Click();
    Module1::Bodies.objname[1] = "Star & Co";
    // Must be set before the click, because the file dialog responder returns chosen as it stands
    // at that moment.
    chosen = Path("star.xml");
    form->mnuSandbox_Click();
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(chosen, bytes));
    EXPECT_NE(bytes.find("<Name>Star &amp; Co</Name>"), std::string::npos);
    form->close();
}

TEST_F(FilesMenuTest, ScreenSaverSettingsStartShowsOnlyTheSettingsWindow) {
    Module1::Files.ScreenSaverMode = true;
    bool shown = false;
    // Queued before Start, this fires once when events are first processed, which has to happen
    // inside Start with the settings window already visible; otherwise shown stays false.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<frmScreenSaverSettings*>(w); d && d->isVisible()) {
                shown = true;
                d->Command3_Click();
            }
        }
    });
    auto form = Start("/c:1234");
    EXPECT_TRUE(shown);
    EXPECT_GE(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompts.empty()) << "no situation was opened";
    EXPECT_FALSE(std::filesystem::exists(Path("orvlss.ini")));
    Module1::Files.ScreenSaverMode = false;
}

}  // namespace
