// The autopilot executor: stepping and ending, thrust and orientation, view,
// time and file commands.
#include "engine/autopilot_exec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/autopilot.h"
#include "engine/loop.h"
#include "engine/savetarget.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "support/engine_fixture.h"

using engine::ApCommand;

namespace Module1 {
namespace {

// Records what the executor asks of the windows.
struct FakeHost : engine::AutopilotHost {
    // The transcript of what the executor asked for, in call order. Tests compare the whole
    // vector, so an extra call, a missing one or a swapped pair fails just as a wrong one does.
    std::vector<std::string> calls;
    // The folders and file name the executor works from when it turns the field of a Save or Open
    // into a path. Tests set them before running a line.
    std::string situationDir, resumedFromDir, isItName;
    // The answer OpenSituation gives. True makes the executor treat the command list as replaced
    // and skip its end sequence; false makes it carry on with the old list.
    bool openLoads = false;
    // Runs inside OpenSituation, before it returns, so a test can swap the global command list
    // while the executor is still in the middle of the Open command.
    std::function<void()> onOpen;
    // The answer RunReleaseProbe gives. When it is true the executor follows up with
    // RefreshObjectLists, which shows as "Refresh" in the transcript.
    bool probeAddsBodies = false;
    // The last width label written. It is kept out of calls because the end sequence writes it,
    // and the expected transcripts would otherwise have to carry its text.
    std::string label;

    std::string SituationDir() const override { return situationDir; }
    std::string ResumedFromDir() const override { return resumedFromDir; }
    std::string IsItName() const override { return isItName; }
    void SaveSituation(const std::string& p) override { calls.push_back("Save " + p); }
    // The user's answer to the question about saving outside the folder. It starts as Yes, so
    // tests that are about paths only see the "Ask" entry and then the "Save".
    bool allowOutside = true;
    bool AllowSaveOutside(const std::string& folder) override {
        calls.push_back("Ask " + folder);
        return allowOutside;
    }
    // ENOENT is spelled out because tests expect it by name; another error shows as its number, so
    // a failure message still tells which one came.
    void SaveFailed(const std::string& p, int error) override {
        calls.push_back("Failed " + p + (error == ENOENT ? " ENOENT" : " " + std::to_string(error)));
    }
    void SaveRefused(const std::string& m) override { calls.push_back("SaveRefused " + m); }
    bool OpenSituation(const std::string& p) override {
        calls.push_back("Open " + p);
        if (onOpen) onOpen();
        return openLoads;
    }
    void TogglePause() override { calls.push_back("TogglePause"); }
    void ClearDrawingArea() override { calls.push_back("Clear"); }
    void ResetScreenPositions() override { calls.push_back("Reset"); }
    void ScreenPrint() override { calls.push_back("ScreenPrint"); }
    void SetScreenScaleLabel(const std::string& t) override { label = t; }
    void ZoomIn() override { calls.push_back("ZoomIn"); }
    void ZoomOut() override { calls.push_back("ZoomOut"); }
    void RotatingFrameOn() override { calls.push_back("RotatingFrameOn"); }
    void AnchorChanged(bool a) override { calls.push_back(a ? "Anchor F" : "Anchor A"); }
    void SelectFocusEntry(int body) override { calls.push_back("SelectFocusEntry " + std::to_string(body)); }
    void ExaggerateChanged(bool on) override { calls.push_back(on ? "Exaggerate on" : "Exaggerate off"); }
    // The flag is really flipped here, because the executor leaves that to the host: the Graphics
    // test reads View.llabels afterwards, and a fake that only recorded the call would leave it
    // unchanged.
    void LabelsOnOff() override {
        View.llabels = !View.llabels;
        calls.push_back("LabelsOnOff");
    }
    void RunCaptionCommand(const std::string&) override { calls.push_back("Caption"); }
    bool RunReleaseProbe(const std::string&) override {
        calls.push_back("ReleaseProbe");
        return probeAddsBodies;
    }
    // Reports that no objects were added, which is why a Create Objects line is expected to end
    // without a "Refresh".
    bool RunCreateObjects(const std::string&) override {
        calls.push_back("CreateObjects");
        return false;
    }
    void RefreshObjectLists() override { calls.push_back("Refresh"); }
};

using Calls = std::vector<std::string>;

// Used both as the clock's time and as the default date of composed lines, so a line made without
// a time is due at once.
constexpr double kT = 63e9;  // some time in the year 1996

// Holds what the tests share: a clean command list, a clock at kT, and helpers that compose,
// insert and run command lines against the recording host. The list is a global, so it is emptied
// on both sides of a test to keep one test's commands from reaching the next.
class AutopilotExecTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Autopilot = engine::AutopilotList{};
        // Fixes "." as the decimal mark and "," as the thousands mark, since expected labels such
        // as "62,567.424  AU" are compared character by character.
        platform::SetDisplayMarks({".", ","});
        Clock.SecondsElapsed = kT;
    }
    void TearDown() override {
        Autopilot = engine::AutopilotList{};
        EngineTest::TearDown();
    }

    // Goes through the program's own composer, so the fields land in the columns that the
    // command's layout gives them. Typed, further down, builds lines without it.
    static std::string L(ApCommand c, std::vector<std::string> fields = {}, double t = kT) {
        return engine::ComposeCommandLine(MakeDateText(t), c, fields);
    }
    // Static, like L, so that the lambda without captures which stands for a loaded situation can
    // call it. The time is read back from the line's text, so list order follows the date as
    // written. A failed ASSERT leaves this helper only, not the test that called it.
    static void Add(const std::string& line) {
        ASSERT_EQ(engine::InsertAutopilotCommand(Autopilot, line, engine::AutopilotLineTime(line), ""),
                  engine::AutopilotAddResult::Added);
    }
    // Makes line the only command, arms the autopilot and runs it once.
    void Run(const std::string& line) {
        Autopilot = engine::AutopilotList{};
        Add(line);
        FindNextAutopilotCommand();
        // A line that failed to arm would make the checks after the run meaningless, so it stops
        // here.
        ASSERT_TRUE(Loop.ApcPending);
        host.calls.clear();
        // Called directly and not through OnePass, so the clock does not advance and the step is
        // not applied to the bodies. Positions and velocities are still the fixture's when the
        // test checks them.
        engine::RunAutoPilotCommand(host);
    }

    // A ship moving at (3, 4, 0) m per step 1000 m out on x from a resting
    // Earth, and a twin sharing the ship's position and velocity.
    void Fixture() {
        // The order fixes the slots that tests use as plain numbers: Ship is 1, Earth is 2, Twin
        // is 3. Slot 0 is the floating point. The velocity (3, 4, 0) has length 5, which gives the
        // round unit vector (0.6, 0.8, 0).
        AddBody("Ship", 1e-20, 1000, 0, 0, 3, 4, 0);
        AddBody("Earth", 1, 0, 0, 0);
        AddBody("Twin", 1e-20, 1000, 0, 0, 3, 4, 0);
    }

    FakeHost host;
};

// Everything a failing command could have touched.
struct Snapshot {
    double timescale, scale, offX, offY, period, scre;
    bool rotating, clockwise, anchor, trails, pplot, llabels, exaggerate, thrusting, anyOrient;
    int focus;
    std::vector<double> bodies;
    // Compares member by member and exactly, without a tolerance: a command that changes nothing
    // must leave the same bits of value behind, not merely close ones.
    bool operator==(const Snapshot&) const = default;

