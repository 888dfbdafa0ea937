#pragma once
// The older positional situation format ("oRVALON" as its first item): a
// sequence of items, read in a fixed order. Nothing writes it. The reader
// (Module1::ReadOldSituation) checks the whole file and makes a Situation;
// no files, prompts, windows or module state here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/situation_value.h"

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

// The items of the header (1..29), the caption block (30..45), the
// extended-block marker (46) and the extended block (47..146) by name.
enum class PositionalItem : int {
    Marker = 1,
    RefBox1Open = 3,
    RefBox1Left,
    RefBox1Top,
    RefBox1First,
    RefBox1Second,
    RefBox1A,
    RefBox1B,
    RefBox2Open,  // 10; items 11..16 as 4..9
    ScalePixel = 17,
    SecondsElapsed,
    Timescale,
    OffsetX,
    OffsetY,
    FocusObject,
    Objects,
    Menus,
    Labels,
    TiltBars,
    TimeBackwards,
    SituationPath,
    DashWindows,    // 29
    FirstCaption,   // 30: four items for each of the four captions
    ExtendedMarker = 46,
    OrbitBoxOpen,   // 47
    OrbitBoxBody,
    OrbitBoxLeft,
    OrbitBoxTop,
    RotatingFrame,  // 51
    TimeForward,
    BackColor,
    Exaggerate,
    MinObjectSize,
    MainWindowPlace,  // 56
    Anchor,
    ThrustBoxOpen,
    ThrustBoxPlace,
    ThrustBoxNames,  // 60
    Drawing,
    ResumedFromDir,
    ResumedFromName,
    AutoSave,
    AutoSaveMax,
    AutoSaveNextTime,  // 66; 67..146 are placeholders
};

// The reader's command-list mode: the whole text read as command records
// (line, time, comment; a character U+00FF of the comment read as ","), at
// most 10000. Nothing in the program reaches it.
std::vector<Command> ReadPositionalCommandList(std::string_view text);

}  // namespace files

namespace Module1 {

// A positional file's text over the situation the program holds (now, taken
// over): the
// bodies, clock, view, preferences, captions, the windows' places and the
// command list it gives. nullopt for a damaged file: a first item other than
// "oRVALON", a body count (item 23) outside 0..10000, or a file that ends
// before its last body record. A file cut inside its command records keeps
// its complete records. path is the file's (an autosave setting is never
// taken for a resume file).
std::optional<files::Situation> ReadOldSituation(std::string_view text, const std::string& path, files::Situation now);

}  // namespace Module1
