// The key/value format: the writer's layout, the key rules, a round trip,
// damaged files, and the File commands that reach it.
#include <string>
#include <utility>
#include <vector>

#include "files/betafile.h"
#include "files/keyvalue.h"
#include "older_fixture.h"
#include "platform/core/elide.h"

namespace {

using Module1::OpenResult;

// Checks the key/value format, in which a file is a run of line pairs, a key and then its value,
// closed by the command list in records of three lines. Tests fill the globals in Module1 and the
// fixture's captions, then save with SaveBeta and read with OpenBeta, or write a small file by
// hand to reach one rule. Tests that read back their own save reset the globals in between;
// otherwise values left in memory would pass for values read. The later tests drive the File
// commands, with the dialog's answer set in chosen and the effects recorded by the fixture.
class KeyValueTest : public OlderTest {
protected:
    // Three bodies, names and command lines holding commas.
    void MakeSituation() {
        const int s = AddBody("Sun, the star", 330000);
        // The arguments after the mass are x, y and z. The leading blank in the name, the negative
        // y and the very small z are there to be lost by a reader that trims names or a writer
        // that rounds numbers.
        const int e = AddBody(" Earth", 1, 1.5e11, -2.5, 1e-7);
        Module1::Bodies.objref[e] = "Sun, the star";
        Module1::Bodies.objvy[e] = 1786800.25;
        Module1::Bodies.objcolor[e] = 16711680;
        Module1::Bodies.objdirx[e] = 0.5f;
        AddBody("Moon", 0.0123, 1.504e11);
        (void)s;
        Module1::Bodies.focusobj = 2;
        Module1::Clock.SecondsElapsed = 63000000000.5;
        Module1::Clock.timescale = 60;
        Module1::View.ScalePixel = 1.25e-9;
        Module1::View.OffsetX = -3;
        Module1::View.anchor = false;
        Module1::View.llabels = true;
        auto& a = Module1::Autopilot;
        a.apc = 2;
        a.ApcLine[1] = "01 01  2000 00 00 00 Caption             1, Arial, big";
        a.ApcTime[1] = 63000000100;
        a.ApcComment[1] = "note, with comma";
        a.ApcLine[2] = "01 01  2000 00 00 00 Pause";
        a.ApcTime[2] = 63000000200;
        older.captions[0].Text = "Title, with comma";
        Module1::Files.isitname = "/sims/a, b.orvl";
    }
};

TEST_F(KeyValueTest, WriterLayout) {
    AddBody("Sun");
    AddBody("Earth");
    Module1::Autopilot.apc = 1;
    Module1::Autopilot.ApcLine[1] = "cmd";
    ASSERT_TRUE(Module1::SaveBeta(Path("kv.orvl")));
    const std::string bytes = ReadAll(Path("kv.orvl"));
    // Seven bytes for intro with its CR LF and nine for oRVALON with its own make the sixteen.
    EXPECT_EQ(bytes.substr(0, 16), "intro\r\noRVALON\r\n");
    const auto lines = FileLines(Path("kv.orvl"));
    // No box open and the thrust box never opened: 76 lines before the
    // first body, 28 a body, then the count and 3 lines a command.
    ASSERT_EQ(lines.size(), 76u + 2 * 28 + 2 + 3);
    const std::vector<std::string> start = {"intro", "oRVALON", "refbox1loaded", "False", "refbox2loaded", "False",
                                            "refboxorbit1loaded", "False", "refboxorbit1loaded", "False",
                                            "formcontrolcenterloaded", "False", " ScalePixel"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), start);
    EXPECT_EQ(lines[74], "caption") << "the first caption's text comes before the bodies";
    // With lines counted from 0, pair p of body b has its key at 76 + 28 * (b - 1) + 2 * p. Pair 8
    // of body 1 is therefore at 92 and the name of body 2 at 104; after two bodies, apc follows at
    // 132. The first argument of BodyKey is this same p, so a pair added or moved in the writer
    // shifts the numbers below.
    EXPECT_EQ(lines[76], "objname    1");
    EXPECT_EQ(lines[77], "Sun");
    EXPECT_EQ(lines[78], "objmass    1");
    EXPECT_EQ(lines[82], "objcolor    1");
    EXPECT_EQ(lines[92], files::BodyKey(8, 1));
    EXPECT_EQ(lines[92], "objvx" + std::string(8, ' ') + "1");
    EXPECT_EQ(lines[104], "objname    2");
    EXPECT_EQ(lines[132], "apc");
    EXPECT_EQ(lines[133], " 1 ");
    EXPECT_EQ(lines[134], "cmd");
    // The run of blanks belongs to the key word, four after objname and eight after objvx, and the
    // number is appended to it. A two-digit body thus makes the key one character longer instead
    // of using up a blank.
    EXPECT_EQ(files::BodyKey(0, 12), "objname    12");
}

