// Opening a situation: what a recognised file replaces, what a missing,
// foreign or damaged file leaves alone, and how each section is read back.
#include <string>
#include <vector>

#include "files/loadreport.h"
#include "files_fixture.h"
#include "platform/core/elide.h"
#include "support/nonregular_files.h"
#include "platform/core/guard.h"

namespace {

using Module1::OpenResult;

// Tests take the lines of a saved situation, edit them and open the result. In the Objects section
// each record has 19 lines, starting with body 0, so line n of body k, counted from 1, lies at
// offset 19 * k + n - 1; body 1's name is at offset 20.
class ReaderTest : public FilesTest {
protected:
    // The lines of a saved situation with bodies Sun, Earth, Moon and one
    // command, for tests to edit.
    std::vector<std::string> BaseLines() {
        AddBody("Sun", 330000);
        const int e = AddBody("Earth", 1, 1.5e11);
        Module1::Bodies.objref[e] = "Sun";
        const int m = AddBody("Moon", 0.0123, 1.504e11);
        Module1::Bodies.objref[m] = "Earth";
        Module1::Bodies.focusobj = 2;
        Module1::Autopilot.apc = 1;
        Module1::Autopilot.ApcLine[1] = "line one";
        Module1::Autopilot.ApcTime[1] = 500;
        EXPECT_TRUE(Module1::SaveSituation(Path("base.orvl")));
        auto lines = FileLines(Path("base.orvl"));
        // The state is cleared after saving, so what a test finds later comes from its own setup
        // or from the file it opens. Anything set before BaseLines() is lost, so call it first.
        Module1::ResetAllState();
        return lines;
    }

    // A situation in memory that an open must not disturb.
    void MakeCurrentSituation() {
        // The bodies are added to the table as it stands, and the check below wants exactly two,
        // so the table must be empty here. Tests that loop reset the state between rounds.
        AddBody("Keep");
        AddBody("These");
        Module1::View.PointerShown = true;
        Module1::View.PointerTarget = 2;
        Module1::Collisions.CollisionsLogged = 5;
        Module1::Bodies.ObjOrientMode[1] = 2;
        Module1::Autopilot.apc = 1;
        Module1::Autopilot.ApcLine[1] = "kept";
        Module1::Autopilot.ApcTime[1] = 9;
        Module1::Files.isitname = "/somewhere/current.orvl";
        Module1::Files.SituationDir = "/somewhere/";
    }

    // This pairs with MakeCurrentSituation() and also asks that nothing was applied to the host,
    // that the current folder is still the test's own, and that FileLoadOk is false. A test that
    // has already loaded a file cannot use it.
    void ExpectCurrentSituationUntouched() {
        EXPECT_EQ(Module1::Bodies.objects, 2);
        EXPECT_EQ(Module1::Bodies.objname[1], "Keep");
        EXPECT_TRUE(Module1::View.PointerShown);
        EXPECT_EQ(Module1::View.PointerTarget, 2);
        EXPECT_EQ(Module1::Collisions.CollisionsLogged, 5);
        EXPECT_EQ(Module1::Bodies.ObjOrientMode[1], 2);
        EXPECT_EQ(Module1::Autopilot.ApcLine[1], "kept");
        EXPECT_EQ(Module1::Autopilot.ApcTime[1], 9);
        EXPECT_EQ(Module1::Files.isitname, "/somewhere/current.orvl");
        EXPECT_EQ(Module1::Files.SituationDir, "/somewhere/");
        EXPECT_EQ(platform::CurrentDirectory(), dir_.string());
        EXPECT_TRUE(host.applied.empty());
        EXPECT_FALSE(Module1::Files.FileLoadOk);
    }

    // Each call writes to the same path, so one test can open several edits in turn. State left by
    // an earlier open stays in memory for the next.
    OpenResult OpenLines(const std::vector<std::string>& lines, const char* eol = "\r\n") {
        WriteAll(Path("edited.orvl"), Join(lines, eol));
        return Module1::OpenSituation(Path("edited.orvl"));
    }

