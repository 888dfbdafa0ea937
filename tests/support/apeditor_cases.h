/*
 * Builds, as plain data, the expected outcome of writing and reading back each autopilot command.
 * Cases returns a new vector on each call, and each Case holds two functions, fill and back, that
 * change an ApEditorFields in place, so both can be laid over BackgroundA or BackgroundB. The
 * expected lines are composed by column through Line and LineOn, and body names read back are
 * padded through Box22 and Box20. Dated and DateText hold the same moment in two forms and have to
 * be changed together. Apart from the date, which Module1 formats, the expected texts are written
 * out here rather than computed by the engine.
 */
#pragma once
// Every command word the autopilot editor writes, as one table shared by the
// engine's tests (fields -> line -> fields) and the editor window's tests
// (controls -> Add -> listed line -> select -> controls). Each case gives the
// command's fields as typed, the exact line they make, what reading that line
// back sets, the window's controls after the read-back and the frame shown.
//
// Two backgrounds with every field set, and set differently, stand for what
// the editor held before: a read-back must set the fields its command
// carries, whatever they held, and leave every other field as it was.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/autopilot_edit.h"
#include "engine/module1.h"

namespace engine {
// Failures name the fields that differ, readably.
inline void PrintTo(const ApEditorFields& f, std::ostream* os) {
    *os << "{" << f.command << " | " << f.thrustObject << "|" << f.thrustRate << "|" << f.thrustInitiate;
    // The four pairs run in the order prograde, retrograde, toward, away. Further on, the mode
    // letters are cast to int, so 'P' prints as 80 and the Off mode, which is zero, prints as 0
    // instead of an invisible character. The five graphics flags print side by side, so trails,
    // images and exaggerate read as 10101.
    for (std::size_t k = 0; k < 4; ++k) *os << " | " << f.orientObject[k] << "|" << f.orientReference[k];
    *os << " | " << f.customObject << "|" << f.azimuth << "|" << f.altitude << " | " << f.contObject << "|"
        << f.contReference << "|" << static_cast<int>(f.contMode) << " | " << f.rotatingObject << "|"
        << f.rotatePeriod << "|" << f.clockwise << " | " << static_cast<int>(f.zoom) << "|" << f.zoomValue << "|"
        << static_cast<int>(f.zoomUnit) << " | " << f.graphics.trails << f.graphics.labels << f.graphics.images
        << f.graphics.plot << f.graphics.exaggerate << " | " << static_cast<int>(f.perspective) << "|"
        << f.focusObject << "|" << f.offsetX << "|" << f.offsetY << "|" << f.offsetZ << "|"
        << static_cast<int>(f.offsetUnit) << " | " << f.timeScale << "|" << f.timeUnit << " | " << f.probeFrom
        << "|" << f.probeName << "|" << f.probeSize << "|" << f.probeColor << "|" << f.probeMass << "|"
        << static_cast<int>(f.probeMassUnit) << "|" << f.deduct << "|" << f.probeAzimuth << "|"
        << f.probeAltitude << " | " << f.savePath << "|" << f.openPath << "|" << f.createBlock << " | " << f.month
        << "/" << f.day << "/" << f.year << " " << f.hour << ":" << f.minute << ":" << f.seconds << " | "
        << f.comment << "}";
}
}  // namespace engine

