// The screen saver's settings file, its resume copy and its window.
#include <gtest/gtest-spi.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>

#include "files/frmScreenSaverSettings.h"
#include "files/screensaver.h"
#include "files_fixture.h"
#include "platform/qt/showntext.h"
#include "support/qt_app.h"

namespace {

TEST(ScreenSaverIni, TwentyTwoLinesReadBackWholeEvenWithAComma) {
    // The comma is there on purpose: a reader that split the line into fields would cut this path
    // after "/sims/a", while the file keeps one whole value a line.
    const files::ScreenSaverSettings s{"/sims/a, b/solar.orvl", false};
    const std::vector<std::string> lines = files::ScreenSaverIniLines(s);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], s.path);
    EXPECT_EQ(lines[1], "False");
    // The filler numbers run one behind the index: lines[2] holds "rffu 1" and lines[21] "rffu
    // 20", so 2 settings and 20 fillers make the 22 lines.
    EXPECT_EQ(lines[2], "rffu 1");
    EXPECT_EQ(lines[21], "rffu 20");
    EXPECT_EQ(files::ScreenSaverIniLines({"x", true})[1], "True");

    files::ScreenSaverSettings back;
    ASSERT_TRUE(files::ReadScreenSaverIniLines(lines, back));
    EXPECT_EQ(back.path, s.path);
    EXPECT_FALSE(back.always);
    EXPECT_FALSE(files::ReadScreenSaverIniLines({}, back));
    // One line is enough to be accepted, while an empty list is refused. Backslashes in a stored
    // path turn into forward slashes on the way in.
    ASSERT_TRUE(files::ReadScreenSaverIniLines({"C:\\sims\\s.orvl"}, back));
    EXPECT_EQ(back.path, "C:/sims/s.orvl");
    EXPECT_FALSE(back.always) << "a missing mode is not True";
}

TEST(ScreenSaverIni, ResumeCopyLivesBesideTheChosenFile) {
    EXPECT_EQ(files::ScreenSaverResumePath("/sims/solar.orvl"), "/sims/resumess.orvl");
    // A backslash counts as a folder separator whatever the platform. Otherwise the whole text
    // would pass for a file name and the folder would be lost.
    EXPECT_EQ(files::ScreenSaverResumePath("C:\\sims\\solar.orvl"), "C:/sims/resumess.orvl");
}

// Gives each test a situation file with a comma in its name, in a folder of its own, and counts
// the ends of the program instead of letting them happen.
class ScreenSaverTest : public FilesTest {
protected:
    void SetUp() override {
        // Qt widgets can only be built once an application object exists, so this comes before
        // everything else.
        TestApp();
        FilesTest::SetUp();
        files::SetScreenSaverQuit([this] { ++quits; });
        std::filesystem::create_directory(Path("sims"));
        situation = Path("sims/solar, big.orvl");
        WriteAll(situation, "<OrVALON>\r\nsolar\r\n");
    }
    void TearDown() override {
        // The callback holds this fixture's address, so it must be unplugged before the fixture is
        // destroyed.
        files::SetScreenSaverQuit({});
        FilesTest::TearDown();
    }
    // The constructor alone shows nothing stored; Form_Load fills the window, so both steps are
    // needed. The caller owns the window.
    std::unique_ptr<frmScreenSaverSettings> Open() {
        auto d = std::make_unique<frmScreenSaverSettings>(nullptr);
        d->Form_Load();
        return d;
    }
    std::string Resume() const { return Path("sims/resumess.orvl"); }

    int quits = 0;
    std::string situation;
};

TEST_F(ScreenSaverTest, OkWritesTheSettingsCopiesTheFileAndEndsTheProgram) {
    // The second pass finds the settings file of the first, so OK must also replace a stored
    // "True" by "False".
    for (const bool always : {true, false}) {
        WriteAll(Resume(), "older copy");
        auto d = Open();
        // The path has to be queued before Command1_Click, which takes it as the answer to its
        // file dialog.
        chosen.push_back(situation);
        d->Command1_Click();
        EXPECT_EQ(d->Text1->text(), platform::ShownText(situation));
        (always ? d->Option1 : d->Option2)->setChecked(true);
        // The counter runs on over both passes; without the reset the second would end at 2.
        quits = 0;
        d->Command2_Click();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(ReadAll(Resume()), ReadAll(situation)) << "the copy replaces an older one";
        const std::vector<std::string> lines = FileLines(Path("orvlss.ini"));
        ASSERT_EQ(lines.size(), 22u);
        // The path stands first in the file, unquoted, and the 2 extra characters are its CR and
        // LF.
        EXPECT_EQ(ReadAll(Path("orvlss.ini")).substr(0, situation.size() + 2), situation + "\r\n");

        // Opening again shows what OK stored, the comma included.
        auto again = Open();
        EXPECT_EQ(again->Text1->text(), platform::ShownText(situation));
        EXPECT_EQ(again->ChosenPath(), situation);
        EXPECT_EQ(again->Option1->isChecked(), always);
        EXPECT_EQ(again->Option2->isChecked(), !always);
    }
}