    // The offset counts from 0 at the first line after the tag. The tag is searched for again on
    // each call, so earlier insertions in front of it do no harm.
    static void Replace(std::vector<std::string>& lines, const std::string& tag, std::size_t offset,
                        const std::string& value) {
        lines[After(lines, tag) + offset] = value;
    }
};

TEST_F(ReaderTest, MissingFileIsReportedAndChangesNothing) {
    const std::string sub = Path("sub");
    std::filesystem::create_directories(sub);
    // A missing file in an existing folder and a file in a missing folder must give the same
    // answer.
    for (const std::string& path : {Path("none.orvl"), Path("nofolder/none.orvl")}) {
        SCOPED_TRACE(path);
        prompts.clear();
        MakeCurrentSituation();
        // The check below compares the current folder with this one, so it has to be set before
        // the open.
        platform::SetCurrentDirectory(dir_.string());
        EXPECT_EQ(Module1::OpenSituation(path), OpenResult::NotFound);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(path + " not found"));
        ExpectCurrentSituationUntouched();
        // Without this the next round would add its two bodies behind these and the count of 2
        // would fail.
        Module1::ResetAllState();
    }
}

TEST_F(ReaderTest, ForeignFileIsReportedAndChangesNothing) {
    // The first text has a blank after the marker, and that alone makes the file foreign: the
    // marker must be the whole line. An empty file is refused in the same way.
    const std::vector<std::string> contents = {"<OrVALON> \r\n<SData>\r\n", "hello\r\n", "", "\xFF\xFE<\0O\0"};
    for (const auto& c : contents) {
        prompts.clear();
        MakeCurrentSituation();
        WriteAll(Path("foreign.orvl"), c);
        EXPECT_EQ(Module1::OpenSituation(Path("foreign.orvl")), OpenResult::NotRecognised);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("foreign.orvl") + " is Not a valid Orvalon file"));
        ExpectCurrentSituationUntouched();
        Module1::ResetAllState();
    }
}

// A folder does exist, so the answer is that it could not be read, not that it was not found.
TEST_F(ReaderTest, FolderInPlaceOfFileIsUnreadable) {
    MakeCurrentSituation();
    std::filesystem::create_directories(Path("folder.orvl"));
    EXPECT_EQ(Module1::OpenSituation(Path("folder.orvl")), OpenResult::Unreadable);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("folder.orvl") + " could not be read"));
    ExpectCurrentSituationUntouched();
}

// Opening a pipe for reading can wait for as long as nobody writes to it, so the kind of file has
// to be known before any reading starts. The message names that kind.
TEST_F(ReaderTest, APipeOrADeviceInPlaceOfTheFileIsRefusedAtOnce) {
    MakePipe(Path("pipe.orvl"));
    MakeZeroLink(Path("zero.orvl"));
    // The watchdog is a local of the test and not of the loop, so it stays in place for both
    // opens.
    const PipeWatchdog dog(Path("pipe.orvl"));
    for (const auto& [name, kind] : {std::pair{"pipe.orvl", "a named pipe"}, std::pair{"zero.orvl", "a device"}}) {
        prompts.clear();
        MakeCurrentSituation();
        EXPECT_EQ(Module1::OpenSituation(Path(name)), OpenResult::Unreadable);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path(name) + " could not be read: it is " + kind + ", not a file."));
        ExpectCurrentSituationUntouched();
        // The bodies and the command list are emptied so that the next round can build the same
        // situation again.
        Module1::ResetEngineState();
        Module1::Autopilot = engine::AutopilotList{};
    }
}

TEST_F(ReaderTest, OlderFormatIsCheckedWholeBeforeAnythingIsReset) {
    // A positional file too short for its header changes nothing.
    WriteAll(Path("old.orvl"), "oRVALON\r\n1\r\n");
    // The file holds two items, the marker and one number, far fewer than a header. The bodies,
    // commands and names set here would be lost if anything were reset before that was noticed.
    MakeCurrentSituation();
    EXPECT_EQ(Module1::OpenSituation(Path("old.orvl")), OpenResult::NotRecognised);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("old.orvl") + " is Not a valid Orvalon file"));
    ExpectCurrentSituationUntouched();
    EXPECT_TRUE(host.applied.empty());
}