namespace apcases {

using engine::ApEditorFields;
using engine::LengthChoice;
using engine::ProbeMassUnit;
using engine::ZoomChoice;

// The execution date of every case: 14 March 2030, 05:06:07.
inline void Dated(ApEditorFields& f) {
    // The parts are text as typed, without leading zeros. DateText passes the same six values as
    // numbers, with the year first.
    f.month = "3";
    f.day = "14";
    f.year = "2030";
    f.hour = "5";
    f.minute = "6";
    f.seconds = "7";
}
// Must name the same moment as Dated, since Line puts this text in front of every case while both
// backgrounds get their date from Dated.
inline std::string DateText() { return Module1::FormatDateText(2030, 3, 14, 5, 6, 7); }

// A line built by hand: the date, one blank, the word from column 25 and each
// text at its column, blanks between, cut or padded to len.
inline std::string LineOn(const std::string& date, const std::string& word,
                          const std::vector<std::pair<int, std::string>>& at, std::size_t len) {
    // The word lands on column 25 only if the date text is 23 characters long, because the blank
    // after it takes column 24. Nothing here checks that length.
    std::string s = date + " " + word;
    for (const auto& [col, text] : at) {
        // Columns count from 1 and string positions from 0, so column 45 is position 44.
        const auto pos = static_cast<std::size_t>(col - 1);
        // The line has to grow before the replace, because std::string::replace throws when the
        // position lies past the end. For "Thrust Initiate" the line starts at 24 + 15 = 39
        // characters, grows to 48 for "Ship" at column 45 and to 70 for "2.50" at column 67.
        if (s.size() < pos + text.size()) s.resize(pos + text.size(), ' ');
        // Overwrites exactly as many characters as the text has, so the columns to its right stay
        // put. Where two texts overlap, the later one in the list wins.
        s.replace(pos, text.size(), text);
    }
    // Fixes the trailing blanks, which are part of the exact line: the 70 characters above become
    // 86. A len that is too small cuts off the end of the last text without any error.
    s.resize(len, ' ');
    return s;
}
// The same on the execution date of every case.
inline std::string Line(const std::string& word, const std::vector<std::pair<int, std::string>>& at,
                        std::size_t len) {
    return LineOn(DateText(), word, at, len);
}

// A body name as its box shows it read back: the columns of its field, 22
// for a body that starts the parameters (the executor's window), else 20.
inline std::string Box(const std::string& name, std::size_t width) {
    std::string s = name;
    // Pads or cuts: "Ship" at width 22 gets 18 blanks, and a name longer than the width loses its
    // tail.
    s.resize(width, ' ');
    return s;
}
// In the lines below, the starting body lies in columns 45 to 66, which makes 22.
inline std::string Box22(const std::string& name) { return Box(name, 22); }
// A second body lies in columns 67 to 86, which makes 20. The focus body is also read as 20,
// although it starts at column 54 and the next field at 75.
inline std::string Box20(const std::string& name) { return Box(name, 20); }

// The numeric texts run from 11 to 23, each used once, and BackgroundB has the same fields 20
// higher, 31 to 43. A value that ends up in the wrong field can therefore be traced to its source
// in a printed failure.
inline ApEditorFields BackgroundA() {
    ApEditorFields f;
    // The date and the empty command are the same in both backgrounds, and no fill or back in
    // Cases sets either of them.
    Dated(f);
    f.command = "";
    f.comment = "background A";
    f.thrustObject = "A thrust";
    f.thrustRate = "11";
    // The flags are opposite in the two backgrounds. Reading "Thrust Initiate" must give true,
    // which A holds already, so only B shows that the read-back really sets it; for "Thrust Cut
    // Off" it is A that shows it.
    f.thrustInitiate = true;
    f.orientObject = {"A pro obj", "A retro obj", "A toward obj", "A away obj"};
    f.orientReference = {"A pro ref", "A retro ref", "A toward ref", "A away ref"};
    f.customObject = "A custom";
    f.azimuth = "12";
    f.altitude = "13";
    f.contObject = "A cont obj";
    f.contReference = "A cont ref";
    f.contMode = 'P';
    f.rotatingObject = "A rotating";
    f.rotatePeriod = "14";
    f.clockwise = true;
    f.zoom = ZoomChoice::Double;
    f.zoomValue = "15";
    f.zoomUnit = LengthChoice::Km;
    f.graphics = {true, true, true, true, true};
    f.perspective = 'A';
    f.focusObject = "A focus";
    f.offsetX = "16";
    f.offsetY = "17";
    f.offsetZ = "18";
    f.offsetUnit = LengthChoice::Km;
    f.timeScale = "19";
    f.timeUnit = 1;
    f.probeFrom = "A from";
    f.probeName = "A probe";
    f.probeSize = "20";
    f.probeColor = 1;
    f.probeMass = "21";
    // Neither background uses Earth masses, the unit every Release Probe read-back ends with, so
    // the unit has to change over both of them.
    f.probeMassUnit = ProbeMassUnit::Kg;
    f.deduct = false;
    f.probeAzimuth = "22";
    f.probeAltitude = "23";
    f.savePath = "A save.orvl";
    f.openPath = "A open.orvl";
    f.createBlock = "A block";
    return f;
}

// Keep each value here different from its counterpart in BackgroundA, apart from the date and the
// command. A field given equal values in both could no longer show a read-back that fails to set
// it.
inline ApEditorFields BackgroundB() {
    ApEditorFields f;
    Dated(f);
    f.command = "";
    f.comment = "background B";
    f.thrustObject = "B thrust";
    f.thrustRate = "31";
    f.thrustInitiate = false;
    f.orientObject = {"B pro obj", "B retro obj", "B toward obj", "B away obj"};
    f.orientReference = {"B pro ref", "B retro ref", "B toward ref", "B away ref"};
    f.customObject = "B custom";
    f.azimuth = "32";
    f.altitude = "33";
    f.contObject = "B cont obj";
    f.contReference = "B cont ref";
    f.contMode = 'A';
    f.rotatingObject = "B rotating";
    f.rotatePeriod = "34";
    f.clockwise = false;
    f.zoom = ZoomChoice::Specify;
    f.zoomValue = "35";
    f.zoomUnit = LengthChoice::LY;
    f.graphics = {false, false, false, false, false};
    f.perspective = 'F';
    f.focusObject = "B focus";
    f.offsetX = "36";
    f.offsetY = "37";
    f.offsetZ = "38";
    f.offsetUnit = LengthChoice::AU;
    f.timeScale = "39";
    f.timeUnit = 6;
    f.probeFrom = "B from";
    f.probeName = "B probe";
    f.probeSize = "40";
    f.probeColor = 2;
    f.probeMass = "41";
    f.probeMassUnit = ProbeMassUnit::Jupiter;
    f.deduct = true;
    f.probeAzimuth = "42";
    f.probeAltitude = "43";
    f.savePath = "B save.orvl";
    f.openPath = "B open.orvl";
    f.createBlock = "B block";
    return f;
}

using Controls = std::vector<std::pair<std::string, std::string>>;

// One command with its expected results. When a field is added to a command, fill, line, back and
// controls all have to follow, as they describe the same values at different stages.
struct Case {
    std::string what;
    std::string choice;  // the command choice as the list shows it
    // Sets just the fields the command uses, as a user would type them, and leaves the rest as
    // they were.
    std::function<void(ApEditorFields&)> fill;
    std::string line;
    // Sets the fields as the read-back should leave them, which often differs from fill: numbers
    // lose their typed form and names gain blanks. A field not set here is expected to keep its
    // earlier value.
    std::function<void(ApEditorFields&)> back;
    // May be a selection of the frame's controls: the cases for the other mass units list four,
    // while the Earth masses case lists ten. An empty list expects nothing of the controls.
    Controls controls;   // objectName -> text, "1"/"0" for options and boxes
    std::string frame;   // objectName of the frame shown; "" for none
    // Filled in by the Caption case alone; the others leave it at its default.
    engine::CaptionCommandRecord caption{};
};

using F = ApEditorFields;

// The functions stored in the cases run after this one has returned, so the lambdas below capture
// copies. A capture by reference would point at loop variables and locals that are gone by then.
inline std::vector<Case> Cases() {
    std::vector<Case> c;
    // The rate goes into the line as typed, "2.50", and comes back as a number shown without the
    // needless zero, "2.5". The line runs to column 86, so blanks follow the rate from column 71
    // on.
    c.push_back({"Thrust Initiate", "Thrust",
                 [](F& f) {
                     f.thrustObject = "Ship";
                     f.thrustRate = "2.50";
                     f.thrustInitiate = true;
                 },
                 Line("Thrust Initiate", {{45, "Ship"}, {67, "2.50"}}, 86),
                 [](F& f) {
                     f.thrustObject = Box22("Ship");
                     f.thrustRate = "2.5";
                     f.thrustInitiate = true;
                 },
                 {{"ComboThrustObject", Box22("Ship")},
                  {"TextThrustRate", "2.5"},
                  {"OptionInitiateThrust", "1"},
                  {"OptionCutOffThrust", "0"}},
                 "FrameThrust"});
    // "1e3" keeps its exponent in the line and reads back as "1000". The options are a pair, so
    // cutting off means one is "0" and the other "1".
    c.push_back({"Thrust Cut Off", "Thrust",
                 [](F& f) {
                     f.thrustObject = "Rocket";
                     f.thrustRate = "1e3";
                     f.thrustInitiate = false;
                 },
                 Line("Thrust Cut Off", {{45, "Rocket"}, {67, "1e3"}}, 86),
                 [](F& f) {
                     f.thrustObject = Box22("Rocket");
                     f.thrustRate = "1000";
                     f.thrustInitiate = false;
                 },
                 {{"ComboThrustObject", Box22("Rocket")},
                  {"TextThrustRate", "1000"},
                  {"OptionInitiateThrust", "0"},
                  {"OptionCutOffThrust", "1"}},
                 "FrameThrust"});
    // This command and the next two carry no parameters. Their lines end at column 44, just before
    // the first parameter column, so the 24 + 12 characters here get 8 blanks. The empty back
    // expects every field of the background to survive.
    c.push_back({"Screen Print", "Screen Print", [](F&) {}, Line("Screen Print", {}, 44), [](F&) {}, {}, ""});
    c.push_back({"Clear Screen", "Clear Screen", [](F&) {}, Line("Clear Screen", {}, 44), [](F&) {}, {}, ""});
    c.push_back({"Pause", "Pause", [](F&) {}, Line("Pause", {}, 44), [](F&) {}, {}, ""});
    // The direction is written as the word True or False for clockwise, and the line ends with
    // that word: 69 characters for "False" and 68 for "True". The line does not carry
    // rotatingObject, so back leaves it alone.
    c.push_back({"Rotating Frame counterclockwise", "Rotating Frame",
                 [](F& f) {
                     f.rotatePeriod = "86400.0";
                     f.clockwise = false;
                 },
                 Line("Rotating Frame", {{45, "86400.0"}, {65, "False"}}, 69),
                 [](F& f) {
                     f.rotatePeriod = "86400";
                     f.clockwise = false;
                 },
                 {{"TextRotatePeriod", "86400"}, {"Option1", "0"}, {"Option2", "1"}}, "FrameRotatingFrame"});
    c.push_back({"Rotating Frame clockwise", "Rotating Frame",
                 [](F& f) {
                     f.rotatePeriod = "3600";
                     f.clockwise = true;
                 },
                 Line("Rotating Frame", {{45, "3600"}, {65, "True"}}, 68),
                 [](F& f) {
                     f.rotatePeriod = "3600";
                     f.clockwise = true;
                 },
                 {{"TextRotatePeriod", "3600"}, {"Option1", "1"}, {"Option2", "0"}}, "FrameRotatingFrame"});
    c.push_back({"Save", "Save", [](F& f) { f.savePath = "runs/a b.orvl"; },
                 Line("Save", {{45, "runs/a b.orvl"}}, 57), [](F& f) { f.savePath = "runs/a b.orvl"; },
                 {{"Text2", "runs/a b.orvl"}}, "frameSave"});
    c.push_back({"Open", "Open", [](F& f) { f.openPath = "../other/x.orvl"; },
                 Line("Open", {{45, "../other/x.orvl"}}, 59), [](F& f) { f.openPath = "../other/x.orvl"; },
                 {{"Text7", "../other/x.orvl"}}, "FrameOpen"});
    // Both angles are 20 columns wide, 67 to 86 and 87 to 106, hence the length of 106.
    c.push_back({"Orient Custom", "Orient Custom",
                 [](F& f) {
                     f.customObject = "Ship";
                     f.azimuth = "45";
                     f.altitude = "-10.50";
                 },
                 Line("Orient Custom", {{45, "Ship"}, {67, "45"}, {87, "-10.50"}}, 106),
                 [](F& f) {
                     // Azimuth and altitude come back as written, blanks and all.
                     f.customObject = Box22("Ship");
                     f.azimuth = Box20("45");
                     f.altitude = Box20("-10.50");
                 },
                 {{"ComboOrientCustom", Box22("Ship")}, {"txtAzimuth", Box20("45")}, {"txtAltitude", Box20("-10.50")}},
                 "FrameOrientCustom"});
    struct Orient {
        const char* word;
        const char* frame;
        const char* object;
        const char* reference;
    };
    // The position in this table is also the index into orientObject and orientReference, so the
    // order must stay prograde, retrograde, toward, away, as in the backgrounds.
    const Orient orients[] = {
        {"Orient Prograde", "FrameOrient", "ComboOrientObject", "ComboOrientReference"},
        {"Orient Retrograde", "FrameOrientRetrograde", "ComboOrientRetrogradeObject",
         "ComboOrientRetrogradeReference"},
        {"Orient Toward", "frameOrientToward", "ComboOrientTowardObject", "ComboOrientTowardReference"},
        {"Orient Away", "FrameOrientAway", "ComboOrientAwayObject", "ComboOrientAwayReference"},
    };
    // The index is part of both names, "Ship 2" and "Moon 2" for instance, so a name stored under
    // the wrong command is noticed. The other three pairs are expected to keep the background's
    // values.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string object = "Ship " + std::to_string(k);
        const std::string reference = "Moon " + std::to_string(k);
        c.push_back({orients[k].word, orients[k].word,
                     [k, object, reference](F& f) {
                         f.orientObject[k] = object;
                         f.orientReference[k] = reference;
                     },
                     Line(orients[k].word, {{45, object}, {67, reference}}, 86),
                     [k, object, reference](F& f) {
                         f.orientObject[k] = Box22(object);
                         f.orientReference[k] = Box20(reference);
                     },
                     {{orients[k].object, Box22(object)}, {orients[k].reference, Box20(reference)}},
                     orients[k].frame});
    }
    struct Mode {
        char letter;
        const char* word;
        const char* option;
    };
    // Off is the letter zero, and its option name is empty because none of the four options stands
    // for it.
    const Mode modes[] = {{'P', "Prograde", "optPrograde"},
                          {'R', "Retrograde", "optRetrograde"},
                          {'T', "Towards", "optTowards"},
                          {'A', "Away", "optAway"},
                          {0, "Off", ""}};
    // The line ends with the mode word, which starts at column 87, so "Prograde" makes 86 + 8 = 94
    // characters and "Off" makes 89.
    for (const Mode& m : modes) {
        Controls controls = {{"ComboContinuousOrientationObject", Box22("Ship")},
                             {"ComboContinuousOrientationReference", Box20("Earth")}};
        // The text is compared through std::string, since comparing two char pointers would
        // compare addresses. For Off no name equals the empty one, so all four options are
        // expected to be "0".
        for (const char* o : {"optPrograde", "optRetrograde", "optTowards", "optAway"})
            controls.push_back({o, std::string(o) == m.option ? "1" : "0"});
        const char letter = m.letter;
        c.push_back({std::string("Cont Orientation ") + m.word, "Continuous Orientation",
                     [letter](F& f) {
                         f.contObject = "Ship";
                         f.contReference = "Earth";
                         f.contMode = letter;
                     },
                     Line("Cont Orientation", {{45, "Ship"}, {67, "Earth"}, {87, m.word}},
                          86 + std::string(m.word).size()),
                     [letter](F& f) {
                         f.contObject = Box22("Ship");
                         f.contReference = Box20("Earth");
                         f.contMode = letter;
                     },
                     controls, "FrameContinuousOrientation"});
    }
    // The factor is part of the command word, so nothing stands at column 45. The line has no
    // value or unit, and back leaves zoomValue and zoomUnit as they were.
    c.push_back({"Zoom 2x", "Zoom", [](F& f) { f.zoom = ZoomChoice::Double; }, Line("Zoom 2x", {}, 44),
                 [](F& f) { f.zoom = ZoomChoice::Double; },
                 {{"OptionDouble", "1"}, {"OptionHalf", "0"}, {"OptionSpecify", "0"}}, "FrameZoom"});
    // This line is 46 characters long, two more than the one for 2x, and the extra blanks belong
    // to the expected text.
    c.push_back({"Zoom .5x", "Zoom", [](F& f) { f.zoom = ZoomChoice::Half; }, Line("Zoom .5x", {}, 46),
                 [](F& f) { f.zoom = ZoomChoice::Half; },
                 {{"OptionDouble", "0"}, {"OptionHalf", "1"}, {"OptionSpecify", "0"}}, "FrameZoom"});
    struct ZoomUnit {
        LengthChoice unit;
        const char* word;
        const char* value;
        const char* shown;
    };
    // Each unit comes with a different way of typing a number: a plain integer, a trailing zero
    // and an exponent. What is shown after the read-back is the plain number, so "5e-1" becomes
    // "0.5".
    for (const ZoomUnit& u : {ZoomUnit{LengthChoice::Km, "Km", "100000", "100000"},
                              ZoomUnit{LengthChoice::AU, "AU", "2.50", "2.5"},
                              ZoomUnit{LengthChoice::LY, "LY", "5e-1", "0.5"}}) {
        const std::string shown = u.shown;
        const LengthChoice unit = u.unit;
        const std::string value = u.value;
        // Value and unit are joined without a blank, as in "2.50AU". That takes columns 45 to 50,
        // and the length is 44 + 4 + 2 = 50, where the 2 is the length of the unit word.
        c.push_back({std::string("Zoom ") + u.word, "Zoom",
                     [unit, value](F& f) {
                         f.zoom = ZoomChoice::Specify;
                         f.zoomValue = value;
                         f.zoomUnit = unit;
                     },
                     Line("Zoom", {{45, value + u.word}}, 44 + value.size() + 2),
                     [unit, shown](F& f) {
                         f.zoom = ZoomChoice::Specify;
                         f.zoomValue = shown;
                         f.zoomUnit = unit;
                     },
                     {{"OptionSpecify", "1"},
                      {"TextZoomValue", shown},
                      {"OptionKM", unit == LengthChoice::Km ? "1" : "0"},
                      {"OptionAU", unit == LengthChoice::AU ? "1" : "0"},
                      {"OptionLY", unit == LengthChoice::LY ? "1" : "0"}},
                     "FrameZoom"});
    }
    // The flags are trails, labels, images, plot, exaggerate. Only the words of the set flags are
    // written, with no gap for the others. The blanks in the text count: "Trails Images  Ex " has
    // 18 characters, and 10 more blanks bring the line to 72.
    c.push_back({"Graphics trails images ex", "Graphics",
                 [](F& f) { f.graphics = {true, false, true, false, true}; },
                 Line("Graphics", {{45, "Trails Images  Ex "}}, 44 + 18 + 10),
                 [](F& f) { f.graphics = {true, false, true, false, true}; },
                 {{"CheckTrails", "1"}, {"CheckLabels", "0"}, {"CheckImage", "1"}, {"CheckPlot", "0"},
                  {"CheckExaggerate", "1"}},
                 "FrameGraphics"});
    // The exact opposite of the flags above, so between the two cases each box is seen both set
    // and cleared. The text has 13 characters here, which gives 67 in all.
    c.push_back({"Graphics labels plot", "Graphics",
                 [](F& f) { f.graphics = {false, true, false, true, false}; },
                 Line("Graphics", {{45, "Labels Plot  "}}, 44 + 13 + 10),
                 [](F& f) { f.graphics = {false, true, false, true, false}; },
                 {{"CheckTrails", "0"}, {"CheckLabels", "1"}, {"CheckImage", "0"}, {"CheckPlot", "1"},
                  {"CheckExaggerate", "0"}},
                 "FrameGraphics"});
    struct FocusCase {
        char perspective;
        const char* mode;
        LengthChoice unit;
        const char* word;
    };
    // Each unit appears once and both perspectives are covered. The mode words both have 8
    // letters, filling columns 45 to 52, so the body can start at column 54 in either mode.
    for (const FocusCase& fc : {FocusCase{'F', "Floating", LengthChoice::LY, "LY"},
                                FocusCase{'A', "Absolute", LengthChoice::Km, "Km"},
                                FocusCase{'F', "Floating", LengthChoice::AU, "AU"}}) {
        const char p = fc.perspective;
        const LengthChoice unit = fc.unit;
        // The offsets start 20 columns apart, at 75, 95 and 115. The two-letter unit at column 135
        // ends the line at 136. Only "1.50" changes on reading back, to "1.5"; the sign of "-2"
        // and the fraction of "0.25" are kept.
        c.push_back({std::string("Focus ") + fc.mode + " " + fc.word, "Focus",
                     [p, unit](F& f) {
                         f.perspective = p;
                         f.focusObject = "Earth";
                         f.offsetX = "1.50";
                         f.offsetY = "-2";
                         f.offsetZ = "0.25";
                         f.offsetUnit = unit;
                     },
                     Line("Focus",
                          {{45, fc.mode}, {54, "Earth"}, {75, "1.50"}, {95, "-2"}, {115, "0.25"}, {135, fc.word}},
                          136),
                     [p, unit](F& f) {
                         f.perspective = p;
                         f.focusObject = Box20("Earth");
                         f.offsetX = "1.5";
                         f.offsetY = "-2";
                         f.offsetZ = "0.25";
                         f.offsetUnit = unit;
                     },
                     {{"OptionAbsolute", p == 'A' ? "1" : "0"},
                      {"OptionFloating", p == 'F' ? "1" : "0"},
                      {"ComboFocusObject", Box20("Earth")},
                      {"TextOffsetX", "1.5"},
                      {"TextOffsetY", "-2"},
                      {"TextOffsetZ", "0.25"},
                      {"OptionOffsetKm", unit == LengthChoice::Km ? "1" : "0"},
                      {"OptionOffsetAU", unit == LengthChoice::AU ? "1" : "0"},
                      {"OptionOffsetLY", unit == LengthChoice::LY ? "1" : "0"}},
                     "FrameFocus"});
    }
    const char* timeOptions[] = {"OptionSeconds", "OptionMinutes", "OptionHours",
                                 "OptionDays",    "OptionMonths",  "OptionYears"};
    // The short words are padded to 7 characters, the length of "Seconds". With "2.50 " in front
    // the text has 12 characters, so the line ends at column 56 for every unit. The blanks show up
    // in the case names too.
    const char* timeWords[] = {"Seconds", "Minutes", "Hours  ", "Days   ", "Months ", "Years  "};
    // timeUnit counts from 1 for seconds to 6 for years, while the two tables count from 0, hence
    // the u - 1.
    for (int u = 1; u <= 6; ++u) {
        Controls controls = {{"TextTimeScale", "2.5"}};
        for (int k = 1; k <= 6; ++k) controls.push_back({timeOptions[k - 1], k == u ? "1" : "0"});
        c.push_back({std::string("Time Scale ") + timeWords[u - 1], "Time Scale",
                     [u](F& f) {
                         f.timeScale = "2.50";
                         f.timeUnit = u;
                     },
                     Line("Time Scale", {{45, std::string("2.50 ") + timeWords[u - 1]}}, 56),
                     [u](F& f) {
                         f.timeScale = "2.5";
                         f.timeUnit = u;
                     },
                     controls, "FrameTimeScale"});
    }
    // The mass is written as a number, so the typed "0.50" becomes "0.5" in the line, while the
    // altitude goes in as typed, "12.50", and only becomes "12.5" on reading back. The probe's
    // name comes back without padding, unlike the body it starts from.
    c.push_back({"Release Probe in Earth masses", "Release Probe",
                 [](F& f) {
                     f.probeFrom = "Ship";
                     f.probeName = "Probe 3";
                     f.probeColor = 123456;
                     f.probeMass = "0.50";
                     f.probeMassUnit = ProbeMassUnit::Earth;
                     f.deduct = true;
                     f.probeAzimuth = "90";
                     f.probeAltitude = "12.50";
                     f.probeSize = "3";
                 },
                 Line("Release Probe",
                      {{45, "Ship"}, {67, "Probe 3"}, {87, "123456"}, {107, "0.5"}, {137, "1"}, {157, "90"},
                       {177, "12.50"}, {197, "3"}},
                      216),
                 [](F& f) {
                     f.probeFrom = Box22("Ship");
                     f.probeName = "Probe 3";
                     f.probeColor = 123456;
                     f.probeMass = "0.5";
                     f.probeMassUnit = ProbeMassUnit::Earth;
                     f.deduct = true;
                     f.probeAzimuth = "90";
                     f.probeAltitude = "12.5";
                     f.probeSize = "3";
                 },
                 {{"ComboReleaseProbe", Box22("Ship")},
                  {"txtProbeName", "Probe 3"},
                  {"Shape1", "123456"},
                  {"Text4", "0.5"},
                  {"opButEarthMasses", "1"},
                  {"opButMassKilograms", "0"},
                  {"Check1", "1"},
                  {"Text3", "90"},
                  {"Text5", "12.5"},
                  {"Text6", "3"}},
                 "FrameReleaseProbe"});
    struct MassCase {
        ProbeMassUnit unit;
        const char* typed;
        const char* earth;  // the mass in Earth masses as written
    };
    // The line always holds the mass in Earth masses: 2 solar masses become 665892.101789568, so
    // one is 332946.050894784. The digits are compared as text, so a change to the engine's mass
    // constants or number format changes these strings.
    for (const MassCase& m : {MassCase{ProbeMassUnit::Solar, "2", "665892.101789568"},
                              MassCase{ProbeMassUnit::Jupiter, "1", "314.483728404982"},
                              MassCase{ProbeMassUnit::Kg, "5.97369125232006e24", "1"}}) {
        const ProbeMassUnit unit = m.unit;
        const std::string typed = m.typed;
        const std::string earth = m.earth;
        c.push_back({std::string("Release Probe of ") + m.typed + " in unit " +
                         std::to_string(static_cast<int>(m.unit)),
                     "Release Probe",
                     [unit, typed](F& f) {
                         f.probeFrom = "Station";
                         f.probeName = "Lander";
                         f.probeColor = 65280;
                         f.probeMass = typed;
                         f.probeMassUnit = unit;
                         f.deduct = false;
                         f.probeAzimuth = "-5";
                         f.probeAltitude = "0";
                         f.probeSize = "0.5";
                     },
                     Line("Release Probe",
                          {{45, "Station"}, {67, "Lander"}, {87, "65280"}, {107, earth}, {137, "0"}, {157, "-5"},
                           {177, "0"}, {197, "0.5"}},
                          216),
                     [earth](F& f) {
                         f.probeFrom = Box22("Station");
                         f.probeName = "Lander";
                         f.probeColor = 65280;
                         f.probeMass = earth;
                         f.probeMassUnit = ProbeMassUnit::Earth;
                         f.deduct = false;
                         f.probeAzimuth = "-5";
                         f.probeAltitude = "0";
                         f.probeSize = "0.5";
                     },
                     {{"Text4", earth}, {"opButEarthMasses", "1"}, {"Check1", "0"}, {"Shape1", "65280"}},
                     "FrameReleaseProbe"});
    }
    // The block is copied into the line and back unchanged, so its inner blanks must be kept. The
    // line ends with its last character.
    const std::string block = "Rock                Earth               3";
    c.push_back({"Create Objects", "Create Objects", [block](F& f) { f.createBlock = block; },
                 Line("Create Objects", {{45, block}}, 44 + block.size()), [block](F& f) { f.createBlock = block; },
                 {}, ""});
    // The caption's values live in this record and not in ApEditorFields, which is why fill and
    // back of its case are empty.
    engine::CaptionCommandRecord r;
    r.CaptionSlot = 3;
    r.CaptionFontName = "Serif";
    r.CaptionFontSize = 18;
    r.CaptionForeColor = 255;
    r.CaptionLeft = 90;
    r.CaptionTop = 60;
    r.CaptionWidth = 4500;
    r.CaptionHeight = 600;
    r.CaptionBold = true;
    r.CaptionStrikethru = true;
    r.CaptionText = "Day one";
    // Sizes and positions are written as shares of kWindow, 9000 by 6000. Left is 90 / 9000 =
    // 0.01, top 60 / 6000 = 0.01, width 4500 / 9000 = 0.5 and height 600 / 6000 = 0.1; the font
    // size is taken over the width, 18 / 9000 = 0.002. The two y's in "ynnyn" stand for bold and
    // strikethrough. The text starts right after these five letters and ends the line at 275 + 7 =
    // 282.
    Case caption{"Caption", "Caption", [](F&) {},
                 Line("Caption",
                      {{45, "3"}, {51, "Serif"}, {91, "0.002"}, {121, "255"}, {151, "0.01"}, {181, "0.01"},
                       {211, "0.5"}, {241, "0.1"}, {271, "ynnyn"}, {276, "Day one"}},
                      282),
                 [](F&) {}, {}, ""};
    // The braces above stop at the frame and leave the record at its default, so it has to be set
    // before the case is copied into the list.
    caption.caption = r;
    c.push_back(caption);
    return c;
}

// The caption cases' main window, in twips.
inline constexpr engine::MainWindowTwips kWindow{9000, 6000};

}  // namespace apcases
