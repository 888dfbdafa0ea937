// The older positional format: its items, a small file's whole restore, the
// items that carry windows, and the damaged files that must change nothing.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/filemenu.h"
#include "older_fixture.h"
#include "platform/core/elide.h"

namespace {

using Module1::OpenResult;

// Blanks around an unquoted item are dropped, those inside quotes stay, and whatever stands
// between a closing quote and the next separator is lost. CR LF counts as one separator, so
// "a\r\n\r\nb" holds one empty item, not three. A line end that closes the text adds no item after
// it, and a quote left open takes the rest of the text.
TEST(PositionalItems, SplitterTable) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"  lead, trail  ,x", {"lead", "trail", "x"}},
        {"\"in, side\",next", {"in, side", "next"}},
        {"\"  keeps blanks  \"\r\n", {"  keeps blanks  "}},
        {"\"two\r\nlines\",z", {"two\r\nlines", "z"}},
        {"\"q\"junk,after", {"q", "after"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"lf\nonly\n", {"lf", "only"}},
        {"cr\ronly", {"cr", "only"}},
        {"\"unclosed, to the end", {"unclosed, to the end"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(files::SplitPositionalItems(c.text), c.items);
    }
}

// Columns count from 1 and both ends belong to the result, so columns 3 to 5 of "abcdefgh" are
// "cde". An end past the text is cut back to its length, and a start past it gives an empty text.
TEST(PositionalItems, ColumnFunctions) {
    EXPECT_EQ(files::ItemColumns("abcdefgh", 3, 5), "cde");
    EXPECT_EQ(files::ItemColumns("abc", 2, 15), "bc");
    EXPECT_EQ(files::ItemColumns("abc", 5, 9), "");
    EXPECT_EQ(files::ItemFrom("y86400", 2), "86400");
    EXPECT_EQ(files::LastChars("abcdef", 4), "cdef");
    EXPECT_EQ(files::LastChars("ab", 4), "ab");
    EXPECT_EQ(files::FirstChars("abcdef", 2), "ab");
    // Characters, not bytes.
    EXPECT_EQ(files::ItemColumns("\xC3\xA9t\xC3\xA9", 2, 3), "t\xC3\xA9");
    // The last character takes two bytes; counting bytes would return half of it.
    EXPECT_EQ(files::LastChars("x\xC3\xA9", 1), "\xC3\xA9");
}

TEST_F(OlderTest, SmallFileRestoresTheWholeSituation) {
    // The body and the five commands set here must be gone after the open, which brings three
    // bodies and two commands of its own.
    AddBody("Old");
    Module1::Autopilot.apc = 5;
    ASSERT_EQ(OpenItems(SmallFile()), OpenResult::Loaded);
    EXPECT_TRUE(prompts.empty());

    const auto& t = Module1::Bodies;
    // Item 23 says 3, yet four records follow: the floating focus point fills row 0 and is not
    // counted.
    ASSERT_EQ(t.objects, 3);
    EXPECT_EQ(t.objname[0], "Floating");
    EXPECT_EQ(t.objname[1], "Sun");
    EXPECT_EQ(t.objname[3], "Moon");
    EXPECT_EQ(t.objref[3], "Earth");
    EXPECT_DOUBLE_EQ(t.objmass[1], 330000);
    EXPECT_EQ(t.objcolor[2], 16711680);
    EXPECT_DOUBLE_EQ(t.objx[3], 1.504e11);
    EXPECT_DOUBLE_EQ(t.objvy[2], 1786800);
    EXPECT_EQ(t.focusobj, 2);
    EXPECT_EQ(t.PrevScreenX[3], -100);

    const auto& v = Module1::View;
    EXPECT_DOUBLE_EQ(v.ScalePixel, 1e-9);
    EXPECT_DOUBLE_EQ(Module1::Clock.SecondsElapsed, 63000000000.0);
    EXPECT_DOUBLE_EQ(Module1::Clock.timescale, 60);
    EXPECT_DOUBLE_EQ(v.OffsetX, 10);
    EXPECT_DOUBLE_EQ(v.OffsetY, -20);
    EXPECT_TRUE(v.menus);
    EXPECT_TRUE(v.llabels);
    EXPECT_TRUE(v.RotatingFrame);
    EXPECT_DOUBLE_EQ(v.RotatingPeriod, 86400);
    EXPECT_TRUE(v.ExaggerateSizes);
    EXPECT_DOUBLE_EQ(v.ExaggerationFactor, 5);
    EXPECT_DOUBLE_EQ(v.MinObjectSize, 3);
    EXPECT_TRUE(v.anchor);
    EXPECT_FALSE(v.trails);
    EXPECT_TRUE(v.pplot);
    // This value is in no item; it follows from the zoom in item 17: 0.8 / 1E-09 = 8E+08.
    EXPECT_DOUBLE_EQ(v.scre, 0.8 / 1e-9);
    // Item 27 False (forward) sets RotateClockwise False; item 52 "False"
    // then checks Time Backwards without touching RotateClockwise.
    EXPECT_FALSE(v.RotateClockwise);
    EXPECT_FALSE(Module1::Clock.TimeForward);
    // Item 28 keeps its backslashes. The folder and name from items 62 and 63, checked below, come
    // back with forward slashes, and the folder gains a closing one.
    EXPECT_EQ(Module1::Collisions.IsItNameRead, "C:\\sims\\old.orvl");
    EXPECT_TRUE(Module1::Loop.refbox1loaded);
    EXPECT_FALSE(Module1::Loop.refbox2loaded);

    const auto& f = Module1::Files;
    EXPECT_EQ(f.ResumedFromDir, "C:/sims/");
    EXPECT_EQ(f.ResumedFromName, "C:/sims/old.orvl");
    EXPECT_TRUE(f.FileWindowedView);
    EXPECT_TRUE(f.AutoSaveOn);
    // Item 64 is cut by columns: the first 20 characters hold the interval 3600, the last 10 the
    // count 2.
    EXPECT_FLOAT_EQ(f.AutoSaveInterval, 3600);
    EXPECT_EQ(f.AutoSaveCount, 2);
    EXPECT_EQ(f.AutoSaveMax, 10);
    EXPECT_DOUBLE_EQ(f.AutoSaveNextTime, 99999);
    // The current name is the path that was opened, not the path stored in the file.
    EXPECT_EQ(f.isitname, Path("old.orvl"));
    EXPECT_EQ(f.SituationDir, dir_.string() + "/");
    EXPECT_EQ(older.titles.back(), "Orvalon -- " + Path("old.orvl"));

    const auto& a = Module1::Autopilot;
    ASSERT_EQ(a.apc, 2);
    EXPECT_EQ(a.ApcLine[1], "01 01  2000 00 00 00 Caption, with comma");
    EXPECT_DOUBLE_EQ(a.ApcTime[2], 63000000200.0);
    EXPECT_EQ(a.ApcComment[1], "first, note");
    EXPECT_TRUE(Module1::Loop.ApcPending);
    // The clock stands at 63000000000 and the first command is due at 63000000100, so nothing has
    // been passed yet and command 1 is next.
    EXPECT_EQ(a.ApcNext, 1);
    EXPECT_EQ(a.ApcNextLine, a.ApcLine[1]);

    // The windows.
    const std::vector<std::string> expected = {
        "dash 0 100 200",
        "dash 2 300 400",
        "dash 3 - 500",
        "caption 1 [Hello,world] Arial 1010 0.001 65280 0.1/0.02/0.3/0.05",
        "caption 2 [] - - -",
        "caption 3 [] - - -",
        "caption 4 [] - - -",
        "backcolor 255",
        "main 2 100 200 9000 7000",
        "thrust flag 1",
        "thrust place 0 1500 3000 4000 5000",
        "thrust names [Moon           ] [Earth          ]",
        "thrust texts [90             ] [45             ]",
        "tilt 1500 -9000",
        "orbit 1 500 600",
        "refbox 1 1200 3000 Earth Moon 2 3",
    };
    // Item 29 holds top and left pairs: 100 and 200 open window 0, two times -1 leave window 1
    // closed, and -1 with 500 opens window 3 without a top. The backtick in the caption stands for
    // a comma. Window state 1 in item 56 comes out as 2 for the main window, while a 0 stays 0.
    // The thrust box's texts keep the padding of their 15-character columns.
    EXPECT_EQ(Windows(), expected);
}

TEST_F(OlderTest, FirstRecordOtherThanFloatingFillsBodiesFromOne) {
    auto items = SmallFile();
    // Drop the record of the floating focus point.
    const std::size_t first = 146;
    // Index 146 is item 147, the first after the header, and a body record takes 18 items, so
    // exactly the floating record goes and Sun's becomes the first.
    items.erase(items.begin() + static_cast<long>(first), items.begin() + static_cast<long>(first + 18));
    items.resize(146 + 3 * 18);  // and no commands
    // A marker no record of this file could give, to show whether row 0 was written.
    Module1::Bodies.objx[0] = 77;
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.objname[1], "Sun");
    EXPECT_EQ(Module1::Bodies.objname[3], "Moon");
    EXPECT_DOUBLE_EQ(Module1::Bodies.objx[0], 77) << "body 0 keeps its values";
    EXPECT_EQ(Module1::Autopilot.apc, 0);
}

