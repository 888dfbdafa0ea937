// The autopilot command list, its cursor and the fixed-column command line.
#include "engine/autopilot.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/numtext.h"
#include "support/apeditor_cases.h"
#include "support/engine_fixture.h"

using engine::ApCommand;

namespace Module1 {
namespace {

// Commands go into the shared Autopilot list through InsertAutopilotCommand, and tests read back
// only their tags. FindNextAutopilotCommand takes no arguments: it works from Autopilot and Clock
// and leaves its result in ApcNext, ApcNextLine and the Loop fields, so a test must set those
// before the call. The AutopilotLine tests need no such state, since composing and parsing work on
// plain strings.
class AutopilotListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up runs first, then the list is replaced whole, so a test starts with apc
        // at 0 and no leftover times, lines or comments in slots past the end.
        Autopilot = engine::AutopilotList{};
    }
    void TearDown() override {
        Autopilot = engine::AutopilotList{};
        EngineTest::TearDown();
    }

    // Adds a command at time t whose line carries a tag after the date.
    void Add(double t, const std::string& tag) {
        // The tag sits where the command word would be: 23 characters of date and one blank put it
        // at offset 24, which ListTags relies on. A failed ASSERT here returns from Add only, so
        // the calling test carries on.
        ASSERT_EQ(engine::InsertAutopilotCommand(Autopilot, MakeDateText(t) + " " + tag, t, "c " + tag),
                  engine::AutopilotAddResult::Added);
    }
    // The tags of entries 1..apc.
    std::vector<std::string> ListTags() const {
        std::vector<std::string> out;
        // Entries are numbered from 1, so slot 0 is skipped and the loop includes apc itself.
        for (int i = 1; i <= Autopilot.apc; ++i)
            out.push_back(Autopilot.ApcLine[static_cast<std::size_t>(i)].substr(24));
        return out;
    }
};

using Tags = std::vector<std::string>;

// ---- The list ----

TEST_F(AutopilotListTest, InsertionIsSortedAndStable) {
    Add(500, "a");
    Add(500, "b");
    Add(500, "c");
    EXPECT_EQ(ListTags(), (Tags{"a", "b", "c"})) << "equal times run in the order they were added";
    // These arrive out of order on purpose. "early" has to shift the three entries at 500, and "d"
    // has to land after them but before 900, which shows that a new command goes in front of the
    // first strictly later one.
    Add(100, "early");
    Add(900, "late");
    Add(500, "d");
    EXPECT_EQ(ListTags(), (Tags{"early", "a", "b", "c", "d", "late"}));
    EXPECT_EQ(Autopilot.ApcComment[1], "c early") << "comments move with their lines";
    EXPECT_EQ(Autopilot.ApcTime[6], 900);
    EXPECT_EQ(Autopilot.ApcTime[7], 0) << "the slot after the list stays empty";
    EXPECT_EQ(Autopilot.ApcLine[7], "");
}

