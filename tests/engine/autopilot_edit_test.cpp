// The autopilot editor's fields and lines: composing, reading back and
// composing again, refusals, the caption record, the pre-fills and the
// browse path.
#include "engine/autopilot_edit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/autopilot.h"
#include "engine/autopilot_exec.h"
#include "platform/core/numtext.h"
#include "support/apeditor_cases.h"
#include "support/engine_fixture.h"

namespace engine {

namespace {

// Holds what the tests below share: fields with a fixed valid date, and a window size for turning
// caption positions into fractions and back.
class AutopilotEditTest : public EngineTest {
protected:
    // The date parts are written without leading zeros, as a user may type them. Fields other than
    // the date and the command keep their defaults. Called with an empty command it gives a target
    // for reading back that already carries the same date, so a line composed from it can be
    // compared with the first.
    static ApEditorFields Dated(const std::string& command) {
        ApEditorFields f;
        f.month = "3";
        f.day = "14";
        f.year = "2030";
        f.hour = "5";
        f.minute = "6";
        f.seconds = "7";
        f.command = command;
        return f;
    }
    static constexpr MainWindowTwips kWindow{9000, 6000};
};

// Stands outside the fixture and cannot reach its protected kWindow, so it repeats the size. The
// two must stay equal: a caption composed here is decoded with kWindow, and other sizes would give
// other positions. A refusal is reported as a failure but does not stop the test, and the line is
// returned as it is.
std::string Compose(const ApEditorFields& f, const CaptionCommandRecord& c = {}) {
    const ComposedLine l = ComposeEditorLine(f, c, MainWindowTwips{9000, 6000});
    EXPECT_EQ(l.refusal, "");
    return l.line;
}

// Every command word: the line composed from the fields reads back into
// fields that compose the same line again.
TEST_F(AutopilotEditTest, EveryCommandComposesReadsBackAndComposesAgain) {
    std::vector<ApEditorFields> cases;
    // Starts from a fresh date for each case, so nothing carries over from the case before. The
    // fill is called at once and the finished fields are copied into the list.
    auto add = [&](const std::string& command, auto&& fill) {
        ApEditorFields f = Dated(command);
        fill(f);
        cases.push_back(f);
    };
    add("Thrust", [](ApEditorFields& f) { f.thrustObject = "Ship"; f.thrustRate = "2.5"; });
    // The same choice with the flag cleared, so both forms of the thrust line go through the round
    // trip.
    add("Thrust", [](ApEditorFields& f) { f.thrustObject = "Ship"; f.thrustRate = "2.5"; f.thrustInitiate = false; });
    add("Screen Print", [](ApEditorFields&) {});
    add("Clear Screen", [](ApEditorFields&) {});
    add("Pause", [](ApEditorFields&) {});
    add("Rotating Frame", [](ApEditorFields& f) { f.rotatePeriod = "86400"; f.clockwise = false; });
    add("Save", [](ApEditorFields& f) { f.savePath = "runs/a b.orvl"; });
    add("Open", [](ApEditorFields& f) { f.openPath = "../other/x.orvl"; });
    add("Orient Custom", [](ApEditorFields& f) {
        f.customObject = "Ship";
        f.azimuth = "45";
        f.altitude = "-10";
    });
    // The index picks the command name and the array slot together, so the order of the names must
    // follow the slots: with k = 2 the choice is "Orient Toward" and the texts go into slot 2.
    for (std::size_t k = 0; k < 4; ++k) {
        const char* names[] = {"Orient Prograde", "Orient Retrograde", "Orient Toward", "Orient Away"};
        add(names[k], [k](ApEditorFields& f) {
            f.orientObject[k] = "Ship";
            f.orientReference[k] = "Earth";
        });
    }
    add("Continuous Orientation", [](ApEditorFields& f) {
        f.contObject = "Ship";
        f.contReference = "Moon";
        f.contMode = 'T';
    });
    add("Zoom", [](ApEditorFields& f) { f.zoom = ZoomChoice::Double; });
    add("Zoom", [](ApEditorFields& f) { f.zoom = ZoomChoice::Half; });
    add("Zoom", [](ApEditorFields& f) {
        f.zoom = ZoomChoice::Specify;
        f.zoomValue = "2.5";
        f.zoomUnit = LengthChoice::AU;
    });
    // Neighbouring flags differ, so flags written or read one place off change the line.
    add("Graphics", [](ApEditorFields& f) { f.graphics = {true, false, true, false, true}; });
    add("Focus", [](ApEditorFields& f) {
        f.perspective = 'F';
        f.focusObject = "Earth";
        f.offsetX = "1.5";
        f.offsetY = "-2";
        f.offsetZ = "0";
        f.offsetUnit = LengthChoice::LY;
    });
    add("Time Scale", [](ApEditorFields& f) {
        f.timeScale = "2";
        f.timeUnit = 3;
    });
    add("Release Probe", [](ApEditorFields& f) {
        f.probeFrom = "Ship";
        f.probeName = "Probe 3";
        f.probeColor = 123456;
        f.probeMass = "0.5";
        f.probeMassUnit = ProbeMassUnit::Earth;
        f.deduct = true;
        f.probeAzimuth = "90";
        f.probeAltitude = "12.5";
        f.probeSize = "3";
    });
    add("Create Objects", [](ApEditorFields& f) { f.createBlock = "Rock                Earth               3"; });

    for (const ApEditorFields& f : cases) {
        SCOPED_TRACE(f.command);
        const std::string line = Compose(f);
        // Stops the test at a line whose word is not recognised, since reading it back could give
        // nothing useful.
        ASSERT_NE(CommandOfLine(line), ApCommand::None) << line;
        ApEditorFields back = Dated("");
        // ReadBackLine returns the choice as its result, and the composer takes it from the
        // command field, so it has to be stored before the second Compose.
        back.command = ReadBackLine(line, back);
        EXPECT_EQ(back.command, f.command);
        // Lines are compared here, not fields, because a text may come back in another form than
        // it was typed and still make the same line.
        EXPECT_EQ(Compose(back), line);
    }
}

// The table of every command word: the fields compose exactly the line
// written by hand; reading it back over either background sets exactly the
// fields the command carries and leaves every other one; the fields read
// back compose the same line again.
TEST_F(AutopilotEditTest, FieldsLineFieldsForEveryCommandWord) {
    std::vector<ApCommand> words;
    for (const apcases::Case& c : apcases::Cases()) {
        SCOPED_TRACE(c.what);
        // Two backgrounds are needed for the same reason as two readings of one value: a field
        // wrongly set to what one background already holds can show over the other.
        for (const ApEditorFields& background : {apcases::BackgroundA(), apcases::BackgroundB()}) {
            SCOPED_TRACE(background.comment);
            // The background fills fields that belong to other commands too. Both must lead to the
            // same handwritten line, so a value that leaks in from an unrelated field shows up.
            ApEditorFields f = background;
            f.command = c.choice;
            c.fill(f);
            const ComposedLine composed = ComposeEditorLine(f, c.caption, apcases::kWindow);
            EXPECT_EQ(composed.refusal, "");
            EXPECT_EQ(composed.line, c.line);

            // Reading starts from the handwritten line, not from the composed one, so that the two
            // directions are tested apart and cannot agree on the same wrong column.
            ApEditorFields read = background;
            const std::string choice = ReadBackLine(c.line, read);
            EXPECT_EQ(choice, c.choice);
            // The expected fields are the background with just the changes the case names.
            // Comparing the whole structure then catches a field that was changed without
            // belonging to the command, as well as one that was missed.
            ApEditorFields expected = background;
            c.back(expected);
            EXPECT_EQ(read, expected);

            // The fields read back make a line that reads back to them again.
            read.command = choice;
            // The texts of the two lines are not compared at this point, just their command and
            // the fields they read back into.
            const std::string again = ComposeEditorLine(read, c.caption, apcases::kWindow).line;
            EXPECT_EQ(CommandOfLine(again), CommandOfLine(c.line));
            ApEditorFields readAgain = read;
            EXPECT_EQ(ReadBackLine(again, readAgain), choice);
            EXPECT_EQ(readAgain, read);
        }
        // A caption's content lives in its own record and not in the editor fields, so it needs a
        // separate decoding. Font size and positions come back right if the window is the one used
        // for composing.
        if (c.choice == "Caption") {
            const auto record = DecodeCaptionLine(c.line, apcases::kWindow);
            ASSERT_TRUE(record);
            EXPECT_EQ(*record, c.caption);
        }
        words.push_back(CommandOfLine(c.line));
    }
    // Every command word has its case.
    for (const ApCommandSpec& row : AutopilotCommandTable()) {
        // The search is by the command found in the lines, so a table row counts as covered when
        // some case has really produced its word.
        EXPECT_NE(std::find(words.begin(), words.end(), row.command), words.end()) << row.word;
    }
    // Every choice of the list has its case, and only those choices read back.
    for (std::string_view choice : EditorCommandChoices()) {
        bool found = false;
        for (const apcases::Case& c : apcases::Cases()) found = found || c.choice == choice;
        EXPECT_TRUE(found) << choice;
    }
}

// A choice the editor does not know writes the date and one blank; a line
// whose word it does not know reads back as no choice and changes nothing.
TEST_F(AutopilotEditTest, UnknownChoicesAndWords) {
    ApEditorFields f = apcases::BackgroundA();
    f.command = "Bogus";
    // An unknown choice is not refused: the caller gets a line without a command word, and an
    // empty choice below gives the same.
    EXPECT_EQ(ComposeEditorLine(f, {}, apcases::kWindow).line, apcases::DateText() + " ");
    f.command = "";
    EXPECT_EQ(ComposeEditorLine(f, {}, apcases::kWindow).line, apcases::DateText() + " ");
    // A word is matched with its capitals and its padding. Besides the unknown word, "pause" in
    // small letters, "Pause" without the blanks that fill its column, and an empty line are
    // therefore not recognised.
    for (const std::string& line :
         {apcases::DateText() + " Bogus               Ship", apcases::DateText() + " pause               ",
          apcases::DateText() + " Pause", std::string()}) {
        ApEditorFields read = apcases::BackgroundB();
        EXPECT_EQ(ReadBackLine(line, read), "") << line;
        // Background B fills the fields beforehand, so a reader that cleared them before giving up
        // would be noticed.
        EXPECT_EQ(read, apcases::BackgroundB()) << line;
    }
}

// Each field longer than its place is refused with the field's name; at the
// limit the line is made.
TEST_F(AutopilotEditTest, EveryOverlongFieldIsRefusedByName) {
    // The refusal is this text behind the label of the field, so the whole message is compared and
    // not just its beginning.
    const std::string tail = ": the text is too long for its place in the command (at most the characters that "
                             "fit its column).";
    struct Case {
        std::string choice;
        std::function<void(ApEditorFields&, std::size_t)> set;  // a text of n characters
        std::size_t limit;                                      // the longest that is taken
        // The label the message starts with, which can differ from the field's name in the code:
        // thrustRate is reported as "Meters / Second / Second".
        std::string named;
    };
    using F = ApEditorFields;
    // A run of sevens reads as a number as well as a name, so one text serves both kinds of field
    // and length is what sets the two attempts apart.
    auto text = [](std::size_t n) { return std::string(n, '7'); };
    const std::vector<Case> cases = {
        {"Thrust", [&](F& f, std::size_t n) { f.thrustObject = text(n); }, 22, "Object"},
        {"Thrust", [&](F& f, std::size_t n) { f.thrustRate = text(n); }, 20, "Meters / Second / Second"},
        {"Orient Custom", [&](F& f, std::size_t n) { f.customObject = text(n); }, 22, "Object"},
        {"Orient Custom", [&](F& f, std::size_t n) { f.azimuth = text(n); }, 20, "Azimuth"},
        {"Orient Custom", [&](F& f, std::size_t n) { f.altitude = text(n); }, 20, "Altitude"},
        {"Orient Prograde", [&](F& f, std::size_t n) { f.orientObject[0] = text(n); }, 22, "Object"},
        {"Orient Prograde", [&](F& f, std::size_t n) { f.orientReference[0] = text(n); }, 20, "Reference Object"},
        {"Orient Retrograde", [&](F& f, std::size_t n) { f.orientObject[1] = text(n); }, 22, "Object"},
        {"Orient Retrograde", [&](F& f, std::size_t n) { f.orientReference[1] = text(n); }, 20,
         "Reference Object"},
        {"Orient Toward", [&](F& f, std::size_t n) { f.orientObject[2] = text(n); }, 22, "Object"},
        {"Orient Toward", [&](F& f, std::size_t n) { f.orientReference[2] = text(n); }, 20, "Reference Object"},
        {"Orient Away", [&](F& f, std::size_t n) { f.orientObject[3] = text(n); }, 22, "Object"},
        {"Orient Away", [&](F& f, std::size_t n) { f.orientReference[3] = text(n); }, 20, "Reference Object"},
        {"Continuous Orientation", [&](F& f, std::size_t n) { f.contObject = text(n); }, 22, "Object"},
        {"Continuous Orientation", [&](F& f, std::size_t n) { f.contReference = text(n); }, 20,
         "Reference Object"},
        {"Rotating Frame", [&](F& f, std::size_t n) { f.rotatePeriod = text(n); }, 20, "Period"},
        {"Zoom",
         [&](F& f, std::size_t n) {
             // The value is used when the zoom is set to Specify, so the case must choose that
             // itself and not rely on the background.
             f.zoom = ZoomChoice::Specify;
             f.zoomValue = text(n);
         },
         13, "Specify Zoom"},
        {"Focus", [&](F& f, std::size_t n) { f.focusObject = text(n); }, 20, "Focus Object"},
        {"Focus", [&](F& f, std::size_t n) { f.offsetX = text(n); }, 18, "X"},
        {"Focus", [&](F& f, std::size_t n) { f.offsetY = text(n); }, 18, "Y"},
        {"Focus", [&](F& f, std::size_t n) { f.offsetZ = text(n); }, 18, "Z"},
        {"Release Probe", [&](F& f, std::size_t n) { f.probeFrom = text(n); }, 22, "Release From"},
        {"Release Probe", [&](F& f, std::size_t n) { f.probeName = text(n); }, 20, "Probe Name"},
        {"Release Probe", [&](F& f, std::size_t n) { f.probeAzimuth = text(n); }, 20, "Az"},
        {"Release Probe", [&](F& f, std::size_t n) { f.probeAltitude = text(n); }, 20, "Alt"},
        {"Release Probe", [&](F& f, std::size_t n) { f.probeSize = text(n); }, 20, "Size (meters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice + " " + c.named);
        ApEditorFields f = apcases::BackgroundA();
        f.command = c.choice;
        // Both sides of the limit are tried on the same fields. For Zoom, 13 sevens are taken and
        // 14 are refused under "Specify Zoom", so a limit that moves by one character in either
        // direction fails.
        c.set(f, c.limit);
        EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");
        c.set(f, c.limit + 1);
        const ComposedLine l = ComposeEditorLine(f, {}, kWindow);
        EXPECT_EQ(l.refusal, c.named + tail);
        // A refusal comes with an empty line, so a caller cannot pick up a half-made or shortened
        // command.
        EXPECT_EQ(l.line, "");
    }
    // Fields without a place of their own take any length.
    ApEditorFields f = apcases::BackgroundA();
    // The same fields are used for the next three checks with just the command changed. The long
    // texts left from the earlier ones must not matter to a command that does not write them.
    f.command = "Time Scale";
    f.timeScale = text(40);
    EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");
    f.command = "Save";
    f.savePath = text(300);
    EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");
    f.command = "Open";
    f.openPath = text(300);
    EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");

    // The caption record: the slot (5 columns), the font (36) and one line of text.
    CaptionCommandRecord r;
    // With its sign, -9999 takes exactly the five columns, while -32768 needs six and is refused.
    r.CaptionSlot = -9999;
    EXPECT_EQ(ComposeEditorLine(Dated("Caption"), r, kWindow).refusal, "");
    r.CaptionSlot = -32768;
    EXPECT_EQ(ComposeEditorLine(Dated("Caption"), r, kWindow).refusal, "Caption number" + tail);
    // The record is reset before each new check, or the slot number would be refused first and
    // hide the font.
    r = {};
    r.CaptionFontName = text(37);
    EXPECT_EQ(ComposeEditorLine(Dated("Caption"), r, kWindow).refusal, "Font" + tail);
    r = {};
    // A lone carriage return counts as a line break too; the test of refusals further down uses a
    // line feed.
    r.CaptionText = "one\rtwo";
    EXPECT_EQ(ComposeEditorLine(Dated("Caption"), r, kWindow).refusal,
              "Caption text: a caption command holds one line of text. Please remove the line breaks.");
    // The other checks.
    EXPECT_EQ(ComposeEditorLine(Dated("Create Objects"), {}, kWindow).refusal,
              "Create Objects: the objects to create have not been given. Choose \"Create Objects\" again and "
              "press Create in its window.");
    f = Dated("Pause");
    // The digits are few enough, but the value is out of range: the date parts have a limit on
    // size, with a message of its own in place of the one about length.
    f.seconds = "40000";
    EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "Seconds: the number is too large for a date.");
}

TEST_F(AutopilotEditTest, CaptionComposesFractionsAndDecodesIntoItsOwnRecord) {
    CaptionCommandRecord r;
    r.CaptionSlot = 2;
    r.CaptionFontName = "Serif";
    r.CaptionFontSize = 18;
    r.CaptionForeColor = 255;
    r.CaptionLeft = 90;
    r.CaptionTop = 60;
    r.CaptionWidth = 4500;
    r.CaptionHeight = 600;
    r.CaptionBold = true;
    r.CaptionUnderline = true;
    // The two blanks at the end belong to the caption and must survive both directions, so the
    // text may not be trimmed.
    r.CaptionText = "Day one, at last  ";
    const std::string line = Compose(Dated("Caption"), r);
    EXPECT_EQ(line.substr(90, 5), "0.002");  // 18 / 9000
    // Five flags as y or n in a row. The two that are set here, bold and underline, take the first
    // and the third place.
    EXPECT_EQ(line.substr(270, 5), "ynynn");
    // The text starts right behind the flags at column 275, counted from 0, and runs to the end of
    // the line without padding.
    EXPECT_EQ(line.substr(275), "Day one, at last  ");
    // Decoding multiplies the fractions by the window size again: 0.002 of a width of 9000 gives
    // back the font size of 18. The comparison covers the whole record.
    const auto back = DecodeCaptionLine(line, kWindow);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);

