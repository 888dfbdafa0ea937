// A situation file's autopilot that saves outside the file's folder, in the
// running program: only the program's own resume file stands for another
// situation, the user is asked first, No is what Return and Escape answer,
// one No ends the questions for the situation (also over the list's own
// reopening of its file), and the program can be ended while the question
// is open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/wiring.h"
#include "box_answerer.h"
#include "engine/autopilot.h"
#include "engine/module1.h"
#include "engine/savetarget.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "mainwindow/Form1.h"
#include "program_fixture.h"
#include "platform/core/elide.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "platform/qt/showntext.h"
#include "support/mainform.h"
#include "support/qt_app.h"
#include "support/run_slices.h"

using engine::ApCommand;
using Module1::Autopilot;
using Module1::Bodies;
using Module1::Clock;
using Module1::Loop;

namespace {

namespace fs = std::filesystem;

class SaveQuestionTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* sub : {"prog", "sit", "outside", "downloads"}) fs::create_directories(dir_ / sub);
        platform::SetProgramFolder((dir_ / "prog").string());
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            return answer;
        });
        StartForm();
    }
    void TearDown() override {
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }

    void StartForm() {
        form = Start();
        form->mnuNew_Click();
        prompts.clear();
    }
    // A situation of one body whose list runs the given commands one a
    // minute from kT0 + 60 s, then pauses; saved at path.
    void WriteSituation(const std::string& path, const std::vector<std::pair<ApCommand, std::string>>& commands) {
        form->mnuNew_Click();
        Bodies.objname[1] = "Visitor";
        Clock.SecondsElapsed = kT0;
        Clock.timescale = 60;
        double t = kT0;
        for (const auto& [command, field] : commands) {
            t += 60;
            AddCommand(t, command, field.empty() ? std::vector<std::string>{} : std::vector<std::string>{field});
        }
        AddCommand(t + 60, ApCommand::Pause);
        ASSERT_TRUE(Module1::SaveSituation(path));
    }
    // The user's own file, outside the situation's folder.
    std::string WriteVictim() {
        form->mnuNew_Click();
        Bodies.objname[1] = "Mine";
        EXPECT_TRUE(Module1::SaveSituation(Path("outside/x.orvl")));
        return Bytes("outside/x.orvl");
    }
    void RunUntilPaused() { testsupport::RunUntilPaused(*form); }
    std::string Bytes(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(platform::ReadFileBytes(Path(name), bytes)) << name;
        return bytes;
    }
    std::string Folder(const std::string& name) const { return fs::weakly_canonical(dir_ / name).string(); }
    static std::string Question(const std::string& folder) {
        return platform::ElideMessage(engine::SaveOutsideQuestion(folder));
    }
    static std::string Skipped(const std::string& folder) {
        return platform::ElideMessage(engine::SaveOutsideSkipped(folder));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& p : prompts) out.push_back(p.text);
        return out;
    }

    platform::MsgResult answer = platform::MsgResult::No;
    std::vector<platform::PromptRequest> prompts;
    std::unique_ptr<Form1> form;
};