TEST_F(AutopilotListTest, AddAtTimeZeroOrToAFullListIsRefused) {
    Add(100, "a");
    // NaN and infinity are refused with the same result as zero. NaN compares false with every
    // number, so it could not keep a place in a sorted list.
    for (double t : {0.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(engine::InsertAutopilotCommand(Autopilot, "x", t, ""), engine::AutopilotAddResult::NoTime);
    }
    EXPECT_EQ(ListTags(), (Tags{"a"}));
    EXPECT_FALSE(engine::AutopilotAddMessage(engine::AutopilotAddResult::NoTime).empty());

    // The count is set directly to avoid filling the list by inserts. The times stay ascending
    // (100, 102, 103 and so on), and the refused command at 50 would belong in slot 1, so a shift
    // made before the full check would show there.
    Autopilot.apc = engine::MaxAutopilotCommands;
    for (int i = 2; i <= engine::MaxAutopilotCommands; ++i) Autopilot.ApcTime[static_cast<std::size_t>(i)] = 100 + i;
    EXPECT_EQ(engine::InsertAutopilotCommand(Autopilot, "x", 50, ""), engine::AutopilotAddResult::ListFull);
    EXPECT_EQ(Autopilot.apc, engine::MaxAutopilotCommands);
    EXPECT_EQ(Autopilot.ApcTime[1], 100) << "nothing shifted";
    EXPECT_FALSE(engine::AutopilotAddMessage(engine::AutopilotAddResult::ListFull).empty());
}

TEST_F(AutopilotListTest, RemovalClosesTheGapAndClearsTheLastSlot) {
    Add(100, "a");
    Add(200, "b");
    Add(300, "c");
    EXPECT_TRUE(engine::RemoveAutopilotCommand(Autopilot, 2));
    EXPECT_EQ(ListTags(), (Tags{"a", "c"}));
    // After the removal apc is 2, so slot 3 holds a stale copy of "c" unless line, time and
    // comment are all cleared.
    EXPECT_EQ(Autopilot.ApcLine[3], "");
    EXPECT_EQ(Autopilot.ApcTime[3], 0);
    EXPECT_EQ(Autopilot.ApcComment[3], "");
    // With two entries left, 3 is the slot just vacated and the nearest invalid index above the
    // list; 0 and -1 lie below the first entry.
    for (int k : {0, 3, -1, 10001}) EXPECT_FALSE(engine::RemoveAutopilotCommand(Autopilot, k)) << k;
    EXPECT_EQ(ListTags(), (Tags{"a", "c"}));
}

TEST_F(AutopilotListTest, LineTimeIsItsDateInWholeSeconds) {
    // The time comes from a date text, so it is a whole second and survives the trip through
    // MakeDateText and back exactly. A fractional time could not be compared with plain equality
    // here.
    const double t = ParseDateText("07 04  1969    20 17 40");
    const std::string line = engine::ComposeCommandLine(MakeDateText(t), ApCommand::Pause, {});
    EXPECT_EQ(engine::AutopilotLineTime(line), t);
}

// The cursor, time and line are seeded with stale values to prove that they are reset. The flag is
// tried both ways because only it keeps its old value; with commands in the list the same call
// sets it, as the next test shows.
TEST_F(AutopilotListTest, FindNextOnAnEmptyListLeavesThePendingFlag) {
    for (bool pending : {false, true}) {
        Loop.ApcPending = pending;
        Autopilot.ApcNext = 7;
        Autopilot.ApcNextLine = "old";
        Loop.ApcNextTime = 5;
        FindNextAutopilotCommand();
        EXPECT_EQ(Autopilot.ApcNext, 1);
        EXPECT_EQ(Loop.ApcNextTime, 0);
        EXPECT_EQ(Autopilot.ApcNextLine, "");
        EXPECT_EQ(Loop.ApcPending, pending);
    }
}

TEST_F(AutopilotListTest, FindNextTakesTheFirstCommandNotEarlierThanNow) {
    Add(100, "past");
    Add(200, "now");
    Add(300, "later");
    struct Case { double now; int next; double time; };
    // The comparison is inclusive: at 200 the command at 200 is still next, while at 200.5 it is
    // past and entry 3 is taken. At 301 nothing is left, so the cursor stops at 4, one past the
    // last entry, with time 0.
    for (const Case c : {Case{50, 1, 100}, Case{200, 2, 200}, Case{200.5, 3, 300}, Case{301, 4, 0}}) {
        Clock.SecondsElapsed = c.now;
        // Cleared for each case, so that a true flag afterwards can only come from this call.
        Loop.ApcPending = false;
        FindNextAutopilotCommand();
        EXPECT_EQ(Autopilot.ApcNext, c.next) << c.now;
        EXPECT_EQ(Loop.ApcNextTime, c.time) << c.now;
        EXPECT_EQ(Autopilot.ApcNextLine, engine::AutopilotLineAt(Autopilot, c.next));
        EXPECT_EQ(Loop.ApcPending, c.time != 0) << "armed only when a command lies ahead";
    }
}

TEST_F(AutopilotListTest, ACommandAtTimeZeroEndsTheSearch) {
    // A situation file may hold one; nothing after it is ever reached.
    Add(300, "later");
    // The entry is shifted by hand because InsertAutopilotCommand refuses time zero. Line and time
    // must move together, or the later command would lose its match.
    Autopilot.apc = 2;
    Autopilot.ApcLine[2] = Autopilot.ApcLine[1];
    Autopilot.ApcTime[2] = Autopilot.ApcTime[1];
    Autopilot.ApcLine[1] = "zero";
    Autopilot.ApcTime[1] = 0;
    Clock.SecondsElapsed = 100;
    FindNextAutopilotCommand();
    // The command at 300 is still ahead of the clock at 100, yet the cursor stays on the zero
    // entry. A next time of 0 means that nothing is due, so the flag stays down.
    EXPECT_EQ(Autopilot.ApcNext, 1);
    EXPECT_EQ(Loop.ApcNextTime, 0);
    EXPECT_FALSE(Loop.ApcPending);
}

// The search must be bounded by the list capacity as well as by an empty slot, since a full list
// has no zero time after its last entry to stop on.
TEST_F(AutopilotListTest, FindNextOnAFullListInThePastStopsAfterItsEnd) {
    Autopilot.apc = engine::MaxAutopilotCommands;
    for (int i = 1; i <= engine::MaxAutopilotCommands; ++i) {
        Autopilot.ApcTime[static_cast<std::size_t>(i)] = i;
        Autopilot.ApcLine[static_cast<std::size_t>(i)] = "x";
    }
    Clock.SecondsElapsed = 1e9;
    FindNextAutopilotCommand();
    EXPECT_EQ(Autopilot.ApcNext, engine::MaxAutopilotCommands + 1);
    EXPECT_EQ(Loop.ApcNextTime, 0);
    EXPECT_EQ(Autopilot.ApcNextLine, "");
    EXPECT_FALSE(Loop.ApcPending);
}

// ---- The command line ----

struct LineCase {
    ApCommand command;
    std::string word;
    std::vector<std::string> texts;                      // as the editor gives them
    // Columns count from 1, so column 45 is string offset 44, the first position after the date,
    // one blank and the 20-column command word.
    std::vector<std::pair<int, std::string>> columns;    // where they must land
    std::size_t length;
    // This can differ from texts, because a read window may overlap its neighbour, start early or
    // take only part of what was written.
    std::vector<std::string> readBack;                   // each read window, trailing blanks removed
};

std::string ComposeLine(const std::string& date, ApCommand c, const std::vector<std::string>& fields) {
    return engine::ComposeCommandLine(date, c, fields);
}

// Only trailing blanks go. Leading ones are kept because they show where a read window starts: "
// 1" for Focus means that the window opens one column before the number.
std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(AutopilotLine, EveryCommandWordComposesAndParses) {
    const std::string date = MakeDateText(ParseDateText("03 15  2024    12 30 45"));
    ASSERT_EQ(date.size(), 23u);
    const std::string graphics = engine::GraphicsOptionsText({.trails = true, .plot = true});
    // The length covers padding: a bare command is 23 + 1 + 20 = 44, but "Zoom .5x" is written 22
    // wide and gives 46. Thrust Initiate pads its value from column 67 over 20 columns to 86,
    // while Save ends with its path. The Zoom number window starts ten columns early, at 35, and
    // takes in the unit too. Cont Orientation reads back just the first letter of its last field.
    const std::vector<LineCase> cases = {
        {ApCommand::ScreenPrint, "Screen Print", {}, {}, 44, {}},
        {ApCommand::ClearScreen, "Clear Screen", {}, {}, 44, {}},
        {ApCommand::Pause, "Pause", {}, {}, 44, {}},
        {ApCommand::Zoom2x, "Zoom 2x", {}, {}, 44, {}},
        {ApCommand::ZoomHalf, "Zoom .5x", {}, {}, 46, {}},
        {ApCommand::RotatingFrame, "Rotating Frame", {"86400", "True"}, {{45, "86400"}, {65, "True"}}, 68,
         {"86400", "True"}},
        {ApCommand::Caption, "Caption",
         {"2", "Arial", ".0012", "255", ".1", ".2", ".3", ".4", "y", "n", "y", "n", "n", "Hello, world"},
         {{45, "2"}, {51, "Arial"}, {91, ".0012"}, {121, "255"}, {151, ".1"}, {181, ".2"}, {211, ".3"},
          {241, ".4"}, {271, "ynynn"}, {276, "Hello, world"}},
         287,
         {"2", "Arial", ".0012", "255", ".1", ".2", ".3", ".4", "y", "n", "y", "n", "n", "Hello, world"}},
        {ApCommand::Save, "Save", {"/tmp/a b.orvl"}, {{45, "/tmp/a b.orvl"}}, 57, {"/tmp/a b.orvl"}},
        {ApCommand::Open, "Open", {"x.orvl"}, {{45, "x.orvl"}}, 50, {"x.orvl"}},
        {ApCommand::ThrustInitiate, "Thrust Initiate", {"Ship", "2.5"}, {{45, "Ship"}, {67, "2.5"}}, 86,
         {"Ship", "2.5"}},
        {ApCommand::ThrustCutOff, "Thrust Cut Off", {"Ship", "2.5"}, {{45, "Ship"}, {67, "2.5"}}, 86,
         {"Ship", "2.5"}},
        {ApCommand::OrientPrograde, "Orient Prograde", {"Ship", "Earth"}, {{45, "Ship"}, {67, "Earth"}}, 86,
         {"Ship", "Earth"}},
        {ApCommand::OrientRetrograde, "Orient Retrograde", {"Ship", "Earth"}, {{45, "Ship"}, {67, "Earth"}}, 86,
         {"Ship", "Earth"}},
        {ApCommand::OrientToward, "Orient Toward", {"Ship", "Earth"}, {{45, "Ship"}, {67, "Earth"}}, 86,
         {"Ship", "Earth"}},
        {ApCommand::OrientAway, "Orient Away", {"Ship", "Earth"}, {{45, "Ship"}, {67, "Earth"}}, 86,
         {"Ship", "Earth"}},
        {ApCommand::OrientCustom, "Orient Custom", {"Ship", "45", "-10"}, {{45, "Ship"}, {67, "45"}, {87, "-10"}},
         106, {"Ship", "45", "-10"}},
        {ApCommand::ContOrientation, "Cont Orientation", {"Ship", "Earth", "Retrograde"},
         {{45, "Ship"}, {67, "Earth"}, {87, "Retrograde"}}, 96, {"Ship", "Earth", "R"}},
        {ApCommand::Zoom, "Zoom", {"2.5", "AU"}, {{45, "2.5AU"}}, 49, {"          2.5AU", "AU"}},
        {ApCommand::Graphics, "Graphics", {graphics}, {{45, "Trails Plot  "}}, 44 + 13 + 10, {"Trails Plot"}},
        {ApCommand::Focus, "Focus", {"Floating", "Ship", "1", "-2", "3", "Km"},
         {{45, "Floating"}, {54, "Ship"}, {75, "1"}, {95, "-2"}, {115, "3"}, {135, "Km"}}, 136,
         {"Floating", "Ship", " 1", " -2", " 3", "Km"}},
        {ApCommand::TimeScale, "Time Scale", {"2", "Minutes"}, {{45, "2 Minutes"}}, 53, {"2 Minutes", "Minutes"}},
        {ApCommand::ReleaseProbe, "Release Probe", {"Ship", "Probe 1", "65280", "1E-20", "1", "90", "0", "10"},
         {{45, "Ship"}, {67, "Probe 1"}, {87, "65280"}, {107, "1E-20"}, {137, "1"}, {157, "90"}, {177, "0"},
          {197, "10"}},
         216, {"Ship", "Probe 1", "65280", "1E-20", "1", "90", "0", "10"}},
        {ApCommand::CreateObjects, "Create Objects", {"block of twenty"}, {{45, "block of twenty"}}, 59,
         {"block of twenty"}},
    };
    // A word added to the command table fails here until it gets a case.
    ASSERT_EQ(cases.size(), engine::AutopilotCommandTable().size()) << "a case for every command word";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string line = engine::ComposeCommandLine(date, c.command, c.texts);
        // The whole line is compared, so misplaced text, missing padding and a wrong length all
        // fail, even where parsing would still read the right fields.
        EXPECT_EQ(line, apcases::LineOn(date, c.word, c.columns, c.length));
        const auto parsed = engine::ParseCommandLine(line);
        EXPECT_EQ(parsed.command, c.command);
        std::vector<std::string> read;
        for (const auto& f : parsed.fields) read.push_back(TrimRight(f));
        EXPECT_EQ(read, c.readBack);
    }
}