TEST_F(KeyValueTest, KeyRules) {
    // The key must start with the word of the given index, and its last four characters must be
    // the body's number. Index 1 is objmass, so an objname key does not match it. From "objname
    // 10000" only 0000 is left, which is no body, and " 1.5" is not a whole number.
    EXPECT_EQ(files::BodyOfKey("objname    12", 0), 12);
    EXPECT_EQ(files::BodyOfKey("objnameX  12", 0), 12) << "the word and the last four characters";
    EXPECT_EQ(files::BodyOfKey("objname    12", 1), std::nullopt);
    EXPECT_EQ(files::BodyOfKey("objname 10000", 0), std::nullopt) << "four characters: 0000";
    EXPECT_EQ(files::BodyOfKey("objname   1.5", 0), std::nullopt);
    EXPECT_EQ(files::BodyOfKey("objvx", 8), std::nullopt);

    // One text for several rules: a decimal comma is read as a point, so 2,5E-9 gives 2.5e-9, and
    // of the two pairs for the name of body 1 the later one wins.
    const std::string text =
        "intro\r\noRVALON\r\n ScalePixel\r\n 2,5E-9 \r\nobjects\r\n 1 \r\nobjname    1\r\nFirst\r\n"
        "objname    1\r\nLast\r\nobjmass    1\r\n 3,5 \r\ntimedirection\r\nTrue\r\nobjx       2\r\n 9 \r\n"
        "apc\r\n 0 \r\n";
    files::Situation now;
    now.bodies.objects = 0;
    const auto s = files::ReadKeyValueSituation(text, now);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->view.ScalePixel, 2.5e-9);
    EXPECT_EQ(s->bodies.objects, 1);
    EXPECT_EQ(s->bodies.objname[1], "Last");
    EXPECT_DOUBLE_EQ(s->bodies.objmass[1], 3.5);
    EXPECT_DOUBLE_EQ(s->bodies.objx[2], 0) << "body 2 is beyond the count";
    // The key holds the opposite of the field: True in the file means that time runs backward.
    EXPECT_FALSE(s->clock.TimeForward);
    // Anything but True, even yes, sets the clock forward. Reading over s, where TimeForward is
    // false, makes sure that the true comes from the file. The value also ends the text without a
    // line end and must still be read.
    for (const char* direction : {"False", "yes"}) {
        const auto other =
            files::ReadKeyValueSituation(std::string("intro\r\noRVALON\r\ntimedirection\r\n") + direction, *s);
        ASSERT_TRUE(other);
        EXPECT_TRUE(other->clock.TimeForward) << direction;
    }
}

