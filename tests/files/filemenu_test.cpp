// The File menu's commands, the recent-file list, the archive and autosave
// copies, the read-only question and the application data file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include "files/appdata.h"
#include "files/betafile.h"
#include "files/filemenu.h"
#include "files/saveresult.h"
#include "files_fixture.h"
#include "platform/core/elide.h"
#include "support/bound_by_permissions.h"

namespace {

using Module1::OpenResult;

// Adds to the shared fixture the means to put a sample on disk and to set or read all five recent
// slots at once. Nothing is opened or saved except by the test itself.
class FileMenuTest : public FilesTest {
protected:
    // A small situation saved at path.
    void SaveSample(const std::string& path, const std::string& body = "Sun") {
        // Bodies left from earlier steps would otherwise be written along with the sample. The
        // sample also stays in memory after the save, so a test that wants to prove a later open
        // loaded it must reset again first.
        Module1::ResetAllState();
        AddBody(body, 1);
        // A fatal assertion in a helper leaves only the helper, so the calling test runs on after
        // a failed save.
        ASSERT_TRUE(Module1::SaveSituation(path));
    }

    // The slots count from 1. Two entries fill slots 1 and 2 and blank 3 to 5; entries past the
    // fifth are dropped.
    void SetRecent(const std::vector<std::string>& entries) {
        for (std::size_t i = 0; i < 5; ++i) Module1::Files.RecentFiles[i + 1] = i < entries.size() ? entries[i] : "";
    }
    std::vector<std::string> Recent() const {
        const auto& r = Module1::Files.RecentFiles;
        return {r[1], r[2], r[3], r[4], r[5]};
    }
    static mode_t Mode(const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        // The mask removes the file type bits, so the result compares directly with an octal mode
        // such as 0444.
        return st.st_mode & 07777;
    }
};

// A path already in the list moves up and closes its old gap: C in A, B, C, D gives C, A, B, D. A
// new path pushes all others down one slot, so E leaves D in slot 5, which the four menu entries
// do not show.
TEST_F(FileMenuTest, RecentListMovesTheCurrentPathToTheTop) {
    const struct {
        std::string current;
        std::vector<std::string> after;
    } cases[] = {
        {"C", {"C", "A", "B", "D", ""}},
        {"E", {"E", "A", "B", "C", "D"}},
        {"A", {"A", "B", "C", "D", ""}},
        {"New", {"A", "B", "C", "D", ""}},   // never enters the list
        {"", {"A", "B", "C", "D", ""}},
        {"a\nb", {"A", "B", "C", "D", ""}},  // cannot be kept on one line
    };
    for (const auto& c : cases) {
        // Each case starts from the same four entries, so no row depends on the one before it.
        SetRecent({"A", "B", "C", "D"});
        Module1::Files.isitname = c.current;
        files::UpdateRecentFiles();
        EXPECT_EQ(Recent(), c.after) << c.current;
        // The host's entries count from 0 while the slots count from 1, so entry 0 mirrors slot 1.
        EXPECT_EQ(host.recent[0], c.after[0]);  // the entries are rebuilt every time
    }
    // Filler in a slot shows as a blank entry but keeps its place: the fourth path stays fourth
    // and does not move up.
    SetRecent({"/x.orvl", "rffu 3", "", "/y.orvl"});
    Module1::Files.isitname = "New";
    files::UpdateRecentFiles();
    EXPECT_EQ(host.recent, (std::array<std::string, 4>{"/x.orvl", "", "", "/y.orvl"}));
}

TEST_F(FileMenuTest, OpenTakesTheChosenFileIntoTitleAndRecentList) {
    SaveSample(Path("a.orvl"));
    // Memory is emptied after the save, so the one body found later can only have come from the
    // file.
    Module1::ResetAllState();
    Module1::Files.isitname = "New";
    // The queued path is what the file dialog will return; with nothing queued the dialog counts
    // as cancelled.
    chosen.push_back(Path("a.orvl"));
    files::OpenMnu_Click();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].save);
    // The dialog is offered the path that was current before the open, here the placeholder for an
    // unsaved situation.
    EXPECT_EQ(dialogs[0].fileName, "New");
    EXPECT_EQ(dialogs[0].filter, "Orvalon (*.orvl);;All Files (*)");
    EXPECT_EQ(Module1::Bodies.objects, 1);
    EXPECT_EQ(Module1::Files.isitname, Path("a.orvl"));
    EXPECT_EQ(Module1::Files.RecentFiles[1], Path("a.orvl"));
    EXPECT_EQ(host.tilts, 1);
    EXPECT_EQ(host.titles.back(), "Orvalon -- " + Path("a.orvl"));
    const auto data = FileLines(files::AppDataPath());
    ASSERT_EQ(data.size(), 31u);
    EXPECT_EQ(data[1], Path("a.orvl"));
}