// A file whose name ends like the resume file's, or that has its name in
// another folder, takes over nothing of the path it records (a folder of the
// user's): it stays the current file, and its list asks before it saves into
// that folder. The program's own resume file does stand for what it records.
TEST_F(SaveQuestionTest, AFileNamedLikeTheResumeFileIsAnOrdinarySituation) {
    const std::string victim = WriteVictim();
    ASSERT_TRUE(Module1::SaveSituation(Path("outside/decoy.orvl")));
    // Each file records outside/decoy.orvl as its own path.
    WriteSituation(Path("sit/template.orvl"), {{ApCommand::Save, "../outside/x.orvl"}});
    Module1::Files.isitname = Path("outside/decoy.orvl");
    struct Case { std::string name, current; };
    const Case cases[] = {{"downloads/career_resume.orvl", Path("downloads/career_resume.orvl")},
                          {"downloads/resume.orvl", Path("downloads/resume.orvl")},
                          {"prog/resume.orvl", Path("outside/decoy.orvl")}};
    for (const Case& c : cases) ASSERT_TRUE(Module1::SaveSituation(Path(c.name)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        ASSERT_EQ(Module1::OpenSituation(Path(c.name)), Module1::OpenResult::Loaded);
        EXPECT_EQ(Module1::Files.isitname, c.current);
        EXPECT_EQ(form->windowTitle(), platform::ShownText("Orvalon -- " + c.current));
        const bool ordinary = c.current == Path(c.name);
        RunUntilPaused();
        if (ordinary) {
            ASSERT_EQ(prompts.size(), 1u) << "asked first, and the No is answered";
            EXPECT_EQ(prompts[0].text, Question(Folder("outside")));
            EXPECT_EQ(prompts[0].buttons, platform::MsgButtons::YesNoDefaultNo);
            EXPECT_EQ(Bytes("outside/x.orvl"), victim);
        } else {
            EXPECT_TRUE(prompts.empty()) << "the resume file's list works in the folder of what it stands for";
            EXPECT_NE(Bytes("outside/x.orvl"), victim);
            ASSERT_TRUE(platform::WriteFileAtomic(Path("outside/x.orvl"), victim));
        }
    }
}

// At the real question the keys a user presses without reading, Return and
// Escape, answer No: the file outside stays byte for byte, the next saves
// outside are skipped without a question, and that is told once.
TEST_F(SaveQuestionTest, ReturnAndEscapeAtTheQuestionAnswerNo) {
    fs::create_directories(dir_ / "outside2");
    const std::string victim = WriteVictim();
    WriteSituation(Path("sit/show.orvl"), {{ApCommand::Save, "../outside/x.orvl"},
                                            {ApCommand::Save, "../outside/y.orvl"},
                                            {ApCommand::Save, "../outside2/z.orvl"},
                                            {ApCommand::Save, "beside.orvl"}});
    platform::SetPromptResponder({});  // real message boxes from here on
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        fs::remove(dir_ / "sit" / "beside.orvl");
        BoxAnswerer user(BoxAnswerer::Press(key));
        ASSERT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        RunUntilPaused();
        EXPECT_EQ(user.texts, (std::vector<std::string>{Question(Folder("outside")), Skipped(Folder("outside"))}));
        EXPECT_TRUE(user.heldWhileOpen) << "no pass ran while the question was open";
        EXPECT_EQ(Bytes("outside/x.orvl"), victim);
        EXPECT_FALSE(fs::exists(dir_ / "outside" / "y.orvl"));
        EXPECT_FALSE(fs::exists(dir_ / "outside2" / "z.orvl"));
        EXPECT_TRUE(fs::exists(dir_ / "sit" / "beside.orvl")) << "saves in its own folder go on";
        EXPECT_GE(Clock.SecondsElapsed, kT0 + 300) << "the list went on to its end";
    }
}

// However many folders a list names, the user is asked once at most: a No
// ends the questions; folders that are not there are never asked about,
// and their failed saves are told once.
TEST_F(SaveQuestionTest, TwoThousandSavesOutsideAskAtMostOnce) {
    constexpr int kFolders = 2000;
    for (const bool folderExists : {true, false}) {
        SCOPED_TRACE(folderExists ? "folders there" : "folders not there");
        const std::string root = folderExists ? "many" : "none";
        std::vector<std::pair<ApCommand, std::string>> commands;
        for (int i = 0; i < kFolders; ++i) {
            const std::string folder = root + "/f" + std::to_string(i);
            if (folderExists) fs::create_directories(dir_ / folder);
            commands.emplace_back(ApCommand::Save, "../" + folder + "/x.orvl");
        }
        WriteSituation(Path("sit/many.orvl"), commands);
        prompts.clear();
        ASSERT_EQ(Module1::OpenSituation(Path("sit/many.orvl")), Module1::OpenResult::Loaded);
        RunUntilPaused();
        EXPECT_GE(Clock.SecondsElapsed, kT0 + 60.0 * (kFolders + 1)) << "the list went on to its end";
        if (folderExists) {
            EXPECT_EQ(Texts(), (std::vector<std::string>{Question(Folder("many/f0")), Skipped(Folder("many/f1"))}));
        } else {
            ASSERT_EQ(prompts.size(), 1u);
            EXPECT_EQ(prompts[0].buttons, platform::MsgButtons::Ok);
            EXPECT_NE(prompts[0].text.find("f0/x.orvl could not be saved"), std::string::npos) << prompts[0].text;
        }
        for (int i = 0; i < kFolders; i += 499)
            EXPECT_FALSE(fs::exists(dir_ / root / ("f" + std::to_string(i)) / "x.orvl"));
    }
}