TEST(AutopilotLine, NumberFieldsReadBackWithTheirValues) {
    const std::string date = MakeDateText(1e10);
    const auto focus = ComposeLine(date, ApCommand::Focus, {"Absolute", "Io", "1.5", "-2E3", ".25", "AU"});
    EXPECT_EQ(platform::Val(engine::ReadCommandField(focus, ApCommand::Focus, engine::ApKey::X)), 1.5);
    EXPECT_EQ(platform::Val(engine::ReadCommandField(focus, ApCommand::Focus, engine::ApKey::Y)), -2000);
    EXPECT_EQ(platform::Val(engine::ReadCommandField(focus, ApCommand::Focus, engine::ApKey::Z)), .25);
    const auto zoom = ComposeLine(date, ApCommand::Zoom, {"1E-5", "LY"});
    // The unit follows the exponent directly, as "1E-5LY", so Val has to stop at the L and also
    // get past the blanks at the start of the window.
    EXPECT_EQ(platform::Val(engine::ReadCommandField(zoom, ApCommand::Zoom, engine::ApKey::Width)), 1e-5);
    const auto scale = ComposeLine(date, ApCommand::TimeScale, {"36.5", "Days   "});
    EXPECT_EQ(platform::Val(engine::ReadCommandField(scale, ApCommand::TimeScale, engine::ApKey::Value)), 36.5);
    // The unit starts at column 50 here but at 47 in "2 Minutes", so it cannot be read from a
    // fixed column. Its padding must survive, because TimeUnitSeconds does not recognise "Days"
    // style names without their blanks.
    EXPECT_EQ(engine::ReadCommandField(scale, ApCommand::TimeScale, engine::ApKey::Unit), "Days   ");
}

