#pragma once
// The autopilot's command list, its next-command cursor and the fixed-column
// command line.
//
// A command line is a date (columns 1-23), a blank, a command word padded to
// 20 characters (columns 25-44) and the command's fields from column 45. The
// whole layout lives in the command table (autopilot_commands.h): one row per
// command word with, for each field, where the writer puts it and where
// readers take it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/autopilot_commands.h"
#include "engine/state.h"

namespace engine {

// The list itself (engine::AutopilotList, Module1::Autopilot) is module
// state in state.h. Entries 1..apc are used (index 0 never); every entry above
// apc holds "", 0, "". Times never decrease from 1 to apc, and a time of
// exactly 0 means "no command" and ends every search. The other half of the
// cursor, ApcNextTime and ApcPending, is read by the loop on every pass and
// lives in Module1::Loop.

// Entry i as the searches see it: an index outside 1..apc lies past the end
// of the list and reads as an empty line at time 0.
const std::string& AutopilotLineAt(const AutopilotList& list, long long i);
double AutopilotTimeAt(const AutopilotList& list, long long i);

enum class AutopilotAddResult { Added, NoTime, ListFull };

// Stable sorted insertion: the new entry goes after every entry whose time is
// not later than t. A time of 0 (or one that is not finite) would end the
// list at that entry, and a full list has no room: both are refused and the
// list is left as it was.
AutopilotAddResult InsertAutopilotCommand(AutopilotList& list, const std::string& line, double t,
                                          const std::string& comment);
// The message the editor shows for a refused Add ("" for Added).
std::string AutopilotAddMessage(AutopilotAddResult r);
// Removes entry k (1..apc); false, and nothing changed, for any other k.
bool RemoveAutopilotCommand(AutopilotList& list, int k);

// The execution time of a line: the value of its date text (columns 1-23).
double AutopilotLineTime(std::string_view line);

// ---- The command line ----

// The 20 characters of the command word (fewer when the line is shorter).
std::string_view CommandWordOf(std::string_view line);
// The command whose padded word equals the line's columns 25-44 exactly
// (case and blanks included); None when none does.
ApCommand CommandOfLine(std::string_view line);

// Builds a line: the date text, one blank, the command word padded to its
// width, then each field's text in table order (missing texts count as empty)
// with its suffix and padding. A text longer than its space pushes the later
// fields to the right. The line of None is the date and one blank.
std::string ComposeCommandLine(std::string_view dateText, ApCommand c, std::span<const std::string> fieldTexts);

// The characters of a read window, as they stand.
std::string ReadWindow(std::string_view line, const ApWindow& w);
// Columns column..column+length-1 (1-based), fewer when the line is shorter.
inline std::string Mid(std::string_view s, int column, int length) {
    return ReadWindow(s, ApWindow{ApWindow::At, column, length});
}
// A field's text without its padding: trailing blanks, or blanks on both sides.
inline std::string_view TrimRight(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}
inline std::string_view TrimBoth(std::string_view s) {
    const std::size_t begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view() : TrimRight(s.substr(begin));
}
// The window of the field of command c ("" when there is no such field).
std::string ReadCommandField(std::string_view line, ApCommand c, ApKey field);

struct ParsedCommandLine {
    ApCommand command = ApCommand::None;
    std::vector<std::string> fields;  // the read windows, in table order
};
ParsedCommandLine ParseCommandLine(std::string_view line);

// "Graphics": the option words the writer puts from column 45 and the flags
// readers find when a word starts anywhere in columns 45 to 77.
struct GraphicsOptions {
    bool trails = false, labels = false, images = false, plot = false, exaggerate = false;
    bool operator==(const GraphicsOptions&) const = default;
};
std::string GraphicsOptionsText(const GraphicsOptions& o);
GraphicsOptions ReadGraphicsOptions(std::string_view line);

// "Time Scale" units, matched exactly against the last 7 characters of the
// line; any other text counts as seconds.
struct TimeUnit {
    std::string_view text;
    double seconds;
};
inline constexpr std::array<TimeUnit, 6> AutopilotTimeUnits{{{"Seconds", 1},
                                                             {"Minutes", 60},
                                                             {"Hours  ", 3600},
                                                             {"Days   ", 86400},
                                                             {"Months ", 86400.0 * 30},
                                                             {"Years  ", 86400.0 * 365}}};
double TimeUnitSeconds(std::string_view unit);

// Metres of a length unit of the Zoom and Focus commands ("Km", "AU", "LY");
// nothing for any other text.
std::optional<double> LengthUnitMetres(std::string_view unit);

// The body a command line names in the field that starts at column and is
// width characters wide: first the body whose name equals the field without
// its trailing blanks; only when none does, the first body whose name equals
// the line's characters from column over the name's length. Bodies 1..objects
// only; an empty name never matches. 0 when no body is named.
int FindBodyInLine(std::string_view line, int column, int width);
// The same over the read window of the field of command c.
int FindBodyInField(std::string_view line, ApCommand c, ApKey field);

}  // namespace engine

namespace Module1 {
// Sets the cursor on the first command not earlier than SecondsElapsed (a
// command due exactly now counts) and arms the autopilot when there is one.
// It never disarms it: the executor does that when it steps past the end.
void FindNextAutopilotCommand();
}  // namespace Module1
