// The tagged format as written: the golden file of a File New situation, the
// line splitter, and the lines whose form depends on the situation.
#include <limits>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/core/progfolder.h"

namespace {

// Pins the tagged format from the writing side by comparing saved lines with expected ones, by
// exact text and by position. The fixture's tests fill the global state in Module1 and the
// fixture's host, save to a file, split it into lines and find a section by its tag, counting
// record offsets from there. The line splitter and the writer are also called directly, on values
// built in the test. A line added to or taken from a record moves the offsets used here, so the
// golden list and those offsets have to change together.
class FormatTest : public FilesTest {
protected:
    // The situation File New leaves: one body "Sun" at rest at the origin,
    // time step 1 s, clock 0, zoom 1e-07, focus on the Sun, captions empty.
    void MakeFileNewSituation() {
        // Bodies count from 1. Row 0 is left as it is, yet it comes out in the file as the record
        // named Floating, ahead of the Sun.
        auto& t = Module1::Bodies;
        t.objects = 1;
        t.objname[1] = "Sun";
        t.objref[1] = "";
        t.objcolor[1] = 65535;
        t.objsize[1] = 1392000000;
        t.objmass[1] = 332946.050894784;
        t.focusobj = 1;
        Module1::Clock.timescale = 1;
        Module1::Clock.SecondsElapsed = 0;
        Module1::Clock.TimeForward = true;
        Module1::View.ScalePixel = 1e-07;
        Module1::View.anchor = true;
        Module1::View.RotatingFrame = false;
        Module1::View.RotateClockwise = true;
        Module1::Files.isitname = "New";
        Module1::Files.AutoSaveOn = false;
        Module1::Autopilot.apc = 0;
        auto& w = host.window;
        w.VScroll1 = -10000;
        w.HScroll1 = 0;
        w.place = {2, -60.0f, -60.0f, 15480.0f, 11580.0f};
        // Only Top differs between the four captions, 100 to 400, so one written twice or out of
        // order shows up in the golden lines.
        for (int m = 0; m < 4; ++m) {
            auto& c = host.captions[static_cast<std::size_t>(m)];
            c.Text = "";
            c.FontName = "Arial";
            c.FontSize = 12;
            c.Top = static_cast<float>(100 * (m + 1));
            c.Left = 50;
            c.Height = 25;
            c.Width = 3;
        }
    }
};

TEST_F(FormatTest, FileNewSituationIsWrittenLineByLine) {
    MakeFileNewSituation();
    const std::string path = Path("new.orvl");
    ASSERT_TRUE(Module1::SaveSituation(path));

    // Numbers carry a blank on each side, and a minus sign takes the place of the leading one:
    // 15480 becomes " 15480 " but -60 becomes "-60 ". Texts and True/False carry no blanks. The
    // ten -1 lines of the command buttons are such texts too, a pair for each closed slot.
    std::vector<std::string> expected = {
        "<OrVALON>",
        "<Distance Boxes>", "</Distance Boxes>",
        "<Orbit Boxes>", "</Orbit Boxes>",
        "<SData>",
        " 1E-07 ", " 0 ", " 1 ", " 0 ", " 0 ",        // zoom, clock, step, offsets
        " 1 ", " 1 ", "True", "False",                 // focus, count, menus, labels
        " 0 ", "-10000 ", "New", "False", " 2000000 ", // tilt bars, path, rotating frame
        "True", " 0 ", " 2 ", "-60 ", "-60 ", " 15480 ", " 11580 ",  // time forward, window
        "True", "False", " 2 ", " 10 ",               // title bar, exaggeration
        "True", "False", "True", "True",              // anchor, labels, trails, drawing
        dir_.string(), "New",                          // current folder, resumed-from
        "False", " 0 ", " 0 ", " 0 ", " 0 ",           // autosave
        "False", " 116 ", " 16777215 ", " 16 ", " 408 ", " 1 ",  // scale bar, drawing interval
        "False", "To ", " 0 ", " 0 ", " 16777215 ",    // pointer
        "</SData>",
        "<Command Buttons>",
        "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
        "</Command Buttons>",
        "<Captions>",
    };
    for (int m = 1; m <= 4; ++m) {
        const std::vector<std::string> caption = {"", "Arial", " 12 ", " 16777215 ", "False", "False", "False",
                                                  "False", " " + std::to_string(100 * m) + " ", " 50 ", " 25 ", " 3 "};
        expected.insert(expected.end(), caption.begin(), caption.end());
    }
    // Two object records although the situation counts one body, because row 0 is written first.
    // Each takes 19 lines, 16 of values and 3 reserved. The last value is a bare 0 without blanks,
    // since the orientation mode and its text are joined into one line there.
    const std::vector<std::string> rest = {
        "</captions>",
        "<Thrust Box>", "</Thrust Box>",
        "<Objects>",
        " ", "Floating", " 0 ", "", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "0",
        "Reserved for future use", "Reserved for future use", "Reserved for future use",
        " ", "Sun", " 332946.050894784 ", "", " 65535 ", " 1392000000 ",
        " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "0",
        "Reserved for future use", "Reserved for future use", "Reserved for future use",
        "</Objects>",
        "<Auto Pilot>", " 0 ", "</Auto Pilot>",
        "</OrVALON>",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());

    const std::string bytes = ReadAll(path);
    const std::vector<std::string> lines = files::SplitSituationText(bytes);
    // Has to be a fatal check: the loop below indexes both lists up to the length of the expected
    // one.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(bytes, Join(expected));  // every line, the last included, ends with CR LF
}

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

TEST(SituationText, SplitsAtCarriageReturnsOrElseAtLineFeeds) {
    // A carriage return ends a line and takes a line feed right after it along; other line feeds
    // stay in the text. If that yields a single line, as for the text with "one" and "line", it is
    // split again at line feeds. A line end at the very end adds no empty line, so a and b give
    // two lines with or without a final CR LF, while a lone CR LF gives one empty line.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\nb\n", {"a", "b"}},                      // line feeds alone
        {"a\n\nb", {"a", "", "b"}},
        {"x~\ny\r\nz\r\n", {"x~\ny", "z"}},          // a caption's line break stays in its line
        {"one\nline\r\n", {"one", "line"}},          // one line ended by CR LF is split too
        {"\r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(files::SplitSituationText(c.text), c.lines) << c.text;
}

// Names, references and command lines keep their commas. In the command's comment and in the
// caption each comma turns into a backquote.
TEST_F(FormatTest, WritesTextsAsTheyAreAndCommentsEscapedBetweenQuotes) {
    const int b = AddBody("Halley, comet");
    Module1::Bodies.objref[b] = "Sun, the";
    Module1::Bodies.ObjOrientMode[b] = 3;
    Module1::Bodies.ObjOrientText[b] = "Earth";
    auto& a = Module1::Autopilot;
    a.apc = 1;
    a.ApcLine[1] = "01 01  2000          12 00 00 Zoom                1,5";
    a.ApcTime[1] = 63113904000.5;
    a.ApcComment[1] = "zoom in, slowly";
    host.captions[0].Text = " two\r\nlines, here";

    ASSERT_TRUE(Module1::SaveSituation(Path("t.orvl")));
    const auto lines = FileLines(Path("t.orvl"));
    // Record 0 fills the 19 lines after the tag, so body 1 starts here. Within a record, offset 1
    // is the name, 3 is objref and 15 is the orientation: mode 3 joined with Earth gives 3Earth.
    const std::size_t body = After(lines, "<Objects>") + 19;  // record of body 1
    EXPECT_EQ(lines[body + 1], "Halley, comet");
    EXPECT_EQ(lines[body + 3], "Sun, the");
    EXPECT_EQ(lines[body + 15], "3Earth");
    // The count comes first, then the command's record: a blank line, the command line, the time
    // and the comment. The time is written without the blanks that surround the count.
    const std::size_t cmd = After(lines, "<Auto Pilot>");
    EXPECT_EQ(lines[cmd], " 1 ");
    EXPECT_EQ(lines[cmd + 1], " ");
    EXPECT_EQ(lines[cmd + 2], a.ApcLine[1]);
    EXPECT_EQ(lines[cmd + 3], "63113904000.5");
    EXPECT_EQ(lines[cmd + 4], "\"zoom in` slowly\"");
    EXPECT_EQ(a.ApcComment[1], "zoom in, slowly");  // the list itself is unchanged
    // The leading blank becomes the UTF-8 bytes C3 BF, and the line break a tilde with a bare line
    // feed, which the splitter keeps inside the line; a CR LF there would cut the caption in two.
    // In the literal, the hex escape stops at the t because that is no hex digit. A text starting
    // with a to f would be swallowed by it.
    EXPECT_EQ(lines[After(lines, "<Captions>")], "\xC3\xBFtwo~\nlines` here");
}

// Offset 30 of the section repeats isitname unless that is exactly resume.orvl in the program
// folder. The match covers the whole path and its case, so Resume.orvl, or a resume.orvl in
// another folder, is written as it stands. Offset 11 keeps isitname in every case.
TEST_F(FormatTest, ResumedFromNameStandsInForTheResumeFileOnly) {
    Module1::Files.ResumedFromName = "/sims/solar.orvl";
    platform::SetProgramFolder("/prog");
    const struct {
        std::string isitname;
        std::string line31;
    } cases[] = {
        {"/prog/resume.orvl", "/sims/solar.orvl"},
        {"/prog/Resume.orvl", "/prog/Resume.orvl"},
        {"/sims/other.orvl", "/sims/other.orvl"},
        {"/sims/resume.orvl", "/sims/resume.orvl"},
        {"/prog/career_resume.orvl", "/prog/career_resume.orvl"},
    };
    for (const auto& c : cases) {
        Module1::Files.isitname = c.isitname;
        ASSERT_TRUE(Module1::SaveSituation(Path("r.orvl")));
        const auto lines = FileLines(Path("r.orvl"));
        const std::size_t sdata = After(lines, "<SData>");
        EXPECT_EQ(lines[sdata + 11], c.isitname);
        EXPECT_EQ(lines[sdata + 30], c.line31);
    }
}

TEST_F(FormatTest, OpenWindowsAndBoxesAreWrittenInSlotOrder) {
    AddBody("A");
    AddBody("B");
    host.boxes[files::BoxKind::Distance] = {{10.0f, 20.0f, "A", "B", 1, 2}};
    host.boxes[files::BoxKind::Thrust] = {{30.0f, 40.0f, "45", "-10", 2, 1}};
    host.dash[1] = {true, 1200.0f, 3400.0f};
    ASSERT_TRUE(Module1::SaveSituation(Path("w.orvl")));
    const auto lines = FileLines(Path("w.orvl"));

    const std::size_t d = After(lines, "<Distance Boxes>");
    // Eight lines are the opening blank, six values and the closing tag; the tag's place right
    // after them shows that one record was written.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(d), lines.begin() + static_cast<long>(d) + 8),
              (std::vector<std::string>{" ", " 10 ", " 20 ", "A", "B", " 1 ", " 2 ", "</Distance Boxes>"}));
    EXPECT_EQ(lines[After(lines, "<Orbit Boxes>")], "</Orbit Boxes>");
    // Thrust boxes keep Top before Left.
    const std::size_t t = After(lines, "<Thrust Box>");
    // The literal gives Left 30 and then Top 40, so the file reverses them, while the distance box
    // keeps Left 10 before Top 20.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(t), lines.begin() + static_cast<long>(t) + 8),
              (std::vector<std::string>{" ", " 40 ", " 30 ", "45", "-10", " 2 ", " 1 ", "</Thrust Box>"}));
    const std::size_t cb = After(lines, "<Command Buttons>");
    // Slot 0 is closed and still takes its two lines, which keeps slot 1 at offset 2. Position
    // alone tells which slot a pair belongs to.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(cb), lines.begin() + static_cast<long>(cb) + 4),
              (std::vector<std::string>{"-1", "-1", " 1200 ", " 3400 "}));
}