// Three opens come to nothing in different ways: a cancel, a path with no file and a file in
// another format. The cancel is silent, which is why only two prompts are expected.
TEST_F(FileMenuTest, OpenThatLoadsNothingLeavesPathListAndDataFileAlone) {
    Module1::Files.isitname = "New";
    SetRecent({"/old.orvl"});
    files::OpenMnu_Click();  // cancelled
    chosen.push_back(Path("missing.orvl"));
    files::OpenMnu_Click();
    WriteAll(Path("foreign.txt"), "not a situation\r\n");
    chosen.push_back(Path("foreign.txt"));
    files::OpenMnu_Click();

    EXPECT_EQ(prompts.size(), 2u);  // not found, not valid
    EXPECT_EQ(Module1::Files.isitname, "New");
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/old.orvl", "", "", "", ""}));
    // The temporary folder starts without a data file, so its absence shows that none of the three
    // attempts wrote one.
    EXPECT_FALSE(platform::FileExists(files::AppDataPath()));
    EXPECT_EQ(host.tilts, 0);
}

// While the resume file is current, both dialogs are offered the name it was resumed from. Nothing
// is queued, so both are cancelled and no file is read or written.
TEST_F(FileMenuTest, DialogsStartOnTheSituationTheResumeFileStandsFor) {
    Module1::Files.isitname = Path("resume.orvl");
    Module1::Files.ResumedFromName = "/sims/solar.orvl";
    files::OpenMnu_Click();
    files::SaveasMnu_Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].fileName, "/sims/solar.orvl");
    EXPECT_EQ(dialogs[1].fileName, "/sims/solar.orvl");
    EXPECT_TRUE(dialogs[1].save);
    // Save As offers only the program's own extension, while Open also lists all files.
    EXPECT_EQ(dialogs[1].filter, "Orvalon (*.orvl)");
}

TEST_F(FileMenuTest, RecentEntryOpensOnlyAFileThatIsThere) {
    SaveSample(Path("b.orvl"), "Vega");
    SetRecent({"/a.orvl", Path("b.orvl"), Path("gone.orvl")});
    Module1::Files.isitname = "/a.orvl";
    files::mnuRecent_Click(Path("gone.orvl"));
    ASSERT_EQ(prompts.size(), 1u);
    // The expected text goes through ElideMessage as well, because the prompt carries the
    // shortened form and the temporary path may be long.
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("gone.orvl") + " not found"));
    EXPECT_EQ(Module1::Files.isitname, "/a.orvl");
    EXPECT_EQ(Recent()[2], Path("gone.orvl"));  // the entry stays
    EXPECT_FALSE(platform::FileExists(files::AppDataPath()));

    // The current folder is moved away first, so finding it back at the file's folder below shows
    // that the open changed it.
    platform::SetCurrentDirectory("/");
    files::mnuRecent_Click(Path("b.orvl"));
    EXPECT_EQ(Module1::Bodies.objname[1], "Vega");
    EXPECT_EQ(Module1::Files.isitname, Path("b.orvl"));
    // The opened path moves from slot 2 to slot 1, and the entry for the absent file keeps its
    // place behind the others.
    EXPECT_EQ(Recent(), (std::vector<std::string>{Path("b.orvl"), "/a.orvl", Path("gone.orvl"), "", ""}));
    EXPECT_EQ(platform::CurrentDirectory(), dir_.string());
    // SituationDir ends in a slash, whereas CurrentDirectory gives the same folder without one.
    EXPECT_EQ(Module1::Files.SituationDir, dir_.string() + "/");
    EXPECT_EQ(host.tilts, 1);
    EXPECT_TRUE(platform::FileExists(files::AppDataPath()));
}

