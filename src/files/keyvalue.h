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

// The per-body keys: for each body the stored columns of the body table but
// the orientation (engine::ForEachBodyColumn, record lines 0..13), each key
// being the column's name padded with blanks to its width, then the body
// number.
inline constexpr int kBodyWordCount = 14;
inline constexpr std::array<int, kBodyWordCount> kBodyKeyWidths = {10, 10, 10, 11, 11, 11, 11,
                                                                   11, 12, 12, 12, 12, 12, 12};

// The key of word w (0..13) for body j: the column's name padded with blanks
// to its width, then the body number with a blank before it.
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
