#pragma once
// Where the sections of a tagged situation file lie. The file is walked from
// its first line the way it was written: each section's own lines are passed
// over by their known counts, so a line of a record (a body named
// "<Auto Pilot>", a caption reading "</Objects>") is never taken for a tag.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/tagged.h"

namespace files {

enum class Section { DistanceBoxes, OrbitBoxes, SData, CommandButtons, CaptionRecords, ThrustBox, Objects, AutoPilot };
inline constexpr std::size_t SectionCount = 8;

struct SectionTags {
    std::string_view open, close;
};
// The opening and closing tag lines of a section, as the writer puts them.
SectionTags TagsOf(Section s);

// Lines of one record of a record section, its opening line included: box
// sections 7, Objects 19, Auto Pilot 4 (after the count line).
inline constexpr std::size_t BoxRecordLines = 7;
inline constexpr std::size_t CommandRecordLines = 4;

// Whether a line reads tag, blanks and a carriage return at its end aside
// (as an editor may leave them).
bool IsTagLine(std::string_view line, std::string_view tag);
// Whether a line is any section's opening or closing tag or the document's
// closing line.
bool IsAnyTag(std::string_view line);
// Whether a line can open a record: the writer writes a single blank; an
// empty line (an editor's trimming) counts too.
bool IsSeparator(std::string_view line);

// The lines of one record of a record section and which of them hold a text
// the user chose (a name, a list text, a command line), which may read like
// anything. Every other line holds a number or a fixed text, never a tag.
struct RecordShape {
    std::size_t lines;       // the opening line included
    std::uint32_t freeText;  // bit k: line k of the record (0 = the opening line)
};
RecordShape ShapeOf(Section s);

struct TaggedLayout {
    // The first line after each section's opening tag (the first section of
    // that name where a section may begin); nothing when there is none.
    std::array<std::optional<std::size_t>, SectionCount> start{};
    // The document's closing line was met where a section or record may
    // begin.
    bool ended = false;
    // The section the lines ran out in, when they did.
    std::optional<Section> cutIn;
    // The first line (0-based) that does not stand where the writer puts it,
    // and its section: a record that does not begin with its opening line or
    // holds a tag where a number belongs, or a section read by count whose
    // closing line stands elsewhere. Such a file is not read.
    struct Misaligned {
        std::size_t line;
        Section section;
    };
    std::optional<Misaligned> misaligned;

    std::optional<std::size_t> Start(Section s) const { return start[static_cast<std::size_t>(s)]; }
};

TaggedLayout MapTaggedSections(const std::vector<std::string>& lines);

// Lines of the settings section whose first line is lines[start]: the
// settings have come in three lengths (kSettingsLines and the two older
// ones); the longest when its closing line stands at none of them.
std::size_t SettingsLength(const std::vector<std::string>& lines, std::size_t start);

// How a record section's walk ended, and the line after it (for Misaligned
// the line that does not line up).
struct RecordsEnd {
    enum Kind { Closed, DocumentEnd, OutOfLines, Misaligned } kind;
    std::size_t next;
};

// Runs restore(first) for every record of a record section whose first line
// is lines[i]; lines[first] is the line after the record's opening line.
// Stops at the section's closing line, at a line reading "</orvalon>" in any
// letter case, and at the end of the lines (a record cut off by the end of
// the file is not read); stops without reading it at a record that does not
// line up: one that does not begin with a separator, or holds a tag on a line
// that is not free text (RecordShape).
template <class F>
RecordsEnd ForEachRecord(const std::vector<std::string>& lines, std::size_t i, Section section, F&& restore) {
    const std::string_view closing = TagsOf(section).close;
    const RecordShape shape = ShapeOf(section);
    const std::size_t n = lines.size();
    while (i < n) {
        const std::string& s = lines[i];
        if (IsTagLine(s, closing)) return {RecordsEnd::Closed, i + 1};
        if (IsDocumentEnd(s)) return {RecordsEnd::DocumentEnd, i + 1};
        if (!IsSeparator(s)) return {RecordsEnd::Misaligned, i};
        ++i;
        // A record that the end of the file cuts off is checked as far as it
        // goes: a tag in it means the lines are out of place, not cut.
        const std::size_t have = n - i < shape.lines - 1 ? n - i : shape.lines - 1;
        for (std::size_t k = 1; k <= have; ++k) {
            if ((shape.freeText >> k & 1u) == 0 && IsAnyTag(lines[i + k - 1])) return {RecordsEnd::Misaligned, i + k - 1};
        }
        if (have < shape.lines - 1) break;
        restore(i);
        i += shape.lines - 1;
    }
    return {RecordsEnd::OutOfLines, n};
}

}  // namespace files