TEST_F(KeyValueTest, RoundTripKeepsCommasAndLeadingBlanks) {
    MakeSituation();
    ASSERT_TRUE(Module1::SaveBeta(Path("kv.orvl")));
    // Taken as copies, because the reset below clears the globals they are compared with.
    const engine::BodyTable saved = Module1::Bodies;
    const engine::AutopilotList commands = Module1::Autopilot;
    const double seconds = Module1::Clock.SecondsElapsed;

    Module1::ResetAllState();
    // Captions are held by the fixture, not by Module1, so they are cleared separately; otherwise
    // the old text would satisfy the last check.
    older.captions[0].Text.clear();
    ASSERT_EQ(Module1::OpenBeta(Path("kv.orvl")), OpenResult::Loaded);
    EXPECT_TRUE(prompts.empty());
    const auto& t = Module1::Bodies;
    ASSERT_EQ(t.objects, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.objname[i], saved.objname[i]);
        EXPECT_EQ(t.objref[i], saved.objref[i]);
        // Compared without tolerance: the writer has to give enough digits for values such as
        // 1.504e11, 1e-7 and 1786800.25 to come back as the very same double.
        EXPECT_EQ(t.objmass[i], saved.objmass[i]);
        EXPECT_EQ(t.objx[i], saved.objx[i]);
        EXPECT_EQ(t.objy[i], saved.objy[i]);
        EXPECT_EQ(t.objz[i], saved.objz[i]);
        EXPECT_EQ(t.objvy[i], saved.objvy[i]);
        EXPECT_EQ(t.objcolor[i], saved.objcolor[i]);
        EXPECT_EQ(t.objdirx[i], saved.objdirx[i]);
    }
    EXPECT_EQ(t.focusobj, 2);
    EXPECT_EQ(Module1::Clock.SecondsElapsed, seconds);
    EXPECT_EQ(Module1::Clock.timescale, 60);
    EXPECT_EQ(Module1::View.ScalePixel, 1.25e-9);
    EXPECT_FALSE(Module1::View.anchor);
    EXPECT_TRUE(Module1::View.llabels);
    ASSERT_EQ(Module1::Autopilot.apc, 2);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(Module1::Autopilot.ApcLine[k], commands.ApcLine[k]);
        EXPECT_EQ(Module1::Autopilot.ApcTime[k], commands.ApcTime[k]);
        EXPECT_EQ(Module1::Autopilot.ApcComment[k], commands.ApcComment[k]);
    }
    // The situation's name stored in the file is read into IsItNameRead.
    EXPECT_EQ(Module1::Collisions.IsItNameRead, "/sims/a, b.orvl");
    EXPECT_EQ(older.captions[0].Text, "Title, with comma");
}

TEST_F(KeyValueTest, LargerFilesThanFiveThousandFieldsReadBack) {
    // 400 bodies of 28 lines make 11200 lines, well past five thousand. The last body is the one
    // checked, since a reader with a fixed limit would lose the end of the file.
    for (int i = 1; i <= 400; ++i) AddBody("b" + std::to_string(i), 1, i);
    ASSERT_TRUE(Module1::SaveBeta(Path("big.orvl")));
    Module1::ResetAllState();
    ASSERT_EQ(Module1::OpenBeta(Path("big.orvl")), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 400);
    EXPECT_EQ(Module1::Bodies.objname[400], "b400");
    EXPECT_DOUBLE_EQ(Module1::Bodies.objx[400], 400);
}

// The state is deliberately not reset: the file is laid over the three bodies in memory, and what
// it does not name has to stay. The command list is the exception, as the two commands go although
// the file has no apc pair.
TEST_F(KeyValueTest, OnlyWhatTheFileNamesChanges) {
    MakeSituation();
    Module1::Bodies.ObjOrientMode[1] = 2;
    Module1::Files.AutoSaveOn = true;
    WriteAll(Path("few.orvl"), "intro\r\noRVALON\r\nobjects\r\n 2 \r\nobjname    1\r\nRenamed\r\n");
    ASSERT_EQ(Module1::OpenBeta(Path("few.orvl")), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objects, 2);
    EXPECT_EQ(Module1::Bodies.objname[1], "Renamed");
    EXPECT_EQ(Module1::Bodies.objname[2], " Earth");
    EXPECT_EQ(Module1::Bodies.objname[3], "Moon") << "bodies above the count keep their arrays";
    EXPECT_EQ(Module1::Bodies.ObjOrientMode[1], 2);
    EXPECT_TRUE(Module1::Files.AutoSaveOn);
    EXPECT_EQ(Module1::Autopilot.apc, 0) << "the command list is always replaced";
}

