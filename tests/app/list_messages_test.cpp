// A situation's autopilot list that runs round (its last command opens its
// own file again) says each kind of message once for the situation: a
// refused or failed save, a save over a read-only file the user would not
// let it change, a file it cannot open, a damaged file it opens. The user's
// own opening of the file starts afresh.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/autopilot.h"
#include "engine/module1.h"
#include "files/situation.h"
#include "mainwindow/Form1.h"
#include "program_fixture.h"
#include "support/bound_by_permissions.h"
#include "support/file_bytes.h"
#include "support/mainform.h"

using engine::ApCommand;

namespace {

namespace fs = std::filesystem;

class ListMessagesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::create_directories(dir_ / "sit");
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            return answer;
        });
        form = Start();
    }
    void TearDown() override {
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }

    // sit/show.orvl: one body whose list runs the commands a minute apart
    // from kT0 + 60 s, pauses, then opens its own file again, so each run of
    // the program goes round the list once more.
    void WriteRound(const std::vector<std::pair<ApCommand, std::string>>& commands) {
        form->mnuNew_Click();
        Module1::Bodies.objname[1] = "Visitor";
        Module1::Clock.SecondsElapsed = kT0;
        Module1::Clock.timescale = 60;
        double at = kT0;
        for (const auto& [command, field] : commands) AddCommand(at += 60, command, {field});
        AddCommand(at += 60, ApCommand::Pause);
        AddCommand(reopenAt_ = at + 60, ApCommand::Open, {Path("sit/show.orvl")});
        ASSERT_TRUE(Module1::SaveSituation(Path("sit/show.orvl")));
    }
    // Opens the file as the user does, then lets the list go round three
    // times; the texts of the messages.
    std::vector<std::string> GoRound() {
        prompts.clear();
        EXPECT_EQ(Module1::OpenSituation(Path("sit/show.orvl")), Module1::OpenResult::Loaded);
        for (int round = 1; round <= 3; ++round) {
            testsupport::RunUntilPaused(*form);
            EXPECT_LT(Module1::Clock.SecondsElapsed, reopenAt_) << "round " << round << " paused";
        }
        std::vector<std::string> texts;
        for (const auto& p : prompts) texts.push_back(p.text);
        return texts;
    }

    platform::MsgResult answer = platform::MsgResult::Ok;
    std::vector<platform::PromptRequest> prompts;
    std::unique_ptr<Form1> form;
    double reopenAt_ = 0;
};

TEST_F(ListMessagesTest, EachKindIsToldOnceHoweverOftenTheListGoesRound) {
    struct Case {
        const char* what;
        ApCommand command;
        std::string field;
        std::function<void()> prepare;
        platform::MsgResult answer = platform::MsgResult::Ok;
        const char* words = "";  // in the one message
    };
    const std::vector<Case> cases = {
        {"a save to a name that is no situation's", ApCommand::Save, "notes.txt", [] {}, platform::MsgResult::Ok,
         "notes.txt"},
        {"a save onto a folder", ApCommand::Save, "dir.orvl", [this] { fs::create_directories(dir_ / "sit/dir.orvl"); },
         platform::MsgResult::Ok, "A folder of that name stands there"},
        {"a save that fails", ApCommand::Save, "locked/x.orvl",
         [this] {
             fs::create_directories(dir_ / "sit/locked");
             fs::permissions(dir_ / "sit/locked", fs::perms::owner_read | fs::perms::owner_exec);
         },
         platform::MsgResult::Ok, "could not be saved"},
        {"a save over a read-only file, the change of its attributes declined", ApCommand::Save, "ro.orvl",
         [this] {
             ASSERT_TRUE(Module1::SaveSituation(Path("sit/ro.orvl")));
             fs::permissions(Path("sit/ro.orvl"), fs::perms::owner_read);
         },
         platform::MsgResult::No, "Read Only"},
        {"an open of a file that is not there", ApCommand::Open, "", [] {}, platform::MsgResult::Ok, "not found"},
        {"an open of a file that is no situation", ApCommand::Open, "",
         [this] { std::ofstream(dir_ / "sit/junk.orvl") << "hello\r\n"; }, platform::MsgResult::Ok,
         "is Not a valid Orvalon file"},
    };
    const testsupport::BoundByPermissions bound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        std::string field = c.field;
        if (c.command == ApCommand::Open) field = Path(fs::exists(dir_ / "sit/junk.orvl") ? "sit/junk.orvl" : "sit/gone.orvl");
        WriteRound({{c.command, field}});
        answer = c.answer;
        const std::vector<std::string> told = GoRound();
        EXPECT_EQ(told.size(), 1u) << "told once";
        if (!told.empty()) {
            EXPECT_NE(told[0].find(c.words), std::string::npos) << told[0];
        }
        EXPECT_EQ(GoRound(), told) << "the user's own opening tells it anew";
        fs::remove(dir_ / "sit/junk.orvl");
    }
}