TEST_F(ScreenSaverTest, CancelEndsTheProgramWritingNothing) {
    auto d = Open();
    chosen.push_back(situation);
    d->Command1_Click();
    d->Command3_Click();
    EXPECT_EQ(quits, 1);
    // Browsing has already taken a path here, so this also shows that choosing a file writes
    // nothing before OK.
    EXPECT_FALSE(std::filesystem::exists(Path("orvlss.ini")));
    EXPECT_FALSE(std::filesystem::exists(Resume()));
}

TEST_F(ScreenSaverTest, OkThatCannotFinishSaysSoAndEndsNothing) {
    struct Case {
        const char* what;
        // Runs after the window has opened. An empty result means that the browse button is not
        // pressed at all.
        std::function<std::string()> prepare;  // the chosen path
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no file chosen", [] { return std::string(); }, "Browse"},
        {"a file that is gone", [this] { return Path("sims/gone.orvl"); }, "could not be copied"},
        {"a settings file that cannot be written",
         [this] {
             // A folder under the settings file's name makes opening that file for writing fail.
             // It stays for the rest of the test, so this case has to be the last.
             std::filesystem::create_directory(Path("orvlss.ini"));
             return situation;
         },
         "could not be written"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        auto d = Open();
        const std::string path = c.prepare();
        if (!path.empty()) {
            chosen.push_back(path);
            d->Command1_Click();
        }
        d->Command2_Click();
        // The counter is never reset in this loop, so it must stay 0 across the cases, not just
        // within one.
        EXPECT_EQ(quits, 0) << c.what;
        ASSERT_EQ(prompts.size(), 1u) << c.what;
        EXPECT_NE(prompts[0].text.find(c.message), std::string::npos) << c.what << ": " << prompts[0].text;
    }
}

TEST_F(ScreenSaverTest, TheResumeCopyItselfNeedsNoCopyAndAMissingFileOpensEmpty) {
    auto d = Open();
    EXPECT_TRUE(d->Text1->text().isEmpty());
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_TRUE(d->Text1->isReadOnly());
    // The resume path of resumess.orvl is that same path, so source and target are one file. OK
    // must still end the program and leave the contents whole.
    WriteAll(Resume(), "the copy");
    chosen.push_back(Resume());
    d->Command1_Click();
    d->Command2_Click();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ReadAll(Resume()), "the copy");
    EXPECT_EQ(dialogs.back().filter, "Orvalon (*.orvl)");
}

// The settings end the program as they close. With their quit left
// unplugged a test reaches the tests' stand-in for the process's immediate
// end, which fails the test there: without it the test program would end at
// once with success, every later test unrun. Run in a child, which that end
// would take.
TEST_F(ScreenSaverTest, ClosedWithTheirQuitUnpluggedTheyFailTheTestInsteadOfEndingTheProgram) {
    files::SetScreenSaverQuit({});
    // Both codes differ from 0, which is left to mean that the process really ended with success.
    enum Outcome { FailedThere = 3, WentOnUnfailed = 4 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips exit handlers and static destructors and keeps
    // it from running the later tests a second time beside the parent.
    if (child == 0) {
        ::testing::TestPartResultArray failures;
        bool failedThere = false;
        {
            // While this object lives, failures go into the array and not to the child's own test
            // result. The inner block ends it before the array is read.
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            Open()->Command3_Click();
        }
        for (int k = 0; k < failures.size(); ++k)
            failedThere = failedThere || std::string(failures.GetTestPartResult(k).message()).find(
                                             "the process would have ended here") != std::string::npos;
        ::_exit(failedThere ? FailedThere : WentOnUnfailed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status can only be read from a child that exited by itself, so the checks below
    // depend on this one.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 0) << "the test program ended there, with success";
    EXPECT_NE(WEXITSTATUS(status), WentOnUnfailed) << "the test went on past the end, unfailed";
    EXPECT_EQ(WEXITSTATUS(status), FailedThere);
}

}  // namespace