TEST_F(ReaderTest, RecognisedFileReplacesTheSituation) {
    auto lines = BaseLines();
    MakeCurrentSituation();
    // Row 9000 lies far beyond the file's three bodies, so only clearing the whole column sets it
    // back to 0. The flags below are likewise leftovers that must not pass into the new situation.
    Module1::Bodies.ObjOrientMode[9000] = 4;
    Module1::Bodies.ObjThrustOn[1] = true;
    Module1::Loop.Thrusting = true;
    Module1::Files.AutoSaveOn = true;
    std::filesystem::create_directories(Path("sims"));
    WriteAll(Path("sims/solar.orvl"), Join(lines));

    // The name is given relative to the current folder, but the names checked below are full
    // paths, and the current folder then moves to the file's own.
    EXPECT_EQ(Module1::OpenSituation("sims/solar.orvl"), OpenResult::Loaded);  // relative to the current folder
    EXPECT_TRUE(prompts.empty());
    const auto& t = Module1::Bodies;
    EXPECT_EQ(t.objects, 3);
    EXPECT_EQ(t.objname[3], "Moon");
    EXPECT_EQ(t.focusobj, 2);
    EXPECT_EQ(t.ObjOrientMode[9000], 0);
    EXPECT_FALSE(t.ObjThrustOn[1]);
    EXPECT_FALSE(Module1::Loop.Thrusting);
    EXPECT_FALSE(Module1::View.PointerShown);
    EXPECT_EQ(Module1::View.PointerTarget, 0);  // the pointer label's "To " names no body
    EXPECT_EQ(Module1::Collisions.CollisionsLogged, 0);
    EXPECT_FALSE(Module1::Files.AutoSaveOn);
    EXPECT_EQ(Module1::Autopilot.apc, 1);
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "line one");
    const std::string full = Path("sims/solar.orvl");
    EXPECT_EQ(Module1::Files.isitname, full);
    EXPECT_EQ(Module1::Files.SituationDir, Path("sims") + "/");
    EXPECT_EQ(Module1::Files.SituationFile, "solar.orvl");
    EXPECT_EQ(platform::CurrentDirectory(), Path("sims"));
    EXPECT_EQ(host.titles.back(), "Orvalon -- " + full);
    EXPECT_EQ(host.applied.size(), 1u);
    EXPECT_EQ(Module1::View.LastFocusObj, 2);
    EXPECT_EQ(t.objname[0], "Floating");
    // The floating focus point takes on the x velocity of body 2, which has the focus.
    EXPECT_EQ(t.objvx[0], t.objvx[2]);
    // Labels of reference bodies end on top: Sun (named by Earth), then Earth
    // (named by Moon) raised last; label 0 for the Sun itself.
    EXPECT_EQ(host.raised, (std::vector<int>{0, 1, 2}));
}

TEST_F(ReaderTest, LineFeedOnlyAndSingleByteFilesLoadAlike) {
    auto lines = BaseLines();
    // Offset 20 is body 1's name. A lone E9 byte is not valid UTF-8, so it is read as Windows-1252
    // and turned into the two bytes C3 A9.
    Replace(lines, "<Objects>", 20, "Sun \xE9t\xE9");  // Windows-1252 "été"
    ASSERT_EQ(OpenLines(lines, "\n"), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(Module1::Bodies.objname[1], "Sun \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "line one");
}

// A UTF-8 file into which one Windows-1252 byte was edited keeps every other
// name as it was.
TEST_F(ReaderTest, OneSingleByteLineLeavesTheOtherUtf8NamesAlone) {
    auto lines = BaseLines();
    // Offsets 20, 39 and 58 are the names of bodies 1, 2 and 3, 19 lines apart.
    Replace(lines, "<Objects>", 20, "K\xC3\xB6rper \xE2\x98\x89");
    Replace(lines, "<Objects>", 39, "Sun \xE9t\xE9");
    Replace(lines, "<Objects>", 58, "Mond \xC3\xBC");
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    // The bytes are judged line by line. Had one bad byte switched the whole file to Windows-1252,
    // the two bytes of ö would have come back as two characters.
    EXPECT_EQ(Module1::Bodies.objname[1], "K\xC3\xB6rper \xE2\x98\x89");
    EXPECT_EQ(Module1::Bodies.objname[2], "Sun \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Module1::Bodies.objname[3], "Mond \xC3\xBC");
}

TEST_F(ReaderTest, SectionsInAnyOrderAndMissingSectionsAreSkipped) {
    auto lines = BaseLines();
    // Move the Objects section in front of everything else.
    const std::size_t from = After(lines, "<Objects>") - 1, to = After(lines, "</Objects>");
    std::vector<std::string> moved(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    // The section goes in at index 1, because the marker has to remain the first line.
    lines.insert(lines.begin() + 1, moved.begin(), moved.end());
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(Module1::Autopilot.apc, 1);

    // Only the settings: bodies stay, the command list is empty.
    const std::vector<std::string> sdataOnly(lines.begin() + static_cast<long>(After(lines, "<SData>") - 1),
                                             lines.begin() + static_cast<long>(After(lines, "</SData>")));
    std::vector<std::string> bare = {"<OrVALON>"};
    bare.insert(bare.end(), sdataOnly.begin(), sdataOnly.end());
    // One command is put back, so that the empty list expected below is the work of the open.
    Module1::Autopilot.apc = 1;
    ASSERT_EQ(OpenLines(bare), OpenResult::Loaded);
    // The two lists differ when their section is missing: the bodies in memory stay, while the
    // commands are cleared.
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(Module1::Autopilot.apc, 0);

    // A file that is only its marker.
    ASSERT_EQ(OpenLines({"<OrVALON>"}), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 3);
}

// Every possible cut is tried, from the marker alone up to one line short of the whole file, and
// each still has to load.
TEST_F(ReaderTest, CutOffFileReadsItsWholeRecordsOnly) {
    const auto lines = BaseLines();
    const std::size_t objects = After(lines, "<Objects>");
    for (std::size_t cut = 1; cut < lines.size(); ++cut) {
        std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<long>(cut));
        ASSERT_EQ(OpenLines(head), OpenResult::Loaded) << cut;
        if (cut >= objects && cut < objects + 19 * 4) {
            // Record 0 is the floating focus point, which the count leaves out. A cut 38 lines in
            // leaves two whole records, so one body; a cut 37 lines in leaves one whole record, so
            // none.
            const auto whole = static_cast<int>((cut - objects) / 19);  // records 0.. complete
            EXPECT_EQ(Module1::Bodies.objects, whole > 0 ? whole - 1 : 0) << cut;
        }
    }
}

// Bodies named like tags: the command list is the file's own, and a file cut
// short among them is still reported cut in the Objects section.
TEST_F(ReaderTest, ARecordsOwnLinesAreNeverTakenForTags) {
    auto lines = BaseLines();
    // Offset 39 is body 2's name, 41 its reference and 58 body 3's name. If any of these lines
    // were searched for as a tag, the section would end early or the command list would be read
    // from the wrong place.
    Replace(lines, "<Objects>", 39, "<Auto Pilot>");
    Replace(lines, "<Objects>", 41, "</Objects>");  // its reference
    Replace(lines, "<Objects>", 58, "</OrVALON>");
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(Module1::Bodies.objects, 3);
    EXPECT_EQ(Module1::Bodies.objname[2], "<Auto Pilot>");
    EXPECT_EQ(Module1::Bodies.objref[2], "</Objects>");
    EXPECT_EQ(Module1::Bodies.objname[3], "</OrVALON>");
    ASSERT_EQ(Module1::Autopilot.apc, 1);
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "line one");

    // 62 lines are three whole records of 19 and five lines of the fourth, which include the name
    // that looks like the document's end. Two bodies besides the floating one remain, and the file
    // must still count as cut.
    const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(After(lines, "<Objects>") + 62));
    ASSERT_EQ(OpenLines(cut), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 2);
    EXPECT_EQ(Module1::Autopilot.apc, 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].text.find("cut short after line " + std::to_string(cut.size()) + ", in the <Objects> section."),
              std::string::npos)
        << prompts[0].text;
}

