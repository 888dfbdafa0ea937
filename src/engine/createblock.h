#pragma once
// The create-many form as plain data, and the Create Objects block: the
// fixed-column text an autopilot "Create Objects" command carries, which holds
// the whole form.
//
// The block has 24 columns of 20 characters from column 45 of the command
// line; columns 1-23 are padded with blanks, the last (the colour) runs to the
// end of the line. Columns are counted in bytes, as everywhere on a command
// line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The eight parameters of the form, in the order of its distribution
// buttons and labels.
enum class CreateParam : int {
    SemiMajorAxis = 0,
    Size = 1,
    Eccentricity = 2,
    Inclination = 3,
    Mass = 4,
    LonAscNode = 5,
    ArgPeriapsis = 6,
    MeanAnomaly = 7,
};
inline constexpr int CreateParamCount = 8;
inline constexpr int ParamIndex(CreateParam p) { return static_cast<int>(p); }
// The same, as an index into the form's arrays.
inline constexpr std::size_t ParamSlot(CreateParam p) { return static_cast<std::size_t>(p); }

// How a parameter is spread over the new bodies; the form shows the kind as
// its label's caption.
enum class SpreadKind { Percent, StdDev, Linear };
inline constexpr std::string_view PercentCaption = "+/- %";
inline constexpr std::string_view StdDevCaption = "1 SD";
inline constexpr std::string_view LinearCaption = "(Start, End)";
std::string_view SpreadCaption(SpreadKind k);
// "+/- %" and "1 SD" by their captions; any other caption is the linear kind.
SpreadKind SpreadKindOf(std::string_view caption);

// Codes as the form remembers them between openings.
enum class LengthUnit : int16_t { Meters = 1, Kilometers = 2, AU = 3, LightYears = 4 };
enum class MassUnit : int16_t { Sun = 1, Jupiter = 2, Earth = 3, Kilograms = 4 };

inline constexpr int32_t DefaultCreateColor = 16711935;  // magenta

// Everything the create-many form holds, as typed.
struct CreateObjectsForm {
    std::string name = "Object";
    std::string reference;
    std::string count = "1";
    std::array<std::string, CreateParamCount> value{};
    std::array<std::string, CreateParamCount> spread{};
    std::array<SpreadKind, CreateParamCount> kind{};  // all Percent
    LengthUnit length = LengthUnit::AU;
    MassUnit mass = MassUnit::Earth;
    bool barycentre = false;
    bool radians = false;
    bool radius = true;  // the size box holds a radius (else a diameter)
    int32_t color = DefaultCreateColor;
};

inline constexpr int CreateBlockColumns = 24;
inline constexpr int CreateBlockColumnWidth = 20;
// Where the block starts on a command line (1-based column) and where a whole
// command line carries its command word "Create".
inline constexpr int CreateBlockLineColumn = 45;
inline constexpr int CreateWordLineColumn = 25;

// Block column of the count box.
inline constexpr int CountColumn = 3;
// Block column k (1..24) of each parameter's value and spread.
int ValueColumn(CreateParam p);
int SpreadColumn(CreateParam p);
// The form's caption for a column, used when a text does not fit it.
std::string_view CreateColumnName(int k);

// The text of every column 1..24 (index k - 1), before padding: the size as a
// diameter in km (a radius is doubled and written as number text), the unit
// and centre words, the colour with its sign character.
std::array<std::string, CreateBlockColumns> CreateBlockTexts(const CreateObjectsForm& f);

// The block, composed column by column. A text longer than its column pushes
// the later columns to the right; CreateBlockOverflow finds such a text first.
std::string ComposeCreateBlock(const CreateObjectsForm& f);

// The first of columns 1..23 whose text is longer than 20 characters (its
// number), or nothing when every text fits.
std::optional<int> CreateBlockOverflow(const CreateObjectsForm& f);

// True when text is a whole command line whose columns 25-30 read "Create"
// (case counts), as the autopilot editor hands one over for editing.
bool IsCreateObjectsLine(std::string_view text);

// A command read back from a whole command line. Text columns are their 20
// characters without trailing blanks; the size is a diameter in km. A word column that names none of its
// words leaves that choice unset, and so does a colour that is not an RGB
// value (0 to 16777215).
struct LoadedCreateCommand {
    std::string name, reference, count;
    std::array<std::string, CreateParamCount> value{};
    std::array<std::string, CreateParamCount> spread{};
    std::optional<LengthUnit> length;
    std::optional<MassUnit> mass;
    std::optional<bool> barycentre;
    std::optional<bool> radians;
    std::optional<int32_t> color;
};
LoadedCreateCommand ReadCreateCommand(std::string_view line);

}  // namespace engine
