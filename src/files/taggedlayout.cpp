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

std::optional<Section> OpeningOf(const std::string& line) {
    // Every opening tag begins with "<" and is no longer than 17 characters.
    if (line.size() < 7 || line.size() > 17 || line[0] != '<') return std::nullopt;
    for (std::size_t k = 0; k < SectionCount; ++k)
        if (line == kTags[k].open) return static_cast<Section>(k);
    return std::nullopt;
}

// Lines of a section read by count.
std::size_t FixedLines(Section s, const std::vector<std::string>& lines, std::size_t start) {
    switch (s) {
        case Section::SData: return SettingsLength(lines, start);
        case Section::CommandButtons: return 10;
        case Section::CaptionRecords: return 48;
        default: return 0;
    }
}

std::size_t RecordLinesOf(Section s) {
    switch (s) {
        case Section::Objects: return static_cast<std::size_t>(engine::BodyRecordLines) + 1;
        case Section::AutoPilot: return CommandRecordLines;
        default: return BoxRecordLines;
    }
}

bool IsRecordSection(Section s) {
    return s != Section::SData && s != Section::CommandButtons && s != Section::CaptionRecords;
}

}  // namespace

SectionTags TagsOf(Section s) { return kTags[static_cast<std::size_t>(s)]; }

std::size_t SettingsLength(const std::vector<std::string>& lines, std::size_t start) {
    // The closing line stands where a flag stands in the longer sections.
    auto closesAt = [&](std::size_t k) { return start + k < lines.size() && lines[start + k] == "</SData>"; };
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
                if (first < n && lines[first] != tags.close && !IsDocumentEnd(lines[first])) ++first;
            }
            const RecordsEnd end = ForEachRecord(lines, first, tags.close, RecordLinesOf(*s), [](std::size_t) {});
            if (end.kind == RecordsEnd::DocumentEnd) {
                map.ended = true;
                return map;
            }
            if (end.kind == RecordsEnd::OutOfLines) {
                map.cutIn = s;
                return map;
            }
            i = end.next;
            continue;
        }

        const std::size_t close = i + FixedLines(*s, lines, i);
        if (close < n && lines[close] == tags.close) {
            i = close + 1;
            continue;
        }
        // Not where it belongs: the section was cut short, or it is longer or
        // shorter than written. Its closing line, when there is one, ends it.
        std::size_t k = i;
        while (k < n && lines[k] != tags.close && !IsDocumentEnd(lines[k])) ++k;
        if (k < n && lines[k] == tags.close) {
            i = k + 1;
        } else if (k == n && close >= n) {
            map.cutIn = s;
            return map;
        }
        // Otherwise the lines after its opening are looked through again.
    }
    return map;
}

}  // namespace files
