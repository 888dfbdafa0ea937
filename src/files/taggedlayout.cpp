#include "files/taggedlayout.h"

#include "engine/bodycolumns.h"
#include "files/taggedsettings.h"

namespace files {

namespace {

constexpr std::array<SectionTags, SectionCount> kTags = {{
    {"<Distance Boxes>", "</Distance Boxes>"},
    {"<Orbit Boxes>", "</Orbit Boxes>"},
    {"<SData>", "</SData>"},
    {"<Command Buttons>", "</Command Buttons>"},
    {"<Captions>", "</captions>"},
    {"<Thrust Box>", "</Thrust Box>"},
    {"<Objects>", "</Objects>"},
    {"<Auto Pilot>", "</Auto Pilot>"},
}};

std::string_view WithoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::optional<Section> OpeningOf(const std::string& line) {
    // Every opening tag begins with "<" and is no longer than 17 characters.
    if (line.size() < 7 || line[0] != '<') return std::nullopt;
    const std::string_view tag = WithoutTrailingBlanks(line);
    if (tag.size() > 17) return std::nullopt;
    for (std::size_t k = 0; k < SectionCount; ++k)
        if (tag == kTags[k].open) return static_cast<Section>(k);
    return std::nullopt;
}

// Lines of a section read by count.
std::size_t FixedLines(Section s, const std::vector<std::string>& lines, std::size_t start) {
    switch (s) {
        case Section::SData: return SettingsLength(lines, start);
        case Section::CommandButtons: return 10;
        case Section::CaptionRecords: return CaptionCount * kCaptionRecordLines;
        default: return 0;
    }
}

bool IsRecordSection(Section s) {
    return s != Section::SData && s != Section::CommandButtons && s != Section::CaptionRecords;
}

// The body record's lines that hold texts: its name, its reference's name and
// the orientation line (whose text follows the mode).
constexpr std::uint32_t BodyTextLines() {
    std::uint32_t bits = 0;
    engine::ForEachBodyColumn([&bits](const auto& c) {
        if (c.kind == engine::ColumnKind::Text || c.kind == engine::ColumnKind::OrientRest) bits |= 1u << (c.line + 1);
    });
    return bits;
}

}  // namespace

SectionTags TagsOf(Section s) { return kTags[static_cast<std::size_t>(s)]; }

bool IsDocumentEnd(std::string_view s) {
    static constexpr std::string_view end = "</orvalon>";
    s = WithoutTrailingBlanks(s);
    if (s.size() != end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != end[i]) return false;
    }
    return true;
}

bool IsTagLine(std::string_view line, std::string_view tag) { return WithoutTrailingBlanks(line) == tag; }

bool IsAnyTag(std::string_view line) {
    if (line.empty() || line[0] != '<') return false;
    const std::string_view tag = WithoutTrailingBlanks(line);
    for (const SectionTags& t : kTags)
        if (tag == t.open || tag == t.close) return true;
    return IsDocumentEnd(tag);
}

bool IsSeparator(std::string_view line) { return WithoutTrailingBlanks(line).empty(); }

RecordShape ShapeOf(Section s) {
    switch (s) {
        case Section::Objects: return {static_cast<std::size_t>(engine::BodyRecordLines) + 1, BodyTextLines()};
        case Section::AutoPilot: return {CommandRecordLines, 1u << 1};  // the command line
        default: return {BoxRecordLines, 1u << 3 | 1u << 4};           // the two list texts
    }
}

std::size_t SettingsLength(const std::vector<std::string>& lines, std::size_t start) {
    // The closing line stands where a flag stands in the longer sections.
    auto closesAt = [&](std::size_t k) { return start + k < lines.size() && IsTagLine(lines[start + k], "</SData>"); };
    return closesAt(kSettingsLinesAutosave)   ? kSettingsLinesAutosave
           : closesAt(kSettingsLinesScaleBar) ? kSettingsLinesScaleBar
                                              : kSettingsLines;
}

TaggedLayout MapTaggedSections(const std::vector<std::string>& lines) {
    TaggedLayout map;
    const std::size_t n = lines.size();
    std::size_t i = 0;
    while (i < n) {
        if (IsDocumentEnd(lines[i])) {
            map.ended = true;
            return map;
        }
        const std::optional<Section> s = OpeningOf(lines[i]);
        ++i;
        if (!s) continue;  // a stray line between sections
        auto& start = map.start[static_cast<std::size_t>(*s)];
        if (!start) start = i;  // the first section of a name is the one read
        const SectionTags tags = TagsOf(*s);

        if (IsRecordSection(*s)) {
            std::size_t first = i;
            if (*s == Section::AutoPilot) {
                // The count line, unless the section is empty without one.
                if (first < n && !IsTagLine(lines[first], tags.close) && !IsDocumentEnd(lines[first])) ++first;
            }
            const RecordsEnd end = ForEachRecord(lines, first, *s, [](std::size_t) {});
            switch (end.kind) {
                case RecordsEnd::Closed: i = end.next; continue;
                case RecordsEnd::DocumentEnd: map.ended = true; return map;
                case RecordsEnd::OutOfLines: map.cutIn = s; return map;
                case RecordsEnd::Misaligned: map.misaligned = {{end.next, *s}}; return map;
            }
        }

        const std::size_t close = i + FixedLines(*s, lines, i);
        if (close < n && IsTagLine(lines[close], tags.close)) {
            i = close + 1;
            continue;
        }
        // Not where it belongs: the section was cut short, or it is longer or
        // shorter than written.
        std::size_t k = i;
        while (k < n && !IsTagLine(lines[k], tags.close) && !IsDocumentEnd(lines[k])) ++k;
        if (k < n && IsTagLine(lines[k], tags.close)) {
            // Read by count, every line after the one added or deleted would
            // be taken for its neighbour. The first line out of place is
            // named: the closing line where a value belongs, or a value
            // where the closing line belongs.
            map.misaligned = {{k < close ? k : close, *s}};
            return map;
        }
        if (k == n && close >= n) {
            map.cutIn = s;
            return map;
        }
        // No closing line at all: the lines after its opening are looked
        // through again.
    }
    return map;
}

}  // namespace files
