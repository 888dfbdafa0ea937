/*
 * Turns what a tagged load noticed about a file's layout into a LoadReport, and a LoadReport into
 * the text shown to the user. The three Note functions each read the TaggedLayout and write only
 * their own fields, so a report starts empty and collects what applies. Layout lines count from 0
 * and report lines from 1, which leaves 0 free to mean that nothing was noted. LoadReportMessage
 * adds one sentence for each kind of trouble present.
 */
#include "files/loadreport.h"

#include "files/taggedlayout.h"

namespace files {

void NoteCutShort(const std::vector<std::string>& lines, const TaggedLayout& map, LoadReport& report) {
    if (map.ended) return;
    report.cutAfterLine = lines.size();
    report.cutInSection = map.cutIn ? std::string(TagsOf(*map.cutIn).open) : std::string();
}

void NoteMissingSections(const TaggedLayout& map, LoadReport& report) {
    if (!map.ended) return;
    for (std::size_t k = 0; k < SectionCount; ++k) {
        const auto s = static_cast<Section>(k);
        if (!map.Start(s)) report.missingSections.emplace_back(TagsOf(s).open);
    }
}

void NoteMisaligned(const TaggedLayout& map, LoadReport& report) {
    if (!map.misaligned) return;
    // The + 1 also keeps a misalignment at the very first line from being stored as 0, which
    // Refused() would read as none.
    report.misalignedLine = map.misaligned->line + 1;
    report.misalignedSection = std::string(TagsOf(map.misaligned->section).open);
}

std::string LoadRefusalMessage(const std::string& path, const LoadReport& r) {
    return path + " was not opened: its lines do not line up at line " + std::to_string(r.misalignedLine) +
           ", in the " + r.misalignedSection +
           " section (a line there or before it may have been deleted or added).\nThe situation was left as it was.";
}

std::string LoadReportMessage(const std::string& path, const LoadReport& r) {
    std::string text = path + " could not be read whole; what could be read was loaded.";
    if (r.cutAfterLine != 0) {
        text += "\nThe file is cut short after line " + std::to_string(r.cutAfterLine);
        text += r.cutInSection.empty() ? "." : ", in the " + r.cutInSection + " section.";
    }
    if (r.recordsLeftOut != 0) {
        text += "\n" + std::to_string(r.recordsLeftOut) +
                (r.recordsLeftOut == 1 ? " record was" : " records were") +
                " left out: more bodies, commands or boxes than a situation can hold.";
    }
    if (!r.unreadableNumberLines.empty()) {
        constexpr std::size_t kListed = 10;
        const auto& lines = r.unreadableNumberLines;
        text += lines.size() == 1 ? "\nLine " : "\nLines ";
        for (std::size_t i = 0; i < lines.size() && i < kListed; ++i) {
            if (i > 0) text += i + 1 == lines.size() ? " and " : ", ";
            text += std::to_string(lines[i]);
        }
        if (lines.size() > kListed) text += " and " + std::to_string(lines.size() - kListed) + " more";
        text += lines.size() == 1 ? " holds a number that could not be read."
                                  : " hold numbers that could not be read.";
    }
    if (!r.missingSections.empty()) {
        const auto& missing = r.missingSections;
        text += "\nThe ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
            text += missing[i];
        }
        text += missing.size() == 1 ? " section is missing." : " sections are missing.";
    }
    return text;
}

}  // namespace files