TEST_F(ReaderTest, BodyCountFollowsTheRecordsRead) {
    auto lines = BaseLines();
    // No record at all.
    const std::size_t first = After(lines, "<Objects>"), end = After(lines, "</Objects>") - 1;
    auto none = lines;
    none.erase(none.begin() + static_cast<long>(first), none.begin() + static_cast<long>(end));
    ASSERT_EQ(OpenLines(none), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 0);
    // The file asks for body 2, but with no bodies the only focus left is 0.
    EXPECT_EQ(Module1::Bodies.focusobj, 0);

    // Records beyond body 10000 are passed over.
    std::vector<std::string> many(lines.begin(), lines.begin() + static_cast<long>(first));
    // The records run from 0 to MaxBodyIndex + 2, so the last two have no row to go to. The names
    // carry the record number, which shows below that the first ones are kept and the surplus is
    // dropped.
    for (int k = 0; k <= engine::MaxBodyIndex + 2; ++k) {
        const std::vector<std::string> rec = {" ", "B" + std::to_string(k), " 1 ", "", " 255 ", " 1 ", " 1 ", " 2 ",
                                              " 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "0", "R", "R", "R"};
        many.insert(many.end(), rec.begin(), rec.end());
    }
    many.insert(many.end(), lines.begin() + static_cast<long>(end), lines.end());
    ASSERT_EQ(OpenLines(many), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, engine::MaxBodyIndex);
    EXPECT_EQ(Module1::Bodies.objname[engine::MaxBodyIndex], "B10000");
}

// A damaged file still loads what can be read, and the user is told once, in
// one message naming the file, what was not.
TEST_F(ReaderTest, ADamagedFileLoadsWhatCanBeReadAndSaysWhatCouldNot) {
    const auto lines = BaseLines();
    const std::size_t objects = After(lines, "<Objects>");  // index of body 0's first line
    // The index is turned into a line number as the message gives it, counted from 1: two records
    // of 19 lines come first, then mass is the third line of Earth's record.
    const std::size_t earthMass = objects + 19 * 2 + 3;     // 1-based line of Earth's mass

    // Two whole records and five lines of Earth's remain. Only Sun is counted, and the command
    // list, which comes later in the file, is gone.
    std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(objects + 19 * 2 + 5));
    std::vector<std::string> bad = lines;
    // NaN and Inf are refused just like a word. The three lines are changed out of order, yet the
    // message lists them in the order of the file. Earth itself is still loaded, so the count
    // stays 3.
    bad[earthMass - 1] = "NaN";
    bad[earthMass - 1 + 4] = "Inf";   // Earth's x
    bad[earthMass - 1 + 3] = "size";  // Earth's size
    std::vector<std::string> many(lines.begin(), lines.begin() + static_cast<long>(objects + 19 * 4));
    // Records 4 to MaxBodyIndex + 3 are added to the four already there, which puts exactly three
    // past the last row.
    for (int k = 4; k <= engine::MaxBodyIndex + 3; ++k) {
        const std::vector<std::string> rec = {" ", "B" + std::to_string(k), " 1 ", "", " 255 ", " 1 ", " 1 ", " 2 ",
                                              " 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "0", "R", "R", "R"};
        many.insert(many.end(), rec.begin(), rec.end());
    }
    many.insert(many.end(), lines.begin() + static_cast<long>(objects + 19 * 4), lines.end());

    const std::string lead = Path("edited.orvl") + " could not be read whole; what could be read was loaded.\n";
    struct Case { const char* what; std::vector<std::string> lines; std::string message; int bodies; int commands; };
    for (const Case& c : {
             Case{"whole", lines, "", 3, 1},
             Case{"cut inside the bodies", cut,
                  lead + "The file is cut short after line " + std::to_string(cut.size()) + ", in the <Objects> section.",
                  1, 0},
             Case{"unreadable numbers", bad,
                  lead + "Lines " + std::to_string(earthMass) + ", " + std::to_string(earthMass + 3) + " and " +
                      std::to_string(earthMass + 4) + " hold numbers that could not be read.",
                  3, 1},
             Case{"records past the last body", many,
                  lead + "3 records were left out: more bodies, commands or boxes than a situation can hold.",
                  engine::MaxBodyIndex, 1},
         }) {
        prompts.clear();
        ASSERT_EQ(OpenLines(c.lines), OpenResult::Loaded) << c.what;
        EXPECT_EQ(Module1::Bodies.objects, c.bodies) << c.what;
        EXPECT_EQ(Module1::Autopilot.apc, c.commands) << c.what;
        // An empty message stands for a file read whole, and then the user must not be asked or
        // told anything.
        if (c.message.empty()) {
            EXPECT_TRUE(prompts.empty()) << c.what;
        } else {
            ASSERT_EQ(prompts.size(), 1u) << c.what;
            EXPECT_EQ(prompts[0].text, platform::ElideMessage(c.message)) << c.what;
        }
    }
    files::LoadReport many12;
    // Twelve lines are too many to name: the first ten are listed and the other 12 - 10 = 2 are
    // only counted.
    many12.unreadableNumberLines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(files::LoadReportMessage("f.orvl", many12),
              "f.orvl could not be read whole; what could be read was loaded.\nLines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and "
              "2 more hold numbers that could not be read.");
}

// After leading blanks at most one digit is taken: "12" gives mode 1 and the text "2". The digits
// 5 to 9 give mode 0 but are still taken off the text. Without a digit in front, as in "x1", the
// mode is 0 and the whole line is kept.
TEST_F(ReaderTest, OrientationLineGivesModeAndKeepsTheText) {
    const struct {
        std::string line;
        int16_t mode;
        std::string text;
    } cases[] = {
        {"0", 0, ""}, {"3Earth", 3, "Earth"}, {" 2x", 2, "x"}, {"4", 4, ""},
        {"12", 1, "2"}, {"7abc", 0, "abc"}, {"", 0, ""}, {"x1", 0, "x1"},
        // The first digit past the modes, and the last one.
        {"5", 0, ""}, {"9Moon", 0, "Moon"},
    };
    auto lines = BaseLines();
    for (const auto& c : cases) {
        Replace(lines, "<Objects>", 19 + 15, c.line);  // body 1, line 16
        // Lines without a text must empty this one, or the leftover would pass for the file's own.
        Module1::Bodies.ObjOrientText[1] = "stale";
        ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
        EXPECT_EQ(Module1::Bodies.ObjOrientMode[1], c.mode) << c.line;
        EXPECT_EQ(Module1::Bodies.ObjOrientText[1], c.text) << c.line;
        // The flag follows from the modes: body 1 is the only one changed here, so it alone
        // decides whether any body has one.
        EXPECT_EQ(Module1::Bodies.AnyOrientMode, c.mode != 0) << c.line;
    }
}

TEST_F(ReaderTest, CommasCountAsDecimalPointsInNumbersOnly) {
    auto lines = BaseLines();
    Replace(lines, "<Objects>", 19 + 1, "Sun, the star");
    // The comma is the decimal sign here: 1.5E+05 is 150000. The name and the reference on either
    // side of it keep theirs.
    Replace(lines, "<Objects>", 19 + 2, " 1,5E+05 ");
    Replace(lines, "<Objects>", 19 + 3, "ref, with comma");
    Replace(lines, "<SData>", 2, " 2,5 ");  // time step
    const std::size_t ap = After(lines, "<Auto Pilot>");
    // The section's first line is a count, and the record starts one line later with a blank, so
    // text, time and comment are at offsets 2, 3 and 4.
    lines[ap + 2] = "cmd, with comma";
    lines[ap + 3] = "100,5";
    lines[ap + 4] = "\"a`b\"";
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objname[1], "Sun, the star");
    EXPECT_EQ(Module1::Bodies.objmass[1], 150000);
    EXPECT_EQ(Module1::Bodies.objref[1], "ref, with comma");
    EXPECT_EQ(Module1::Clock.timescale, 2.5);
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "cmd, with comma");
    EXPECT_EQ(Module1::Autopilot.ApcTime[1], 100.5);
    // The comment loses its surrounding quotes and its backtick becomes a comma.
    EXPECT_EQ(Module1::Autopilot.ApcComment[1], "a,b");
}