    static Snapshot Take() {
        // The values are matched to the members by position, so a member added to the struct must
        // be added here at the same place. The last one, the body list, starts empty and is filled
        // below.
        Snapshot s{Clock.timescale, View.ScalePixel, View.OffsetX, View.OffsetY, View.RotatingPeriod, View.scre,
                   View.RotatingFrame, View.RotateClockwise, View.anchor, View.trails, View.pplot, View.llabels,
                   View.ExaggerateSizes, Loop.Thrusting, Bodies.AnyOrientMode, Bodies.focusobj, {}};
        const auto& t = Bodies;
        // Starts at slot 0 to cover the floating point and goes one slot past the last body, where
        // a write with an index one too high would land. With the fixture's three bodies that is
        // slots 0 to 4.
        for (int i = 0; i <= t.objects + 1; ++i) {
            // Fourteen values per slot, flags and modes widened to double so that a single vector
            // holds them all. The fixture's five slots give 70 numbers.
            for (double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i], t.objmass[i],
                             static_cast<double>(t.objdirx[i]), static_cast<double>(t.objdiry[i]),
                             static_cast<double>(t.objdirz[i]), static_cast<double>(t.ObjThrust[i]),
                             static_cast<double>(t.ObjThrustOn[i]), static_cast<double>(t.ObjOrientMode[i]),
                             static_cast<double>(t.ObjOrientRef[i])})
                s.bodies.push_back(v);
        }
        return s;
    }
};

// ---- Stepping and ending ----

TEST_F(AutopilotExecTest, CommandsDueTogetherRunOnePerPassInListOrder) {
    // Connects the loop to the executor: OnePass calls this hook, which counts the call and then
    // runs the command against the test's host. The count shows on which passes a command was run.
    struct LoopHooks : RecordingHooks {
        FakeHost* host = nullptr;
        void RunAutoPilotCommand() override {
            ++autopilot;
            engine::RunAutoPilotCommand(*host);
        }
    } loopHooks;
    loopHooks.host = &host;
    // The loop now holds a pointer to a local object, so the fixture's hooks have to be put back
    // before this test returns.
    engine::SetHooks(&loopHooks);

    Add(L(ApCommand::Pause, {}, kT + 1));
    Add(L(ApCommand::ClearScreen, {}, kT + 1));
    Add(L(ApCommand::ScreenPrint, {}, kT + 5));
    FindNextAutopilotCommand();
    engine::OnePass();  // now kT + 1: due exactly now
    EXPECT_EQ(host.calls, (Calls{"TogglePause", "Reset"}));
    EXPECT_EQ(Autopilot.ApcNext, 2);
    // At kT + 2 the second command is already a second overdue and still runs; being due means at
    // or before the current time, not exactly at it.
    engine::OnePass();
    EXPECT_EQ(host.calls, (Calls{"TogglePause", "Reset", "Clear", "Reset"}));
    for (int p = 0; p < 2; ++p) engine::OnePass();  // kT + 3, kT + 4: nothing due
    EXPECT_EQ(loopHooks.autopilot, 2);
    // The fifth pass reaches kT + 5, the time of the Screen Print. Pause did not hold the clock up
    // because the fake host only records it.
    engine::OnePass();
    EXPECT_EQ(host.calls.back(), "Reset");
    EXPECT_EQ(host.calls[host.calls.size() - 2], "ScreenPrint");
    EXPECT_FALSE(Loop.ApcPending) << "the list is exhausted";
    // Slots count from 1, so after three commands the cursor rests on 4, the slot after the last
    // one.
    EXPECT_EQ(Autopilot.ApcNext, 4);
    EXPECT_EQ(Autopilot.ApcNextLine, "");
    EXPECT_EQ(Loop.ApcNextTime, 0);
    // With nothing pending the hook is not called again, so the count stays at three.
    for (int p = 0; p < 3; ++p) engine::OnePass();
    EXPECT_EQ(loopHooks.autopilot, 3);
    engine::SetHooks(&hooks);
}

// The word field is compared whole, with its case and its padding. A lower-case "zoom", a
// misspelling, a stray character at the end of the padding, a bare "Pause" without padding and a
// line with only a date all fail to name a command.
TEST_F(AutopilotExecTest, UnknownWordsAreSkippedAndTheNextCommandIsReached) {
    const std::string head = MakeDateText(kT) + " ";
    for (const std::string& bad : {head + "zoom                ", head + "Zom                 ",
                                   head + "Pause              x", head + "Pause", head}) {
        Autopilot = engine::AutopilotList{};
        Add(bad);
        // Has the same time as the bad line but was added second, so it stays second. It can only
        // run if the cursor moved past the bad line.
        Add(L(ApCommand::Pause));
        FindNextAutopilotCommand();
        host.calls.clear();
        engine::RunAutoPilotCommand(host);
        // A skipped line still gets the end sequence, and that is what moves the cursor. Without
        // it the same line would come up again on each pass and block the list.
        EXPECT_EQ(host.calls, (Calls{"Reset"})) << "[" << bad << "]";
        engine::RunAutoPilotCommand(host);
        EXPECT_EQ(host.calls, (Calls{"Reset", "TogglePause", "Reset"})) << "[" << bad << "]";
        EXPECT_FALSE(Loop.ApcPending);
    }
}

