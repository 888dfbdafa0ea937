// The situation description: its file's path, its text, and the window's
// load, save and closing question.
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

#include "files/description.h"
#include "files/frmDescription.h"
#include "files_fixture.h"
#include "support/qt_app.h"
#include "files/windows.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

// These tests cover the description kept beside a situation file, first the plain path and text
// functions, then the window, driven through its button handlers and close. The window takes its
// path from Module1::Files.isitname as it opens, loads that file, and asks before closing if the
// text has changed. Replies to message boxes are queued in answers beforehand, and the boxes shown
// are collected in prompts.
TEST(DescriptionPath, DropsTheLastFiveCharactersWhateverTheyAre) {
    struct Case {
        const char* situation;
        const char* description;
    };
    // Five characters are cut whatever they are, so "solar.dat" loses "r.dat" and leaves "sola". A
    // name of five characters or fewer gives an empty path, not a bare "_desc.txt". Backslashes
    // come out as slashes.
    for (const Case& c : {Case{"/sims/solar.orvl", "/sims/solar_desc.txt"},
                          Case{"/sims/solar.dat", "/sims/sola_desc.txt"},
                          Case{"C:\\sims\\solar.orvl", "C:/sims/solar_desc.txt"},
                          Case{"/sims/Sonne\xC3\xA9.orvl", "/sims/Sonne\xC3\xA9_desc.txt"},
                          Case{"abcdef", "a_desc.txt"}, Case{"abcde", ""}, Case{"New", ""}, Case{"", ""}}) {
        EXPECT_EQ(files::DescriptionPath(c.situation), c.description) << c.situation;
    }
}

TEST(DescriptionText, LinesJoinWithoutATrailingBreakAndSaveAddsOne) {
    EXPECT_EQ(files::DescriptionFromLines({"a", "b"}), "a\r\nb");
    EXPECT_EQ(files::DescriptionFromLines({}), "");
    // Empty first and last lines survive as breaks, so blank lines at either end of a description
    // are not lost.
    EXPECT_EQ(files::DescriptionFromLines({"", "x", ""}), "\r\nx\r\n");
    EXPECT_EQ(files::DescriptionFileBytes("a\r\nb"), "a\r\nb\r\n");
}

class DescriptionTest : public FilesTest {
protected:
    // The application has to exist before the first widget is made, and the owner has to be
    // attached before a test opens the window.
    void SetUp() override {
        TestApp();
        FilesTest::SetUp();
        owner = std::make_unique<QWidget>();
        // The window's owner stands for the main window.
        platform::Windows().Attach(*owner);
        files::AddWindowRows();
        Module1::Files.isitname = Path("solar.orvl");
    }
    // A window left open with changes would ask its question, so No is queued before it is closed.
    // Deferred deletions are then carried out by hand, since no event loop is running, and this
    // happens while the owner still exists.
    void TearDown() override {
        if (auto* d = platform::Windows().Find<frmDescription>(platform::Win::frmDescription)) {
            answers.assign(1, platform::MsgResult::No);
            d->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Windows().Detach(*owner);
        owner.reset();
        FilesTest::TearDown();
    }
    frmDescription* Open() {
        return testsupport::Opened<frmDescription>(platform::Win::frmDescription);
    }
    // Types into the text box as a user does.
    static void Type(frmDescription* d, const QString& text) { d->txtDescription->insertPlainText(text); }
    std::string DescFile() const { return Path("solar_desc.txt"); }

    std::unique_ptr<QWidget> owner;
};

TEST_F(DescriptionTest, LoadAndSaveWithoutEditsGiveTheSameBytes) {
    for (const std::string bytes : {"a\r\nb\r\n", "caf\xC3\xA9\r\n\r\nend\r\n"}) {
        WriteAll(DescFile(), bytes);
        auto* d = Open();
        // The last two bytes are the closing CR LF, which the text box does not show. Saving puts
        // them back, so the file comes out byte for byte the same.
        EXPECT_EQ(d->Text(), bytes.substr(0, bytes.size() - 2));
        EXPECT_FALSE(d->Changed());
        d->btnSave_Click();
        EXPECT_EQ(ReadAll(DescFile()), bytes);
        d->close();
        EXPECT_FALSE(platform::Windows().Loaded(platform::Win::frmDescription)) << "closing without edits asks nothing";
        EXPECT_TRUE(prompts.empty());
    }
}

TEST_F(DescriptionTest, ReaderTakesLoneCrAndLfAndSingleByteText) {
    // A lone 0xE9 is not valid UTF-8, so the text is read as single-byte and the letter becomes C3
    // A9. The literal is split because the following "e" would otherwise count as a hex digit of
    // the escape.
    WriteAll(DescFile(), "one\rtwo\nthr\xE9" "e");
    EXPECT_EQ(Open()->Text(), "one\r\ntwo\r\nthr\xC3\xA9" "e");
}

TEST_F(DescriptionTest, ClosingWithChangesAsksAndEachAnswerDoesItsPart) {
    struct Case {
        platform::MsgResult answer;
        bool fileWritten, stillOpen;
    };
    for (const Case& c : {Case{platform::MsgResult::Yes, true, false}, Case{platform::MsgResult::No, false, false},
                          Case{platform::MsgResult::Cancel, false, true}}) {
        // The Yes case leaves a file behind, which would be loaded by the next case and spoil its
        // expected text.
        std::filesystem::remove(DescFile());
        prompts.clear();
        auto* d = Open();
        Type(d, "first orbit");
        EXPECT_TRUE(d->Changed());
        answers.assign(1, c.answer);
        owner->setFocus();
        d->btnClose_Click();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, "Do you want to save the changes you made to the description?");
        EXPECT_EQ(prompts[0].buttons, platform::MsgButtons::YesNoCancel);
        EXPECT_EQ(std::filesystem::exists(DescFile()), c.fileWritten);
        EXPECT_EQ(platform::Windows().Loaded(platform::Win::frmDescription), c.stillOpen);
        if (c.fileWritten) {
            EXPECT_EQ(ReadAll(DescFile()), "first orbit\r\n");
        }
        if (c.stillOpen) {
            EXPECT_EQ(d->Text(), "first orbit");
            EXPECT_TRUE(d->Changed());
            // After Cancel the changes are still there, so closing asks again and needs an answer
            // of its own.
            answers.assign(1, platform::MsgResult::No);
            d->close();
        }
    }
}