TEST_F(ReaderTest, OlderSettingsSectionsKeepScaleBarAndPointerDefaults) {
    auto lines = BaseLines();
    const std::size_t s = After(lines, "<SData>");
    Replace(lines, "<SData>", 36, "True");      // scale bar shown
    Replace(lines, "<SData>", 37, " 80 ");
    Replace(lines, "<SData>", 42, "True");      // pointer shown
    Replace(lines, "<SData>", 43, "To Moon");

    auto short36 = lines;
    // Offsets 36 to 46 go, which leaves 36 lines: neither the scale bar nor the pointer is in the
    // file any more.
    short36.erase(short36.begin() + static_cast<long>(s + 36), short36.begin() + static_cast<long>(s + 47));
    // Values no default matches, so that the size and place checked below must have been put there
    // by the open.
    host.bar.Visible = true;
    host.bar.Width = 5;
    ASSERT_EQ(OpenLines(short36), OpenResult::Loaded);
    EXPECT_FALSE(host.bar.Visible);
    EXPECT_EQ(host.bar.Width, 116);
    EXPECT_EQ(host.bar.Left, 16);
    EXPECT_EQ(host.bar.Top, 408);
    EXPECT_FALSE(Module1::View.PointerShown);

    auto short42 = lines;
    // This time 42 lines stay: the scale bar's values are read, but the pointer's are still
    // missing, so it stays hidden.
    short42.erase(short42.begin() + static_cast<long>(s + 42), short42.begin() + static_cast<long>(s + 47));
    ASSERT_EQ(OpenLines(short42), OpenResult::Loaded);
    EXPECT_TRUE(host.bar.Visible);
    EXPECT_EQ(host.bar.Width, 80);
    EXPECT_FALSE(Module1::View.PointerShown);

    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_TRUE(Module1::View.PointerShown);
    // The target is found through the label: "To Moon" names body 3.
    EXPECT_EQ(Module1::View.PointerTarget, 3);

    Replace(lines, "<SData>", 42, "true");  // only "True" shows it; the label still moves
    Replace(lines, "<SData>", 44, " 321 ");
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_FALSE(Module1::View.PointerShown);
    EXPECT_EQ(host.pointer.Caption, "To Moon");
    EXPECT_EQ(host.pointer.Left, 321);
}