// Each line has a known command word and a parameter that cannot be used. The state is not rebuilt
// between lines: as none of them may change anything, the fixture serves them all.
TEST_F(AutopilotExecTest, ACommandThatCannotBeCarriedOutChangesNothingAndStepsOn) {
    Fixture();
    View.ScreenWidth = 800;
    View.llabels = true;
    // Several kinds of failure are mixed: sizes and steps that are zero, negative or not numbers;
    // flags that are neither true nor false; bodies that do not exist; and directions with no
    // length, as Ship and Twin share position and velocity. 1E300 is beyond a float, whose largest
    // value is about 3.4e38. From "/s/" the path "../../x.orvl" climbs above the root, and such a
    // Save is dropped without a question or a message.
    for (const std::string& line : {
             L(ApCommand::Zoom, {"0", "Km"}),
             L(ApCommand::Zoom, {"-3", "AU"}),
             L(ApCommand::Zoom, {"abc", "LY"}),
             L(ApCommand::TimeScale, {"0", "Seconds"}),
             L(ApCommand::TimeScale, {"-5", "Minutes"}),
             L(ApCommand::RotatingFrame, {"86400", "Maybe"}),
             L(ApCommand::RotatingFrame, {"86400", ""}),
             L(ApCommand::OrientPrograde, {"Ship", "Ship"}),
             L(ApCommand::OrientRetrograde, {"Ship", "Twin"}),
             L(ApCommand::OrientToward, {"Ship", "Twin"}),
             L(ApCommand::OrientAway, {"Ship", "Ship"}),
             L(ApCommand::OrientPrograde, {"Ship", ""}),
             L(ApCommand::OrientToward, {"Mars", "Earth"}),
             L(ApCommand::OrientCustom, {"Mars", "90", "0"}),
             L(ApCommand::ThrustInitiate, {"Mars", "2"}),
             L(ApCommand::ThrustInitiate, {"Ship", "1E300"}),
             L(ApCommand::ThrustCutOff, {"Mars", "2"}),
             L(ApCommand::ContOrientation, {"Mars", "Earth", "Prograde"}),
             L(ApCommand::ContOrientation, {"Ship", "Mars", "Away"}),
             L(ApCommand::Focus, {"Absolute", "Mars", "0", "0", "0", "Km"}),
             L(ApCommand::Focus, {"Floating", "", "1", "0", "0", "Km"}),
             L(ApCommand::Save, {""}),
             L(ApCommand::Save, {"../../x.orvl"}),
         }) {
        SCOPED_TRACE(line);
        Autopilot = engine::AutopilotList{};
        Add(line);
        // Gives the cursor somewhere to go. Its later time shows up in Loop.ApcNextTime, which
        // proves that the next command was armed and not just the old one dropped.
        Add(L(ApCommand::Pause, {}, kT + 10));
        FindNextAutopilotCommand();
        host.calls.clear();
        host.situationDir = "/s/";
        host.isItName = "/s/a.orvl";
        // Taken after arming and just before the run, so that a difference can only come from the
        // command itself.
        const Snapshot before = Snapshot::Take();
        engine::RunAutoPilotCommand(host);
        EXPECT_EQ(Snapshot::Take(), before);
        EXPECT_EQ(host.calls, (Calls{"Reset"})) << "only the end sequence ran";
        EXPECT_EQ(Autopilot.ApcNext, 2) << "the cursor stepped on";
        EXPECT_EQ(Loop.ApcNextTime, kT + 10);
        EXPECT_TRUE(Loop.ApcPending) << "the later command is not blocked";
        // A rejected Time Scale must not announce a new rate either.
        EXPECT_EQ(hooks.rateTexts.size(), 0u);
    }
}

TEST_F(AutopilotExecTest, AFullListEndsAtItsLastSlot) {
    // The list is filled by hand, slots 1 to the maximum, and the cursor is put straight on the
    // last slot. That saves running all the commands before it.
    Autopilot.apc = engine::MaxAutopilotCommands;
    for (int i = 1; i <= engine::MaxAutopilotCommands; ++i) {
        Autopilot.ApcTime[static_cast<std::size_t>(i)] = kT;
        Autopilot.ApcLine[static_cast<std::size_t>(i)] = L(ApCommand::ClearScreen);
    }
    // These four values are what FindNextAutopilotCommand would otherwise keep in step: cursor,
    // line text, time and pending flag. The executor takes the line from ApcNextLine, so setting
    // the cursor alone would not be enough.
    Autopilot.ApcNext = engine::MaxAutopilotCommands;
    Autopilot.ApcNextLine = L(ApCommand::ClearScreen);
    Loop.ApcNextTime = kT;
    Loop.ApcPending = true;
    engine::RunAutoPilotCommand(host);
    EXPECT_EQ(Autopilot.ApcNext, engine::MaxAutopilotCommands + 1);
    EXPECT_FALSE(Loop.ApcPending);
    // The line text is empty by now, so no command runs. The end sequence still does, and it has
    // to hold the cursor where it is, or repeated calls would walk it out of the arrays.
    engine::RunAutoPilotCommand(host);  // a caller that ignores ApcPending
    EXPECT_EQ(Autopilot.ApcNext, engine::MaxAutopilotCommands + 1) << "never past the slot after the list";
    EXPECT_EQ(Autopilot.ApcNextLine, "");
}

// The end sequence comes after the pause and is not held back by it, so the cursor leaves the
// Pause line and the command does not fire again on resuming.
TEST_F(AutopilotExecTest, PauseAsTheLastCommandPausesAndEnds) {
    Run(L(ApCommand::Pause));
    EXPECT_EQ(host.calls, (Calls{"TogglePause", "Reset"}));
    EXPECT_FALSE(Loop.ApcPending);
}

TEST_F(AutopilotExecTest, EndSequenceWritesTheWidthLabel) {
    // The width is in Km, and this is one above the last value shown in Km, so the label changes
    // to AU. The label counts 150,000,000 Km to the AU: 150,000,001 divided by that rounds to
    // "1.", with the decimal mark kept although no decimals follow.
    View.scre = 150000001;
    Run(L(ApCommand::ClearScreen));
    EXPECT_EQ(host.label, "1.  AU");
    struct Case { double scre; const char* label; };
    // Both limits belong to the smaller unit: 150,000,000 is still Km and 9,385,113,600,000 is
    // still AU, shown as 9,385,113,600,000 / 150,000,000 = 62,567.424. One more and the next unit
    // takes over. Km are rounded to whole numbers, AU to three decimals.
    for (const Case c : {Case{150000000, "150,000,000  Km"}, Case{1234.4, "1,234  Km"},
                         Case{9385113600000, "62,567.424  AU"}, Case{9385113600001, "1.  LY"},
                         Case{2 * 9385113600000.0, "2.  LY"}}) {
        EXPECT_EQ(engine::ScreenWidthLabel(c.scre), c.label) << c.scre;
    }
}

// ---- Thrust and orientation ----

TEST_F(AutopilotExecTest, ThrustInitiateAndCutOff) {
    Fixture();
    // A marker value: thrust uses the direction the ship already has, so starting it must not turn
    // the ship.
    Bodies.objdirx[1] = 0.5f;
    Run(L(ApCommand::ThrustInitiate, {"Ship", "2.5"}));
    EXPECT_FLOAT_EQ(Bodies.ObjThrust[1], 2.5f);
    EXPECT_TRUE(Bodies.ObjThrustOn[1]);
    EXPECT_TRUE(Loop.Thrusting);
    EXPECT_FLOAT_EQ(Bodies.objdirx[1], 0.5f) << "the direction is left as it was";
    // A second thrusting body, so that cutting off the ship cannot simply clear the overall flag.
    // The cut-off has to look whether another body still thrusts.
    Run(L(ApCommand::ThrustInitiate, {"Earth", "1"}));

    Run(L(ApCommand::ThrustCutOff, {"Ship", "2.5"}));
    EXPECT_FALSE(Bodies.ObjThrustOn[1]);
    EXPECT_TRUE(Loop.Thrusting) << "Earth still thrusts";
    EXPECT_FLOAT_EQ(Bodies.ObjThrust[1], 2.5f) << "the rate is kept";
    Run(L(ApCommand::ThrustCutOff, {"Earth", "1"}));
    EXPECT_FALSE(Loop.Thrusting);
}

// 22 characters fill the name field completely, from column 45 up to the rate's column 67, so no
// space is left between name and rate. Reading by columns still finds both, where splitting at
// spaces would see one word.
TEST_F(AutopilotExecTest, ALongNameLeavesTheRateInItsColumn) {
    AddBody(std::string(22, 'N'), 1, 0, 0, 0);
    Run(L(ApCommand::ThrustInitiate, {std::string(22, 'N'), "7"}));
    EXPECT_FLOAT_EQ(Bodies.ObjThrust[1], 7.0f);
}