TEST_F(DescriptionTest, SavesToTheFileItLoadedEvenAfterAnotherSituationOpened) {
    auto* d = Open();
    Type(d, "solar notes");
    // The window holds on to the path it loaded from. If it looked the path up again on saving,
    // the notes on one situation would land beside another.
    Module1::Files.isitname = Path("other.orvl");
    d->btnSave_Click();
    EXPECT_EQ(ReadAll(DescFile()), "solar notes\r\n");
    EXPECT_FALSE(std::filesystem::exists(Path("other_desc.txt")));
    EXPECT_FALSE(d->Changed());
}

TEST_F(DescriptionTest, WithoutASituationPathSaveIsOffAndTheTextStays) {
    // "a.dat" has exactly five characters, so like the other two it gives no description path.
    for (const char* path : {"New", "", "a.dat"}) {
        Module1::Files.isitname = path;
        auto* d = Open();
        EXPECT_FALSE(d->btnSave->isEnabled()) << path;
        Type(d, "ideas");
        // Yes answers the question about saving, and Ok is there for the message that follows when
        // the save cannot be done.
        answers.assign({platform::MsgResult::Yes, platform::MsgResult::Ok});
        d->close();
        EXPECT_TRUE(platform::Windows().Loaded(platform::Win::frmDescription)) << "Yes could not save, so the window stays";
        EXPECT_EQ(d->Text(), "ideas");
        EXPECT_TRUE(d->Changed());
        answers.assign(1, platform::MsgResult::No);
        d->close();
        ASSERT_FALSE(platform::Windows().Loaded(platform::Win::frmDescription));
    }
}

TEST_F(DescriptionTest, AnUnreadableFileIsReportedAndNeverOverwritten) {
    namespace fs = std::filesystem;
    // A folder at the path fails for every user, while a file without permissions fails only for
    // users who are bound by them.
    for (const bool folder : {true, false}) {
        prompts.clear();
        fs::remove_all(DescFile());
        if (folder) {
            fs::create_directory(DescFile());
        } else {
            WriteAll(DescFile(), "keep me\r\n");
            fs::permissions(DescFile(), fs::perms::none);
            std::string probe;
            if (platform::ReadFileBytes(DescFile(), probe)) continue;  // the user reads every file
        }
        auto* d = Open();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_NE(prompts[0].text.find("could not be read"), std::string::npos);
        EXPECT_FALSE(d->btnSave->isEnabled());
        Type(d, "new text");
        // The handler is called directly, past the disabled button, so it has to refuse the save
        // by itself.
        d->btnSave_Click();
        answers.assign(1, platform::MsgResult::No);
        d->close();
        if (!folder) {
            // Reading is allowed again only so that the test can see the old content.
            fs::permissions(DescFile(), fs::perms::owner_read);
            EXPECT_EQ(ReadAll(DescFile()), "keep me\r\n");
        }
    }
}

TEST_F(DescriptionTest, AFailedSaveIsReportedAndKeepsTheWindowOpen) {
    auto* d = Open();
    Type(d, "text");
    // The folder is made after the window opened, so loading met no error and saving is on. The
    // failure comes only at the write.
    std::filesystem::create_directory(DescFile());  // a folder where the file should go
    answers.assign({platform::MsgResult::Yes, platform::MsgResult::Ok});
    d->close();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_NE(prompts[1].text.find("could not be saved"), std::string::npos);
    EXPECT_TRUE(platform::Windows().Loaded(platform::Win::frmDescription));
    EXPECT_TRUE(d->Changed());
}

TEST_F(DescriptionTest, LayoutFollowsTheWindowSize) {
    auto* d = Open();
    EXPECT_EQ(d->txtDescription->pos(), QPoint(16, 16));
    EXPECT_GE(d->width(), 472);
    EXPECT_EQ(d->height(), 363);
    // Integer division makes 200 / 15 equal 13, so the button ends 13 pixels from the right edge,
    // give or take one for rounding.
    EXPECT_NEAR(d->btnSave->x() + d->btnSave->width(), d->width() - 200 / 15, 1);
    EXPECT_EQ(d->btnClose->x(), d->btnSave->x());
    EXPECT_LT(d->txtDescription->x() + d->txtDescription->width(), d->btnSave->x());
    // For the height of 363 this is 4445 / 15, which is 296 after integer division.
    EXPECT_EQ(d->txtDescription->height(), (363 * 15 - 1000) / 15);
}

}  // namespace
