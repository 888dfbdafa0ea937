#pragma once
// The tagged situation format: the line splitter, the reader (text into a
// Situation) and the writer (a Situation into text). No files, prompts,
// windows or module state here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/loadreport.h"
#include "files/situation_value.h"

namespace files {

// Whether a line is the tagged document's closing tag, in any letter case,
// blanks after it aside.
bool IsDocumentEnd(std::string_view s);

inline constexpr const char* kTaggedMarker = "<OrVALON>";
inline constexpr const char* kPositionalMarker = "oRVALON";

// Splits decoded file text into lines. A line ends at a carriage return or a
// carriage return and line feed; a line feed alone stays inside its line
// (caption texts keep their line breaks that way). A text without any
// carriage return (a file written with line feeds alone) is split at its line
// feeds instead. A line end after the last line adds no empty line.
std::vector<std::string> SplitSituationText(std::string_view text);

// The number texts of the situation files (shared by every writer of
// situations): a double, a single and a whole number, each with its blank
// after it.
std::string DoubleText(double v);
std::string SingleText(float v);
std::string WholeText(long long v);
// Appends text as one line ended by CR LF. A carriage return inside it would
// end the line early and shift every later line, so it is written as a blank.
void AppendLine(std::string& out, std::string_view text);

// The situation in the tagged format, every line ended by CR LF. A number
// that is not finite cannot be written truly: firstNonFiniteLine, when given,
// receives the line of the first one (1-based; 0 when there is none), and
// such a text must not be saved.
std::string WriteTaggedSituation(const Situation& s, std::size_t* firstNonFiniteLine = nullptr);

// A tagged file read (lines[0] is the marker line) over the situation the
// program holds (now, taken over): the sections the file holds replace their
// parts, as a tagged load restores them; what the file holds unreadably keeps
// now's value and is noted in the report. A file whose lines do not line up
// with the layout is not read: the report is Refused() and the situation is
// now, unchanged.
struct TaggedRead {
    Situation situation;
    LoadReport report;
};
TaggedRead ReadTaggedSituation(const std::vector<std::string>& lines, Situation now);

}  // namespace files