// The unit vector is multiplied by the step in seconds. Prograde at a step of 10: (3, 4, 0) / 5 =
// (0.6, 0.8, 0), times 10 gives (6, 8, 0). Toward is Earth minus Ship, (-1000, 0, 0), so -1 at a
// step of 1 and -60 at 60. Retrograde and Away are the opposites.
TEST_F(AutopilotExecTest, OrientCommandsPointUnitVectorsTimesTheStep) {
    Fixture();
    // Relative velocity (3, 4, 0), separation (1000, 0, 0).
    struct Case { ApCommand c; double timescale; float x, y, z; };
    for (const Case c : {Case{ApCommand::OrientPrograde, 10, 6, 8, 0}, Case{ApCommand::OrientRetrograde, 10, -6, -8, 0},
                         Case{ApCommand::OrientToward, 1, -1, 0, 0}, Case{ApCommand::OrientToward, 60, -60, 0, 0},
                         Case{ApCommand::OrientAway, 10, 10, 0, 0}}) {
        Clock.timescale = c.timescale;
        Run(L(c.c, {"Ship", "Earth"}));
        EXPECT_FLOAT_EQ(Bodies.objdirx[1], c.x);
        EXPECT_FLOAT_EQ(Bodies.objdiry[1], c.y);
        EXPECT_FLOAT_EQ(Bodies.objdirz[1], c.z);
        EXPECT_EQ(Bodies.ObjOrientMode[1], 0) << "the orient commands set no continuous mode";
    }
}

// The cases fit x = -cos(az) cos(alt), y = sin(az) cos(alt), z = sin(alt), times the step of 10.
// Azimuth 0 therefore points along negative x and 90 along positive y. At altitude 90 the cosine
// vanishes, so the azimuth of 45 has no effect.
TEST_F(AutopilotExecTest, OrientCustomFromAzimuthAndAltitude) {
    Fixture();
    Clock.timescale = 10;
    struct Case { const char* az; const char* alt; float x, y, z; };
    for (const Case c : {Case{"90", "0", 0, 10, 0}, Case{"0", "0", -10, 0, 0}, Case{"45", "90", 0, 0, 10},
                         Case{"180", "0", 10, 0, 0}}) {
        Run(L(ApCommand::OrientCustom, {"Ship", c.az, c.alt}));
        // A tolerance is needed because the sine and cosine of angles in radians do not come out
        // at exactly zero.
        EXPECT_NEAR(Bodies.objdirx[1], c.x, 1e-5) << c.az << " " << c.alt;
        EXPECT_NEAR(Bodies.objdiry[1], c.y, 1e-5) << c.az << " " << c.alt;
        EXPECT_NEAR(Bodies.objdirz[1], c.z, 1e-5) << c.az << " " << c.alt;
    }
}

// The mode is stored as a number with the slot of the reference body beside it, and one overall
// flag tells whether some body has a mode at all.
TEST_F(AutopilotExecTest, ContinuousOrientationModes) {
    Fixture();
    struct Case { const char* mode; int16_t expected; };
    for (const Case c : {Case{"Prograde", 1}, Case{"Retrograde", 2}, Case{"Towards", 3}, Case{"Away", 4}}) {
        Run(L(ApCommand::ContOrientation, {"Ship", "Earth", c.mode}));
        EXPECT_EQ(Bodies.ObjOrientMode[1], c.expected) << c.mode;
        EXPECT_EQ(Bodies.ObjOrientRef[1], 2);
        EXPECT_TRUE(Bodies.AnyOrientMode);
    }
    // Gives the twin a mode of its own, so that switching the ship off has to leave the overall
    // flag set.
    Run(L(ApCommand::ContOrientation, {"Twin", "Earth", "Prograde"}));
    Run(L(ApCommand::ContOrientation, {"Ship", "Earth", "prograde"}));
    EXPECT_EQ(Bodies.ObjOrientMode[1], 0) << "a lower-case letter switches it off";
    EXPECT_TRUE(Bodies.AnyOrientMode) << "the twin still has one";
    // With no reference named this still succeeds, unlike a mode that needs a body to point at.
    // The old reference slot, 2, stays behind and has no meaning while the mode is 0.
    Run(L(ApCommand::ContOrientation, {"Twin", "", "Off"}));
    EXPECT_EQ(Bodies.ObjOrientMode[3], 0) << "switching off needs no reference";
    EXPECT_EQ(Bodies.ObjOrientRef[3], 2);
    EXPECT_FALSE(Bodies.AnyOrientMode);
}

// ---- View ----

TEST_F(AutopilotExecTest, SimpleViewCommands) {
    struct Case { std::string line; Calls calls; };
    for (const Case& c : {Case{L(ApCommand::ClearScreen), {"Clear", "Reset"}},
                          Case{L(ApCommand::Zoom2x), {"ZoomIn", "Reset"}},
                          Case{L(ApCommand::ZoomHalf), {"ZoomOut", "Reset"}},
                          Case{L(ApCommand::ScreenPrint), {"ScreenPrint", "Reset"}},
                          Case{L(ApCommand::Caption, {"1", "Arial"}), {"Caption", "Reset"}},
                          Case{L(ApCommand::CreateObjects, {"x"}), {"CreateObjects", "Reset"}}}) {
        Run(c.line);
        EXPECT_EQ(host.calls, c.calls) << c.line;
    }
    // Only when the host reports new bodies are the object lists rebuilt, and that happens before
    // the end sequence.
    host.probeAddsBodies = true;
    Run(L(ApCommand::ReleaseProbe, {"Ship", "P"}));
    EXPECT_EQ(host.calls, (Calls{"ReleaseProbe", "Refresh", "Reset"}));
}

TEST_F(AutopilotExecTest, RotatingFrame) {
    Run(L(ApCommand::RotatingFrame, {"86400", "False"}));
    EXPECT_TRUE(View.RotatingFrame);
    EXPECT_EQ(View.RotatingPeriod, 86400);
    EXPECT_FALSE(View.RotateClockwise);
    // The first "Reset" belongs to the command, which clears the drawing and resets the positions
    // for the new frame. The second is the end sequence.
    EXPECT_EQ(host.calls, (Calls{"RotatingFrameOn", "Clear", "Reset", "Reset"}));
    struct Case { const char* flag; bool clockwise; };
    // The flag is read without regard to case, and a number counts as true unless it is zero, so
    // -1 and 2.5 are true. Words such as "Maybe" and an empty flag make the whole command fail, as
    // tested above.
    for (const Case c : {Case{"True", true}, Case{"false", false}, Case{"TRUE", true}, Case{"1", true},
                         Case{"0", false}, Case{"-1", true}, Case{"2.5", true}}) {
        // Starts from the opposite value, so a command that left the flag alone would be caught in
        // each case.
        View.RotateClockwise = !c.clockwise;
        Run(L(ApCommand::RotatingFrame, {"100", c.flag}));
        EXPECT_EQ(View.RotateClockwise, c.clockwise) << c.flag;
        EXPECT_EQ(View.RotatingPeriod, 100);
    }
}

