// The program as it is put together: the main window with the situation
// files behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/qt_app.h"
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/wiring.h"
#include "start_program.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "mainwindow/Form1.h"
#include "platform/core/progfolder.h"
#include "platform/core/elide.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"
#include "app/program_fixture.h"

namespace {

// The very first start has no resume file: the user is told, and the window
// shows an empty situation under the start-up values, titled with the path
// looked for. Closing writes the resume file, so the next start is quiet.
TEST_F(ProgramTest, FirstStartReportsTheMissingResumeFileAndTheNextStartIsQuiet) {
    // A value no start-up leaves behind: 1e-07 is about forty times 6.25e-7 / 256 = 2.44140625e-9,
    // so the check of the scale below passes only if Start itself sets it.
    Module1::View.ScalePixel = 1e-07;
    auto form = Start();
    const std::string resume = dir_.string() + "/resume.orvl";
    ASSERT_EQ(messages.size(), 1u);
    // The expected text goes through ElideMessage as well, so the comparison holds however long
    // the temporary folder's path is.
    EXPECT_EQ(messages[0], platform::ElideMessage(resume + " not found"));
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + resume));
    EXPECT_EQ(Module1::Bodies.objects, 0);
    EXPECT_EQ(Module1::View.ScalePixel, 6.25e-7 / 256) << "the start-up scale, not File New's";
    EXPECT_EQ(Module1::Clock.timescale, 1);
    EXPECT_TRUE(Module1::View.anchor);
    form->close();
    form.reset();
    ASSERT_TRUE(std::filesystem::exists(resume));

    // The state is global and outlives the form. Without this reset the second start could show
    // leftovers of the first instead of what it read.
    Module1::ResetAllState();
    messages.clear();
    form = Start();
    // The text after the check is evaluated only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + resume));
    EXPECT_EQ(Module1::Bodies.objects, 0);
    EXPECT_EQ(Module1::View.ScalePixel, 6.25e-7 / 256);
    form->close();
}

// A start-up message is read with the main window behind it: its title
// already names the file the message is about.
TEST_F(ProgramTest, StartUpMessagesAreAskedUnderTheTitleOfTheirFile) {
    struct Case {
        const char* what;
        const char* commandLine;
        const char* file;      // written first, when not null
        const char* contents;
        const char* titled;    // the file the title names, in the program folder
    };
    // Both sources of a start-up file, each once missing and once unreadable. An empty command
    // line falls back to resume.orvl; otherwise the named file is looked for in the program
    // folder.
    const Case cases[] = {
        {"first start, no resume file", "", nullptr, nullptr, "resume.orvl"},
        {"a damaged resume file", "", "resume.orvl", "not a situation\r\n", "resume.orvl"},
        {"a missing command-line file", "gone.orvl", nullptr, nullptr, "gone.orvl"},
        {"a damaged command-line file", "notes.orvl", "notes.orvl", "hello\r\n", "notes.orvl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetAllState();
        // Closing the form of the round before wrote a resume file, which would spoil a case that
        // needs none. This comes before the case's own file is written, since in the second case
        // that file is resume.orvl itself.
        std::filesystem::remove(dir_ / "resume.orvl");
        if (c.file) {
            ASSERT_TRUE(platform::WriteFileAtomic(Path(c.file), c.contents));
        }
        std::vector<std::string> titles;
        platform::SetPromptResponder([&titles](const platform::PromptRequest&) {
            // The title is read while the message is being asked, not afterwards. Without a main
            // window an empty string is recorded, which fails the comparison below instead of
            // crashing.
            titles.push_back(MainForm() ? MainForm()->windowTitle().toStdString() : std::string());
            return platform::MsgResult::Ok;
        });
        // Declared after titles and so destroyed before it: a message raised while the form goes
        // still finds the list its responder writes to.
        auto form = Start(c.commandLine);
        const std::string expected = platform::ShownText("Orvalon -- " + Path(c.titled)).toStdString();
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0], expected);
        EXPECT_EQ(form->windowTitle().toStdString(), expected) << "the title after start-up stays";
        form->close();
    }
}

