#pragma once
// The autopilot's commands, one row per command word, and everything known
// about each in that row: the word, where each field sits in the line and
// where readers take it, which editor field it is and of what kind, the
// checks the editor makes, the editor's choice, frame and pre-fill, and the
// executor's step. The line layout (autopilot.h), the editor's composer and
// read-back (autopilot_edit.h), the editor window's frame switching and the
// executor (autopilot_exec.h) all read this one table (autopilot_commands.cpp).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct ApEditorFields;
class AutopilotHost;

enum class ApCommand : uint8_t {
    None,  // a word that matches no command
    ScreenPrint,
    RotatingFrame,
    Caption,
    ClearScreen,
    Save,
    Open,
    ThrustInitiate,
    ThrustCutOff,
    Pause,
    OrientCustom,
    OrientRetrograde,
    OrientToward,
    OrientAway,
    OrientPrograde,
    ContOrientation,
    Zoom2x,
    ZoomHalf,
    Zoom,
    Graphics,
    Focus,
    TimeScale,
    ReleaseProbe,
    CreateObjects,
};

inline constexpr int CommandWordColumn = 25;
inline constexpr int CommandWordWidth = 20;
inline constexpr int FirstFieldColumn = 45;

// Where readers take a field: n characters from a column (fewer when the line
// is shorter), everything from a column to the end of the line, or the last
// n characters of the line.
struct ApWindow {
    enum Kind : uint8_t { At, ToEnd, Last };
    Kind kind = At;
    int column = 0;
    int length = 0;
};

// The windows by what they hold: length characters from a column (counted
// from 1), everything from a column, the last length characters.
namespace ap_window {
constexpr ApWindow At(int column, int length) { return {ApWindow::At, column, length}; }
constexpr ApWindow ToEnd(int column) { return {ApWindow::ToEnd, column, 0}; }
constexpr ApWindow Last(int length) { return {ApWindow::Last, 0, length}; }
}  // namespace ap_window

// What an editor field holds, how it is written into a line and how the
// editor reads it back.
enum class ApKind : uint8_t {
    None,
    Body,         // a body name as typed; read back as the 20 columns from the field's column
    Text,         // as typed; read back as its window stands, blanks included
    Name,         // as typed; read back without its trailing blanks
    Number,       // as typed; read back as the number its window holds
    Clockwise,    // "True" / "False"; only a written "False" reads back as counterclockwise
    OrientMode,   // "Prograde", "Retrograde", "Towards", "Away" or "Off"; read back by its first letter
    ZoomUnit,     // "Km", "AU", "LY" or nothing
    OffsetUnit,   // the same; a line without one leaves the unit chosen
    Perspective,  // "Absolute " or "Floating "
    TimeUnit,     // the seven characters of a time unit, or nothing
    Graphics,     // the option words; read back wherever they start in columns 45 to 77
    ProbeColor,   // a whole number
    ProbeMass,    // the mass in Earth masses; read back in Earth masses
    Deduct,       // "1" or "0"
    Caption,      // one text of the caption record; read back into the record, not the fields
};

// The editor field of a parameter: a text member, or the member one of the
// four orient frames keeps in an array, or a kind that names its member
// itself.
struct ApValue {
    ApKind kind = ApKind::None;
    std::string ApEditorFields::* text = nullptr;
    std::array<std::string, 4> ApEditorFields::* perFrame = nullptr;
    int index = 0;
};

// What the editor checks of a field before it makes a line, besides its
// length (every field with a place of its own must fit it).
enum class ApCheck : uint8_t {
    None,
    OneLine,     // holds no line break
    FromDialog,  // has been filled by the command's dialog
};

// The fields a command line holds, each declared once here: the table, the
// executor and the editor name a field by its key, so a misspelt field does
// not compile. A key means the field of that name in each row that has one.
enum class ApKey : uint8_t {
    None,  // ends a row's field list
    Body, Reference, Rate, Period, Clockwise, Path, Azimuth, Altitude, Mode, Width, Unit, Options, X, Y, Z, Value,
    Name, Color, Mass, Deduct, Size, Block,
    // a caption's record
    Slot, Font, Left, Top, Height, Bold, Italic, Underline, Strikethrough, Spare, Text,
};