TEST_F(ReaderTest, ValuesThatWouldBreakTheViewAreNotTaken) {
    auto lines = BaseLines();
    AddBody("Here");
    AddBody("There");
    Module1::Bodies.focusobj = 2;
    // These are the values the open has to leave standing, each different from the one the file
    // tries to set.
    Module1::View.ScalePixel = 2e-9;
    Module1::Clock.timescale = 30;
    Module1::View.UpdateGraphicsInterval = 3;
    // Zoom and drawing interval are refused at 0, the time step at -1. The file still loads; each
    // refused setting just keeps its current value.
    Replace(lines, "<SData>", 0, " 0 ");        // zoom
    Replace(lines, "<SData>", 2, "-1");         // time step
    Replace(lines, "<SData>", 5, " 77 ");       // focus beyond the bodies
    Replace(lines, "<SData>", 41, " 0 ");       // drawing interval
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_EQ(Module1::View.ScalePixel, 2e-9);
    EXPECT_EQ(Module1::Clock.timescale, 30);
    EXPECT_EQ(Module1::View.UpdateGraphicsInterval, 3);
    EXPECT_TRUE(platform::InRange(Module1::Bodies.focusobj, 0, Module1::Bodies.objects));
    // The focus of 77 is refused, and the earlier 2 is kept because it still fits the three bodies
    // of the new situation.
    EXPECT_EQ(Module1::Bodies.focusobj, 2) << "the focus before the open, not the last body";
}

