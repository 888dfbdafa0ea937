#pragma once
// The older positional situation format ("oRVALON" as its first item): a
// sequence of items, read in a fixed order. Reading is two steps: the text is
// parsed into a PositionalSituation (nothing changes), and only a valid one is
// applied. No files, prompts or windows here: the windows are reached
// through the installed SituationHost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Splits decoded text into items. Commas and line ends (CR LF, CR or LF)
// separate; blanks before an item are skipped; an item that begins with a
// double quote runs to the next double quote (commas and line ends inside
// it stay) and anything after that quote up to the next separator is
// dropped; an unquoted item loses its trailing blanks. An empty line is one
// empty item; a line end after the last item adds none.
std::vector<std::string> SplitPositionalItems(std::string_view text);

// Fixed columns of an item, counted in characters from 1: characters a..b,
// the text from column a on, the first and the last n characters. Columns
// beyond the text give what there is (possibly nothing).
std::string ItemColumns(std::string_view s, int a, int b);
std::string ItemFrom(std::string_view s, int a);
std::string FirstChars(std::string_view s, int n);
std::string LastChars(std::string_view s, int n);

// One body record as read.
struct PositionalBody {
    int Index = 0;  // the body it fills
    std::string Name, Ref;
    std::string Mass, Color, Size, X, Y, Z, Vx, Vy, Vz;  // number items as written
};

struct PositionalCommand {
    std::string Line, Time, Comment;
};

inline constexpr int kPositionalHeaderItems = 29;
inline constexpr int kPositionalCaptionItems = 16;
inline constexpr int kPositionalExtendedItems = 100;

// A whole positional file, every item as read. Header item n is Header[n-1];
// caption slot k's four items are Captions[4(k-1)] .. Captions[4(k-1)+3];
// extended item n (47..146) is (*Extended)[n-47].
struct PositionalSituation {
    std::array<std::string, kPositionalHeaderItems> Header;
    std::array<std::string, kPositionalCaptionItems> Captions;
    std::string Marker46;
    std::optional<std::array<std::string, kPositionalExtendedItems>> Extended;
    int objects = 0;  // item 23, checked
    std::vector<PositionalBody> Bodies;
    std::vector<PositionalCommand> Commands;  // complete records, at most 10000

    const std::string& Item(int n) const;  // header or extended item n; "" when absent
};

// Parses a positional file's text. nullopt for a damaged file: a first item
// other than "oRVALON", a body count (item 23) outside 0..10000, or a file
// that ends before its last body record. A file cut inside its command
// records keeps its complete records.
std::optional<PositionalSituation> ParsePositional(std::string_view text);

// Applies a parsed file to the running program after the caller's reset
// (ResetBeforeOpen), in the reader's order: header, dash-board windows,
// captions, the extended block, bodies, tilt, the default orbit box, the
// command list, the reference boxes, screen positions, lists and labels, the
// default thrust box. path is the file's path (an autosave setting is never
// taken for a resume file). The title, isitname and the folders are the
// caller's.
void ApplyPositional(const PositionalSituation& s, const std::string& path);

// The reader's command-list mode: the whole file read as command records
// (line, time, comment; a character U+00FF of the comment read as ","),
// replacing the command list. Returns the lines in order, for the autopilot
// editor's list. Nothing in the program reaches it.
std::vector<std::string> ReadPositionalCommandList(std::string_view text);

}  // namespace files