// A list that saves outside and then reopens its own file is not asked
// again: the answer, No or Yes, stands over the reopening. The user's own
// opening of the file asks anew.
TEST_F(SaveQuestionTest, TheAnswersSurviveTheListReopeningItsOwnFile) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        answer = yes ? platform::MsgResult::Yes : platform::MsgResult::No;
        const std::string victim = WriteVictim();
        // Save outside, Pause, then reopen: its own file again, so the list
        // starts over from its first command.
        form->mnuNew_Click();
        Clock.SecondsElapsed = kT0;
        Clock.timescale = 60;
        AddCommand(kT0 + 60, ApCommand::Save, {"../outside/x.orvl"});
        AddCommand(kT0 + 120, ApCommand::Pause);
        AddCommand(kT0 + 180, ApCommand::Open, {Path("sit/show.orvl")});
        ASSERT_TRUE(Module1::SaveSituation(Path("sit/show.orvl")));
        prompts.clear();
        ASSERT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            RunUntilPaused();
            EXPECT_LT(Clock.SecondsElapsed, kT0 + 180) << "paused after the reopened list's save";
        }
        std::vector<std::string> expected{Question(Folder("outside"))};
        if (!yes) expected.push_back(Skipped(Folder("outside")));
        EXPECT_EQ(Texts(), expected);
        EXPECT_EQ(Bytes("outside/x.orvl") == victim, !yes);

        prompts.clear();
        ASSERT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        RunUntilPaused();
        EXPECT_EQ(Texts(), std::vector<std::string>{Question(Folder("outside"))}) << "the user opened it anew";
    }
}

// Ctrl+Q and closing the main window end the program while the question is
// open: the program's event loop ends, the resume file is written and the
// file outside stays as it was.
TEST_F(SaveQuestionTest, TheProgramEndsWhileTheQuestionIsOpen) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+Q" : "closing the main window");
        fs::remove(Path("prog/resume.orvl"));
        const std::string victim = WriteVictim();
        WriteSituation(Path("sit/show.orvl"), {{ApCommand::Save, "../outside/x.orvl"}});
        ASSERT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        platform::SetPromptResponder({});

        std::string asked;
        bool blocksNoWindow = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QMessageBox* box = OpenMessageBox();
            if (!box) return;
            user.stop();
            asked = box->text().toStdString();
            // The system's close of a window reaches it only while no
            // modal window blocks it.
            blocksNoWindow = QGuiApplication::modalWindow() == nullptr;
            if (byKey) {
                PressKey(*box, Qt::Key_Q, Qt::ControlModifier);
            } else {
                form->close();
            }
        });
        user.start(5);
        QTimer::singleShot(0, form.get(), [this] {
            Loop.Paused = false;
            form->Timer1_Timer();
        });
        const EventLoopEnd end = ExecAtMost(60000);
        EXPECT_FALSE(end.gaveUp) << "the program did not end";
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(asked, Question(Folder("outside")));
        EXPECT_TRUE(blocksNoWindow);
        EXPECT_TRUE(form->ShutDownDone());
        EXPECT_TRUE(fs::exists(Path("prog/resume.orvl")));
        EXPECT_EQ(Bytes("outside/x.orvl"), victim);
        EXPECT_FALSE(Loop.RunActive);

        form.reset();
        CloseWindowsLeftOpen();
        Module1::ResetAllState();
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            return answer;
        });
        StartForm();
    }
}

}  // namespace