// Bodies a file counts past the program's but names only in part keep, for
// what it does not name, what their rows held (a smaller situation leaves
// its rows past the count in the table).
TEST_F(KeyValueTest, BodiesPastTheCountKeepWhatTheFileDoesNotName) {
    AddBody("Only");
    auto& t = Module1::Bodies;
    // Rows 2 to 4 are filled while objects stays 1, which is how a larger situation loaded earlier
    // would leave them.
    for (int i = 2; i <= 4; ++i) {
        t.objname[i] = "Left " + std::to_string(i);
        t.objmass[i] = i;
    }
    WriteAll(Path("sparse.orvl"),
             "intro\r\noRVALON\r\nobjects\r\n 4 \r\nobjname    3\r\nThird\r\nobjmass    4\r\n 40 \r\n");
    ASSERT_EQ(Module1::OpenBeta(Path("sparse.orvl")), OpenResult::Loaded);
    ASSERT_EQ(t.objects, 4);
    // Row 3 takes its name from the file and keeps mass 3; row 4 keeps its name and takes mass 40.
    // Rows 1 and 2 are not named in the file and stay whole.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Only", 1}, {"Left 2", 2}, {"Third", 3}, {"Left 4", 40}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.objname[i], expected[static_cast<std::size_t>(i - 1)].first) << i;
        EXPECT_DOUBLE_EQ(t.objmass[i], expected[static_cast<std::size_t>(i - 1)].second) << i;
    }
}

TEST_F(KeyValueTest, DamagedFilesChangeNothing) {
    // Cases built on this text put the bad value after a valid name for body 1. If values were
    // stored as they were read, New would already have replaced Keep when the bad one turned up.
    const std::string good = "intro\r\noRVALON\r\nobjects\r\n 1 \r\nobjname    1\r\nNew\r\n";
    // The counts 10001 and -1 lie just outside the range given in their labels. 1e99999 is well
    // formed but larger than a double can hold, and 12x begins as a number but has text left over.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"foreign first pair", "intro\r\nsomething\r\nobjects\r\n 1 \r\n"},
        {"no first pair", "objects\r\n 1 \r\n"},
        {"objects above 10000", "intro\r\noRVALON\r\nobjects\r\n 10001 \r\n"},
        {"objects below 0", "intro\r\noRVALON\r\nobjects\r\n-1 \r\n"},
        {"body number not a number", good + "objmass    1\r\nheavy\r\n"},
        {"body number past the largest number", good + "objmass    1\r\n1e99999\r\n"},
        {"colour not a number", good + "objcolor    1\r\nred\r\n"},
        {"window width not a number", good + "form1width\r\nwide\r\n"},
        {"dash place not a number", good + "timeratetop\r\n12x\r\n"},
        {"command time not a number", good + "apc\r\n 1 \r\nline\r\nsoon\r\ncomment\r\n"},
        {"command time past the largest number", good + "apc\r\n 1 \r\nline\r\n-1e99999\r\ncomment\r\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from the same state with the records emptied, so the single prompt and
        // the absence of applied changes belong to that case alone.
        Module1::ResetAllState();
        AddBody("Keep");
        Module1::Files.isitname = "/somewhere/current.orvl";
        Module1::Files.RecentFiles[1] = "/somewhere/current.orvl";
        prompts.clear();
        older.applied.clear();
        WriteAll(Path("bad.orvl"), text);
        chosen = {Path("bad.orvl")};
        files::OpenBetaFile();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("bad.orvl") + " is Not a valid Orvalon file"));
        EXPECT_EQ(Module1::Bodies.objects, 1);
        EXPECT_EQ(Module1::Bodies.objname[1], "Keep");
        EXPECT_EQ(Module1::Files.isitname, "/somewhere/current.orvl");
        EXPECT_EQ(Module1::Files.RecentFiles[1], "/somewhere/current.orvl");
        EXPECT_TRUE(older.applied.empty());
    }
    // A file cut inside its command records keeps the complete ones.
    WriteAll(Path("cut.orvl"), good + "apc\r\n 3 \r\none\r\n 5 \r\nc\r\ntwo\r\n 6 \r\n");
    // The count says 3, but only the first record has all three of its lines. The second stops
    // after its time, so it is dropped and apc becomes 1 rather than 3.
    ASSERT_EQ(Module1::OpenBeta(Path("cut.orvl")), OpenResult::Loaded);
    EXPECT_EQ(Module1::Autopilot.apc, 1);
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "one");
}

