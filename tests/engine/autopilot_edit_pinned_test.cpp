// The autopilot editor's fields -> line -> fields over every command word and
// each of its choices, against the record in tests/engine/pinned: the line
// the fields compose, and every field the line reads back into, starting
// from fields that hold other values everywhere, so a field a command reads
// back into the wrong place, or not at all, shows in the record.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/autopilot.h"
#include "engine/autopilot_edit.h"
#include "support/apeditor_cases.h"
#include "support/engine_fixture.h"
#include "support/pinned_record.h"

namespace engine {

namespace {

// The quotes keep an empty field, and blanks at either end of a text, visible in the record.
std::string Text(const std::string& s) { return "\"" + s + "\""; }
std::string Flag(bool b) { return b ? "true" : "false"; }
// A zero character means no mode, as in the "continuous off" case, which sets contMode to 0. It is
// written as a word so that no NUL character gets into the record.
std::string Char(char c) { return c ? std::string(1, c) : std::string("none"); }

// Every field by name.
std::vector<std::pair<std::string, std::string>> Fields(const ApEditorFields& f) {
    // ReadBackText pairs these lists by position, so the order must not depend on the values. The
    // names go into the record as they stand: renaming or moving an entry changes the record, and
    // a field left out of this list would go unnoticed when a line reads it back.
    std::vector<std::pair<std::string, std::string>> v = {
        {"month", Text(f.month)}, {"day", Text(f.day)}, {"year", Text(f.year)}, {"hour", Text(f.hour)},
        {"minute", Text(f.minute)}, {"seconds", Text(f.seconds)}, {"command", Text(f.command)},
        {"comment", Text(f.comment)}, {"thrustObject", Text(f.thrustObject)}, {"thrustRate", Text(f.thrustRate)},
        {"thrustInitiate", Flag(f.thrustInitiate)}};
    // The index tells the four orientation commands apart: the cases below use slot 0 for
    // Prograde, 1 for Retrograde, 2 for Toward and 3 for Away.
    for (std::size_t k = 0; k < 4; ++k) {
        v.push_back({"orientObject[" + std::to_string(k) + "]", Text(f.orientObject[k])});
        v.push_back({"orientReference[" + std::to_string(k) + "]", Text(f.orientReference[k])});
    }
    // Enumerations are written as their integer values, so reordering the enumerators changes the
    // record even where the composed lines stay the same.
    const std::vector<std::pair<std::string, std::string>> rest = {
        {"customObject", Text(f.customObject)}, {"azimuth", Text(f.azimuth)}, {"altitude", Text(f.altitude)},
        {"contObject", Text(f.contObject)}, {"contReference", Text(f.contReference)}, {"contMode", Char(f.contMode)},
        {"rotatingObject", Text(f.rotatingObject)}, {"rotatePeriod", Text(f.rotatePeriod)},
        {"clockwise", Flag(f.clockwise)}, {"zoom", std::to_string(static_cast<int>(f.zoom))},
        {"zoomValue", Text(f.zoomValue)}, {"zoomUnit", std::to_string(static_cast<int>(f.zoomUnit))},
        {"graphics.trails", Flag(f.graphics.trails)}, {"graphics.labels", Flag(f.graphics.labels)},
        {"graphics.images", Flag(f.graphics.images)}, {"graphics.plot", Flag(f.graphics.plot)},
        {"graphics.exaggerate", Flag(f.graphics.exaggerate)}, {"perspective", Char(f.perspective)},
        {"focusObject", Text(f.focusObject)}, {"offsetX", Text(f.offsetX)}, {"offsetY", Text(f.offsetY)},
        {"offsetZ", Text(f.offsetZ)}, {"offsetUnit", std::to_string(static_cast<int>(f.offsetUnit))},
        {"timeScale", Text(f.timeScale)}, {"timeUnit", std::to_string(f.timeUnit)},
        {"probeFrom", Text(f.probeFrom)}, {"probeName", Text(f.probeName)}, {"probeSize", Text(f.probeSize)},
        {"probeColor", std::to_string(f.probeColor)}, {"probeMass", Text(f.probeMass)},
        {"probeMassUnit", std::to_string(static_cast<int>(f.probeMassUnit))}, {"deduct", Flag(f.deduct)},
        {"probeAzimuth", Text(f.probeAzimuth)}, {"probeAltitude", Text(f.probeAltitude)},
        {"savePath", Text(f.savePath)}, {"openPath", Text(f.openPath)}, {"createBlock", Text(f.createBlock)}};
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

// Two sets of fields that differ from each other, and from every value a line
// can read back, in every field: a field read back changes in at least one.
ApEditorFields Poisoned(bool second) {
    // Neither mark occurs as a field text in the cases below, so a text read back differs from
    // both.
    const std::string x = second ? "!" : "?";
    ApEditorFields f;
    f.month = f.day = f.year = f.hour = f.minute = f.seconds = x;
    f.command = f.comment = x;
    f.thrustObject = f.thrustRate = x;
    // A flag has just two values, so one of the two sets already holds the one a line gives. The
    // other set holds the opposite and shows the change, which is why a single set would not be
    // enough.
    f.thrustInitiate = second;
    f.orientObject = f.orientReference = {x, x, x, x};
    f.customObject = f.azimuth = f.altitude = x;
    f.contObject = f.contReference = x;
    f.contMode = x[0];
    f.rotatingObject = f.rotatePeriod = x;
    f.clockwise = second;
    // The two sets must differ here as well: a line that reads back Half leaves the second set as
    // it was and shows in the first, while Double shows in both.
    f.zoom = second ? ZoomChoice::Half : ZoomChoice::Specify;
    f.zoomValue = x;
    f.zoomUnit = second ? LengthChoice::None : LengthChoice::LY;
    f.graphics = {second, second, second, second, second};
    f.perspective = x[0];
    f.focusObject = f.offsetX = f.offsetY = f.offsetZ = x;
    f.offsetUnit = second ? LengthChoice::LY : LengthChoice::None;
    f.timeScale = x;
    // Both numbers lie outside the units 1 to 6 of the time scale cases, so a unit read back from
    // those lines changes both sets.
    f.timeUnit = second ? 99 : 0;
    f.probeFrom = f.probeName = f.probeSize = f.probeMass = f.probeAzimuth = f.probeAltitude = x;
    // The probe cases use the colours 123456 and 255, so a negative number left here means the
    // colour was not read back.
    f.probeColor = second ? -8 : -7;
    f.probeMassUnit = second ? ProbeMassUnit::Kg : ProbeMassUnit::Jupiter;
    f.deduct = second;
    f.savePath = f.openPath = f.createBlock = x;
    return f;
}

// The fields a line reads back into, with the values it gives them.
std::string ReadBackText(const std::string& line, std::string& choice) {
    // The same line is read over both sets, and a field counts as read back when it leaves its
    // starting value in at least one of them. The choice goes out through the parameter, and the
    // returned text lists the changed fields in the order of Fields.
    ApEditorFields a = Poisoned(false), b = Poisoned(true);
    choice = ReadBackLine(line, a);
    // The choice has to come from the line alone, whatever the fields held before.
    EXPECT_EQ(ReadBackLine(line, b), choice);
    // By now a and b have been written to, so the starting values are made afresh from Poisoned.
    const auto pa = Fields(Poisoned(false)), pb = Fields(Poisoned(true)), fa = Fields(a), fb = Fields(b);
    std::string out;
    for (std::size_t i = 0; i < fa.size(); ++i) {
        // The first set is asked first. Clockwise read back as true turns its false into true and
        // is shown from there; read back as false it changes nothing in the first set and is shown
        // from the second, where true became false. A field unchanged in both stays out of the
        // record.
        if (fa[i].second != pa[i].second)
            out += "  " + fa[i].first + " = " + fa[i].second + "\n";
        else if (fb[i].second != pb[i].second)
            out += "  " + fb[i].first + " = " + fb[i].second + "\n";
    }
    return out;
}

// The label heads the entry in the record as well as the failure trace, so rewording it changes
// the record. The command is the choice as the editor names it, and reading the line back must
// return that same text.
struct PinnedCase {
    std::string what;
    const char* command;
    // Runs after the date, the command and the comment are set, so a case names just the fields it
    // is about and could replace those three.
    std::function<void(ApEditorFields&)> fill;
};

class AutopilotEditPinnedTest : public EngineTest {};

TEST_F(AutopilotEditPinnedTest, FieldsLineFieldsOfEveryCommandAsRecorded) {
    using F = ApEditorFields&;
    // The record follows the order of this list. An empty fill means the command takes nothing
    // from the fields beyond the date, save for Caption, whose content comes from the caption
    // record further down.
    std::vector<PinnedCase> cases = {
        {"screen print", "Screen Print", [](F) {}},
        {"clear screen", "Clear Screen", [](F) {}},
        {"pause", "Pause", [](F) {}},
        {"rotating frame counter-clockwise", "Rotating Frame", [](F f) { f.rotatePeriod = "86400"; f.clockwise = false; }},
        {"rotating frame clockwise", "Rotating Frame", [](F f) { f.rotatingObject = "Moon"; f.rotatePeriod = "2.5e6"; }},
        {"caption", "Caption", [](F) {}},
        {"save", "Save", [](F f) { f.savePath = "runs/a b, c.orvl"; }},
        {"open", "Open", [](F f) { f.openPath = "../other/x.orvl"; }},
        {"thrust initiate", "Thrust", [](F f) { f.thrustObject = "Ship"; f.thrustRate = "2.5"; }},
        {"thrust cut off", "Thrust", [](F f) { f.thrustObject = "Ship one"; f.thrustRate = "0.125"; f.thrustInitiate = false; }},
        {"orient custom", "Orient Custom", [](F f) { f.customObject = "Ship"; f.azimuth = "45"; f.altitude = "-10"; }},
        {"orient prograde", "Orient Prograde", [](F f) { f.orientObject[0] = "Ship"; f.orientReference[0] = "Earth"; }},
        {"orient retrograde", "Orient Retrograde", [](F f) { f.orientObject[1] = "Ship"; f.orientReference[1] = "Moon"; }},
        {"orient toward", "Orient Toward", [](F f) { f.orientObject[2] = "Ship"; f.orientReference[2] = "Sun"; }},
        {"orient away", "Orient Away", [](F f) { f.orientObject[3] = "Probe 2"; f.orientReference[3] = "Mars"; }},
        {"continuous prograde", "Continuous Orientation", [](F f) { f.contObject = "Ship"; f.contReference = "Earth"; f.contMode = 'P'; }},
        {"continuous retrograde", "Continuous Orientation", [](F f) { f.contObject = "Ship"; f.contReference = "Earth"; f.contMode = 'R'; }},
        {"continuous toward", "Continuous Orientation", [](F f) { f.contObject = "Ship"; f.contReference = "Moon"; f.contMode = 'T'; }},
        {"continuous away", "Continuous Orientation", [](F f) { f.contObject = "Ship"; f.contReference = "Sun"; f.contMode = 'A'; }},
        {"continuous off", "Continuous Orientation", [](F f) { f.contObject = "Ship"; f.contReference = "Sun"; f.contMode = 0; }},
        {"zoom double", "Zoom", [](F f) { f.zoom = ZoomChoice::Double; }},
        {"zoom half", "Zoom", [](F f) { f.zoom = ZoomChoice::Half; }},
        {"zoom km", "Zoom", [](F f) { f.zoom = ZoomChoice::Specify; f.zoomValue = "120000"; f.zoomUnit = LengthChoice::Km; }},
        {"zoom au", "Zoom", [](F f) { f.zoom = ZoomChoice::Specify; f.zoomValue = "2.5"; f.zoomUnit = LengthChoice::AU; }},
        {"zoom ly", "Zoom", [](F f) { f.zoom = ZoomChoice::Specify; f.zoomValue = "0.001"; f.zoomUnit = LengthChoice::LY; }},
        {"graphics some", "Graphics", [](F f) { f.graphics = {true, false, true, false, true}; }},
        {"graphics all", "Graphics", [](F f) { f.graphics = {true, true, true, true, true}; }},
        {"graphics none", "Graphics", [](F f) { f.graphics = {false, false, false, false, false}; }},
        {"focus absolute km", "Focus", [](F f) { f.perspective = 'A'; f.focusObject = "Earth"; f.offsetX = "1.5"; f.offsetY = "-2"; f.offsetZ = "0"; f.offsetUnit = LengthChoice::Km; }},
        {"focus floating au", "Focus", [](F f) { f.perspective = 'F'; f.focusObject = "Sun"; f.offsetX = "-0.25"; f.offsetY = "3"; f.offsetZ = "1e-3"; f.offsetUnit = LengthChoice::AU; }},
        {"focus floating ly", "Focus", [](F f) { f.perspective = 'F'; f.focusObject = "Moon"; f.offsetX = "0"; f.offsetY = "0"; f.offsetZ = "0"; f.offsetUnit = LengthChoice::LY; }},
    };
    // The unit is captured by value because the fill runs later, when the loop variable is gone.
    for (int unit = 1; unit <= 6; ++unit)
        cases.push_back({"time scale unit " + std::to_string(unit), "Time Scale", [unit](F f) { f.timeScale = "2.5"; f.timeUnit = unit; }});
    cases.push_back({"release probe earth masses deducted", "Release Probe", [](F f) {
        f.probeFrom = "Ship"; f.probeName = "Probe 3"; f.probeColor = 123456; f.probeMass = "0.5";
        f.probeMassUnit = ProbeMassUnit::Earth; f.deduct = true; f.probeAzimuth = "90"; f.probeAltitude = "12.5"; f.probeSize = "3";
    }});
    // These are the mass units the case above does not use, here with deduct off, so both states
    // of that flag get into the record.
    for (const ProbeMassUnit u : {ProbeMassUnit::Kg, ProbeMassUnit::Solar, ProbeMassUnit::Jupiter})
        cases.push_back({"release probe mass unit " + std::to_string(static_cast<int>(u)), "Release Probe", [u](F f) {
            f.probeFrom = "Earth"; f.probeName = "P"; f.probeColor = 255; f.probeMass = "1200";
            f.probeMassUnit = u; f.deduct = false; f.probeAzimuth = "-30"; f.probeAltitude = "0"; f.probeSize = "0.5";
        }});
    cases.push_back({"create objects", "Create Objects", [](F f) { f.createBlock = "Rock                Earth               3"; }});

    // One caption record is handed to the composer with every case. Its left edge of 90 is
    // measured against the window width of 9000 given below, which makes 0.01 in the line.
    CaptionCommandRecord caption;
    caption.CaptionSlot = 3;
    caption.CaptionFontName = "Serif";
    caption.CaptionFontSize = 18;
    caption.CaptionForeColor = 255;
    caption.CaptionLeft = 90;
    caption.CaptionTop = 60;
    caption.CaptionWidth = 4500;
    caption.CaptionHeight = 600;
    caption.CaptionBold = true;
    caption.CaptionUnderline = true;
    caption.CaptionText = "Day one, at last";

    std::ostringstream record;
    std::set<ApCommand> words;
    for (const PinnedCase& c : cases) {
        SCOPED_TRACE(c.what);
        ApEditorFields f;
        apcases::Dated(f);
        f.command = c.command;
        f.comment = "not in the line";
        c.fill(f);
        const ComposedLine l = ComposeEditorLine(f, caption, MainWindowTwips{9000, 6000});
        EXPECT_EQ(l.refusal, "");
        // The command is taken from the finished line, not from the choice, because the two do not
        // match one to one: ApCommand::ThrustInitiate, for one, is reached through the choice
        // "Thrust".
        words.insert(CommandOfLine(l.line));
        std::string choice;
        const std::string read = ReadBackText(l.line, choice);
        EXPECT_EQ(choice, c.command) << l.line;
        record << "# " << c.what << "\nline = " << Text(l.line) << "\nchoice = " << Text(choice) << "\n" << read;
    }
    // A word added to the command table without a case above fails here by name, so the record
    // cannot silently fall behind the table.
    for (const ApCommandSpec& row : AutopilotCommandTable())
        EXPECT_TRUE(words.count(row.command)) << row.word << " has no case";
    // The comparison waits until the cases have run; the checks in the loop do not stop the test,
    // so a failing case still leaves a full record to compare.
    pinned::ExpectRecord(pinned::RecordDir("engine") / "autopilot_edit.txt", record.str());
}

}  // namespace

}  // namespace engine