TEST(AutopilotLine, ALongFieldPushesTheLaterOnes) {
    const std::string date = MakeDateText(1e10);
    const std::string name22(22, 'N');
    const std::string name23(23, 'N');
    // The name field covers columns 45 to 66. A 22-character name fills it and the value follows
    // at once at column 67; one more character moves the value to 68 and takes one blank from the
    // padding, so the line still ends at 86.
    const auto fits = ComposeLine(date, ApCommand::ThrustInitiate, {name22, "7"});
    EXPECT_EQ(fits.substr(44, 22), name22);
    EXPECT_EQ(fits.substr(66, 1), "7");
    const auto pushed = ComposeLine(date, ApCommand::ThrustInitiate, {name23, "7"});
    EXPECT_EQ(pushed.substr(67, 1), "7") << "nothing is cut and nothing separates the fields";
    EXPECT_EQ(pushed.size(), 86u) << "the padding still ends the field at its column";
}

TEST(AutopilotLine, CommandWordsMatchExactlyOverTwentyColumns) {
    const std::string head = MakeDateText(1e10) + " ";
    struct Case { std::string word; ApCommand expected; };
    // The word must fill columns 25 to 44 exactly, blanks included, so a stray x in the last
    // column spoils "Zoom" and an unpadded "Pause" is not recognised. "Zoom .5x" matches with 12
    // or 14 blanks because only the first 20 columns count.
    for (const Case& c : {Case{"Zoom                ", ApCommand::Zoom}, Case{"zoom                ", ApCommand::None},
                          Case{"Zoom               x", ApCommand::None}, Case{"Zom                 ", ApCommand::None},
                          Case{"Zoom .5x              ", ApCommand::ZoomHalf},
                          Case{"Zoom .5x            ", ApCommand::ZoomHalf},
                          Case{"Pause", ApCommand::None}, Case{"", ApCommand::None},
                          Case{" Pause              ", ApCommand::None}}) {
        EXPECT_EQ(engine::CommandOfLine(head + c.word), c.expected) << "[" << c.word << "]";
    }
    EXPECT_EQ(engine::ComposeCommandLine(MakeDateText(1e10), ApCommand::None, {}), head)
        << "an unknown choice writes the date and one blank";
}

