#include "bodies/classlibrary.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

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

// Whether the text is one number and nothing more: a sign, digits with at
// most one point, an exponent.
bool OneNumber(std::string_view s) {
    using platform::chars::IsDigit;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = 0;
    for (bool point = false; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t from = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == from) return false;
    }
    return i == s.size();
}

// What a line can stand for, looked at once per line.
struct LineLook {
    bool number = false;  // begins with a number, as the reader takes it
    bool bare = false;    // no blank before or after the text
    // One number with a blank beside it: as the writer puts a number item
    // (" 1 ", "-4 "), or as a hand that left one blank out (" 1", "1 ").
    bool item = false;
    // One number with no blank beside it. A stored name never holds a blank,
    // so "0" may as well be a class name.
    bool lone = false;
    // A whole number (digits, maybe a sign), with or without a blank beside
    // it: the writer puts the colour so with none ("11"); a hand may type it
    // like the other numbers (" 11 ").
    bool whole = false;
    bool name = false;  // not empty and no blank, as a stored class name
    bool blank = false;
    // Values the writer puts in two places, however the number is typed: a
    // palette number (0 to 15) as the colour, 0 or -1 as the last item. A
    // hand may type 1 there for "use it".
    bool palette = false, flag = false, one = false;
};

LineLook Look(const std::string& line) {
    LineLook k;
    k.number = platform::HoldsNumber(line);
    std::string_view core(line);
    const bool blankAfter = !core.empty() && core.back() == ' ';
    if (blankAfter) core.remove_suffix(1);
    const bool blankBefore = !core.empty() && core.front() == ' ';
    if (blankBefore) core.remove_prefix(1);
    k.bare = !blankAfter && !blankBefore;
    k.item = !k.bare && OneNumber(core);
    k.lone = k.bare && OneNumber(core);
    const std::size_t digitsAt = !core.empty() && core[0] == '-' ? 1 : 0;
    k.whole = core.size() > digitsAt && std::all_of(core.begin() + static_cast<std::ptrdiff_t>(digitsAt), core.end(),
                                                    platform::chars::IsDigit);
    k.name = !line.empty() && line.find_first_of(" \t") == std::string::npos;
    k.blank = line.find_first_not_of(" \t") == std::string::npos;
    const double v = platform::Val(line);
    k.palette = k.number && v >= 0 && v < static_cast<double>(ClassPalette.size()) && v == std::floor(v);
    k.flag = k.number && (v == 0 || v == -1);
    k.one = k.number && v == 1;
    return k;
}

constexpr std::size_t RecordLines = ClassRecordLines;

// Whether lines at..at+10 have a record's shape: the third to the eleventh
// lines hold numbers.
bool RecordShape(const std::vector<LineLook>& look, std::size_t at) {
    for (std::size_t k = 2; k < RecordLines; ++k)
        if (!look[at + k].number) return false;
    return true;
}

// What a record holds that neither the writer nor a hand puts there: a name
// that is empty or holds a blank, a colour that is no palette number written
// as a whole number, a last item other than 0, -1 or 1. A library read whole
// keeps such records; beside damaged lines they are in doubt.
std::size_t Faults(const std::vector<LineLook>& look, std::size_t at) {
    const LineLook& colour = look[at + 2];
    const LineLook& last = look[at + RecordLines - 1];
    return (look[at].name ? 0 : 1) + (colour.whole ? 0 : 1) + (colour.palette ? 0 : 1) +
           (last.flag || last.one ? 0 : 1);
}

// The lines of a record that differ from the writer's in a way a hand edit
// explains: the colour typed like a number item, 1 as the last item, and
// (when bareNumbers) a number line without a blank beside it.
std::size_t Edits(const std::vector<LineLook>& look, std::size_t at, bool bareNumbers) {
    const LineLook& colour = look[at + 2];
    const LineLook& last = look[at + RecordLines - 1];
    std::size_t edits = colour.whole && !colour.bare ? 1 : 0;
    for (std::size_t k = 3; k + 1 < RecordLines; ++k) edits += bareNumbers && !look[at + k].item ? 1 : 0;
    return edits + ((bareNumbers && !last.item) || last.one ? 1 : 0);
}

