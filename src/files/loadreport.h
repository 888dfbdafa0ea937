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

    bool Empty() const { return cutAfterLine == 0 && recordsLeftOut == 0 && unreadableNumberLines.empty(); }
};

struct TaggedLayout;

// Notes where the file was cut short, if it was: no line where a section or
// record may begin reads "</OrVALON>" (in any letter case).
void NoteCutShort(const std::vector<std::string>& lines, const TaggedLayout& map, LoadReport& report);

// The one message for a load that was not whole.
std::string LoadReportMessage(const std::string& path, const LoadReport& report);

}  // namespace files
