#pragma once
// What a tagged load could not take in. The reader loads what it can read of
// a damaged file and notes the rest here; the open tells the user once, in
// one message naming the file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct LoadReport {
    // The file ends before its closing line: the last line there is (1-based)
    // and the section it fell in (empty when between sections).
    std::size_t cutAfterLine = 0;
    std::string cutInSection;
    // Records past the end of their table (bodies, commands, boxes).
    long long recordsLeftOut = 0;
    // Lines (1-based) that should hold a number and hold none that can be used.
    std::vector<std::size_t> unreadableNumberLines;
    // The opening tags of the sections a whole file lacks, in the writer's
    // order: what they hold is left as the program holds it (or empty).
    std::vector<std::string> missingSections;
    // A file whose lines do not line up with its layout is not read at all:
    // the first line (1-based) out of place and its section's opening tag.
    std::size_t misalignedLine = 0;
    std::string misalignedSection;

    bool Refused() const { return misalignedLine != 0; }
    bool Empty() const {
        return cutAfterLine == 0 && recordsLeftOut == 0 && unreadableNumberLines.empty() && missingSections.empty() &&
               !Refused();
    }
};

struct TaggedLayout;

// Notes where the file was cut short, if it was: no line where a section or
// record may begin reads "</OrVALON>" (in any letter case).
void NoteCutShort(const std::vector<std::string>& lines, const TaggedLayout& map, LoadReport& report);
// Notes the sections a file that reaches its closing line lacks (a file cut
// short lacks the sections after the cut, which the cut already tells).
void NoteMissingSections(const TaggedLayout& map, LoadReport& report);
// Notes where a file's lines stop lining up, if they do.
void NoteMisaligned(const TaggedLayout& map, LoadReport& report);

// The one message for a load that was not whole.
std::string LoadReportMessage(const std::string& path, const LoadReport& report);
// The message for a file that was refused (report.Refused()).
std::string LoadRefusalMessage(const std::string& path, const LoadReport& report);

}  // namespace files