// Whether lines from..end could be what is left of a record cut short: fewer
// than a record's lines, each fitting its place without a fault. The last
// may be cut too; what is left of a name or a colour still fits its place.
bool CutRecord(const std::vector<LineLook>& look, std::size_t from) {
    const std::size_t n = look.size();
    if (n - from >= RecordLines) return false;
    for (std::size_t l = from; l < n; ++l) {
        const LineLook& k = look[l];
        const std::size_t place = l - from;
        const bool fits = place == 0   ? k.name
                          : place == 2 ? k.whole && k.bare && k.palette
                                       : place == 1 || k.number || l + 1 == n;
        if (!fits) return false;
    }
    return true;
}

// The cost of a reading of the lines, compared in this order: the lines it
// leaves out, the faults of its records, the runs of lines it leaves out,
// the hand edits of its records, and the lines it leaves out that are no
// record cut short at the end. Damage is in one place more often than in
// two: a reading that leaves out one record that lost or gained a line is
// taken before one that slides the records after it out of step and back.
// A library is written one whole record after another and loses its end when
// a write or a copy is cut short, so of two readings otherwise alike the one
// that leaves out such an end is taken.
//
// Counts of lines stay far below 32 bits (a list of lines that long would not
// fit in memory); kept to 32 bits, the tables of costs of the largest
// library take little memory, whose filling is most of the reading time.
struct Cost {
    std::uint32_t skipped = 0, faults = 0, runs = 0, edits = 0, inside = 0;
    Cost operator+(const Cost& o) const {
        return {skipped + o.skipped, faults + o.faults, runs + o.runs, edits + o.edits, inside + o.inside};
    }
    auto operator<=>(const Cost&) const = default;
};

// A reading of the lines: read[i] where a record taken starts at line i,
// left[l] for each line left out.
struct Reading {
    std::vector<char> read, left;
};

// The cheapest reading of the lines, number lines without a blank beside
// them counted as hand edits or not. Where two cheapest readings part,
// neither is taken: a line that more than one of them uses in its own way (in
// a record starting here or there, or left out) is in doubt, and so is every
// record holding one.
Reading Cheapest(const std::vector<LineLook>& look, bool bareNumbers) {
    const std::size_t n = look.size();
    const auto count = [](std::size_t c) { return static_cast<std::uint32_t>(c); };
    // What a record starting at each line costs, where the lines have a
    // record's shape.
    struct Candidate {
        bool shape = false;
        std::uint8_t faults = 0, edits = 0;
    };
    std::vector<Candidate> candidate(n);
    for (std::size_t i = 0; i + RecordLines <= n; ++i) {
        if (RecordShape(look, i))
            candidate[i] = {true, static_cast<std::uint8_t>(Faults(look, i)),
                            static_cast<std::uint8_t>(Edits(look, i, bareNumbers))};
    }
    auto record = [&](std::size_t i) { return Cost{0, candidate[i].faults, 0, candidate[i].edits, 0}; };

    // closed[j], open[j]: the cheapest reading of lines [0, j) that ends with
    // a record (or holds nothing), and one that ends with a line left out.
    const Cost leftOut{1, 0, 0, 0, 1}, newRun{0, 0, 1, 0, 0};
    const Cost none{count(n + 1), 0, 0, 0, 0};  // dearer than any reading
    std::vector<Cost> closed(n + 1, none), open(n + 1, none);
    closed[0] = {};
    for (std::size_t j = 1; j <= n; ++j) {
        open[j] = std::min(closed[j - 1] + newRun, open[j - 1]) + leftOut;
        if (j >= RecordLines && candidate[j - RecordLines].shape)
            closed[j] = std::min(closed[j - RecordLines], open[j - RecordLines]) + record(j - RecordLines);
    }
    // The last lines left out, from just after a record: a record cut short,
    // or lines left out like any.
    auto End = [&](std::size_t i) {
        return i == n ? Cost{} : Cost{count(n - i), 0, 1, 0, CutRecord(look, i) ? 0 : count(n - i)};
    };
    // from[i]: the cheapest reading of lines [i, n), line i just after a
    // record; holding[i]: line i just after a line left out, a record
    // following.
    std::vector<Cost> from(n + 1), holding(n + 1, none);
    for (std::size_t i = n; i-- > 0;) {
        const Cost viaRecord = candidate[i].shape ? record(i) + from[i + RecordLines] : none;
        holding[i] = std::min(viaRecord, leftOut + holding[i + 1]);
        from[i] = std::min({viaRecord, newRun + leftOut + holding[i + 1], End(i)});
    }
    const Cost best = from[0];

    auto onBest = [&](std::size_t i) {
        return candidate[i].shape && std::min(closed[i], open[i]) + record(i) + from[i + RecordLines] == best;
    };
    std::vector<int> uses(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (onBest(i))
            for (std::size_t k = i; k < i + RecordLines; ++k) ++uses[k];
    }
    for (std::size_t l = 0, endFrom = n; l < n; ++l) {
        if (endFrom == n && closed[l] + End(l) == best) endFrom = l;
        if (endFrom <= l || std::min(closed[l] + newRun, open[l]) + leftOut + holding[l + 1] == best) ++uses[l];
    }
    Reading r{std::vector<char>(n, 0), std::vector<char>(n, 1)};
    for (std::size_t i = 0; i < n; ++i) {
        if (!onBest(i)) continue;
        const auto first = uses.begin() + static_cast<std::ptrdiff_t>(i);
        r.read[i] = std::all_of(first, first + static_cast<std::ptrdiff_t>(RecordLines), [](int u) { return u == 1; });
        if (r.read[i]) std::fill_n(r.left.begin() + static_cast<std::ptrdiff_t>(i), RecordLines, 0);
    }
    return r;
}