    // Lines from comma-locale files carry decimal commas.
    std::string comma = line;
    // The left edge, 90 / 9000 = 0.01, stands at column 150. The new text has the same four
    // characters, so the columns behind it do not move.
    comma.replace(150, 4, "0,01");
    const auto c = DecodeCaptionLine(comma, kWindow);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CaptionLeft, 90);
}

TEST_F(AutopilotEditTest, RefusalsNameTheField) {
    struct Case {
        const char* what;
        ApEditorFields fields;
        CaptionCommandRecord caption;
        const char* named;
    };
    // Each entry holds finished fields and its own caption record, so the loop can treat editor
    // fields and captions alike. Texts are one character over their limit where a limit is what is
    // tested.
    std::vector<Case> cases;
    ApEditorFields f = Dated("Thrust");
    f.thrustObject = std::string(23, 'S');
    cases.push_back({"body name over 22", f, {}, "Object"});
    f = Dated("Focus");
    f.focusObject = std::string(21, 'E');
    cases.push_back({"focus body over 20", f, {}, "Focus Object"});
    f = Dated("Focus");
    f.offsetX = std::string(19, '1');
    cases.push_back({"offset over what readers take", f, {}, "X"});
    f = Dated("Zoom");
    f.zoom = ZoomChoice::Specify;
    f.zoomValue = std::string(14, '1');
    f.zoomUnit = LengthChoice::Km;
    cases.push_back({"zoom value", f, {}, "Specify Zoom"});
    CaptionCommandRecord longFont;
    longFont.CaptionFontName = std::string(37, 'F');
    cases.push_back({"font name over 36", Dated("Caption"), longFont, "Font"});
    CaptionCommandRecord twoLines;
    twoLines.CaptionText = "one\ntwo";
    cases.push_back({"caption with a line break", Dated("Caption"), twoLines, "Caption text"});
    // The block comes from a separate window; without it the command has nothing to create and is
    // refused, whatever the other fields hold.
    cases.push_back({"create objects without a block", Dated("Create Objects"), {}, "Create Objects"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ComposedLine l = ComposeEditorLine(c.fields, c.caption, kWindow);
        EXPECT_EQ(l.line, "");
        // Searching backwards from position 0 can match at the start alone, so the result is 0
        // just when the message begins with the label. "Focus Object" would not pass for "Object",
        // since that word stands later in the text.
        EXPECT_EQ(l.refusal.rfind(c.named, 0), 0u) << l.refusal << " / " << l.line;
    }
    // Exactly at the limits the line is made.
    f = Dated("Thrust");
    f.thrustObject = std::string(22, 'S');
    EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");
    CaptionCommandRecord font36;
    font36.CaptionFontName = std::string(36, 'F');
    EXPECT_EQ(ComposeEditorLine(Dated("Caption"), font36, kWindow).refusal, "");
}

TEST_F(AutopilotEditTest, ReadBackTakesEachFieldFromItsColumns) {
    ApEditorFields f = Dated("Thrust");
    f.thrustObject = "Ship";
    f.thrustRate = "2.5";
    f.thrustInitiate = false;
    // This one object takes all the readings of the test, one after another, so each check must
    // follow directly on the line it is about.
    ApEditorFields back;
    ReadBackLine(Compose(f), back);
    EXPECT_EQ(back.thrustRate, "2.5");  // the cut-off rate where it was written

    // Rotating Frame period and flag; Screen Print is a choice of its own.
    const std::string rot = Module1::MakeDateText(100) + " Rotating Frame      86400               True";
    EXPECT_EQ(ReadBackLine(rot, back), "Rotating Frame");
    EXPECT_EQ(back.rotatePeriod, "86400");
    EXPECT_TRUE(back.clockwise);
    EXPECT_EQ(ReadBackLine(Module1::MakeDateText(100) + " Screen Print        ", back), "Screen Print");

    // The year keeps its sign.
    SetEditorDate(back, Module1::ParseDateText(Module1::FormatDateText(-44, 3, 15, 12, 0, 0)));
    EXPECT_EQ(back.year, "-44");
    EXPECT_EQ(back.month, "03");
    EXPECT_EQ(Module1::ParseDateText(EditorDateText(back)), Module1::ParseDateText(Module1::FormatDateText(-44, 3, 15, 12, 0, 0)));

    // Decimal commas in a number column.
    std::string zoom = Module1::MakeDateText(100) + " Zoom                2,5AU";
    EXPECT_EQ(ReadBackLine(zoom, back), "Zoom");
    EXPECT_EQ(back.zoomValue, "2.5");
    EXPECT_EQ(back.zoomUnit, LengthChoice::AU);
}

TEST_F(AutopilotEditTest, FocusPrefillReproducesTheViewWithoutGaps) {
    auto& t = Module1::Bodies;
    const int earth = AddBody("Earth", 1, 0, 0, 0);
    // The distances are in metres, and per is the number of metres in the expected unit, used to
    // turn the text back into metres.
    struct Case {
        double dx, dy;
        LengthChoice unit;
        double per;
    };
    // The second and third case lie half a metre on either side of 150,000,000 m. The first of
    // them stays in km as 149999.9995, the other becomes about 0.0010027 AU, so there is no
    // distance between the two ranges that gets no unit.
    const Case cases[] = {{1000, -5000, LengthChoice::Km, 1000},
                          {149999999.5, 0, LengthChoice::Km, 1000},
                          {150000000.5, 0, LengthChoice::AU, 149597870691.0},
                          {9385113600000001.0 * 2, 0, LengthChoice::LY, 9385113600000000.0}};
    for (const Case& c : cases) {
        // The two offsets have opposite signs: x is the body minus the floating point, y is the
        // floating point minus the body. In the first case the point lies at x - 1000 and y + 5000
        // from the body, which gives offsets of 1 and 5 km.
        t.objx[0] = t.objx[earth] - c.dx;
        t.objy[0] = t.objy[earth] - c.dy;
        ApEditorFields f;
        // Cleared first, so the unit checked below must come from the pre-fill.
        f.offsetUnit = LengthChoice::None;
        PrefillFocusOffsets(f, earth);
        EXPECT_EQ(f.offsetUnit, c.unit) << c.dx;
        // The offsets keep the digits their field holds (14 of them for a
        // value below 0.01): the view comes back to within 1E-13 of them.
        EXPECT_NEAR(ReadLineNumber(f.offsetX) * c.per, c.dx, std::fabs(c.dx) * 1e-13);
        // The Focus command puts the floating point at the body's y plus the
        // offset: the point where it stood.
        EXPECT_NEAR(t.objy[earth] + ReadLineNumber(f.offsetY) * c.per, t.objy[0], std::fabs(c.dy) * 1e-13);
    }
}

TEST_F(AutopilotEditTest, TimeScaleAndZoomPrefills) {
    struct Case {
        double ts;
        const char* value;
        int unit;
    };
    // The values sit at the edges of the units: 59.5 stays in seconds and 60 becomes 1 of unit 2;
    // 2592000 is 30 days and 31536000 is 365 days. Half a second below 365 days still gives unit
    // 5. An empty value means the text is a long fraction and just the unit is checked.
    const Case cases[] = {{30, "30", 1},    {59.5, "59.5", 1},        {60, "1", 2},      {7200, "2", 3},
                          {86400, "1", 4},  {2592000, "1", 5},        {31536000, "1", 6}, {31535999.5, "", 5}};
    for (const Case& c : cases) {
        ApEditorFields f;
        // 0 is none of the six units, so a unit that was not set cannot pass.
        f.timeUnit = 0;
        PrefillTimeScale(f, c.ts);
        if (*c.value) {
            EXPECT_EQ(f.timeScale, c.value) << c.ts;
        }
        EXPECT_EQ(f.timeUnit, c.unit) << c.ts;
    }
    ApEditorFields f;
    f.timeScale = "keep";
    // A negative scale has no text of its own here: what the user had in the box stays.
    PrefillTimeScale(f, -5);
    EXPECT_EQ(f.timeScale, "keep");

    // The argument is in km. Zoom counts 150,000,000 km to the AU, so this gives exactly 2, unlike
    // the focus offsets above, which use 149597870691 m.
    PrefillZoom(f, 300000000);
    EXPECT_EQ(f.zoomValue, "2");
    EXPECT_EQ(f.zoomUnit, LengthChoice::AU);
    PrefillZoom(f, 100000);
    EXPECT_EQ(f.zoomValue, "100000");
    EXPECT_EQ(f.zoomUnit, LengthChoice::Km);
}

// A body name of 21 or 22 characters fills the whole space its command
// gives it at column 45; read back, all of it returns, so Replace writes a
// line that still names the body.
TEST_F(AutopilotEditTest, LongBodyNamesReadBackWhole) {
    struct Case {
        const char* command;
        // A pointer to the member lets one loop write and read the name, whichever field the
        // command keeps it in.
        std::string ApEditorFields::*body;
    };
    const Case cases[] = {{"Thrust", &ApEditorFields::thrustObject},
                          {"Orient Custom", &ApEditorFields::customObject},
                          {"Continuous Orientation", &ApEditorFields::contObject},
                          {"Release Probe", &ApEditorFields::probeFrom}};
    for (const std::string name : {"Twenty-one characters", "Twenty-two characters!"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " / " + name);
            ApEditorFields f = Dated(c.command);
            f.*c.body = name;
            // The remaining fields are filled for the four commands alike. Thrust uses the rate
            // and Release Probe the probe fields, and the others do not write them.
            f.thrustRate = "1";
            f.probeName = "Probe 1";
            f.probeMass = "1";
            f.probeAzimuth = "0";
            f.probeAltitude = "0";
            f.probeSize = "1";
            const std::string line = Compose(f);
            ApEditorFields back = Dated("");
            back.command = ReadBackLine(line, back);
            // The name of 21 characters leaves one blank in its space of 22, which may come back
            // with it, so both sides are compared without trailing blanks.
            EXPECT_EQ(TrimRight(back.*c.body), name);
            EXPECT_EQ(Compose(back), line);
            // The general field reader must give the whole name too, since it takes the columns by
            // command and key and not through the editor's fields.
            EXPECT_EQ(TrimRight(ReadCommandField(line, CommandOfLine(line), ApKey::Body)), name);
        }
    }
    // The orientation names are elements of an array, which a pointer to a string member cannot
    // reach, so one of them is checked apart from the loop.
    ApEditorFields f = Dated("Orient Prograde");
    f.orientObject[0] = "Twenty-two characters!";
    f.orientReference[0] = "Sun";
    const std::string line = Compose(f);
    ApEditorFields back = Dated("");
    back.command = ReadBackLine(line, back);
    EXPECT_EQ(TrimRight(back.orientObject[0]), "Twenty-two characters!");
    EXPECT_EQ(Compose(back), line);
}