TEST_F(FileMenuTest, SaveWritesTheCurrentFileAndShowsTheArchiveName) {
    // A fixed simulation time makes the stamp in the archive name predictable.
    Module1::Clock.SecondsElapsed = Module1::ParseDateText("01 15 2009     12 30 45");
    AddBody("Sun");
    Module1::Files.isitname = Path("solar.orvl");
    // The choice is switched on to show that plain Save still writes no copy and only displays the
    // name.
    Module1::Files.ArchiveOnSave = true;
    files::mnuSave_Click();
    EXPECT_TRUE(platform::FileExists(Path("solar.orvl")));
    // The label keeps the dot of "solar.orvl" in front of the stamp. The autosave name for the
    // same path has no such dot, so the two expected strings cannot be shared.
    EXPECT_EQ(host.archiveLabel, Path("solar.") + " ~  2009 01 15   12 30 45.orvl");
    EXPECT_FALSE(platform::FileExists(host.archiveLabel));  // Save writes no copy
    EXPECT_TRUE(dialogs.empty());
    // Saving to the current path does not enter it in the recent list; Open and Save As do that.
    EXPECT_EQ(Module1::Files.RecentFiles[1], "");

    Module1::Files.isitname = "New";
    files::mnuSave_Click();  // no path yet: Save As, here cancelled
    EXPECT_EQ(dialogs.size(), 1u);
}

// The same command runs twice on one path with the choice off and then on, so the copy can only
// come from the choice.
TEST_F(FileMenuTest, SaveAndArchiveWritesTheCopyOnlyWhenAsked) {
    Module1::Clock.SecondsElapsed = Module1::ParseDateText("01 15 2009     12 30 45");
    AddBody("Sun");
    Module1::Files.isitname = Path("solar.sit");
    Module1::Files.ArchiveOnSave = false;
    files::mnuSaveAndArchive_Click();
    const std::string copy = Path("solar") + " ~  2009 01 15   12 30 45.orvl";
    EXPECT_TRUE(platform::FileExists(Path("solar.sit")));
    EXPECT_FALSE(platform::FileExists(copy));
    Module1::Files.ArchiveOnSave = true;
    files::mnuSaveAndArchive_Click();
    ASSERT_TRUE(platform::FileExists(copy));
    // The copy holds the path of the main file, not its own. After gives the index following the
    // tag, so adding 11 reaches the twelfth line below it.
    EXPECT_EQ(FileLines(copy)[After(FileLines(copy), "<SData>") + 11], Path("solar.sit"));
    EXPECT_TRUE(dialogs.empty());

    Module1::Files.isitname = Path("solar.orvl");
    files::mnuSaveAndArchive_Click();  // a ".orvl" path goes to Save As
    // The queue is empty, so this Save As is cancelled and the count of dialogs is the only trace.
    EXPECT_EQ(dialogs.size(), 1u);
}