TEST_F(AutopilotExecTest, FocusAbsolute) {
    Fixture();
    Bodies.objy[1] = -500;
    // A marker in the floating point's slot. Absolute focus centres on the body itself and must
    // not move that point.
    Bodies.objx[0] = 77;
    View.anchor = false;
    Run(L(ApCommand::Focus, {"Absolute", "Ship", "0", "0", "0", "Km"}));
    EXPECT_EQ(Bodies.focusobj, 1);
    EXPECT_TRUE(View.anchor);
    // The offset is the body's position in metres times pixels per metre, which puts the ship at
    // the centre of the view.
    EXPECT_DOUBLE_EQ(View.OffsetX, 1000 * View.ScalePixel);
    EXPECT_DOUBLE_EQ(View.OffsetY, -500 * View.ScalePixel);
    EXPECT_EQ(Bodies.objx[0], 77) << "the floating point is untouched";
    EXPECT_EQ(host.calls, (Calls{"Clear", "Anchor F", "SelectFocusEntry 1", "Clear", "Reset", "Reset"}));
}

// Floating focus places slot 0 beside the chosen body, gives it the body's velocity and lets the
// view follow it. The x offset is subtracted and the y offset added: with "Km", x = 1000 - 1000 =
// 0 and y = -500 + 2 * 1000 = 1500. A unit that is not known counts as metres.
TEST_F(AutopilotExecTest, FocusFloatingWithOffsets) {
    Fixture();
    Bodies.objy[1] = -500;
    // A marker: the z field of the command is 5, yet the point keeps its own z.
    Bodies.objz[0] = 9;
    struct Case { const char* unit; double metres; };
    for (const Case c : {Case{"Km", 1000}, Case{"AU", 149597870691}, Case{"LY", 9385113600000000}, Case{"mi", 1}}) {
        // Put back on Earth before each case, so that the 0 expected below must come from this
        // run.
        Bodies.focusobj = 2;
        Run(L(ApCommand::Focus, {"Floating", "Ship", "1", "2", "5", c.unit}));
        EXPECT_EQ(Bodies.focusobj, 0) << "the view follows the floating point";
        EXPECT_FALSE(View.anchor);
        EXPECT_DOUBLE_EQ(Bodies.objx[0], 1000 - c.metres) << c.unit;
        EXPECT_DOUBLE_EQ(Bodies.objy[0], -500 + 2 * c.metres) << c.unit;
        EXPECT_EQ(Bodies.objz[0], 9) << "z is not offset";
        EXPECT_EQ(Bodies.objvx[0], 3) << "it moves with the body";
        EXPECT_EQ(Bodies.objvy[0], 4);
        // Entry 1 is selected in the window while focusobj stays 0. If selecting the entry set the
        // focus as a user's choice would, the view would follow the ship and not the point.
        EXPECT_EQ(host.calls, (Calls{"Clear", "Anchor A", "SelectFocusEntry 1", "Clear", "Reset", "Reset"}))
            << "the chosen body's entry is selected without undoing the floating point";
    }
}

// The scale is the screen width in pixels divided by the wanted distance in metres. The shown
// width is then worked out from that scale in Km, and the end sequence turns it into the label. 1
// AU is just under 150,000,000 Km, so its label is still in Km.
TEST_F(AutopilotExecTest, Zoom) {
    View.ScreenWidth = 800;
    Run(L(ApCommand::Zoom, {"1", "AU"}));
    EXPECT_DOUBLE_EQ(View.ScalePixel, 800 / 149597870691.0);
    EXPECT_DOUBLE_EQ(View.scre, 149597870.691);
    EXPECT_EQ(host.label, "149,597,871  Km");
    EXPECT_EQ(host.calls, (Calls{"Reset", "Clear", "Reset"}));
    Run(L(ApCommand::Zoom, {"1", "LY"}));
    EXPECT_EQ(View.scre, 9385113600000);
    EXPECT_EQ(host.label, "62,567.424  AU");
    Run(L(ApCommand::Zoom, {"250", "Km"}));
    EXPECT_DOUBLE_EQ(View.scre, 250);

    // Another unit keeps the zoom but still refreshes the width.
    const double scale = View.ScalePixel;
    View.ScreenWidth = 1600;
    // The scale left by the 250 Km zoom is 800 / 250,000 = 0.0032 pixels per metre. On the wider
    // screen 1600 / 0.0032 = 500,000 m, which gives the 500 Km checked below.
    Run(L(ApCommand::Zoom, {"5", "mi"}));
    EXPECT_EQ(View.ScalePixel, scale);
    EXPECT_DOUBLE_EQ(View.scre, 500);
}

// The options in the line are the full wanted state: one that is not named is switched off. Labels
// can only be toggled through the host, so the executor has to compare first and call just when
// they differ. The exaggerate setting is reported each time, changed or not.
TEST_F(AutopilotExecTest, Graphics) {
    View.llabels = true;
    View.ExaggerateSizes = true;
    Run(L(ApCommand::Graphics, {engine::GraphicsOptionsText({.trails = true, .plot = true})}));
    EXPECT_TRUE(View.trails);
    EXPECT_TRUE(View.pplot);
    EXPECT_FALSE(View.llabels);
    EXPECT_FALSE(View.ExaggerateSizes);
    EXPECT_EQ(host.calls, (Calls{"Exaggerate off", "LabelsOnOff", "Reset"}));

    Run(L(ApCommand::Graphics, {engine::GraphicsOptionsText({})}));
    EXPECT_FALSE(View.trails);
    EXPECT_FALSE(View.pplot);
    EXPECT_EQ(host.calls, (Calls{"Exaggerate off", "Reset"})) << "labels already off";

    Run(L(ApCommand::Graphics, {engine::GraphicsOptionsText({true, true, true, true, true})}));
    EXPECT_TRUE(View.llabels);
    EXPECT_TRUE(View.ExaggerateSizes);
    EXPECT_EQ(host.calls, (Calls{"Exaggerate on", "LabelsOnOff", "Reset"}));
}

// ---- Time and files ----

TEST_F(AutopilotExecTest, TimeScale) {
    struct Case { double step; const char* value; const char* unit; double expected; };
    // A month counts 30 days and a year 365, so 2,592,000 and 31,536,000 seconds. "Weeks" is not a
    // known unit, so the plain number 1 is taken as seconds. Steps such as 7 to 60 have no whole
    // ratio and must still end exactly on the value asked for.
    for (const Case c : {Case{120, "2", "Minutes", 120}, Case{1, "2", "Minutes", 120}, Case{10, "1", "Weeks  ", 1},
                         Case{86400, "1", "Years  ", 31536000}, Case{3600, ".5", "Hours  ", 1800},
                         Case{1, "1", "Months ", 2592000}, Case{1, "3", "Days   ", 259200},
                         Case{1000, "1", "Minutes", 60}, Case{7, "1", "Minutes", 60}}) {
        // Each case needs its own starting step and a body built for it. The reset clears the
        // clock as well, so the time is set again.
        ResetAllState();
        Clock.SecondsElapsed = kT;
        Clock.timescale = c.step;
        // Velocity is held per step and mass per step squared, so both are built from the starting
        // step. Going from 1 to 120 seconds, the velocity grows from 2 to 240 and the mass from 4
        // to 4 * 120 * 120 = 57,600.
        AddBody("A", 4 * c.step * c.step, 0, 0, 0, 2 * c.step);
        hooks.rateTexts.clear();
        Run(L(ApCommand::TimeScale, {c.value, c.unit}));
        EXPECT_EQ(Clock.timescale, c.expected) << c.value << " " << c.unit << ": exactly the step asked for";
        EXPECT_DOUBLE_EQ(Bodies.objvx[1], 2 * c.expected) << "per-step values follow the step";
        EXPECT_DOUBLE_EQ(Bodies.objmass[1], 4 * c.expected * c.expected);
        // Asking for the step that is already set, as the first case does, announces nothing.
        EXPECT_EQ(hooks.rateTexts.size(), c.step == c.expected ? 0u : 1u);
    }
}

