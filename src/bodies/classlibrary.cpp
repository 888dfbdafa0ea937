#include "bodies/classlibrary.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/core/chars.h"
#include "platform/core/append.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"

namespace bodies {

std::string StoredClassName(const std::string& typed) {
    std::string s = typed;
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

namespace {

// A text item on one line: a line break inside it (a body name read from a
// file may hold one) would put every later record one line out of step.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

}  // namespace

std::string ClassRecordText(const ClassRecord& r) {
    using platform::FileNumber;
    const std::string lines[ClassRecordLines] = {OneLine(r.name),
                                                 OneLine(r.reference),
                                                 std::to_string(r.color),
                                                 FileNumber(r.minMass),
                                                 FileNumber(r.minSize),
                                                 FileNumber(r.minDistance),
                                                 FileNumber(r.maxDistance),
                                                 FileNumber(r.count),
                                                 FileNumber(r.maxMass),
                                                 FileNumber(r.maxSize),
                                                 FileNumber(r.useInCurrent ? -1 : 0)};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

namespace {

ClassRecord RecordAt(const std::vector<std::string>& lines, std::size_t at) {
    auto number = [&](int k) { return platform::Val(lines[at + static_cast<std::size_t>(k)]); };
    ClassRecord r;
    r.name = lines[at];
    r.reference = lines[at + 1];
    r.color = platform::ToInt16(number(2)).value_or(0);
    r.minMass = number(3);
    r.minSize = number(4);
    r.minDistance = number(5);
    r.maxDistance = number(6);
    r.count = number(7);
    r.maxMass = number(8);
    r.maxSize = number(9);
    r.useInCurrent = number(10) != 0;
    return r;
}

// What a line can stand for, looked at once per line.
struct LineLook {
    bool number = false;      // begins with a number, as the reader takes it
    bool asNumber = false;    // a number item exactly as the writer writes one
    bool asColour = false;    // a whole number with no blanks, as the colour is written
    bool asName = false;      // no blank, as a stored class name
    bool blank = false;
    // Values the writer puts in two places, however the number is typed: a
    // palette number (0 to 15) as the colour, 0 or -1 as the last item.
    bool palette = false, flag = false;
};

LineLook Look(const std::string& line) {
    LineLook k;
    k.number = platform::HoldsNumber(line);
    k.asNumber = k.number && line == platform::FileNumber(platform::Val(line));
    const std::size_t digitsAt = !line.empty() && line[0] == '-' ? 1 : 0;
    k.asColour = line.size() > digitsAt &&
                 std::all_of(line.begin() + static_cast<std::ptrdiff_t>(digitsAt), line.end(),
                             platform::chars::IsDigit);
    k.asName = line.find(' ') == std::string::npos;
    k.blank = line.find_first_not_of(" \t") == std::string::npos;
    const double v = platform::Val(line);
    k.palette = k.number && v >= 0 && v < static_cast<double>(ClassPalette.size()) && v == std::floor(v);
    k.flag = k.number && (v == 0 || v == -1);
    return k;
}

// The cost of a reading of the lines: first the lines it leaves out, then the
// lines of its records that do not look as the writer writes them, and those
// that hold what the writer never puts there (a colour off the palette, a
// last item other than 0 or -1). The cheapest reading is taken: a record
// written after part of one a crash left (or after a hand edit) reads as
// written, even where a class or body named by a number would let the lines
// line up another way too.
//
// Where two readings cost the same (numbers typed without the writer's
// blanks look alike wherever they stand, and so do names that are numbers),
// the one that leaves out later lines is taken. A library is written from
// its first line, one whole record after another, and loses its end when a
// write or a copy is cut short; taking the cut lines as the end of a record
// instead would make one up from the tail of a whole record and what is left
// of the cut one, and drop the whole one.
struct Cost {
    std::size_t skipped = 0;
    std::size_t unlike = 0;
    bool operator<(const Cost& o) const {
        return skipped != o.skipped ? skipped < o.skipped : unlike < o.unlike;
    }
};

// Whether lines at..at+10 have a record's shape, and how unlike the writer's
// they look.
std::optional<std::size_t> RecordShape(const std::vector<LineLook>& look, std::size_t at) {
    std::size_t unlike = 0;
    for (int k = 2; k < ClassRecordLines; ++k) {
        const LineLook& l = look[at + static_cast<std::size_t>(k)];
        if (!l.number) return std::nullopt;
        unlike += (k == 2 ? l.asColour : l.asNumber) ? 0 : 1;
        if (k == 2 && !l.palette) ++unlike;
        if (k == ClassRecordLines - 1 && !l.flag) ++unlike;
    }
    return unlike + (look[at].asName ? 0 : 1);
}

}  // namespace

std::vector<ClassRecord> ReadClassRecords(const std::vector<std::string>& lines, std::vector<SkippedLines>* skipped) {
    const std::size_t n = lines.size();
    std::vector<LineLook> look;
    look.reserve(n);
    for (const std::string& line : lines) look.push_back(Look(line));

    // best[j]: the cheapest reading of the first j lines; record[j]: whether
    // it ends with a record (else with a skipped line). Only a record that is
    // cheaper takes the place of a skipped line, so of equal readings the one
    // whose skipped lines come last is kept.
    constexpr std::size_t R = ClassRecordLines;
    std::vector<Cost> best(n + 1);
    std::vector<char> record(n + 1, 0);
    for (std::size_t j = 1; j <= n; ++j) {
        best[j] = {best[j - 1].skipped + 1, best[j - 1].unlike};
        if (j < R) continue;
        if (const auto unlike = RecordShape(look, j - R)) {
            const Cost c{best[j - R].skipped, best[j - R].unlike + *unlike};
            if (c < best[j]) {
                best[j] = c;
                record[j] = 1;
            }
        }
    }

    std::vector<std::size_t> starts;
    std::vector<SkippedLines> spans;
    bool spanShown = false;  // the span being gathered holds more than blanks
    for (std::size_t j = n; j > 0;) {
        if (record[j]) {
            starts.push_back(j - R);
            j -= R;
            continue;
        }
        --j;
        if (spans.empty() || spans.back().first != j + 2) {
            if (!spans.empty() && !spanShown) spans.pop_back();
            spans.push_back({j + 1, j + 1});
            spanShown = false;
        } else {
            spans.back().first = j + 1;
        }
        spanShown = spanShown || !look[j].blank;
    }
    if (!spans.empty() && !spanShown) spans.pop_back();
    if (skipped) *skipped = {spans.rbegin(), spans.rend()};

    std::vector<ClassRecord> records;
    for (auto it = starts.rbegin(); it != starts.rend() && records.size() < MaxClassRecords; ++it)
        records.push_back(RecordAt(lines, *it));
    return records;
}

std::string SkippedLinesMessage(const std::string& path, const std::vector<SkippedLines>& skipped) {
    if (skipped.empty()) return {};
    const SkippedLines& s = skipped.front();
    const std::string where = s.first == s.last
                                  ? "line " + std::to_string(s.first)
                                  : "lines " + std::to_string(s.first) + " to " + std::to_string(s.last);
    if (skipped.size() == 1)
        return path + ": " + where + (s.first == s.last ? " holds" : " hold") +
               " no whole class record and " + (s.first == s.last ? "was" : "were") + " skipped.";
    return path + ": " + std::to_string(skipped.size()) +
           " parts hold no whole class record and were skipped, the first at " + where + ".";
}

std::string ClassLibraryPath() { return platform::ProgramFolder() + "/Library"; }

std::vector<ClassRecord> ReadClassLibrary(const std::string& path, std::string* why) {
    std::vector<std::string> lines;
    platform::ReadOutcome r;
    // Room for every record the list keeps and as many lines again of
    // damage among them.
    const std::size_t maxLines = 2 * static_cast<std::size_t>(MaxClassRecords) * ClassRecordLines;
    if (!platform::ReadTextLines(path, lines, maxLines, MaxClassLibraryBytes, &r) &&
        r.refusal != platform::OpenRefusal::Missing) {
        if (why) *why = r.message;
        return {};
    }
    // Classes added while another program holds the library wait to be
    // added to it; they are the user's classes already. Each starts on a
    // line of its own, as it will in the file.
    if (const std::string kept = platform::KeptAppendText(path); !kept.empty() && lines.size() < maxLines) {
        std::vector<std::string> more =
            platform::SplitTextLines(platform::DecodeFileBytes(kept), maxLines - lines.size());
        lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    std::vector<SkippedLines> skipped;
    std::vector<ClassRecord> records = ReadClassRecords(lines, &skipped);
    if (why && !skipped.empty()) *why = SkippedLinesMessage(path, skipped);
    return records;
}

// The record starts on a line of its own whatever the file ends with, so the
// reader finds it by its shape even after part of a record a crash left.
bool AppendClassRecord(const std::string& path, const ClassRecord& r, std::string* why) {
    std::string refusal = platform::AppendRefusal(path);
    const bool ok = refusal.empty() &&
                    platform::AppendTaken(platform::AppendRecord(path, ClassRecordText(r)));
    if (!ok && why) *why = refusal.empty() ? path + " could not be written." : std::move(refusal);
    return ok;
}

}  // namespace bodies
