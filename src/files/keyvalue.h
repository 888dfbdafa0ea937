#pragma once
// The key/value situation format: lines in pairs, a key line then its value
// line, starting with "intro" / "oRVALON", ending with the command count
// under "apc" and three value lines per command. No files, prompts or
// windows here: the windows are reached through the installed SituationHost.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace files {

// The per-body key words, in the order they are written, and the width each
// is padded to before the body number.
inline constexpr int kBodyWordCount = 14;
struct BodyWord {
    const char* word;
    int width;
};
inline constexpr std::array<BodyWord, kBodyWordCount> kBodyWords = {{{"objname", 10},
                                                                     {"objmass", 10},
                                                                     {"objref", 10},
                                                                     {"objcolor", 11},
                                                                     {"objsize", 11},
                                                                     {"objx", 11},
                                                                     {"objy", 11},
                                                                     {"objz", 11},
                                                                     {"objvx", 12},
                                                                     {"objvy", 12},
                                                                     {"objvz", 12},
                                                                     {"objdirx", 12},
                                                                     {"objdiry", 12},
                                                                     {"objdirz", 12}}};

// The key of word w (0..13) for body j: the word padded with blanks to its
// width, then the body number with a blank before it.
std::string BodyKey(int w, int j);
// The body a key names for word w: its first characters are the word and
// its last four characters read as the body number. nullopt otherwise.
std::optional<int> BodyOfKey(std::string_view key, int w);

// The whole situation in the key/value format, every line ended by CR LF.
// Window places come from the host; a closed window gives the place it
// would open at.
std::string BuildKeyValueText();

struct KeyValueSituation {
    // Value of each key as read (leading blanks of a key are not part of
    // it); the last occurrence wins.
    std::unordered_map<std::string, std::string> values;
    // The body values, [word][j] for bodies 1..objects; empty when absent.
    std::array<std::vector<std::optional<std::string>>, kBodyWordCount> bodies;
    int objects = 0;  // the count the bodies were read for
    bool hasCommands = false;
    struct Command {
        std::string Line;
        double Time = 0;
        std::string Comment;
    };
    std::vector<Command> commands;

    const std::string* Find(const std::string& key) const;
};

// Parses a key/value file's text. nullopt for a damaged file: a first pair
// other than "intro" / "oRVALON", an "objects" outside 0..10000, or a value
// that must be a number (a dash-board place, the main window's width or
// height, a body's numbers, a command time) that is not one. A file cut
// inside its command records keeps its complete records. objectsNow is the
// body count in memory, used when the file has no "objects".
std::optional<KeyValueSituation> ParseKeyValue(std::string_view text, int objectsNow);

// Applies a parsed file to the running program. Only what the file names
// changes: bodies above its count, orientation modes, engines, the boxes in
// slots, captions 2 to 4, autosave and output settings stay as they were.
void ApplyKeyValue(const KeyValueSituation& s);

}  // namespace files
