#pragma once
// The autopilot editor's fields as plain data, and the two mappings between
// them and a command line: composing a line (refusing a field too long for
// its space) and reading a listed line back. The editor window only copies
// between its controls and ApEditorFields; every rule lives here.
//
// Also here: the caption record a Caption line carries, the pre-fills the
// editor computes when a command is chosen, the default execution time and
// the relative path of the Open browse.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/autopilot.h"
#include "engine/autopilot_commands.h"

namespace engine {

// ---- Caption record ----

// One caption as a Caption command sets it. Font size in points, left and
// top in the main window's pixels, width and height in twips.
struct CaptionCommandRecord {
    std::string CaptionFontName;
    double CaptionFontSize = 0;
    double CaptionForeColor = 0;
    bool CaptionBold = false;
    bool CaptionItalic = false;
    bool CaptionUnderline = false;
    bool CaptionStrikethru = false;
    int16_t CaptionSlot = 1;
    int32_t CaptionLeft = 0;
    int32_t CaptionTop = 0;
    int32_t CaptionWidth = 0;
    int32_t CaptionHeight = 0;
    std::string CaptionText;
    bool CaptionSpareFlag = false;
    bool operator==(const CaptionCommandRecord&) const = default;
};

// The main window's outer size in twips: a Caption line holds its numbers as
// fractions of it.
struct MainWindowTwips {
    double width = 0;
    double height = 0;
};

// The parameter texts of a Caption line from a record (slot, font, six
// numbers, five flags, text).
std::array<std::string, 14> CaptionFieldTexts(const CaptionCommandRecord& r, MainWindowTwips w);

// A Caption line read into a record of its own. The slot is the rounded
// number in columns 45-49; numbers take "," as ".". Nothing when a number
// cannot be held (the slot outside 16 bits, a position outside 32 bits).
std::optional<CaptionCommandRecord> DecodeCaptionLine(std::string_view line, MainWindowTwips w);

// ---- Editor fields ----

enum class ZoomChoice : uint8_t { Double, Half, Specify };
// 0 = no option selected in each unit group.
enum class LengthChoice : uint8_t { None, Km, AU, LY };
enum class ProbeMassUnit : uint8_t { Kg, Earth, Solar, Jupiter };

struct ApEditorFields {
    // Execution date as typed.
    std::string month, day, year, hour, minute, seconds;
    // The command choice as the list shows it ("Thrust", "Zoom", ...).
    std::string command;
    std::string comment;