TEST_F(ProgramTest, EveryExitWritesTheResumeFileThatTheNextStartReopens) {
    auto form = Start();
    form->mnuNew_Click();
    messages.clear();
    // A reference to the global table, so after the reset and the second start it shows the
    // reloaded bodies. Bodies count from 1, and File New has made the first.
    auto& t = Module1::Bodies;
    t.objname[1] = "Star";
    t.objvx[1] = 12.5;
    // The tilt is set and read through the form, and the form read at the end is a new one, so
    // -4000 can reach it only by way of the resume file.
    form->SetVerticalTilt(-4000);
    Module1::Clock.SecondsElapsed = 1234;
    form->close();
    form.reset();
    ASSERT_TRUE(std::filesystem::exists(dir_ / "resume.orvl"));

    Module1::ResetAllState();
    messages.clear();
    form = Start();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(t.objects, 1);
    EXPECT_EQ(t.objname[1], "Star");
    EXPECT_DOUBLE_EQ(t.objvx[1], 12.5);
    EXPECT_DOUBLE_EQ(Module1::Clock.SecondsElapsed, 1234);
    EXPECT_EQ(form->VerticalTilt(), -4000);
    form->close();
}

TEST_F(ProgramTest, CommandLineSituationIsOpenedAndTitled) {
    {
        // The block ends the first form's life before the second start makes another.
        auto form = Start();
        form->mnuNew_Click();
        Module1::Bodies.objname[1] = "Named";
        ASSERT_TRUE(Module1::SaveSituation((dir_ / "a b.orvl").string()));
        form->close();
    }
    Module1::ResetAllState();
    // The quotes keep the name with its blank together as one argument.
    auto form = Start("\"a b.orvl\"");
    EXPECT_EQ(Module1::Bodies.objname[1], "Named");
    EXPECT_NE(form->windowTitle().toStdString().find("a b.orvl"), std::string::npos);
    form->close();
}

}  // namespace

#include "instruments/boxes.h"
#include "instruments/RefBoxS.h"
#include "instruments/instruments_state.h"
#include "platform/qt/windowregistry.h"

namespace {

TEST_F(ProgramTest, BoxesAndDashWindowsSurviveASaveAndReopen) {
    auto form = Start();
    form->mnuNew_Click();
    // The second body is added by hand, so the object lists have to be refreshed before the boxes
    // are made.
    Module1::Bodies.objects = 2;
    Module1::Bodies.objname[2] = "Moon";
    Module1::RefreshObjectLists();
    ASSERT_EQ(form->Hooks().boxes.addDistanceBox(), 1);
    ASSERT_EQ(form->Hooks().boxes.addDistanceBox(), 2);
    platform::Windows().Open(platform::Win::frmTimeRate);
    const std::string path = (dir_ / "boxes.orvl").string();
    ASSERT_TRUE(Module1::SaveSituation(path));
    // All that was saved is closed again before the reopening, so boxes found afterwards come from
    // the file. The numbers are those addDistanceBox returned.
    Module1::DistBoxes.Form(1)->close();
    Module1::DistBoxes.Form(2)->close();
    platform::Windows().Unload(platform::Win::frmTimeRate);
    ASSERT_FALSE(Module1::DistBoxes.Used(1));
    ASSERT_EQ(Module1::OpenSituation(path), Module1::OpenResult::Loaded);
    EXPECT_TRUE(Module1::DistBoxes.Used(1));
    EXPECT_TRUE(Module1::DistBoxes.Used(2));
    // The file restores two boxes and no more: the next number stays free.
    EXPECT_FALSE(Module1::DistBoxes.Used(3));
    EXPECT_TRUE(Module1::Instruments.TimeRateShown);
    form->close();
}

}  // namespace