// A smaller situation leaves its rows past the count in the table; a file
// then adding bodies there gives them only the columns it holds.
TEST_F(OlderTest, BodiesAddedPastTheCountKeepTheColumnsTheFileLacks) {
    AddBody("Only");
    auto& t = Module1::Bodies;
    // The count stays 1, so rows 2 to 5 are leftovers that no longer belong to a body.
    for (int i = 2; i <= 5; ++i) {
        t.objname[i] = "Left " + std::to_string(i);
        t.objdirx[i] = 0.25f * static_cast<float>(i);
        t.ObjOrientText[i] = "kept";
    }
    ASSERT_EQ(OpenItems(SmallFile()), OpenResult::Loaded);
    ASSERT_EQ(t.objects, 3);
    EXPECT_EQ(t.objname[2], "Earth");
    // The file names these two rows, but its 18-item records have no direction or orientation
    // text, so both keep the leftover values: row 2 keeps 0.5 and row 3 keeps 0.75.
    for (int i = 2; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(t.objdirx[i], 0.25f * static_cast<float>(i)) << i;
        EXPECT_EQ(t.ObjOrientText[i], "kept") << i;
    }
    EXPECT_EQ(t.objname[4], "Left 4") << "past the file's count";
    EXPECT_FLOAT_EQ(t.objdirx[5], 1.25f);
}