// Whether the records read keep the blank beside their number lines: no more
// than a quarter of those lines lack it. A record read out of place among
// whole ones, a name among its numbers, does not tip the count.
bool BlankKept(const std::vector<LineLook>& look, const std::vector<char>& read) {
    std::size_t bare = 0, numbers = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i]) continue;
        for (std::size_t k = 3; k < RecordLines; ++k) bare += look[i + k].item ? 0 : 1;
        numbers += RecordLines - 3;
    }
    return 4 * bare <= numbers;
}

}  // namespace

std::vector<ClassRecord> ReadClassRecords(const std::vector<std::string>& lines, std::vector<SkippedLines>* skipped) {
    const std::size_t n = lines.size();
    std::vector<LineLook> look;
    look.reserve(n);
    for (const std::string& line : lines) look.push_back(Look(line));

    // Number lines without a blank beside them are a hand edit only in a
    // library that keeps the blank; some hands type every number so. The
    // lines tell the library's way first (leaving out whole numbers up to 15:
    // every library writes its colours so), then the records read: where they
    // tell the other way, the lines are read again that way.
    std::size_t items = 0, bare = 0;
    for (const LineLook& k : look) {
        items += k.item ? 1 : 0;
        bare += k.lone && !(k.whole && k.palette) ? 1 : 0;
    }
    bool blankKept = items >= bare;
    Reading reading = Cheapest(look, blankKept);
    if (BlankKept(look, reading.read) != blankKept) {
        blankKept = !blankKept;
        reading = Cheapest(look, blankKept);
    }
    std::vector<char>& read = reading.read;
    std::vector<char>& left = reading.left;

    // Beside lines left out, a record is in doubt where it holds what no
    // hand types, or differs from the library's way in two places: the lines
    // around damage, a line moved in or out of place, can line up as such a
    // record. One hand edit alone (a number without its blank, the colour
    // typed like a number, 1 for "use it") is no doubt: a whole record beside
    // damage is listed as written.
    auto damageAt = [&](std::size_t l, bool forward) {  // left-out lines holding more than blanks start at l
        for (; l < n && left[l]; l = forward ? l + 1 : l - 1) {
            if (!look[l].blank) return true;
            if (!forward && l == 0) break;
        }
        return false;
    };
    std::vector<std::size_t> doubted;
    for (std::size_t i = 0; i < n; ++i) {
        if (!read[i]) continue;
        const bool inDoubt = Faults(look, i) > 0 || Edits(look, i, blankKept) > 1;
        if (inDoubt && ((i > 0 && damageAt(i - 1, false)) || damageAt(i + RecordLines, true))) doubted.push_back(i);
    }
    for (const std::size_t i : doubted) {
        read[i] = 0;
        std::fill_n(left.begin() + static_cast<std::ptrdiff_t>(i), RecordLines, 1);
    }

    std::vector<ClassRecord> records;
    std::vector<SkippedLines> spans;
    for (std::size_t l = 0; l < n;) {
        if (read[l]) {
            if (records.size() < MaxClassRecords) records.push_back(RecordAt(lines, l));
            l += RecordLines;
            continue;
        }
        // A run of left-out lines is told unless it holds only blank lines.
        const std::size_t first = l;
        bool shown = false;
        for (; l < n && !read[l]; ++l) shown = shown || !look[l].blank;
        if (shown) spans.push_back({first + 1, l});
    }
    if (skipped) *skipped = std::move(spans);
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