files::Box BoxAt(float left, float top) {
    files::Box b;
    b.Left = left;
    b.Top = top;
    return b;
}

// A single-precision place that is not finite would be written as a number
// that reads back as another: the writer names its line, so the save is
// refused, as for a double.
TEST(TaggedWriter, ANonFiniteSinglePrecisionPlaceNamesItsLine) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Starts at 99 so that a writer which left the variable untouched on success would fail; it
    // has to store 0.
    std::size_t line = 99;
    files::WriteTaggedSituation(files::Situation{}, &line);
    ASSERT_EQ(line, 0u) << "a situation of finite numbers";
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert to it.
        void (*spoil)(files::Situation&, float);
    } cases[] = {
        {"main window's width", [](files::Situation& s, float bad) { s.main.place.Width = bad; }},
        {"main window's top", [](files::Situation& s, float bad) { s.main.place.Top = bad; }},
        {"a distance box's left",
         [](files::Situation& s, float bad) { s.BoxesOf(files::BoxKind::Distance).push_back(BoxAt(bad, 10)); }},
        {"a thrust box's top",
         [](files::Situation& s, float bad) { s.BoxesOf(files::BoxKind::Thrust).push_back(BoxAt(10, bad)); }},
    };
    for (const auto& c : cases) {
        for (const float bad : {inf, -inf, nan}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(bad));
            // A fresh situation for each value leaves a single spoiled number in the text, so the
            // line reported can only be that one.
            files::Situation s;
            c.spoil(s, bad);
            line = 0;
            const std::string text = files::WriteTaggedSituation(s, &line);
            ASSERT_NE(line, 0u);
            const std::vector<std::string> lines = files::SplitSituationText(text);
            ASSERT_LE(line, lines.size());
            // The reported line counts from 1, hence the - 1. Finding the value by its text rather
            // than at a fixed offset lets this check survive a change of layout, and comparing
            // texts also works for NaN, which never equals itself as a number.
            EXPECT_EQ(lines[line - 1], files::SingleText(bad));
        }
    }
}

}  // namespace