TEST_F(ReaderTest, BoxesReopenInSlotOrderOnCheckedBodies) {
    auto lines = BaseLines();
    Replace(lines, "<Objects>", 3 * 19 + 1, "Sun");  // body 3 is named like body 1
    const std::size_t d = After(lines, "<Distance Boxes>");
    // Two records of seven lines each: a blank, left, top, two texts and the numbers of two
    // bodies.
    const std::vector<std::string> dist = {" ", " 10 ", " 20 ", "x", "y", " 1 ", " 2 ",
                                           " ", "abc", " 5 ", "x", "y", " 99 ", " 0 "};
    lines.insert(lines.begin() + static_cast<long>(d), dist.begin(), dist.end());
    // The tag is looked up again after the insertion above; an index taken earlier could point 14
    // lines too high.
    const std::size_t o = After(lines, "<Orbit Boxes>");
    const std::vector<std::string> orbit = {" ", " 1 ", " 2 ", "", "", " 2 ", " 0 ", " ", " 1 ", " 2 ", "", "", " 2 ", " 3 "};
    lines.insert(lines.begin() + static_cast<long>(o), orbit.begin(), orbit.end());
    const std::size_t t = After(lines, "<Thrust Box>");
    // Unlike a distance box, this record gives the top before the left: 7 is the top and 8 the
    // left.
    const std::vector<std::string> thrust = {" ", " 7 ", " 8 ", "45,5", "x", " 2 ", " 12 "};
    lines.insert(lines.begin() + static_cast<long>(t), thrust.begin(), thrust.end());
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);

    const auto& dr = host.Applied().BoxesOf(files::BoxKind::Distance);
    ASSERT_EQ(dr.size(), 2u);
    // The file says 1. The body is looked up again by its name, and since bodies 1 and 3 are both
    // called "Sun", the later one wins.
    EXPECT_EQ(dr[0].A, int16_t{3});  // the last body named "Sun"
    EXPECT_EQ(dr[0].B, int16_t{2});
    EXPECT_EQ(dr[0].Left, 10.0f);
    EXPECT_FALSE(dr[1].Left.has_value());  // "abc" does not convert
    EXPECT_EQ(dr[1].Top, 5.0f);
    EXPECT_FALSE(dr[1].A.has_value());     // body 99 does not exist
    EXPECT_FALSE(dr[1].B.has_value());     // a distance box has no body 0
    const auto& orr = host.Applied().BoxesOf(files::BoxKind::Orbit);
    ASSERT_EQ(orr.size(), 2u);
    // Body number 0 is valid as an orbit box's second body, whereas the same 0 in a distance box
    // above is refused.
    EXPECT_EQ(orr[0].B, int16_t{0});  // "Reference Object"
    EXPECT_EQ(orr[1].B, int16_t{3});
    const auto& tr = host.Applied().BoxesOf(files::BoxKind::Thrust);
    ASSERT_EQ(tr.size(), 1u);
    EXPECT_EQ(tr[0].Top, 7.0f);
    EXPECT_EQ(tr[0].Left, 8.0f);
    // This is a text, not a number, so its comma is left as it was written.
    EXPECT_EQ(tr[0].Text1, "45,5");
    EXPECT_EQ(tr[0].A, int16_t{2});
    EXPECT_FALSE(tr[0].B.has_value());
}