// Save and Open must turn the same field into the same path, so each case runs both. Open is not
// loaded here, which is why the end sequence follows it.
TEST_F(AutopilotExecTest, SaveAndOpenPaths) {
    namespace fs = std::filesystem;
    const std::string home = dir_.string() + "/home";
    const std::string sit = home + "/sit/";
    fs::create_directories(sit);
    fs::create_directories(home + "/up");
    // The folder in the question is the resolved one, while the path handed to Save is only
    // joined. The two therefore have to be built differently to match where the temporary folder
    // contains a link.
    const std::string up = fs::weakly_canonical(home + "/up").string();
    // Only the resume file in the program folder stands for the situation it
    // records; relative paths then count from that situation's folder.
    platform::SetProgramFolder(home + "/prog");
    // Checks that a long name gets through uncut. Its subfolder "d" does not exist, but it lies
    // inside the situation's folder, so the Save is still passed on.
    const std::string longName = "d/" + std::string(150, 'p') + ".orvl";
    // A Save outside the situation's own folder asks first (the Open does
    // not); one into a folder that is not there fails unasked.
    struct Case { std::string current, field, expected, outside; };
    const std::string missing = "missing";
    // Trailing spaces are dropped, an absolute path stays as it is, backslashes become slashes and
    // a leading ".." is worked into the folder. The resume file is recognised by its place,
    // however its path is spelled: "prog/../prog" counts, while a file called resume.orvl in
    // another folder does not.
    for (const Case& c : {Case{sit + "a.orvl", "b.orvl", sit + "b.orvl", ""},
                          Case{sit + "a.orvl", "b.orvl   ", sit + "b.orvl", ""},
                          Case{sit + "a.orvl", "/nowhere-at-all/c.orvl", "/nowhere-at-all/c.orvl", missing},
                          Case{sit + "a.orvl", "..\\up\\c.orvl", home + "/up/c.orvl", up},
                          Case{sit + "a.orvl", sit + "x.orvl", sit + "x.orvl", ""},
                          Case{home + "/prog/resume.orvl", "b.orvl", "/from/here/b.orvl", ""},
                          Case{home + "/prog/../prog/resume.orvl", "b.orvl", "/from/here/b.orvl", ""},
                          Case{sit + "resume.orvl", "b.orvl", sit + "b.orvl", ""},
                          Case{sit + "career_resume.orvl", "b.orvl", sit + "b.orvl", ""},
                          Case{sit + "Resume.orvl", "b.orvl", sit + "b.orvl", ""},
                          Case{sit + "a.orvl", longName, sit + longName, ""}}) {
        SCOPED_TRACE(c.current + " " + c.field);
        host.isItName = c.current;
        host.situationDir = sit;
        host.resumedFromDir = "/from/here/";
        Run(L(ApCommand::Save, {c.field}));
        Calls saved;
        // The missing folder is reported before the question, so the user is not asked to allow a
        // Save that could not work.
        if (c.outside == missing) {
            saved = {"Failed " + c.expected + " ENOENT", "Reset"};
        } else if (!c.outside.empty()) {
            saved = {"Ask " + c.outside, "Save " + c.expected, "Reset"};
        } else {
            saved = {"Save " + c.expected, "Reset"};
        }
        EXPECT_EQ(host.calls, saved);
        Run(L(ApCommand::Open, {c.field}));
        EXPECT_EQ(host.calls, (Calls{"Open " + c.expected, "Reset"}));
    }
    host.situationDir.clear();
    host.isItName.clear();
    Run(L(ApCommand::Save, {"b.orvl"}));
    EXPECT_EQ(host.calls, (Calls{"Ask " + std::filesystem::current_path().string(), "Save b.orvl", "Reset"}))
        << "a situation without a folder keeps the path, and every folder is outside it";
    Run(L(ApCommand::Open, {""}));
    EXPECT_EQ(host.calls, (Calls{"Reset"})) << "no file named: nothing to open";
}

// A situation's command list runs by itself, so its Save commands may only
// write situation files; anything else is refused with a message naming the
// path, nothing is written and the cursor steps on.
TEST_F(AutopilotExecTest, SaveWritesSituationFilesOnly) {
    const std::string dir = dir_.string() + "/";
    // An ASSERT in here leaves only the lambda, so the test goes on to the next file even if one
    // could not be written.
    auto write = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomic(dir + name, text));
    };
    write("notes.txt", "my notes\r\n");
    // The right ending on a file with other contents: the name alone is not enough to allow
    // overwriting it.
    write("notes.orvl", "my notes\r\n");
    write("empty.orvl", "");
    write("tagged.orvl", "<OrVALON>\r\n<Distance Boxes>\r\n");
    // Files with plain line feeds and the older heading in swapped case both count as situation
    // files and may be overwritten.
    write("lf.orvl", "<OrVALON>\n<Distance Boxes>\n");
    write("old.orvl", "oRVALON\r\n1\r\n");
    std::filesystem::create_directory(dir + "folder.orvl");
    // Opening a pipe for reading waits until somebody writes to it. A check that opened the file
    // without looking at its type first would hang the test here.
    ASSERT_EQ(::mkfifo((dir + "pipe.orvl").c_str(), 0600), 0);
    // Too long for a file name on common file systems, which stop at 255 bytes. The 10 MiB path
    // below goes far beyond what the system accepts as a path, and both must end in an ordinary
    // refusal.
    const std::string longName(300, 'n');
    const std::string hugePath(10 * 1024 * 1024, 'p');

    struct Case { std::string field; bool saved; std::string target; };
    // An existing target needs the right ending and situation contents; a new one needs only the
    // ending, in upper or lower case. That is why new.txt is refused although nothing would be
    // overwritten, and new.orvl is allowed.
    for (const Case& c : {Case{dir + "notes.txt", false, dir + "notes.txt"},
                          Case{"notes.txt", false, dir + "notes.txt"},
                          Case{dir + "notes.orvl", false, dir + "notes.orvl"},
                          Case{dir + "empty.orvl", false, dir + "empty.orvl"},
                          Case{dir + "new.txt", false, dir + "new.txt"},
                          Case{dir + "folder.orvl", false, dir + "folder.orvl"},
                          Case{dir + "pipe.orvl", false, dir + "pipe.orvl"},
                          Case{dir + longName + ".orvl", false, dir + longName + ".orvl"},
                          Case{"/" + hugePath + ".orvl", false, "/" + hugePath + ".orvl"},
                          Case{dir + "tagged.orvl", true, dir + "tagged.orvl"},
                          Case{dir + "TAGGED.ORVL", true, dir + "TAGGED.ORVL"},
                          Case{dir + "lf.orvl", true, dir + "lf.orvl"},
                          Case{dir + "old.orvl", true, dir + "old.orvl"},
                          Case{dir + "new.orvl", true, dir + "new.orvl"},
                          Case{"new.orvl", true, dir + "new.orvl"}}) {
        // Keeps the 10 MiB path out of the failure messages.
        const std::string shown = c.field.substr(0, 60);
        host.situationDir = dir;
        host.isItName = dir + "a.orvl";
        Autopilot = engine::AutopilotList{};
        Add(L(ApCommand::Save, {c.field}));
        Add(L(ApCommand::Pause, {}, kT + 1));
        FindNextAutopilotCommand();
        host.calls.clear();
        engine::RunAutoPilotCommand(host);
        // An ASSERT because the first entry is read by index next. Two entries are the outcome of
        // the Save and the end sequence.
        ASSERT_EQ(host.calls.size(), 2u) << shown;
        if (c.saved) {
            EXPECT_EQ(host.calls[0], "Save " + c.target) << shown;
        } else {
            EXPECT_TRUE(host.calls[0].starts_with("SaveRefused " + c.target + " was not saved:\n")) << shown;
        }
        EXPECT_EQ(Autopilot.ApcNext, 2) << "the cursor steps on: " << shown;
    }
    std::string text;
    // The fake host writes no files, so a change here could only come from the executor's own
    // checks on the target.
    ASSERT_TRUE(platform::ReadFileBytes(dir + "notes.txt", text));
    EXPECT_EQ(text, "my notes\r\n");
}

