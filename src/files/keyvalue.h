#pragma once
// The key/value situation format: lines in pairs, a key line then its value
// line, starting with "intro" / "oRVALON", ending with the command count
// under "apc" and three value lines per command. No files, prompts, windows
// or module state here.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/situation_value.h"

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

// The situation in the key/value format, every line ended by CR LF. The
// dash-board windows' places are written whether they are open or not.
std::string WriteKeyValueSituation(const Situation& s);

// A key/value file's text over the situation the program holds (now, taken
// over): only
// what the file names changes (bodies above its count, orientation modes,
// engines, the boxes in slots, captions 2 to 4, autosave and output settings
// stay). nullopt for a damaged file: a first pair other than "intro" /
// "oRVALON", an "objects" outside 0..10000, or a value that must be a number
// (a dash-board place, the main window's width or height, a body's numbers, a
// command time) that is not one. A file cut inside its command records keeps
// its complete records.
std::optional<Situation> ReadKeyValueSituation(std::string_view text, Situation now);

}  // namespace files