    std::string thrustObject, thrustRate;
    bool thrustInitiate = true;
    // Orient Prograde, Retrograde, Toward, Away.
    std::array<std::string, 4> orientObject{}, orientReference{};
    std::string customObject, azimuth, altitude;
    std::string contObject, contReference;
    char contMode = 0;  // 'P', 'R', 'T', 'A', or 0 for none selected
    std::string rotatingObject, rotatePeriod;
    bool clockwise = true;
    ZoomChoice zoom = ZoomChoice::Double;
    std::string zoomValue;
    LengthChoice zoomUnit = LengthChoice::None;
    GraphicsOptions graphics{false, false, false, true, false};
    // Focus perspective: 'A' absolute, 'F' floating, 0 neither.
    char perspective = 'A';
    std::string focusObject, offsetX, offsetY, offsetZ;
    LengthChoice offsetUnit = LengthChoice::Km;
    std::string timeScale;
    int timeUnit = 1;  // 1 Seconds .. 6 Years, 0 none
    std::string probeFrom, probeName, probeSize;
    int32_t probeColor = 0;
    std::string probeMass = "0";
    ProbeMassUnit probeMassUnit = ProbeMassUnit::Kg;
    bool deduct = false;
    std::string probeAzimuth = "0", probeAltitude = "0";
    std::string savePath, openPath;
    // The Create Objects parameter block (from column 45 on).
    std::string createBlock;
    bool operator==(const ApEditorFields&) const = default;
};

// The choices of the command list, sorted: every choice of the command
// table once.
std::span<const std::string_view> EditorCommandChoices();
// The table row of the command the fields make (the choice and, for Thrust
// and Zoom, its option); nullptr for a choice the editor does not know.
const ApCommandSpec* EditorCommand(const ApEditorFields& f);
// The text an editor value is kept in (nullptr for a value that is no text).
const std::string* EditorText(const ApEditorFields& f, const ApValue& v);
// The fields of that command that must hold numbers (an empty one counts as
// 0), in the order the editor checks them.
std::vector<const ApField*> NumberChecks(const ApEditorFields& f);

// The date text of the date fields (numbers read leniently, seconds rounded
// halves to even).
std::string EditorDateText(const ApEditorFields& f);
// The date fields from a time (MakeDateText's columns).
void SetEditorDate(ApEditorFields& f, double t);

struct ComposedLine {
    std::string line;
    // Empty when the line can be added; otherwise the message for the user
    // (a field longer than its space, named; a Create Objects command
    // without its block).
    std::string refusal;
};
// The line of the fields. The caption record and the main window's size
// give a Caption line's parameters.
ComposedLine ComposeEditorLine(const ApEditorFields& f, const CaptionCommandRecord& caption, MainWindowTwips w);

// The first parameter of command c whose text is longer than its space
// (what both the writer and the readers leave it); its index in the table.
std::optional<int> FirstOverlongField(ApCommand c, std::span<const std::string> texts);

// Every number text the editor writes, into a command line or a box, holds
// at most 15 significant digits, as a user would type the value.
inline constexpr int CommandNumberDigits = 15;
// The number text of v: no leading blank, "." as the decimal point, plain
// digits from 1E-05 up to 1E+15 and the exponent form beyond, with v first
// rounded to 15 significant digits. A read-back box shows the leading number
// of its window ("," as ".") this way.
std::string NumberText(double v);
// The same with v rounded to at most significantDigits (1 to 15).
std::string NumberText(double v, int significantDigits);
// What the editor's pre-fills write into a box for a field of command c: as
// many of NumberText's digits as fit the field's space, so the command
// holding it is never refused as too long.
std::string PrefillText(double v, ApCommand c, ApKey field);
// The characters a field of command c holds for Add to take it and readers
// to read it back whole (npos: no limit).
std::size_t FieldRoom(ApCommand c, ApKey field);
double ReadLineNumber(std::string_view text);

// What a listed line restores. Fields the command does not carry keep the
// values f held. Returns the command choice ("" when the line's word is not
// one the editor knows, and then nothing else changed).
std::string ReadBackLine(std::string_view line, ApEditorFields& f);

// ---- Pre-fills ----

// What choosing the row's command fills in (the row's pre-fill); the probe
// name counts the names it passes over in probeCounter.
void PrefillChoice(const ApCommandSpec& row, ApEditorFields& f, int& probeCounter);

// Focus offsets of the view: dx, dy from the floating point (body 0) to body
// `last`. Unchanged fields when the larger offset lies in the gap the unit
// ranges leave (there is none: every value has a unit).
void PrefillFocusOffsets(ApEditorFields& f, int last);
// The zoom value of a view scre km wide.
void PrefillZoom(ApEditorFields& f, double scre);
// The time step in its unit; a negative or non-finite step leaves the fields.
void PrefillTimeScale(ApEditorFields& f, double timescale);
// The first free "Probe n" name from counter + 1; counter counts every
// taken name it passes.
std::string NextProbeName(int& counter);
inline constexpr int32_t DefaultProbeColor = 123456;

// The default execution time: one second after the next pending command when
// it lies ahead, else one second after now.
double DefaultCommandTime();
// "After Last": one second after the last command (1 for an empty list).
double AfterLastTime();

// The Open browse's text for a chosen path: relative to the situation folder
// (both folders end in "/"), with "../" for every folder to climb. A path on
// another drive than the folder is kept whole.
std::string RelativeBrowsePath(const std::string& chosen, const std::string& situationDir);

}  // namespace engine