// A situation's Save commands write in its own folder and below unasked;
// anywhere else the user is asked for the folder (links and ".." steps
// resolved), and a No skips the Save while the list steps on.
TEST_F(AutopilotExecTest, SavesOutsideTheSituationsFolderAskFirst) {
    namespace fs = std::filesystem;
    // The folder "sitx" begins with the same letters as "sit", so comparing the paths as plain
    // text would take it for a folder inside. The link lies inside but leads out, which shows only
    // once it is resolved.
    fs::create_directories(dir_ / "sit" / "sub");
    fs::create_directories(dir_ / "outside");
    fs::create_directories(dir_ / "sitx");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "sit" / "link");
    const std::string sit = (dir_ / "sit").string() + "/";
    const std::string outside = fs::weakly_canonical(dir_ / "outside").string();
    const std::string sitx = fs::weakly_canonical(dir_ / "sitx").string();
    struct Case { std::string field, target, asked; };
    // Folders that do not exist yet are judged by where they would lie, so "new/deeper" needs no
    // question. Steps in the middle of a path are kept in the target as written and resolved only
    // for the question: "sub/../../outside" is saved under that spelling but asked about as the
    // outside folder.
    for (const Case& c : {Case{"x.orvl", sit + "x.orvl", ""},
                          Case{"sub/x.orvl", sit + "sub/x.orvl", ""},
                          Case{"new/deeper/x.orvl", sit + "new/deeper/x.orvl", ""},
                          Case{"sub/../x.orvl", sit + "sub/../x.orvl", ""},
                          Case{sit + "./x.orvl", sit + "./x.orvl", ""},
                          Case{"../outside/x.orvl", dir_.string() + "/outside/x.orvl", outside},
                          Case{"sub/../../outside/x.orvl", sit + "sub/../../outside/x.orvl", outside},
                          Case{"link/x.orvl", sit + "link/x.orvl", outside},
                          Case{(dir_ / "sitx" / "x.orvl").string(), (dir_ / "sitx" / "x.orvl").string(), sitx}}) {
        // Cases without a question run with a No as well, where the answer must make no
        // difference.
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(c.field + (yes ? " Yes" : " No"));
            host.isItName = sit + "a.orvl";
            host.situationDir = sit;
            host.allowOutside = yes;
            Autopilot = engine::AutopilotList{};
            Add(L(ApCommand::Save, {c.field}));
            Add(L(ApCommand::Pause, {}, kT + 1));
            FindNextAutopilotCommand();
            host.calls.clear();
            engine::RunAutoPilotCommand(host);
            Calls expected;
            if (!c.asked.empty()) expected.push_back("Ask " + c.asked);
            if (c.asked.empty() || yes) expected.push_back("Save " + c.target);
            expected.push_back("Reset");
            EXPECT_EQ(host.calls, expected);
            EXPECT_EQ(Autopilot.ApcNext, 2) << "the cursor steps on";
        }
    }
    EXPECT_EQ(engine::SaveOutsideQuestion(outside),
              "The situation's autopilot wants to save to " + outside + ". Allow?");
}

TEST_F(AutopilotExecTest, AnOpenThatLoadsHandsOverToTheNewList) {
    host.situationDir = "/s/";
    Add(L(ApCommand::Open, {"next.orvl"}));
    Add(L(ApCommand::Pause, {}, kT + 1));
    FindNextAutopilotCommand();
    host.openLoads = true;
    // Stands in for the loading of a situation: by the time the host returns, the global list, the
    // cursor and the next time are the new situation's.
    host.onOpen = [] {
        // The loaded situation brings its own list, armed on its first command.
        Autopilot = engine::AutopilotList{};
        Add(L(ApCommand::ScreenPrint, {}, kT + 50));
        Add(L(ApCommand::ClearScreen, {}, kT + 60));
        FindNextAutopilotCommand();
    };
    // After a load the executor must leave at once. An end sequence here would step the new cursor
    // and skip the new list's first command, the Screen Print at kT + 50.
    engine::RunAutoPilotCommand(host);
    EXPECT_EQ(host.calls, (Calls{"Open /s/next.orvl"})) << "no end sequence";
    EXPECT_EQ(Autopilot.ApcNext, 1) << "the new cursor is not stepped";
    EXPECT_EQ(Loop.ApcNextTime, kT + 50);
    EXPECT_TRUE(Loop.ApcPending);

    // A failed load carries on with the command after the Open.
    Autopilot = engine::AutopilotList{};
    Add(L(ApCommand::Open, {"missing.orvl"}));
    Add(L(ApCommand::Pause, {}, kT + 1));
    FindNextAutopilotCommand();
    host.openLoads = false;
    host.onOpen = nullptr;
    host.calls.clear();
    engine::RunAutoPilotCommand(host);
    EXPECT_EQ(host.calls, (Calls{"Open /s/missing.orvl", "Reset"}));
    EXPECT_EQ(Autopilot.ApcNext, 2);
    EXPECT_EQ(Loop.ApcNextTime, kT + 1);
}

// ---- Dispatch ----

// A line written by hand: the date, the word padded to column 45 and the
// parameters at their columns.
std::string Typed(const std::string& word, const std::vector<std::pair<int, std::string>>& at = {}) {
    // Builds the line without the program's composer, so a column that composer and reader both
    // had wrong would still be noticed here.
    std::string s = MakeDateText(kT) + " " + word;
    s.resize(44, ' ');
    for (const auto& [col, text] : at) {
        // Columns count from 1 and string positions from 0. "2.5" at column 67 starts at position
        // 66, so the line is first padded to 69 characters. The replaced stretch has the length of
        // the text, so parameters already placed do not shift.
        const auto pos = static_cast<std::size_t>(col - 1);
        if (s.size() < pos + text.size()) s.resize(pos + text.size(), ' ');
        s.replace(pos, text.size(), text);
    }
    return s;
}