// One list that brings up several kinds: each is told once, as its own
// kind, whether a save fails writing or finds no folder to write in.
TEST_F(ListMessagesTest, KindsInOneListAreToldOnceEach) {
    fs::create_directories(dir_ / "sit/locked");
    fs::permissions(dir_ / "sit/locked", fs::perms::owner_read | fs::perms::owner_exec);
    const testsupport::BoundByPermissions bound;
    for (const std::string& failing : {std::string("locked/x.orvl"), Path("gone/x.orvl")}) {
        SCOPED_TRACE(failing);
        WriteRound({{ApCommand::Save, "notes.txt"},
                    {ApCommand::Save, failing},
                    {ApCommand::Open, Path("sit/gone.orvl")},
                    {ApCommand::Save, failing},
                    {ApCommand::Save, "notes.txt"}});
        const std::vector<std::string> told = GoRound();
        ASSERT_EQ(told.size(), 3u);
        EXPECT_NE(told[0].find("notes.txt"), std::string::npos) << told[0];
        EXPECT_NE(told[1].find("could not be saved"), std::string::npos) << told[1];
        EXPECT_NE(told[2].find("not found"), std::string::npos) << told[2];
    }
}

// A list that saves over its own file, read-only and not the user's to
// change, then opens it: the question is put once and answered Yes, its
// default; the change fails and that is told once. Later rounds neither ask
// nor tell; the user's own opening asks anew.
TEST_F(ListMessagesTest, AYesWhoseChangeFailsEndsTheReadOnlyQuestion) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner can only be made by the superuser";
    WriteRound({{ApCommand::Save, "show.orvl"}});
    ASSERT_EQ(::chown(Path("sit/show.orvl").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Path("sit/show.orvl").c_str(), 0444), 0);
    const testsupport::BoundByPermissions bound;
    answer = platform::MsgResult::Yes;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        GoRound();
        ASSERT_EQ(prompts.size(), 2u) << "one question, one message";
        EXPECT_EQ(prompts[0].title, "Read Only File");
        EXPECT_NE(prompts[1].text.find("attributes could not be changed"), std::string::npos) << prompts[1].text;
    }
}

// A damaged file the list opens again and again: what could not be read is
// said at the user's opening and at the list's first, not at every round.
TEST_F(ListMessagesTest, ADamagedFileTheListReopensIsToldOnce) {
    WriteRound({});
    std::vector<std::string> lines = files::SplitSituationText(FileBytes(dir_ / "sit/show.orvl"));
    std::string text;
    bool inCaptions = false;
    for (const std::string& l : lines) {
        if (l == "<Captions>") inCaptions = true;
        if (!inCaptions) text += l + "\r\n";
        if (l == "</captions>") inCaptions = false;
    }
    std::ofstream(dir_ / "sit/show.orvl", std::ios::binary | std::ios::trunc) << text;

    const std::vector<std::string> told = GoRound();
    ASSERT_EQ(told.size(), 2u) << "the user's opening and the list's first";
    EXPECT_EQ(told[0], told[1]);
    EXPECT_NE(told[0].find("section is missing"), std::string::npos) << told[0];
}

}  // namespace