TEST_F(ReaderTest, CommandListHoldsTheRecordsReadAndFindsTheNextOne) {
    auto lines = BaseLines();
    Replace(lines, "<SData>", 1, " 1000 ");  // simulated time
    const std::size_t ap = After(lines, "<Auto Pilot>");
    // Everything between the tags is removed and the tags stay, so the lines inserted next form
    // the complete section.
    lines.erase(lines.begin() + static_cast<long>(ap), lines.begin() + static_cast<long>(After(lines, "</Auto Pilot>") - 1));
    // The first line claims 5 commands, but only three records of four lines follow. The number of
    // records read decides, so apc is 3.
    const std::vector<std::string> cmds = {" 5 ", " ", "early", "900", "\"x\"", " ", "due", "1000", "\"\"",
                                           " ", "later", "2000", "no quotes"};
    lines.insert(lines.begin() + static_cast<long>(ap), cmds.begin(), cmds.end());
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    const auto& a = Module1::Autopilot;
    EXPECT_EQ(a.apc, 3);
    EXPECT_EQ(a.ApcComment[1], "x");
    // A comment without quotes is taken as it stands.
    EXPECT_EQ(a.ApcComment[3], "no quotes");
    EXPECT_EQ(a.ApcNext, 2);  // a command due now is the next one
    EXPECT_EQ(a.ApcNextLine, "due");
    EXPECT_EQ(Module1::Loop.ApcNextTime, 1000);
    EXPECT_TRUE(Module1::Loop.ApcPending);

    // Twelve lines, the three records, go, while the line that claims 5 commands stays.
    lines.erase(lines.begin() + static_cast<long>(ap) + 1, lines.begin() + static_cast<long>(ap) + 13);
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_EQ(a.apc, 0);
    // With an empty list the next command is still number 1, its time is 0 and ApcPending stays
    // true; the values of the earlier open must not linger. The reference a sees the new list
    // without being taken again.
    EXPECT_EQ(a.ApcNext, 1);
    EXPECT_EQ(Module1::Loop.ApcNextTime, 0);
    EXPECT_TRUE(Module1::Loop.ApcPending);
}

TEST_F(ReaderTest, DocumentEndInAnyCaseEndsRecordSections) {
    auto lines = BaseLines();
    // The Objects section first, so that lines follow it that could be read
    // as one more record.
    const std::size_t from = After(lines, "<Objects>") - 1, to = After(lines, "</Objects>");
    std::vector<std::string> moved(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
    lines.insert(lines.begin() + 1, moved.begin(), moved.end());
    // The index of the closing tag, taken after the move because the move has shifted it.
    const std::size_t close = After(lines, "</Objects>") - 1;

    // The document's end also closes the section when written in capitals. The sections behind it
    // must then not be read as a further body.
    lines[close] = "</ORVALON>";
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 3);

    // Not the closing line, nor a record's opening line: the lines after it
    // would be read as records one line off, so nothing is read.
    lines[close] = "</OBJECTS>";
    prompts.clear();
    // A section's own closing tag has to match in case, so this line fits nothing and the open is
    // refused. The three bodies checked next are those of the load before.
    ASSERT_EQ(OpenLines(lines), OpenResult::Unreadable);
    EXPECT_EQ(Module1::Bodies.objects, 3);
    ASSERT_EQ(prompts.size(), 1u);
    // The message counts lines from 1, so index close is line close + 1.
    EXPECT_NE(prompts[0].text.find("line " + std::to_string(close + 1) + ", in the <Objects> section"),
              std::string::npos)
        << prompts[0].text;
}

TEST_F(ReaderTest, CaptionsAndDashWindowsComeFromTheirSections) {
    auto lines = BaseLines();
    // Each window has two lines, top and then left, so window 2 starts at offset 4. Giving it a
    // place is enough to show it; window 0, left as saved, stays closed.
    Replace(lines, "<Command Buttons>", 4, " 50 ");  // focus-object window
    Replace(lines, "<Command Buttons>", 5, " 60 ");
    // In a caption the character ÿ stands for a blank, the backtick for a comma, and a tilde with
    // a line feed for a line end. The file's lines end in CR LF, so the single line feed does not
    // split this one.
    Replace(lines, "<Captions>", 12, "\xC3\xBFhello` world~\nnext");
    Replace(lines, "<Captions>", 13, "Font, Bold");
    ASSERT_EQ(OpenLines(lines), OpenResult::Loaded);
    EXPECT_TRUE(host.dash[2].Shown);
    EXPECT_EQ(host.dash[2].Top, 50);
    EXPECT_EQ(host.dash[2].Left, 60);
    EXPECT_FALSE(host.dash[0].Shown);
    EXPECT_EQ(host.captions[1].Text, " hello, world\r\nnext");
    // The font's name is not converted like the caption's text, and its comma does not separate
    // anything.
    EXPECT_EQ(host.captions[1].FontName, "Font, Bold");
}

}  // namespace