struct ApField {
    ApKey key = ApKey::None;  // None ends a row's field list
    int column = 0;           // where the writer puts it; 0 = straight after the previous field
    int padTo = 0;            // the writer then pads the line to this length; 0 = no padding
    std::string_view suffix;  // written right after the field's text, before the padding
    ApWindow read;
    std::string_view label;   // how the editor names it to the user
    ApValue value;
    ApCheck check = ApCheck::None;
};

inline constexpr int MaxApFields = 14;

// The editor's parameter frames.
enum class ApFrame : uint8_t {
    None,
    Thrust,
    OrientPrograde,
    OrientRetrograde,
    OrientToward,
    OrientAway,
    OrientCustom,
    ContinuousOrientation,
    RotatingFrame,
    Zoom,
    Graphics,
    Focus,
    TimeScale,
    ReleaseProbe,
    Save,
    Open,
};
inline constexpr int ApFrameCount = static_cast<int>(ApFrame::Open) + 1;

// What choosing the command in the editor does besides showing its frame.
// Caption and Create Objects are composed in dialogs of their own, which
// also open when such a line is read back.
enum class ApPrefill : uint8_t {
    None,
    FocusReference,  // the reference box takes the focus body's name
    BodyList,        // the frame's body list is filled afresh
    FocusView,       // the body list afresh, the last focus body and the view's offsets
    ViewWidth,       // the view's width, measured now
    TimeStep,        // the time step in its unit
    ProbeName,       // the first free "Probe n" and the default colour
    CaptionDialog,
    CreateDialog,
};

// Which of a choice's words the editor's fields make (and set on read-back).
enum class ApVariant : uint8_t { Only, ThrustInitiate, ThrustCutOff, ZoomIn, ZoomOut, ZoomSpecify };

// What an Add of the command does to the editor beyond storing the line.
enum class ApAfterAdd : uint8_t {
    None,
    CountProbe,     // one more probe handed out
    OppositeThrust  // the thrust frame is set up for the other thrust command
};

struct ApCommandSpec;
// The executor's step for a line of the row's word; true when the cursor is
// to be left as it stands (an Open that loaded a situation, which brings its
// own list and cursor).
using ApStep = bool (*)(const ApCommandSpec& row, const std::string& line, AutopilotHost& host);

struct ApCommandSpec {
    ApCommand command = ApCommand::None;
    std::string_view word;  // without its padding
    int wordWidth = CommandWordWidth;
    std::array<ApField, MaxApFields> fields{};
    // The editor: the choice that writes the word ("" for none), which word
    // of the choice, its frame and pre-fill, the fields it checks hold
    // numbers (in the order the frame shows them), and what an Add does.
    std::string_view choice;
    ApVariant variant = ApVariant::Only;
    ApFrame frame = ApFrame::None;
    ApPrefill prefill = ApPrefill::None;
    std::array<ApKey, 4> numbers{};
    ApAfterAdd afterAdd = ApAfterAdd::None;
    ApStep run = nullptr;

    constexpr int FieldCount() const {
        int n = 0;
        while (n < MaxApFields && fields[static_cast<std::size_t>(n)].key != ApKey::None) ++n;
        return n;
    }
    // The field of that key; nullptr when the row has none.
    constexpr const ApField* Field(ApKey key) const {
        for (int k = 0; k < FieldCount(); ++k) {
            if (fields[static_cast<std::size_t>(k)].key == key) return &fields[static_cast<std::size_t>(k)];
        }
        return nullptr;
    }
};

// Every command word with its fields.
std::span<const ApCommandSpec> AutopilotCommandTable();
// The row of a command (nullptr for None).
const ApCommandSpec* CommandSpec(ApCommand c);
// The first row of an editor choice (its frame and pre-fill are the
// choice's); nullptr for a choice the editor does not know.
const ApCommandSpec* ChoiceSpec(std::string_view choice);
// The caption of a frame: the choice that shows it.
std::string_view FrameCaption(ApFrame frame);

}  // namespace engine