// The pre-fills write what a user would type: at most 15 significant
// digits, and for Zoom no more than its field holds, so Add takes the
// command as pre-filled.
TEST_F(AutopilotEditTest, PrefillsHoldAtMostFifteenDigits) {
    ApEditorFields f = Dated("Zoom");
    f.zoom = ZoomChoice::Specify;
    struct Case {
        double scre;
        const char* value;
        LengthChoice unit;
    };
    // The first two values lie a hair under a round number and must be rounded to it without
    // changing the unit. The last two would need more than the 13 characters of the field and are
    // cut to 12 digits: 7 / 3 light years become "2.33333333333", which is 13 characters with the
    // point.
    const Case cases[] = {{99999.99999999999, "100000", LengthChoice::Km},
                          {4999.999999999999 * 150000000, "5000", LengthChoice::AU},
                          {1234.5678901234567, "1234.56789012", LengthChoice::Km},
                          {1.0 / 3 * 9385113600000.0 * 7, "2.33333333333", LengthChoice::LY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PrefillZoom(f, c.scre);
        EXPECT_EQ(f.zoomValue, c.value);
        EXPECT_EQ(f.zoomUnit, c.unit);
        EXPECT_EQ(ComposeEditorLine(f, {}, kWindow).refusal, "");
    }
    // Divided by 3600 this is slightly more than 2; the excess lies beyond the fifteenth digit and
    // disappears.
    PrefillTimeScale(f, 7200.000000000001);
    EXPECT_EQ(f.timeScale, "2");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
    // Very small numbers go over to an exponent, and the limit of 15 applies to the digits in
    // front of it.
    EXPECT_EQ(NumberText(1e-20 / 3), "3.33333333333333E-21");
    EXPECT_EQ(NumberText(static_cast<double>(0.1f), 7), "0.1") << "a single as the caption boxes show it";
}

// The significant digits of a number text: its mantissa's digits from the
// first to the last that is not 0.
int SignificantDigits(std::string_view text) {
    std::string digits;
    // The exponent is cut off first, because its digits are not significant ones; without an E the
    // whole text is taken. The sign and the decimal point are skipped.
    for (char ch : text.substr(0, text.find('E'))) {
        if (ch >= '0' && ch <= '9') digits += ch;
    }
    const auto first = digits.find_first_not_of('0');
    // A text of zeros, or one without digits, has no significant digit, and the subtraction below
    // needs a first one to start from.
    if (first == std::string::npos) return 0;
    // For "-0.0250" the digits are 00250: the first that counts is at 2 and the last at 3, so the
    // result is 2. Zeros at the end of a whole number are not counted either, which gives 1 for
    // "5000".
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// Every number the editor writes into a command line, computed or
// pre-filled or read back from a listed line, holds at most 15 significant
// digits, and the command holding it is one Add takes. Each value below
// needs 17 digits for its shortest exact text.
TEST_F(AutopilotEditTest, EditorNumberTextsHoldAtMostFifteenDigits) {
    auto& t = Module1::Bodies;
    const int earth = AddBody("Earth", 1, 0, 0, 0);
    struct Case {
        const char* what;
        ApCommand command;
        // The columns to check in the finished line. They are named by key and looked up in the
        // command's row, so the test holds no column numbers for them.
        std::vector<ApKey> fields;
        std::function<void(ApEditorFields&, CaptionCommandRecord&)> fill;
    };
    const std::vector<Case> cases = {
        {"caption fractions", ApCommand::Caption,
         {ApKey::Size, ApKey::Color, ApKey::Left, ApKey::Top, ApKey::Width, ApKey::Height},
         [](ApEditorFields&, CaptionCommandRecord& r) {
             r.CaptionSlot = 1;
             r.CaptionFontSize = 30;  // 30 / 9000 = 0.0033333333333333335
             r.CaptionForeColor = 16777215;
             r.CaptionLeft = 7;
             r.CaptionTop = 7;
             r.CaptionWidth = 1001;
             r.CaptionHeight = 4001;
         }},
        {"probe mass in kg", ApCommand::ReleaseProbe, {ApKey::Mass},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             f.probeFrom = "Earth";
             f.probeName = "Probe 1";
             f.probeMass = "100";  // 1.674006837249281E-23 Earth masses
             f.probeMassUnit = ProbeMassUnit::Kg;
             f.probeSize = "1";
             f.probeAzimuth = "0";
             f.probeAltitude = "0";
         }},
        {"probe mass in Jupiter masses", ApCommand::ReleaseProbe, {ApKey::Mass},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             f.probeFrom = "Earth";
             f.probeName = "Probe 1";
             f.probeMass = "0.1";
             f.probeMassUnit = ProbeMassUnit::Jupiter;
         }},
        {"focus offsets pre-filled in km", ApCommand::Focus, {ApKey::X, ApKey::Y},
         [&](ApEditorFields& f, CaptionCommandRecord&) {
             t.objx[0] = t.objx[earth] - 1234.5679016113282;
             t.objy[0] = t.objy[earth] - 1234.5679016113282;
             PrefillFocusOffsets(f, earth);
             f.focusObject = "Earth";
             f.perspective = 'F';
         }},
        {"focus offsets pre-filled in AU, small and negative", ApCommand::Focus, {ApKey::X, ApKey::Y},
         [&](ApEditorFields& f, CaptionCommandRecord&) {
             // The x distance of 5e10 m calls for AU, and the y offset has to follow in the same
             // unit. There it is about -2.2E-15, a text with a sign, many digits and an exponent
             // at once.
             t.objx[0] = t.objx[earth] - 1.5e11 / 3;
             t.objy[0] = t.objy[earth] - 1.0e-3 / 3;
             PrefillFocusOffsets(f, earth);
             f.focusObject = "Earth";
         }},
        {"zoom pre-filled", ApCommand::Zoom, {ApKey::Width},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             f.zoom = ZoomChoice::Specify;
             PrefillZoom(f, 1e8 / 3);
         }},
        {"time scale pre-filled", ApCommand::TimeScale, {ApKey::Value},
         [](ApEditorFields& f, CaptionCommandRecord&) { PrefillTimeScale(f, 100.0 / 3); }},
        {"rotating frame period pre-filled", ApCommand::RotatingFrame, {ApKey::Period},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             // The command and the key are passed along because the room for the text depends on
             // the field it goes into.
             f.rotatePeriod = PrefillText(1.0 / 3, ApCommand::RotatingFrame, ApKey::Period);
         }},
        {"thrust rate read back", ApCommand::ThrustInitiate, {ApKey::Rate},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             // The line is built from ready texts, past the editor's own rounding, so it can hold
             // 17 digits as a listed line might. Reading it back has to shorten them.
             const std::string listed = ComposeCommandLine(Module1::MakeDateText(100), ApCommand::ThrustInitiate,
                                                           std::vector<std::string>{"Ship", "0.33333333333333331"});
             ReadBackLine(listed, f);
         }},
        {"focus offset read back", ApCommand::Focus, {ApKey::X},
         [](ApEditorFields& f, CaptionCommandRecord&) {
             f.focusObject = "Earth";
             f.offsetX = "0.333333333333333";
             f.offsetUnit = LengthChoice::Km;
             // The command was set from the table row before the fill runs, so a line can already
             // be composed inside it. It serves as a pattern with the columns in place.
             std::string listed = ComposeEditorLine(f, {}, kWindow).line;
             // The new text is exactly as long as the 18 columns of the X field, so it fills the
             // field and the columns behind it stay where they were.
             listed.replace(74, 18, "0.3333333333333333");
             ReadBackLine(listed, f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ApCommandSpec* row = CommandSpec(c.command);
        ASSERT_NE(row, nullptr);
        ApEditorFields f = Dated(std::string(row->choice));
        CaptionCommandRecord r;
        c.fill(f, r);
        // Set once more after the fill, which had the fields in its hands; the line must be made
        // for the command of this case.
        f.command = std::string(row->choice);
        const ComposedLine l = ComposeEditorLine(f, r, kWindow);
        ASSERT_EQ(l.refusal, "");
        // The choice can stand for more than one command, so the line is checked to hold the
        // intended one before its columns are read by that command's layout.
        ASSERT_EQ(CommandOfLine(l.line), c.command);
        for (const ApKey key : c.fields) {
            const std::string text(TrimBoth(ReadCommandField(l.line, c.command, key)));
            // A key the command does not have gives no label. The text then says so in the failure
            // message, where following the null pointer would end the run.
            const std::string_view name = row->Field(key) ? row->Field(key)->label : "no such field";
            EXPECT_TRUE(platform::HoldsNumber(text)) << name << ": " << text;
            EXPECT_LE(SignificantDigits(text), 15) << name << ": " << text;
        }
    }
}

// Focus offsets as the boxes show them: 15 digits, or as many as fit.
TEST_F(AutopilotEditTest, PrefilledTextsAsShown) {
    auto& t = Module1::Bodies;
    const int earth = AddBody("Earth", 1, 0, 0, 0);
    // With x equal the offset there is 0, and the y distance alone decides the unit.
    t.objx[0] = t.objx[earth];
    t.objy[0] = t.objy[earth] - 1234.5679016113282;
    ApEditorFields f = Dated("Focus");
    PrefillFocusOffsets(f, earth);
    EXPECT_EQ(f.offsetY, "-1.23456790161133");
    EXPECT_EQ(f.offsetUnit, LengthChoice::Km);
    // Where 15 digits do not fit the field, fewer do.
    t.objy[0] = t.objy[earth] - 1.0e-3 / 3;
    PrefillFocusOffsets(f, earth);
    // This text fills the 18 characters exactly: the sign, 12 digits with their point, and four
    // for the exponent. Fifteen digits would need 21.
    EXPECT_EQ(f.offsetY, "-3.33333333333E-07");
    EXPECT_EQ(FieldRoom(ApCommand::Focus, ApKey::Y), 18u);
    EXPECT_EQ(FieldRoom(ApCommand::Zoom, ApKey::Width), 13u);
    EXPECT_EQ(FieldRoom(ApCommand::RotatingFrame, ApKey::Period), 20u);
    // A path runs to the end of the line, so its room is reported as no limit and the pre-fill has
    // nothing to shorten for.
    EXPECT_EQ(FieldRoom(ApCommand::Save, ApKey::Path), std::string::npos);
}

TEST_F(AutopilotEditTest, ProbeNamesSkipTakenOnesAndCountThem) {
    AddBody("Probe 1", 1, 0, 0, 0);
    AddBody("Probe 2", 1, 0, 0, 0);
    int counter = 0;
    // The counter goes up once for each name found taken, 1 and 2 here. The name handed out is one
    // above it and is not counted yet, so asking again without adding the body would give "Probe
    // 3" again.
    EXPECT_EQ(NextProbeName(counter), "Probe 3");
    EXPECT_EQ(counter, 2);
}

TEST_F(AutopilotEditTest, DefaultAndAfterLastTimes) {
    Module1::Clock.SecondsElapsed = 1000;
    EXPECT_EQ(DefaultCommandTime(), 1001);
    // With no command in the list the last time counts as 0, so the result is 1 and does not
    // depend on the clock.
    EXPECT_EQ(AfterLastTime(), 1);
    auto& a = Module1::Autopilot;
    InsertAutopilotCommand(a, Module1::MakeDateText(5000) + " Pause", 5000, "");
    // Looks up the next command after the list has changed. Both times then follow the command at
    // 5000 by one second, and the clock at 1000 no longer decides the default.
    Module1::FindNextAutopilotCommand();
    EXPECT_EQ(DefaultCommandTime(), 5001);
    EXPECT_EQ(AfterLastTime(), 5001);
}

TEST_F(AutopilotEditTest, BrowsePathsAreRelativeToTheSituationFolder) {
    const std::string s = "/home/u/sims/";
    EXPECT_EQ(RelativeBrowsePath("/home/u/sims/runs/name.orvl", s), "runs/name.orvl");
    EXPECT_EQ(RelativeBrowsePath("/home/u/other/name.orvl", s), "../other/name.orvl");
    EXPECT_EQ(RelativeBrowsePath("/home/u/sims/name.orvl", s), "name.orvl");
    // Folders are compared as whole names: "si" is the beginning of "sims" but another folder, so
    // the path must go up one level first.
    EXPECT_EQ(RelativeBrowsePath("/home/u/si/x.orvl", s), "../si/x.orvl");
    // No relative path leads from one drive to another, so the full path is kept.
    EXPECT_EQ(RelativeBrowsePath("D:/x/y.orvl", "C:/x/"), "D:/x/y.orvl");
}

}  // namespace

namespace {

// Numbers of the commands already built read a decimal comma as a point.
TEST_F(AutopilotEditTest, ExecutorReadsDecimalCommas) {
    const int ship = AddBody("Ship", 1, 0, 0, 0);
    auto& a = Module1::Autopilot;
    // The line is put directly in the place of the next command, past the list and the editor, so
    // the comma reaches the executor as written.
    a.ApcNextLine = ComposeCommandLine(Module1::MakeDateText(100), ApCommand::ThrustInitiate,
                                       std::vector<std::string>{"Ship", "2,5"});
    engine::AutopilotHost host;
    RunAutoPilotCommand(host);
    // The thrust is compared as a single-precision number; reading that stopped at the comma would
    // give 2.
    EXPECT_FLOAT_EQ(Module1::Bodies.ObjThrust[ship], 2.5f);
}

}  // namespace

}  // namespace engine
