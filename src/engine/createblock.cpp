/*
 * Converts the filled-in form to one line of fixed-width columns and reads such a line back into a
 * form-like record. CreateBlockTexts makes the raw column texts; ComposeCreateBlock pads them into
 * place, and CreateBlockOverflow measures the same texts, so it has to be asked before composing
 * if the columns must stay readable. ReadCreateCommand expects the whole command line, not the
 * bare block. Both directions take value and spread positions from the same column functions,
 * which keeps them in step.
 */
#include "engine/createblock.h"

#include <string>

#include "engine/autopilot.h"
#include "platform/core/numtext.h"

namespace engine {
namespace {

constexpr int W = CreateBlockColumnWidth;

// Columns 20-23: the words written for each choice.
constexpr std::array<std::string_view, 5> LengthWords = {"", "meters", "km", "AU", "LY"};
// Indexed by the MassUnit code; codes start at 1, so slot 0 is blank. ReadCreateCommand recognises
// a word by its first two characters, so these must stay distinct and match its tests.
constexpr std::array<std::string_view, 5> MassWords = {"", "Sun", "Jupiter", "Earth", "kg"};

// Value columns by parameter (the spread stands in the next column).
constexpr std::array<int, CreateParamCount> ValueColumns = {6, 4, 8, 10, 12, 14, 16, 18};

constexpr std::array<std::string_view, CreateBlockColumns> ColumnNames = {
    "Name",
    "Reference object",
    "Number of Objects",
    "Size",
    "Size spread",
    "Semi-major axis",
    "Semi-major axis spread",
    "Eccentricity",
    "Eccentricity spread",
    "Inclination",
    "Inclination spread",
    "Mass",
    "Mass spread",
    "Longitude of the ascending node",
    "Longitude of the ascending node spread",
    "Arg. of perifocus",
    "Arg. of perifocus spread",
    "Mean anomaly",
    "Mean anomaly spread",
    "Length unit",
    "Mass unit",
    "Reference object centre",
    "Angle unit",
    "Color",
};

// A number box's value: every "," is a decimal point.
double ReadNumberBox(std::string s) {
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    return platform::Val(s);
}

// Drops at most one blank, the one number text may carry in place of a sign, so the number starts
// in the first character of its column.
std::string NoLeadingBlank(std::string s) {
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// Characters from..from+len-1 (0-based) of the line, fewer when it is shorter.
std::string_view Slice(std::string_view line, std::size_t from, std::size_t len) {
    // substr throws when the start lies beyond the end, so a line too short to reach a column
    // gives an empty text here instead.
    if (from >= line.size()) return {};
    return line.substr(from, len);
}

}  // namespace

std::string_view SpreadCaption(SpreadKind k) {
    switch (k) {
        case SpreadKind::Percent: return PercentCaption;
        case SpreadKind::StdDev: return StdDevCaption;
        case SpreadKind::Linear: return LinearCaption;
    }
    // Reached only when k holds a value that is none of the enumerators.
    return PercentCaption;
}

SpreadKind SpreadKindOf(std::string_view caption) {
    if (caption == PercentCaption) return SpreadKind::Percent;
    if (caption == StdDevCaption) return SpreadKind::StdDev;
    return SpreadKind::Linear;
}

int ValueColumn(CreateParam p) { return ValueColumns[ParamSlot(p)]; }
int SpreadColumn(CreateParam p) { return ValueColumn(p) + 1; }

std::string_view CreateColumnName(int k) {
    if (k < 1 || k > CreateBlockColumns) return {};
    return ColumnNames[static_cast<std::size_t>(k - 1)];
}

std::array<std::string, CreateBlockColumns> CreateBlockTexts(const CreateObjectsForm& f) {
    std::array<std::string, CreateBlockColumns> t{};
    // Maps the 1-based column number to its array slot without a range check, so k must be 1 to
    // 24.
    auto at = [&t](int k) -> std::string& { return t[static_cast<std::size_t>(k - 1)]; };
    at(1) = f.name;
    at(2) = f.reference;
    at(CountColumn) = f.count;
    for (int i = 0; i < CreateParamCount; ++i) {
        const auto p = static_cast<CreateParam>(i);
        at(ValueColumn(p)) = f.value[static_cast<std::size_t>(i)];
        at(SpreadColumn(p)) = f.spread[static_cast<std::size_t>(i)];
    }
    // The block always holds a diameter.
    if (f.radius) {
        // The number is read from the form, and the result replaces the text the loop has just
        // copied: a radius typed as "6371,5" becomes "12743". A diameter keeps its typed text,
        // comma included.
        const std::string& size = f.value[ParamSlot(CreateParam::Size)];
        at(ValueColumn(CreateParam::Size)) = NoLeadingBlank(platform::Str(ReadNumberBox(size) * 2));
    }
    // A negative code turns into a huge unsigned number, so the single upper bound below also
    // catches it and leaves the column blank.
    const auto li = static_cast<std::size_t>(f.length);
    const auto mi = static_cast<std::size_t>(f.mass);
    at(20) = li < LengthWords.size() ? std::string(LengthWords[li]) : std::string();
    at(21) = mi < MassWords.size() ? std::string(MassWords[mi]) : std::string();
    at(22) = f.barycentre ? "barycenter" : "object";
    at(23) = f.radians ? "radians" : "degrees";
    at(24) = platform::StrInt(f.color);
    return t;
}

std::string ComposeCreateBlock(const CreateObjectsForm& f) {
    const auto texts = CreateBlockTexts(f);
    std::string block = texts[0];
    for (int k = 2; k <= CreateBlockColumns; ++k) {
        const std::size_t start = static_cast<std::size_t>(W * (k - 1));
        // Pads only when the text so far is too short. A 23-character name puts the reference at
        // offset 23 instead of 20, but after a short reference column 3 starts at offset 40 again.
        if (block.size() < start) block.append(start - block.size(), ' ');
        block += texts[static_cast<std::size_t>(k - 1)];
    }
    return block;
}

std::optional<int> CreateBlockOverflow(const CreateObjectsForm& f) {
    const auto texts = CreateBlockTexts(f);
    // The last column is left out because nothing follows it that a long text could displace.
    for (int k = 1; k < CreateBlockColumns; ++k) {
        if (texts[static_cast<std::size_t>(k - 1)].size() > static_cast<std::size_t>(W)) return k;
    }
    return std::nullopt;
}

bool IsCreateObjectsLine(std::string_view text) {
    return Slice(text, CreateWordLineColumn - 1, 6) == "Create";
}

LoadedCreateCommand ReadCreateCommand(std::string_view line) {
    auto column = [line](int k) {
        // Column 1 starts at offset 44 of the line and column 2 at offset 64.
        const auto from = static_cast<std::size_t>(CreateBlockLineColumn - 1 + W * (k - 1));
        return std::string(TrimRight(Slice(line, from, static_cast<std::size_t>(W))));
    };
    LoadedCreateCommand c;
    c.name = column(1);
    c.reference = column(2);
    c.count = column(CountColumn);
    for (int i = 0; i < CreateParamCount; ++i) {
        const auto p = static_cast<CreateParam>(i);
        c.value[static_cast<std::size_t>(i)] = column(ValueColumn(p));
        c.spread[static_cast<std::size_t>(i)] = column(SpreadColumn(p));
    }
    // The word columns are told apart by their first two characters.
    const std::string length = column(20).substr(0, 2);
    if (length == "me") c.length = LengthUnit::Meters;
    if (length == "km") c.length = LengthUnit::Kilometers;
    if (length == "AU") c.length = LengthUnit::AU;
    if (length == "LY") c.length = LengthUnit::LightYears;
    const std::string mass = column(21).substr(0, 2);
    if (mass == "Su") c.mass = MassUnit::Sun;
    if (mass == "Ju") c.mass = MassUnit::Jupiter;
    if (mass == "Ea") c.mass = MassUnit::Earth;
    if (mass == "kg") c.mass = MassUnit::Kilograms;
    const std::string centre = column(22).substr(0, 2);
    if (centre == "ob") c.barycentre = false;
    if (centre == "ba") c.barycentre = true;
    const std::string angle = column(23).substr(0, 2);
    if (angle == "ra") c.radians = true;
    if (angle == "de") c.radians = false;

    const auto colourFrom = static_cast<std::size_t>(CreateBlockLineColumn - 1 + W * (CreateBlockColumns - 1));
    const std::string colour(TrimRight(Slice(line, colourFrom, static_cast<std::size_t>(W))));
    // The number is rounded before the range test, and the conversion can yield nothing, so rgb is
    // tested before it is read.
    const auto rgb = platform::ToInt32(platform::RoundHalfEven(ReadNumberBox(colour)));
    if (rgb && *rgb >= 0 && *rgb <= 0xFFFFFF) c.color = rgb;
    return c;
}

}  // namespace engine