// The typed name has no extension and none is added: the file, title, recent entry and recorded
// path all hold "out/solar" unchanged.
TEST_F(FileMenuTest, SaveAsTakesTheNameAsTyped) {
    std::filesystem::create_directories(Path("out"));
    // Starting outside the program folder gives the folder check below something to detect.
    platform::SetCurrentDirectory(Path("out"));
    AddBody("Sun");
    Module1::Files.isitname = "New";
    chosen.push_back(Path("out/solar"));
    std::string folderAtDialog;
    // This replaces the fixture's responder in order to sample the current folder while the dialog
    // is open, so the request is not recorded in dialogs. The lambda refers to a local of this
    // test, and TearDown removes it.
    platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) {
        folderAtDialog = platform::CurrentDirectory();
        return Path("out/solar");
    });
    files::SaveasMnu_Click();
    EXPECT_EQ(folderAtDialog, dir_.string());  // the program folder
    EXPECT_TRUE(platform::FileExists(Path("out/solar")));
    EXPECT_EQ(Module1::Files.isitname, Path("out/solar"));
    EXPECT_EQ(host.titles.back(), "Orvalon -- " + Path("out/solar"));
    EXPECT_EQ(Module1::Files.RecentFiles[1], Path("out/solar"));
    // The situation folder follows the saved file, although the dialog itself opened in the
    // program folder.
    EXPECT_EQ(Module1::Files.SituationDir, Path("out") + "/");
    // The file records its own path.
    const auto lines = FileLines(Path("out/solar"));
    // The current path was still "New" when the command began, so this line must take the chosen
    // path and not the earlier one.
    EXPECT_EQ(lines[After(lines, "<SData>") + 11], Path("out/solar"));
    EXPECT_EQ(FileLines(files::AppDataPath())[1], Path("out/solar"));
}

TEST_F(FileMenuTest, FailedSaveIsReportedAndChangesNoPath) {
    AddBody("Sun");
    Module1::Files.isitname = Path("kept.orvl");
    // The parent folder does not exist, so the write cannot succeed whoever runs the test.
    chosen.push_back(Path("nofolder/x.orvl"));
    files::SaveasMnu_Click();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("nofolder/x.orvl") + " could not be saved"));
    EXPECT_EQ(Module1::Files.isitname, Path("kept.orvl"));
    // No title was set at all, so the failed Save As did not show the new path even briefly.
    EXPECT_TRUE(host.titles.empty());
    EXPECT_EQ(Module1::Files.RecentFiles[1], "");

    // A folder standing at the target path makes plain Save fail too, and it adds one prompt of
    // its own.
    std::filesystem::create_directories(Path("dir.orvl"));
    Module1::Files.isitname = Path("dir.orvl");
    files::mnuSave_Click();
    EXPECT_EQ(prompts.size(), 2u);
}

