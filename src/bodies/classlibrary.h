#pragma once
// The class library: named classes of bodies kept as records of eleven
// lines in the text file "Library" in the program folder. Numbers are
// written as the situation files write them ("." and all their digits), so
// the library reads back the same in every locale.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bodies {

struct ClassRecord {
    std::string name;       // as stored: blanks turned into "_"
    std::string reference;  // reference body name
    int16_t color = 15;     // palette number
    double minMass = 0;     // Earth masses
    double minSize = 0;     // metres
    double minDistance = 0, maxDistance = 0;  // metres
    double count = 0;       // number of objects
    double maxMass = 0;     // Earth masses
    double maxSize = 0;     // metres
    bool useInCurrent = false;  // "Use in Current Simulation"
};

inline constexpr int ClassRecordLines = 11;
inline constexpr int MaxClassRecords = 10000;

// Unit factors, in the order of the dialog's options: mass to Earth masses,
// size (diameter) to metres, distance to metres.
inline constexpr std::array<double, 4> MassFactors{1, 314.483728404982, 332946.050894784, 1 / 5.9736e24};
inline constexpr std::array<double, 4> SizeFactors{1000, 12742000, 1392000000, 138170000};
inline constexpr std::array<double, 4> DistanceFactors{1, 1000, 149597870691, 9460500000000000};

// The standard 16-colour palette, numbers 0..15, as 0xRRGGBB.
inline constexpr std::array<int32_t, 16> ClassPalette{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The class name as stored: every blank turned into "_".
std::string StoredClassName(const std::string& typed);

// The record as the file holds it: eleven lines, each with its CR LF (a line
// break inside a text item is written as a blank).
std::string ClassRecordText(const ClassRecord& r);
// Lines of the library that hold no whole record: part of a record a crash
// left, or a record damaged by hand. Numbered from 1.
struct SkippedLines {
    std::size_t first = 0, last = 0;
};
// The records of the library's lines. A record is found by its shape (eleven
// lines, the third to the eleventh numbers), so lines that hold no whole
// record are skipped (and listed in skipped, when given; blank lines are
// skipped without being listed) and the records after them still read in
// step. Of the ways the lines line up as records, the one that skips the
// fewest lines wins; of those, the one whose records hold nothing no hand
// types (a name with a blank, a colour off the palette, a last item other
// than 0, -1 or 1), that skips lines in the fewest places, whose records
// differ least from the writer's (numbers with their blank, the colour
// without), and that leaves out what is left of a record cut short at the
// end. Lines the readings alike take differently are skipped, and so is a
// record beside skipped lines that holds what no hand types or differs from
// the library's way in two places: where the lines around damage could line
// up as a record, none is made up. A whole record with one hand edit is
// listed as written, whatever surrounds it. At most MaxClassRecords are kept.
std::vector<ClassRecord> ReadClassRecords(const std::vector<std::string>& lines,
                                          std::vector<SkippedLines>* skipped = nullptr);
// The message telling that lines were skipped; empty when none were.
std::string SkippedLinesMessage(const std::string& path, const std::vector<SkippedLines>& skipped);

std::string ClassLibraryPath();  // "Library" in the program folder
// The largest library read: ten thousand records of long names.
inline constexpr std::uint64_t MaxClassLibraryBytes = 64ull * 1024 * 1024;
// The records of the library file; none when it is missing or unreadable.
// why (when given) receives the message for a library that exists but
// could not be read (no regular file, or larger than MaxClassLibraryBytes),
// or whose records could be read only in part (SkippedLinesMessage).
std::vector<ClassRecord> ReadClassLibrary(const std::string& path, std::string* why = nullptr);
// Appends one whole record, creating the file; whatever the file held stays
// as it was. False on failure; why (when given) then receives the message
// naming the path.
bool AppendClassRecord(const std::string& path, const ClassRecord& r, std::string* why = nullptr);

}  // namespace bodies