TEST_F(KeyValueTest, OpenBetaReadsTheChosenFile) {
    MakeSituation();
    ASSERT_TRUE(Module1::SaveBeta(Path("kv.orvl")));
    Module1::ResetAllState();
    Module1::Files.isitname = Path("resume.orvl");
    Module1::Files.ResumedFromName = "/sims/real.orvl";
    Module1::Files.FileWindowedView = true;

    // Cancelling still sets the screen mode once, to false because FileWindowedView is true, but
    // leaves the current name and the recent list alone.
    files::mnuOpenBeta_Click();  // cancelled
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileName, "/sims/real.orvl") << "the situation the resume file stands for";
    EXPECT_EQ(Module1::Files.isitname, Path("resume.orvl"));
    EXPECT_EQ(older.recentRebuilds, 0);
    EXPECT_EQ(older.fullScreen, std::vector<bool>{false});

    chosen = {Path("kv.orvl")};
    // Turned round so that the last recorded screen mode must change from false to true; it is the
    // opposite of this flag.
    Module1::Files.FileWindowedView = false;
    files::mnuOpenBeta_Click();
    EXPECT_EQ(Module1::Bodies.objects, 3) << "the chosen file is read";
    EXPECT_EQ(Module1::Files.isitname, Path("kv.orvl")) << "the whole name";
    EXPECT_EQ(Module1::Files.RecentFiles[1], Path("kv.orvl"));
    EXPECT_EQ(older.titles.back(), "Orvalon -- " + Path("kv.orvl"));
    // Counted over both clicks, the cancelled one and the one that loads.
    EXPECT_EQ(older.tilts, 1);
    EXPECT_EQ(older.fullScreen.back(), true);
    EXPECT_TRUE(std::filesystem::exists(Path("orvl.dat")) ||
                std::filesystem::exists(platform::ProgramFolder() + "/orvl.dat"));
}

TEST_F(KeyValueTest, SaveAsBetaAndTheFixedFile) {
    MakeSituation();
    WriteAll(Path("locked.orvl"), "old content");
    ::chmod(Path("locked.orvl").c_str(), 0444);
    // A failed save has to leave both the file's content and isitname as they were; the successful
    // one below moves isitname and the title to the new path.
    chosen = {Path("locked.orvl")};
    files::SaveAsBetaFile();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("locked.orvl") + " could not be saved"));
    EXPECT_EQ(ReadAll(Path("locked.orvl")), "old content");
    EXPECT_EQ(Module1::Files.isitname, "/sims/a, b.orvl");

    chosen = {Path("saved.orvl")};
    files::SaveAsBetaFile();
    EXPECT_EQ(Module1::Files.isitname, Path("saved.orvl"));
    EXPECT_EQ(older.titles.back(), "Orvalon -- " + Path("saved.orvl"));
    EXPECT_EQ(FileLines(Path("saved.orvl"))[0], "intro");

    // These two commands work on a fixed file in the program folder instead of a chosen one. The
    // reset between them empties the table, so the three bodies at the end can only have come from
    // that file.
    files::TestSaveBeta();
    EXPECT_EQ(files::BetaTestFile(), platform::ProgramFolder() + "/testfile");
    Module1::ResetAllState();
    files::TestOpenBeta();
    EXPECT_EQ(Module1::Bodies.objects, 3);
}

}  // namespace
