#pragma once
// Where the sections of a tagged situation file lie. The file is walked from
// its first line the way it was written: each section's own lines are passed
// over by their known counts, so a line of a record (a body named
// "<Auto Pilot>", a caption reading "</Objects>") is never taken for a tag.
#include <array>
#include <cstddef>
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

struct TaggedLayout {
    // The first line after each section's opening tag (the first section of
    // that name where a section may begin); nothing when there is none.
    std::array<std::optional<std::size_t>, SectionCount> start{};
    // The document's closing line was met where a section or record may
    // begin.
    bool ended = false;
    // The section the lines ran out in, when they did.
    std::optional<Section> cutIn;

    std::optional<std::size_t> Start(Section s) const { return start[static_cast<std::size_t>(s)]; }
};

TaggedLayout MapTaggedSections(const std::vector<std::string>& lines);

// Lines of the settings section whose first line is lines[start]: the
// settings have come in three lengths (kSettingsLines and the two older
// ones); the longest when its closing line stands at none of them.
std::size_t SettingsLength(const std::vector<std::string>& lines, std::size_t start);

// How a record section's walk ended, and the line after it.
struct RecordsEnd {
    enum Kind { Closed, DocumentEnd, OutOfLines } kind;
    std::size_t next;
};

// Runs restore(first) for every record of a record section whose first line
// is lines[i]: a record is any line but the closing ones (its opening line,
// not looked at) followed by recordLines - 1 lines, the first of which is
// lines[first]. Stops at the closing line, at a line reading "</orvalon>" in
// any letter case, and at the end of the lines; a record cut off by the end
// of the file is not read.
template <class F>
RecordsEnd ForEachRecord(const std::vector<std::string>& lines, std::size_t i, std::string_view closing,
                         std::size_t recordLines, F&& restore) {
    const std::size_t n = lines.size();
    while (i < n) {
        const std::string& s = lines[i++];
        if (s == closing) return {RecordsEnd::Closed, i};
        if (IsDocumentEnd(s)) return {RecordsEnd::DocumentEnd, i};
        if (n - i < recordLines - 1) break;
        restore(i);
        i += recordLines - 1;
    }
    return {RecordsEnd::OutOfLines, n};
}

}  // namespace files