TEST(AutopilotLine, GraphicsWordsCountWhereverTheyStartUpToColumn77) {
    const std::string head = MakeDateText(1e10) + " " + "Graphics            ";
    const engine::GraphicsOptions all{true, true, true, true, true};
    // Writing and reading must agree on every option at once, so the last word of the longest text
    // still has to start within the searched columns.
    EXPECT_EQ(engine::ReadGraphicsOptions(head + engine::GraphicsOptionsText(all)), all);
    EXPECT_EQ(engine::ReadGraphicsOptions(head + engine::GraphicsOptionsText({})), engine::GraphicsOptions{});
    EXPECT_EQ(engine::GraphicsOptionsText({.labels = true, .images = true}), "Labels Images  " + std::string(10, ' '));
    // Column 77 is the last start column.
    EXPECT_TRUE(engine::ReadGraphicsOptions(head + std::string(32, ' ') + "Plot").plot);
    // The head is 44 characters long, so 32 blanks start the word at column 77 and 33 start it at
    // 78.
    EXPECT_FALSE(engine::ReadGraphicsOptions(head + std::string(33, ' ') + "Plot").plot);
    EXPECT_FALSE(engine::ReadGraphicsOptions(head + "trails plot ex").trails) << "words are case-sensitive";
}

TEST(AutopilotLine, Units) {
    struct Case { const char* unit; double seconds; };
    // Names are seven characters wide, padded with blanks; "Hours" without its two blanks counts
    // as unknown and falls back to a factor of 1. A month is 30 days (30 * 86400 = 2592000) and a
    // year 365.
    for (const Case c : {Case{"Seconds", 1}, Case{"Minutes", 60}, Case{"Hours  ", 3600}, Case{"Days   ", 86400},
                         Case{"Months ", 2592000}, Case{"Years  ", 31536000}, Case{"Hours", 1}, Case{"Weeks  ", 1},
                         Case{"", 1}}) {
        EXPECT_EQ(engine::TimeUnitSeconds(c.unit), c.seconds) << c.unit;
    }
    EXPECT_EQ(engine::LengthUnitMetres("Km"), 1000.0);
    EXPECT_EQ(engine::LengthUnitMetres("AU"), 149597870691.0);
    EXPECT_EQ(engine::LengthUnitMetres("LY"), 9385113600000000.0);
    // An unknown length unit gives a result that tests false, unlike the time units with their
    // fallback of 1, so a caller can tell it apart.
    EXPECT_FALSE(engine::LengthUnitMetres("km"));
}