// A number that is not finite would be written as something else (it used to
// become 0), so the save is refused with a message and the old file stays.
TEST_F(FileMenuTest, ASituationThatOverflowedIsNotSavedAndTheOldFileStays) {
    SaveSample(Path("run.orvl"));
    // The exact bytes are kept, so any rewrite of the old file that changed its contents would
    // show.
    const std::string before = ReadAll(Path("run.orvl"));
    // Bodies count from 1 and the sample holds "Sun", so "Far" becomes body 2, the number the
    // message must name.
    AddBody("Far", 1, 1e308);
    // Both infinities and NaN are tried because one ordinary comparison does not catch all three.
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        Module1::Bodies.objvx[2] = bad;
        Module1::Files.isitname = Path("run.orvl");
        // Prompts from the previous value are dropped, so the count of one below belongs to this
        // save alone.
        prompts.clear();
        files::mnuSave_Click();
        EXPECT_EQ(ReadAll(Path("run.orvl")), before);
        ASSERT_EQ(prompts.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(prompts[0].text.rfind(platform::ElideMessage(Path("run.orvl") + " was not saved:") + "\n", 0), 0u)
            << prompts[0].text;
        EXPECT_NE(prompts[0].text.find("body 2 \"Far\""), std::string::npos) << prompts[0].text;
        // A refused save to a fresh path must not leave an empty or partial file behind.
        EXPECT_FALSE(Module1::SaveSituation(Path("new.orvl")));
        EXPECT_FALSE(platform::FileExists(Path("new.orvl")));
        EXPECT_FALSE(Module1::SaveBeta(Path("run.orvl"))) << "nor in the key/value format";
        EXPECT_EQ(ReadAll(Path("run.orvl")), before);
    }
    // A setting that overflowed is caught as well, though no body names it.
    Module1::Bodies.objvx[2] = 0;
    // The velocity is finite again, so the view offset is now the only value that can cause a
    // refusal.
    Module1::View.OffsetX = HUGE_VAL;
    const files::SaveResult refused = Module1::SaveSituation(Path("run.orvl"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(ReadAll(Path("run.orvl")), before);
    EXPECT_FALSE(refused.refusal.empty());
    Module1::View.OffsetX = 0;
    // "Far" still sits at 1e308, which is huge but finite, so the save is accepted. Its empty
    // refusal also shows that the text from the previous attempt is gone.
    const files::SaveResult saved = Module1::SaveSituation(Path("run.orvl"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(saved.refusal.empty());
}

// Declining must leave contents, mode, current folder and situation folder as they were; agreeing
// adds write permission and replaces the file.
TEST_F(FileMenuTest, ReadOnlyFileIsQuestionedBeforeItIsOverwritten) {
    SaveSample(Path("ro.orvl"), "Old");
    const std::string before = ReadAll(Path("ro.orvl"));
    ::chmod(Path("ro.orvl").c_str(), 0444);
    std::filesystem::create_directories(Path("elsewhere"));
    platform::SetCurrentDirectory(Path("elsewhere"));
    // This path is a marker: a declined save must leave it, and the accepted save at the end must
    // replace it.
    Module1::Files.SituationDir = "/unchanged/";
    // Only the engine is reset here, because the marker just set belongs to the file state and has
    // to survive.
    Module1::ResetEngineState();
    AddBody("New");

    answers.push_back(platform::MsgResult::No);
    EXPECT_FALSE(Module1::SaveSituation(Path("ro.orvl")));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, "Read Only File");
    EXPECT_EQ(prompts[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("ro.orvl") +
                                                      " is a Read Only file.\nWould you like to change it's "
                                                      "attributes so it may be overwritten?"));
    EXPECT_EQ(ReadAll(Path("ro.orvl")), before);
    EXPECT_EQ(Mode(Path("ro.orvl")), 0444u);
    EXPECT_EQ(platform::CurrentDirectory(), Path("elsewhere"));
    EXPECT_EQ(Module1::Files.SituationDir, "/unchanged/");

    // Declining through the Save command is no failure to report.
    Module1::Files.isitname = Path("ro.orvl");
    // No answer is queued, so the fixture answers the yes/no question with No. The second prompt
    // is that question, with no failure message after it.
    files::mnuSave_Click();
    EXPECT_EQ(prompts.size(), 2u);

    answers.push_back(platform::MsgResult::Yes);
    EXPECT_TRUE(Module1::SaveSituation(Path("ro.orvl")));
    EXPECT_NE(ReadAll(Path("ro.orvl")), before);
    // The owner's write bit turns 0444 into 0644; group and others still may only read.
    EXPECT_EQ(Mode(Path("ro.orvl")), 0644u);  // only the owner's write bit added
    EXPECT_EQ(Module1::Files.SituationDir, dir_.string() + "/");
}

// Each save tells what it came to, and only that: nothing carries over from
// an earlier save, and the messages are built from the result.
TEST_F(FileMenuTest, EachSaveTellsWhatItCameTo) {
    SaveSample(Path("ro.orvl"));
    ::chmod(Path("ro.orvl").c_str(), 0444);
    AddBody("Far", 1, 1e308);
    Module1::Bodies.objvx[2] = HUGE_VAL;
    // The outcomes are taken in the order refused, unwritable, declined, written, so each result
    // would show text left over from the one before.
    const files::SaveResult refused = Module1::SaveSituation(Path("a.orvl"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.declined);
    EXPECT_EQ(refused.refusal.rfind(Path("a.orvl") + " was not saved:\n", 0), 0u) << refused.refusal;
    EXPECT_EQ(refused.reason, "");
    // A refusal is already a complete message naming its path, so it is passed on unchanged.
    EXPECT_EQ(files::FailedSaveMessage(Path("a.orvl"), refused), refused.refusal);
    const std::string told = files::AutosaveFailureMessage("a", refused);
    EXPECT_EQ(told.rfind("An autosave failed.\n" + refused.refusal + "\n", 0), 0u) << told;

    Module1::Bodies.objvx[2] = 0;
    const files::SaveResult unwritable = Module1::SaveSituation(Path("no folder/a.orvl"));
    EXPECT_FALSE(unwritable.ok);
    EXPECT_EQ(unwritable.refusal, "") << "the last save's refusal is not this one's";
    // The reason is filled when the system fails the write, and the refusal when the contents are
    // rejected; each case here leaves the other empty.
    EXPECT_NE(unwritable.reason, "");
    EXPECT_EQ(files::FailedSaveMessage("p", unwritable), "p could not be saved");
    EXPECT_NE(files::AutosaveFailureMessage("n", unwritable).find("n could not be written: " + unwritable.reason + "."),
              std::string::npos);

    answers.push_back(platform::MsgResult::No);
    const files::SaveResult declined = Module1::SaveSituation(Path("ro.orvl"));
    EXPECT_FALSE(declined.ok);
    EXPECT_TRUE(declined.declined);
    // Joining the two texts checks in one comparison that both are empty.
    EXPECT_EQ(declined.refusal + declined.reason, "");

    const files::SaveResult written = Module1::SaveSituation(Path("a.orvl"));
    EXPECT_TRUE(written.ok);
    EXPECT_FALSE(written.declined);
    EXPECT_EQ(written.refusal + written.reason, "");
}

TEST_F(FileMenuTest, RestoreCommandsReopenTheCurrentPath) {
    Module1::Files.isitname = "";
    // With an empty path the full resume does nothing and asks nothing, while the resume with
    // commands still reaches the reader and brings up one prompt.
    files::mnuFullResume_Click();
    EXPECT_TRUE(prompts.empty());
    files::mnuResumeWithCommands_Click();  // the reader is asked all the same
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(Module1::Files.ResumeWithCommands) << "the request ends with its open";

    SaveSample(Path("r.orvl"), "Again");
    // The name is cleared from memory first, so finding "Again" afterwards shows that the file was
    // read.
    Module1::ResetAllState();
    Module1::Files.isitname = Path("r.orvl");
    files::mnuFullResume_Click();
    EXPECT_FALSE(Module1::Files.ResumeWithCommands);
    EXPECT_EQ(Module1::Bodies.objname[1], "Again");
}

TEST_F(FileMenuTest, AppDataFileHoldsArchiveChoiceAndFourRecentFiles) {
    Module1::Files.ArchiveOnSave = true;
    // The comma shows that a line is taken whole, and the fifth entry shows that only four paths
    // are written.
    SetRecent({"/a, with comma.orvl", "/b.orvl", "", "", "/overflow.orvl"});
    ASSERT_TRUE(Module1::SaveAppData());
    std::vector<std::string> expected = {"True", "/a, with comma.orvl", "/b.orvl", "", "", "", ""};
    // The filler counts down from "rffu 24" to "rffu 1"; with the seven lines above it that makes
    // 31.
    for (int k = 24; k >= 1; --k) expected.push_back("rffu " + std::to_string(k));
    // The whole file is compared byte for byte, so the order and the CR LF after each line, the
    // last included, are part of the format.
    EXPECT_EQ(ReadAll(files::AppDataPath()), Join(expected));

    Module1::ResetFileState();
    Module1::LoadAppData();
    EXPECT_TRUE(Module1::Files.ArchiveOnSave);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/a, with comma.orvl", "/b.orvl", "", "", ""}));
    EXPECT_EQ(host.recent, (std::array<std::string, 4>{"/a, with comma.orvl", "/b.orvl", "", ""}));

    // Filler is never a path; an empty list still writes 31 lines.
    WriteAll(files::AppDataPath(), "False\r\nrffu 3\r\n/c.orvl\n");
    // The file just written has three lines and mixed line ends, and loading must accept both.
    Module1::ResetFileState();
    Module1::LoadAppData();
    EXPECT_FALSE(Module1::Files.ArchiveOnSave);
    // The filler on the first path line gives a blank first entry, and the path after it stays in
    // the second.
    EXPECT_EQ(host.recent, (std::array<std::string, 4>{"", "/c.orvl", "", ""}));
    Module1::ResetFileState();
    ASSERT_TRUE(Module1::SaveAppData());
    EXPECT_EQ(FileLines(files::AppDataPath()).size(), 31u);
}

TEST_F(FileMenuTest, MissingAppDataFileChangesNothingAndArchiveChoiceIsWrittenAtOnce) {
    // Counting rebuilds tells an untouched menu from one rebuilt with the same blank entries.
    host.recentRebuilds = 0;
    Module1::LoadAppData();
    EXPECT_FALSE(Module1::Files.ArchiveOnSave);
    EXPECT_EQ(host.recentRebuilds, 0);

    // The setter reports whether the data file was written, and no separate save is needed before
    // reading it back.
    ASSERT_TRUE(files::SetArchiveOnSave(true));
    EXPECT_EQ(FileLines(files::AppDataPath())[0], "True");
    ASSERT_TRUE(files::SetArchiveOnSave(false));
    EXPECT_EQ(FileLines(files::AppDataPath())[0], "False");
}

// The copies written and the run of failures are tracked apart: a failed attempt leaves the count
// alone, and a success both raises it and allows the next failure to be told.
TEST_F(FileMenuTest, AutosaveCountsOnlyCopiesWritten) {
    Module1::Clock.SecondsElapsed = Module1::ParseDateText("01 15 2009     12 30 45");
    AddBody("Sun");
    auto& f = Module1::Files;
    f.isitname = Path("solar.orvl");
    f.AutoSaveOn = true;
    f.AutoSaveMax = 2;
    f.AutoSaveInterval = 100;
    // A next time of 0 lies before the clock, so the first call is due at once.
    f.AutoSaveNextTime = 0;
    ASSERT_TRUE(files::AutoSaveService());
    EXPECT_TRUE(platform::FileExists(Path("solar") + " ~  2009 01 15   12 30 45.orvl"));
    EXPECT_EQ(f.AutoSaveCount, 1);
    // The next autosave is reckoned from the clock at the time of the copy, here 100 seconds on.
    EXPECT_EQ(f.AutoSaveNextTime, Module1::Clock.SecondsElapsed + 100);
    EXPECT_FALSE(files::AutoSaveService());  // not due yet

    // A run of failures is told once, with the path and the reason; the
    // next success ends the run, so the next failure is told again.
    f.AutoSaveMax = 10;
    f.isitname = Path("nofolder/solar.orvl");
    // Each step of 200 seconds exceeds the interval of 100, so the next call is due. It also moves
    // the stamp: 12:30:45 plus 200 seconds is 12:34:05, the time in the message below.
    auto due = [&] { Module1::Clock.SecondsElapsed += 200; };
    due();
    EXPECT_FALSE(files::AutoSaveService());
    EXPECT_EQ(f.AutoSaveCount, 1);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text,
              platform::ElideMessage("An autosave failed.\n" + Path("nofolder/solar") +
                                     " ~  2009 01 15   12 34 05.orvl could not be written: No such file or directory."
                                     "\nFurther autosaves that fail are not reported until one succeeds."));
    due();
    EXPECT_FALSE(files::AutoSaveService());
    EXPECT_EQ(prompts.size(), 1u) << "told once per run of failures";
    f.isitname = Path("solar.orvl");
    due();
    ASSERT_TRUE(files::AutoSaveService());
    f.isitname = Path("nofolder/solar.orvl");
    due();
    EXPECT_FALSE(files::AutoSaveService());
    EXPECT_EQ(prompts.size(), 2u) << "a new run of failures";
    // Two copies were written, at the start and between the two runs of failures; the three failed
    // attempts added nothing.
    EXPECT_EQ(f.AutoSaveCount, 2);

    // A situation refused for what it holds: still the same run, and the
    // message would tell that refusal.
    f.isitname = Path("solar.orvl");
    // An infinite mass makes the save refuse the contents, although the path is writable again.
    Module1::Bodies.objmass[1] = std::numeric_limits<double>::infinity();
    due();
    EXPECT_FALSE(files::AutoSaveService());
    EXPECT_EQ(prompts.size(), 2u);
    // The run has already been told, so no prompt carries this text; the message is built directly
    // from a refused result.
    const files::SaveResult refused = Module1::SaveSituation(Path("n.orvl"));
    EXPECT_NE(files::AutosaveFailureMessage("n", refused).find("no longer finite"), std::string::npos);
}

// An autosave cut short (here by the file-size limit, as by a full disk)
// leaves no file and is told with the system's reason.
TEST_F(FileMenuTest, AnAutosaveCutShortIsToldWithItsReason) {
    Module1::Clock.SecondsElapsed = Module1::ParseDateText("01 15 2009     12 30 45");
    AddBody("Sun");
    auto& f = Module1::Files;
    f.isitname = Path("solar.orvl");
    f.AutoSaveOn = true;
    f.AutoSaveMax = 2;
    f.AutoSaveInterval = 100;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the oversized write fails with an
    // error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered, to 100 bytes, so it can be raised back to its old value
    // without privileges.
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is kept and checked only after the limit is lifted, since the limit applies to
    // every file this process writes, the test's own output included.
    const bool saved = files::AutoSaveService();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler returns after the limit does; in the other order a large write in between could
    // end the process.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    const std::string name = Path("solar") + " ~  2009 01 15   12 30 45.orvl";
    // The part that did fit within the limit must have been removed.
    EXPECT_FALSE(platform::FileExists(name));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find(platform::ElideMessage(name + " could not be written: File too large.")),
              std::string::npos)
        << prompts[0].text;
}

// Yes to changing the attributes of a file the user may not change (it is
// someone else's): nothing is written and the Save says so.
TEST_F(FileMenuTest, AReadOnlyFileWhoseAttributesCannotChangeIsReported) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner can only be made by the superuser";
    WriteAll(Path("theirs.orvl"), "theirs");
    // The file is given to another owner first, so that a later change of its mode can be denied.
    ASSERT_EQ(::chown(Path("theirs.orvl").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Path("theirs.orvl").c_str(), 0444), 0);
    AddBody("Sun");
    Module1::Files.isitname = Path("theirs.orvl");
    {
        // The superuser may change the mode of any file, so the guard has to be in force during
        // the click. It ends with the block, before the checks.
        testsupport::BoundByPermissions bound;
        answers.push_back(platform::MsgResult::Yes);
        files::mnuSave_Click();
    }
    // First comes the question, answered Yes, then the report that the change failed; a plain No
    // would have ended after the first.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].title, "Read Only File");
    EXPECT_EQ(prompts[1].text,
              platform::ElideMessage(Path("theirs.orvl") +
                                     " was not saved:\nIts attributes could not be changed (Operation not permitted)."
                                     "\nThe file keeps its previous contents."));
    EXPECT_EQ(ReadAll(Path("theirs.orvl")), "theirs");
}

}  // namespace
