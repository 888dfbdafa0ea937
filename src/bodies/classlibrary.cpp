#include "bodies/classlibrary.h"

#include <algorithm>
#include <cmath>
#include <compare>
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
    // A number with the one blank the writer puts after a number item (and
    // maybe the one before it). A name, a reference or a colour never ends
    // so: "0 " is a last item, "0" may as well be a class name.
    bool item = false;
    bool colour = false;  // a whole number with no blanks, as the colour is written
    bool name = false;    // not empty and no blank, as a stored class name
    bool blank = false;
    // Values the writer puts in two places, however the number is typed: a
    // palette number (0 to 15) as the colour, 0 or -1 as the last item.
    bool palette = false, flag = false;
};

LineLook Look(const std::string& line) {
    LineLook k;
    k.number = platform::HoldsNumber(line);
    std::string_view core(line);
    const bool blankAfter = !core.empty() && core.back() == ' ';
    if (blankAfter) core.remove_suffix(1);
    if (!core.empty() && core.front() == ' ') core.remove_prefix(1);
    k.item = blankAfter && OneNumber(core);
    const std::size_t digitsAt = !line.empty() && line[0] == '-' ? 1 : 0;
    k.colour = line.size() > digitsAt &&
               std::all_of(line.begin() + static_cast<std::ptrdiff_t>(digitsAt), line.end(),
                           platform::chars::IsDigit);
    k.name = !line.empty() && line.find_first_of(" \t") == std::string::npos;
    k.blank = line.find_first_not_of(" \t") == std::string::npos;
    const double v = platform::Val(line);
    k.palette = k.number && v >= 0 && v < static_cast<double>(ClassPalette.size()) && v == std::floor(v);
    k.flag = k.number && (v == 0 || v == -1);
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

// What a record holds that neither the writer nor a careful hand puts there:
// a name that is empty or holds a blank, a colour that is no palette number
// written as a whole number, a last item other than 0 or -1. A library read
// whole keeps such records; beside damaged lines they are in doubt.
std::size_t Faults(const std::vector<LineLook>& look, std::size_t at) {
    const LineLook& colour = look[at + 2];
    return (look[at].name ? 0 : 1) + (colour.colour ? 0 : 1) + (colour.palette ? 0 : 1) +
           (look[at + RecordLines - 1].flag ? 0 : 1);
}

// The number lines of a record written without the blank after them. Hands
// often type them so; a line read in the wrong place shows it too.
std::size_t BareNumbers(const std::vector<LineLook>& look, std::size_t at) {
    std::size_t bare = 0;
    for (std::size_t k = 3; k < RecordLines; ++k) bare += look[at + k].item ? 0 : 1;
    return bare;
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
                          : place == 2 ? k.colour && k.palette
                                       : place == 1 || k.number || l + 1 == n;
        if (!fits) return false;
    }
    return true;
}

// The cost of a reading of the lines, compared in this order: the lines it
// leaves out, the faults of its records, the lines it leaves out that are no
// record cut short at the end, and the bare number lines of its records. A
// library is written one whole record after another and loses its end when
// a write or a copy is cut short, so of two readings otherwise alike the one
// that leaves out such an end is taken.
struct Cost {
    std::size_t skipped = 0, faults = 0, inside = 0, bare = 0;
    Cost operator+(const Cost& o) const {
        return {skipped + o.skipped, faults + o.faults, inside + o.inside, bare + o.bare};
    }
    auto operator<=>(const Cost&) const = default;
};

}  // namespace

std::vector<ClassRecord> ReadClassRecords(const std::vector<std::string>& lines, std::vector<SkippedLines>* skipped) {
    const std::size_t n = lines.size();
    std::vector<LineLook> look;
    look.reserve(n);
    for (const std::string& line : lines) look.push_back(Look(line));
    std::vector<std::optional<Cost>> record(n);
    for (std::size_t i = 0; i + RecordLines <= n; ++i)
        if (RecordShape(look, i)) record[i] = Cost{0, Faults(look, i), 0, BareNumbers(look, i)};

    // before[j]: the cheapest reading of lines [0, j), a record following.
    // from[i]: the cheapest reading of lines [i, n); holding[i]: the
    // cheapest of those that hold a record.
    const Cost leftOut{1, 0, 1, 0};
    std::vector<Cost> before(n + 1);
    for (std::size_t j = 1; j <= n; ++j) {
        before[j] = before[j - 1] + leftOut;
        if (j >= RecordLines && record[j - RecordLines])
            before[j] = std::min(before[j], before[j - RecordLines] + *record[j - RecordLines]);
    }
    // The last lines left out: a record cut short, or lines left out like any.
    auto End = [&](std::size_t i) { return Cost{n - i, 0, CutRecord(look, i) ? 0 : n - i, 0}; };
    const Cost none{n + 1, 0, 0, 0};  // dearer than any reading
    std::vector<Cost> from(n + 1), holding(n + 1, none);
    for (std::size_t i = n; i-- > 0;) {
        holding[i] = holding[i + 1] + leftOut;
        if (record[i]) holding[i] = std::min(holding[i], *record[i] + from[i + RecordLines]);
        from[i] = std::min(End(i), holding[i]);
    }
    const Cost best = from[0];

    // Where two cheapest readings part, neither is taken: a line that more
    // than one of them uses in its own way (in a record starting here or
    // there, or left out) is in doubt, and so is every record holding one.
    std::vector<int> uses(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (record[i] && before[i] + *record[i] + from[i + RecordLines] == best)
            for (std::size_t k = i; k < i + RecordLines; ++k) ++uses[k];
    }
    for (std::size_t l = 0, endFrom = n; l < n; ++l) {
        if (endFrom == n && before[l] + End(l) == best) endFrom = l;
        if (endFrom <= l || before[l] + leftOut + holding[l + 1] == best) ++uses[l];
    }
    std::vector<char> read(n, 0), left(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!record[i] || before[i] + *record[i] + from[i + RecordLines] != best) continue;
        read[i] = std::all_of(uses.begin() + static_cast<std::ptrdiff_t>(i),
                              uses.begin() + static_cast<std::ptrdiff_t>(i + RecordLines), [](int u) { return u == 1; });
        if (read[i]) std::fill_n(left.begin() + static_cast<std::ptrdiff_t>(i), RecordLines, 0);
    }

    // Beside lines left out, a record with faults is in doubt: the lines
    // around damage can line up as one, a line moved in or out of place. In
    // a library whose number lines keep the blank after them (no more lines
    // without it than records, as one record read out of place among whole
    // ones would show), a number line without it is in doubt there too.
    std::size_t bare = 0, kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!read[i]) continue;
        bare += BareNumbers(look, i);
        ++kept;
    }
    const bool blankAfterNumbers = bare <= kept;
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
        const bool inDoubt = Faults(look, i) > 0 || (blankAfterNumbers && BareNumbers(look, i) > 0);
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