// Every command word runs its own command: what it asks of the windows, and
// what it changes (commands carried out by the windows change nothing of the
// engine's).
TEST_F(AutopilotExecTest, EveryCommandWordRunsItsOwnCommand) {
    struct Case {
        std::string line;
        Calls calls;
        std::function<void()> check;  // nothing: the engine's state stays as it was
    };
    // Ship and Twin 1000 m out on x moving at (3, 4, 0) per step, Earth at rest;
    // a step of 10 s.
    const double ts = 10;
    // The parameters stand at fixed columns: the first at 45 and, for commands that name a body
    // first, the next at 67 and then 87. Focus and Rotating Frame have layouts of their own. In
    // the Zoom line the number and unit touch, "2AU", and are still read apart.
    const std::vector<Case> cases = {
        {Typed("Caption", {{45, "1"}, {51, "Arial"}}), {"Caption", "Reset"}, {}},
        {Typed("Open", {{45, "x.orvl"}}), {"Open /s/x.orvl", "Reset"}, {}},
        {Typed("Clear Screen"), {"Clear", "Reset"}, {}},
        {Typed("Rotating Frame", {{45, "86400"}, {65, "False"}}),
         {"RotatingFrameOn", "Clear", "Reset", "Reset"},
         [] {
             EXPECT_TRUE(View.RotatingFrame);
             EXPECT_EQ(View.RotatingPeriod, 86400);
             EXPECT_FALSE(View.RotateClockwise);
         }},
        {Typed("Thrust Initiate", {{45, "Ship"}, {67, "2.5"}}),
         {"Reset"},
         [] {
             EXPECT_TRUE(Bodies.ObjThrustOn[1]);
             EXPECT_FLOAT_EQ(Bodies.ObjThrust[1], 2.5f);
             EXPECT_TRUE(Loop.Thrusting);
         }},
        {Typed("Thrust Cut Off", {{45, "Twin"}}),
         {"Reset"},
         [] {
             EXPECT_FALSE(Bodies.ObjThrustOn[3]);
             EXPECT_FALSE(Loop.Thrusting);
         }},
        {Typed("Pause"), {"TogglePause", "Reset"}, {}},
        {Typed("Save", {{45, "x.orvl"}}), {"Save /s/x.orvl", "Reset"}, {}},
        {Typed("Orient Prograde", {{45, "Ship"}, {67, "Earth"}}),
         {"Reset"},
         [] {
             EXPECT_FLOAT_EQ(Bodies.objdirx[1], 6.0f);
             EXPECT_FLOAT_EQ(Bodies.objdiry[1], 8.0f);
         }},
        {Typed("Orient Toward", {{45, "Ship"}, {67, "Earth"}}),
         {"Reset"},
         [] {
             EXPECT_FLOAT_EQ(Bodies.objdirx[1], -10.0f);
             EXPECT_FLOAT_EQ(Bodies.objdiry[1], 0);
         }},
        {Typed("Orient Away", {{45, "Ship"}, {67, "Earth"}}),
         {"Reset"},
         [] {
             EXPECT_FLOAT_EQ(Bodies.objdirx[1], 10.0f);
             EXPECT_FLOAT_EQ(Bodies.objdiry[1], 0);
         }},
        {Typed("Orient Custom", {{45, "Ship"}, {67, "90"}, {87, "0"}}),
         {"Reset"},
         [] {
             EXPECT_NEAR(Bodies.objdirx[1], 0, 1e-5);
             EXPECT_FLOAT_EQ(Bodies.objdiry[1], 10.0f);
         }},
        {Typed("Orient Retrograde", {{45, "Ship"}, {67, "Earth"}}),
         {"Reset"},
         [] {
             EXPECT_FLOAT_EQ(Bodies.objdirx[1], -6.0f);
             EXPECT_FLOAT_EQ(Bodies.objdiry[1], -8.0f);
         }},
        {Typed("Cont Orientation", {{45, "Ship"}, {67, "Earth"}, {87, "Towards"}}),
         {"Reset"},
         [] {
             EXPECT_EQ(Bodies.ObjOrientMode[1], 3);
             EXPECT_EQ(Bodies.ObjOrientRef[1], 2);
             EXPECT_TRUE(Bodies.AnyOrientMode);
         }},
        {Typed("Focus", {{45, "Absolute"}, {54, "Earth"}, {75, "0"}, {95, "0"}, {115, "0"}, {135, "Km"}}),
         {"Clear", "Anchor F", "SelectFocusEntry 2", "Clear", "Reset", "Reset"},
         [] {
             EXPECT_EQ(Bodies.focusobj, 2);
             EXPECT_TRUE(View.anchor);
         }},
        {Typed("Zoom 2x"), {"ZoomIn", "Reset"}, {}},
        {Typed("Zoom .5x"), {"ZoomOut", "Reset"}, {}},
        {Typed("Zoom", {{45, "2AU"}}),
         {"Reset", "Clear", "Reset"},
         [] { EXPECT_DOUBLE_EQ(View.ScalePixel, 800 / 2.0 / 149597870691.0); }},
        {Typed("Graphics", {{45, "Trails          "}}),
         {"Exaggerate off", "Reset"},
         [] {
             EXPECT_TRUE(View.trails);
             EXPECT_FALSE(View.pplot);
         }},
        {Typed("Time Scale", {{45, "2 Minutes"}}), {"Reset"}, [] { EXPECT_EQ(Clock.timescale, 120); }},
        {Typed("Release Probe", {{45, "Ship"}, {67, "P"}}), {"ReleaseProbe", "Reset"}, {}},
        {Typed("Screen Print"), {"ScreenPrint", "Reset"}, {}},
        {Typed("Create Objects", {{45, "Rock"}}), {"CreateObjects", "Reset"}, {}},
        {Typed("Bogus"), {"Reset"}, {}},
    };
    std::vector<ApCommand> run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Empties the bodies as well, so the fixture's ship, Earth and twin get slots 1, 2 and 3
        // again in each round. The host is not part of this state, which is why its folder and
        // name are set by hand below.
        ResetEngineState();
        Clock.SecondsElapsed = kT;
        Clock.timescale = ts;
        Fixture();
        View.ScreenWidth = 800;
        // Gives the commands that switch something off something to switch off: the plot for
        // Graphics and the twin's thrust for Thrust Cut Off. From a cleared state their checks
        // would pass without the command having run.
        View.pplot = true;
        Bodies.ObjThrustOn[3] = true;
        Loop.Thrusting = true;
        host.situationDir = "/s/";
        host.isItName = "/s/a.orvl";
        // Has to come after the settings above, as otherwise those would count as changes made by
        // the command.
        const Snapshot before = Snapshot::Take();
        Run(c.line);
        EXPECT_EQ(host.calls, c.calls);
        if (c.check) {
            // Cases with a check look only at the values they name; the others must match the
            // whole snapshot.
            c.check();
        } else {
            EXPECT_EQ(Snapshot::Take(), before);
        }
        run.push_back(engine::CommandOfLine(c.line));
    }
    // Ties the cases to the command table: a row for which no line above was run fails here under
    // its word, so a new command needs a case of its own.
    for (const engine::ApCommandSpec& row : engine::AutopilotCommandTable())
        EXPECT_NE(std::find(run.begin(), run.end(), row.command), run.end()) << row.word;
}

}  // namespace

}  // namespace Module1
