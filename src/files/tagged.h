#pragma once
// The tagged situation format: the line splitter, the writer's text and the
// restore of the sections. No files, prompts or windows here: the windows are
// reached through the installed SituationHost.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Whether a line is the tagged document's closing tag, in any case.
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

// The whole situation in the tagged format, every line ended by CR LF. A
// number that is not finite cannot be written truly: firstNonFiniteLine, when
// given, receives the line of the first one (1-based; 0 when there is none),
// and such a text must not be saved.
std::string BuildSituationText(std::size_t* firstNonFiniteLine = nullptr);

// Restores a tagged situation from its lines (lines[0] is the marker line):
// the reset a tagged load needs, the eight sections, the next autopilot
// command, the floating focus point and the closing steps. The engine state,
// Module1::Files and Module1::Autopilot are written; the windows are reached
// through the host. The title, isitname and the folders are the caller's.
void RestoreTaggedSituation(const std::vector<std::string>& lines);

// The reset that every recognised open makes before its format is read:
// pointer hidden, orientation modes and the command list cleared, collision
// count 0, and the host's own part (SituationHost::ResetForOpen).
void ResetBeforeOpen();

}  // namespace files