// The item's first character is skipped, then numbers ended by "!" go in pairs to windows 0, 1 and
// so on. A negative number counts as no value, so "-1!-1!5!-6!" leaves window 0 closed and opens
// window 1 with a top of 5 and no left.
TEST_F(OlderTest, DashBoardItemTable) {
    struct Case {
        std::string item;
        std::vector<std::string> opened;
    } cases[] = {
        {"rffu", {}},
        {"rffu18", {}},
        {"x", {}},  // no separators: nothing to place
        {"x1!2!", {"dash 0 1 2"}},
        {"x-1!-1!5!-6!", {"dash 1 5 -"}},
        // 0 is a place like any other: the window at the screen's corner opens.
        {"x0!0!", {"dash 0 0 0"}},
        {"x-1!-1!0!-6!7!0!", {"dash 1 0 -", "dash 2 7 0"}},
        // Ten numbers at most; the rest of the item is not read.
        {"x1!1!2!2!3!3!4!4!5!5!6!6!", {"dash 0 1 1", "dash 1 2 2", "dash 2 3 3", "dash 3 4 4", "dash 4 5 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto items = SmallFile();
        // Index 28 is item 29, the dash-board windows.
        items[28] = Q(c.item);
        ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
        std::vector<std::string> opened;
        // Only lines that begin with "dash " count; a window that has a place but is not shown
        // begins with "place dash" and is left out.
        for (const auto& l : Windows())
            if (l.rfind("dash ", 0) == 0) opened.push_back(l);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(OlderTest, WindowAndThrustItems) {
    auto items = SmallFile();
    items[55] = Q(Pad("0", 15) + Pad("10", 15) + Pad("20", 15) + Pad("30", 15) + Pad("40", 15));  // 56
    // The text ends inside the third column: 15 + 15 + 2 = 32 characters, with nothing in the
    // fourth. Both texts still come back filled up to 15 characters.
    items[59] = Q(Pad("Craft", 15) + Pad("Sun", 15) + "12");                                        // 60, 45 chars
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_TRUE(Has("main 0 10 20 30 40"));
    // A 45-character item gives the altitude box the azimuth column's text.
    EXPECT_TRUE(Has("thrust texts [12             ] [12             ]"));

    // The place and names are still in items 59 and 60; the flag alone decides that the box stays
    // closed and that they are not reported.
    items[57] = Q("n");  // 58: the default thrust box is not marked open
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_TRUE(Has("thrust flag 0"));
    for (const auto& l : Windows()) EXPECT_EQ(l.find("thrust place"), std::string::npos) << l;
}

TEST_F(OlderTest, WithoutExtendedBlockTheBoxesAndSettingsKeepTheirValues) {
    auto items = SmallFile();
    // Item 46 says whether the extended block follows. With "False" the body records begin at item
    // 47, so items 47 to 146 have to be taken out as well, or they would be read as bodies.
    items[45] = "False";
    items.erase(items.begin() + 46, items.begin() + 146);
    // The small file's extended block would set these two the other way round, so finding them
    // unchanged shows that the block was not read.
    Module1::View.trails = true;
    Module1::View.anchor = false;
    Module1::Files.AutoSaveOn = true;
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    // The last body arrives under its right name only if the records were looked for directly
    // behind item 46.
    EXPECT_EQ(Module1::Bodies.objname[3], "Moon");
    EXPECT_TRUE(Module1::View.trails);
    EXPECT_FALSE(Module1::View.anchor);
    EXPECT_TRUE(Module1::Files.AutoSaveOn);
    EXPECT_TRUE(Has("orbit closed"));
    // Nothing of the main window or the default thrust box: its flag keeps
    // its value.
    EXPECT_FALSE(older.Applied().held.settings);
    for (const auto& l : Windows()) EXPECT_EQ(l.find("thrust"), std::string::npos) << l;
}

// Only the program's own resume file; a file that merely shares its name, or
// the end of it, is a situation like any other.
TEST_F(OlderTest, ResumeFileNeverSwitchesAutosaveOn) {
    std::filesystem::create_directories(dir_ / "sims");
    for (const auto& [name, on] : {std::pair{"resume.orvl", false}, std::pair{"career_resume.orvl", true},
                                   std::pair{"sims/resume.orvl", true}}) {
        SCOPED_TRACE(name);
        // Starting from the opposite value means the open itself has to set the flag; for the
        // resume file it must switch off an autosave that was on.
        Module1::Files.AutoSaveOn = !on;
        ASSERT_EQ(OpenItems(SmallFile(), name), OpenResult::Loaded);
        EXPECT_EQ(Module1::Files.AutoSaveOn, on);
    }
}

// Neither the four commands in memory nor the two in the file survive this open: the list ends up
// empty and its first line is cleared.
TEST_F(OlderTest, RestoreWithCurrentCommandsLeavesAnEmptyList) {
    Module1::Autopilot.apc = 4;
    Module1::Autopilot.ApcLine[1] = "mine";
    Module1::Files.ResumeWithCommands = true;
    ASSERT_EQ(OpenItems(SmallFile()), OpenResult::Loaded);
    EXPECT_EQ(Module1::Autopilot.apc, 0);
    EXPECT_EQ(Module1::Autopilot.ApcLine[1], "");
    EXPECT_FALSE(Module1::Files.ResumeWithCommands) << "cleared for the next open";
}

// "Restore with current commands" asks one open to keep the commands; when
// that open reads no positional file the request must not reach the next.
TEST_F(OlderTest, RestoreWithCurrentCommandsAsksOnlyItsOwnOpen) {
    auto damaged = SmallFile();
    damaged.resize(20);
    WriteAll(Path("damaged.orvl"), Text(damaged));
    // Three ways for the open to read no positional file: one cut off in the header, one that does
    // not exist, and no current name at all.
    for (const std::string& current : {Path("damaged.orvl"), Path("missing.orvl"), std::string()}) {
        SCOPED_TRACE(current);
        Module1::Files.isitname = current;
        files::mnuResumeWithCommands_Click();
        EXPECT_FALSE(Module1::Files.ResumeWithCommands);
        ASSERT_EQ(OpenItems(SmallFile()), OpenResult::Loaded);
        // Were the request still standing, this open would leave the list empty, as in the test
        // above.
        EXPECT_EQ(Module1::Autopilot.apc, 2) << "the next open reads the file's commands";
    }
}

TEST_F(OlderTest, CommandRecordsCutAndCapped) {
    auto items = SmallFile();
    // A command takes three items, text, time and comment. With two of them left the second
    // command is dropped whole instead of loading without its comment.
    items.pop_back();  // the second command loses its comment
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_EQ(Module1::Autopilot.apc, 1);

    items = SmallFile();
    // The header and four records of 18 items stay, 218 items in all, and the sample's own six
    // command items go, so that "c1" becomes the first command.
    items.resize(146 + 4 * 18);
    for (int k = 1; k <= engine::MaxAutopilotCommands + 5; ++k) {
        items.push_back(Q("c" + std::to_string(k)));
        items.push_back(std::to_string(k));
        items.push_back(Q(""));
    }
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_EQ(Module1::Autopilot.apc, engine::MaxAutopilotCommands);
    // The first commands fill the list and the last five are passed over without the open failing.
    EXPECT_EQ(Module1::Autopilot.ApcLine[engine::MaxAutopilotCommands], "c10000");
}

// A number that does not fit costs only its own value; the file still loads. Settings held in
// memory keep what they had, and values described for the windows come out empty.
TEST_F(OlderTest, OutOfRangeIndexesAndIntegersKeepTheirTargets) {
    auto items = SmallFile();
    items[21] = "9";        // focusobj beyond objects
    items[7] = "40000";     // rb1a beyond the 16-bit range
    items[8] = "-2";        // rb1b below 0
    items[47] = "7";        // rbo1a beyond objects
    items[54] = "99999";    // MinObjectSize beyond 16 bits
    items[52] = "1E+300";   // colour beyond 32 bits
    Module1::View.MinObjectSize = 4;
    Module1::Bodies.focusobj = 1;
    ASSERT_EQ(OpenItems(items), OpenResult::Loaded);
    EXPECT_EQ(Module1::Bodies.focusobj, 1);
    EXPECT_DOUBLE_EQ(Module1::View.MinObjectSize, 4);
    // The box still opens with its place and names; only the two refused body numbers are missing.
    // 40000 is above the 16-bit limit of 32767.
    EXPECT_TRUE(Has("refbox 1 1200 3000 Earth Moon - -"));
    EXPECT_TRUE(Has("orbit - 500 600"));
    // A refused colour gives no line at all, because the main window's colour is then an empty
    // optional.
    for (const auto& l : Windows()) EXPECT_EQ(l.rfind("backcolor", 0), std::string::npos) << l;
}

TEST_F(OlderTest, DamagedFilesChangeNothing) {
    auto cut = [](std::size_t n) {
        auto items = SmallFile();
        items.resize(n);
        return items;
    };
    // The index counts from 0, so with(22, ...) changes item 23, the number of bodies. A count of
    // 5 needs six records, 0 to 5, or 108 items, but only 78 follow the header, commands included.
    auto with = [](std::size_t i, const std::string& value) {
        auto items = SmallFile();
        items[i] = value;
        return items;
    };
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"objects above 10000", with(22, "10001")},
        {"objects below 0", with(22, "-1")},
        {"objects beyond 16 bits", with(22, "1E+10")},
        {"cut in the header", cut(20)},
        {"cut in the extended block", cut(100)},
        {"cut in the last body record", cut(146 + 4 * 18 - 1)},
        {"count above the records", with(22, "5")},
    };
    for (const auto& [what, items] : cases) {
        SCOPED_TRACE(what);
        // Each round starts from the same situation, so a change made by one damaged file cannot
        // hide behind the next.
        Module1::ResetAllState();
        AddBody("Keep");
        Module1::View.PointerShown = true;
        Module1::Autopilot.apc = 1;
        Module1::Autopilot.ApcLine[1] = "kept";
        Module1::Files.isitname = "/somewhere/current.orvl";
        Module1::Files.RecentFiles[1] = "/somewhere/current.orvl";
        // Set to true beforehand, so that the false expected below has to come from the failed
        // open.
        Module1::Files.FileLoadOk = true;
        prompts.clear();
        older.applied.clear();
        older.titles.clear();
        EXPECT_EQ(OpenItems(items), OpenResult::NotRecognised);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("old.orvl") + " is Not a valid Orvalon file"));
        EXPECT_EQ(Module1::Bodies.objects, 1);
        EXPECT_EQ(Module1::Bodies.objname[1], "Keep");
        EXPECT_TRUE(Module1::View.PointerShown);
        EXPECT_EQ(Module1::Autopilot.ApcLine[1], "kept");
        EXPECT_EQ(Module1::Files.isitname, "/somewhere/current.orvl");
        EXPECT_EQ(Module1::Files.RecentFiles[1], "/somewhere/current.orvl");
        EXPECT_FALSE(Module1::Files.FileLoadOk);
        EXPECT_TRUE(older.applied.empty());
        EXPECT_TRUE(older.titles.empty());
    }
}

// In this mode no marker, header or body record comes first: the first item is already a command's
// text. The character ÿ in a comment is read as a comma, and the last record is dropped because it
// has one item of three. The list counts from 0, unlike Autopilot's lines, which start at 1.
TEST(PositionalCommands, CommandListModeReadsTheWholeTextAsCommands) {
    const auto list = files::ReadPositionalCommandList("\"line one\",100,\"a\xC3\xBF b\"\r\n\"line two\",200,\"\"\r\n\"cut\"");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Line, "line one");
    EXPECT_EQ(list[1].Line, "line two");
    EXPECT_EQ(list[0].Comment, "a, b");
    EXPECT_DOUBLE_EQ(list[1].Time, 200);
}

}  // namespace