// ---- Body lookup ----

class BodyLookupTest : public EngineTest {};

// Bodies are numbered from 1 in the order they are added, so the expected numbers below depend on
// that order. "Io" precedes "Ion" so that the prefix rule has two candidates for "Iona" and must
// take the first.
TEST_F(BodyLookupTest, ExactNameFirstThenTheNameAsAPrefix) {
    AddBody("Io", 1, 0, 0, 0);
    AddBody("Ion", 1, 0, 0, 0);
    AddBody("Ceres", 1, 0, 0, 0);
    AddBody("Ceres B", 1, 0, 0, 0);
    // Every text begins with an empty name, so the prefix search has to pass over this body;
    // otherwise "Mars" would find body 5 instead of 0.
    AddBody("", 1, 0, 0, 0);
    const std::string name22 = "A very long body name.";  // 22 characters
    // One character longer than the 22-column field. Composing does not cut it, and the lookup
    // still has to find body 7.
    const std::string name23 = "B" + name22;
    AddBody(name22, 1, 0, 0, 0);
    AddBody(name23, 1, 0, 0, 0);
    // The name is present in the array but beyond the count, so a search that ran past
    // Bodies.objects would find it.
    Bodies.objname[Bodies.objects + 1] = "Ghost";  // a slot past the bodies
    const std::string date = MakeDateText(1e10);
    struct Case { std::string field; int body; };
    for (const Case& c : {Case{"Ion", 2}, Case{"Ceres B", 4}, Case{"Ceres", 3}, Case{"Io", 1},
                          Case{"Iona", 1},  // no exact name: the first name the field begins with
                          Case{"", 0}, Case{"Ghost", 0}, Case{"Mars", 0}, Case{"ceres", 0},
                          Case{name22, 6}, Case{name23, 7}}) {
        const auto line = ComposeLine(date, ApCommand::ThrustInitiate, {c.field, "1"});
        EXPECT_EQ(engine::FindBodyInLine(line, 45, 22), c.body) << "[" << c.field << "]";
    }
    // The date alone has 23 characters, so column 45 lies past its end and the lookup must return
    // 0 instead of reading there.
    EXPECT_EQ(engine::FindBodyInLine(date, 45, 22), 0) << "a line that ends before the field";
}

}  // namespace

}  // namespace Module1
