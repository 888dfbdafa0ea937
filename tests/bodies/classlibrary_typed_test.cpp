// Class libraries typed by hand, then damaged: a record cut short, a line
// lost, a line added. Every whole record is listed with the values typed,
// whatever damage is beside it; no class is made up of damaged lines; the
// lines skipped, and only they, are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bodies/classlibrary.h"

namespace {

using bodies::ClassRecord;
constexpr auto kLines = static_cast<std::size_t>(bodies::ClassRecordLines);

bool SameClass(const ClassRecord& a, const ClassRecord& b) {
    return a.name == b.name && a.reference == b.reference && a.color == b.color && a.minMass == b.minMass &&
           a.minSize == b.minSize && a.minDistance == b.minDistance && a.maxDistance == b.maxDistance &&
           a.count == b.count && a.maxMass == b.maxMass && a.maxSize == b.maxSize &&
           a.useInCurrent == b.useInCurrent;
}

std::vector<std::string> WrittenLines(const ClassRecord& r) {
    const std::string text = bodies::ClassRecordText(r);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

ClassRecord Belt() {
    ClassRecord r{"Belt", "Sun", 7};
    r.minMass = 1;
    r.minSize = 1000;
    r.minDistance = 3e11;
    r.maxDistance = 5e11;
    r.count = 200;
    r.maxMass = 2e10;
    r.maxSize = 5000;
    return r;
}

// A record as the program writes it with lines typed over by hand, each
// next to each kind of damage: the record is listed with the values typed
// and only the damaged lines are skipped. A number without its trailing
// blank, the colour typed " 11 " and the use flag typed "1" once dropped
// the whole record beside damage, and the message then told its lines as
// holding no whole record. A number that keeps only its leading blank is no
// hand edit, so it leaves room for one more.
TEST(ClassLibraryRecord, AWholeRecordTypedOverByHandIsListedBesideDamage) {
    struct Line {
        std::size_t line;  // from 0
        const char* text;
    };
    struct Edit {
        const char* what;
        std::vector<Line> lines;
        ClassRecord typed;
    };
    auto with = [](auto change) {
        ClassRecord r = Belt();
        change(r);
        return r;
    };
    const Edit edits[] = {
        {"as written", {}, Belt()},
        {"the mass typed \" 1\"", {{3, " 1"}}, Belt()},
        {"the mass typed \"1\"", {{3, "1"}}, Belt()},
        {"the count typed \"200\"", {{7, "200"}}, Belt()},
        {"the largest size typed \" 5000\"", {{9, " 5000"}}, Belt()},
        {"a distance typed \" 3e11 \"", {{5, " 3e11 "}}, Belt()},
        {"the colour typed \" 11 \"", {{2, " 11 "}}, with([](ClassRecord& r) { r.color = 11; })},
        {"the colour typed \"11 \"", {{2, "11 "}}, with([](ClassRecord& r) { r.color = 11; })},
        {"the use flag typed \"1\"", {{10, "1"}}, with([](ClassRecord& r) { r.useInCurrent = true; })},
        {"the use flag typed \"-1\"", {{10, "-1"}}, with([](ClassRecord& r) { r.useInCurrent = true; })},
        {"the use flag typed \" 0\"", {{10, " 0"}}, Belt()},
        {"the reference left empty", {{1, ""}}, with([](ClassRecord& r) { r.reference.clear(); })},
        {"the reference a number", {{1, "7"}}, with([](ClassRecord& r) { r.reference = "7"; })},
        {"the name a number", {{0, "2024"}}, with([](ClassRecord& r) { r.name = "2024"; })},
        // " 1" beside each other kind of hand edit.
        {"the mass typed \" 1\" and the colour \" 11 \"", {{3, " 1"}, {2, " 11 "}},
         with([](ClassRecord& r) { r.color = 11; })},
        {"the largest size typed \" 5000\" and the use flag \"1\"", {{9, " 5000"}, {10, "1"}},
         with([](ClassRecord& r) { r.useInCurrent = true; })},
        {"the mass typed \" 1\" and the count \"200\"", {{3, " 1"}, {7, "200"}}, Belt()},
    };
    ClassRecord rock{"Rock", "Sun", 12};
    rock.minMass = 0.5;
    rock.count = 80;
    std::vector<std::string> cut = WrittenLines(rock), lost = cut;
    cut.resize(3);
    lost.erase(lost.begin() + 5);
    const std::vector<std::string> note{"new classes below"};
    struct Damage {
        const char* what;
        const std::vector<std::string>& lines;
        bool before;  // the damage comes before the record
    };
    const Damage damages[] = {
        {"then the first 3 lines of a cut record", cut, false},
        {"after the first 3 lines of a cut record", cut, true},
        {"then a record that lost a line", lost, false},
        {"after a record that lost a line", lost, true},
        {"then a note", note, false},
        {"after a note", note, true},
    };
    for (const Edit& e : edits) {
        std::vector<std::string> record = WrittenLines(Belt());
        for (const Line& typed : e.lines) record[typed.line] = typed.text;
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(e.what) + ", " + d.what);
            std::vector<std::string> lines = d.before ? d.lines : record;
            const std::vector<std::string>& second = d.before ? record : d.lines;
            lines.insert(lines.end(), second.begin(), second.end());
            std::vector<bodies::SkippedLines> skipped;
            const std::vector<ClassRecord> read = bodies::ReadClassRecords(lines, &skipped);
            EXPECT_EQ(read.size(), 1u) << "the whole record dropped";
            if (read.size() == 1) {
                EXPECT_TRUE(SameClass(read[0], e.typed)) << read[0].name << " read otherwise";
            }
            const std::size_t first = d.before ? 1 : kLines + 1, last = first + d.lines.size() - 1;
            EXPECT_EQ(bodies::SkippedLinesMessage("Library", skipped),
                      first == last ? "Library: line " + std::to_string(first) +
                                          " holds no whole class record and was skipped."
                                    : "Library: lines " + std::to_string(first) + " to " + std::to_string(last) +
                                          " hold no whole class record and were skipped.");
        }
    }
}

// Libraries typed by hand: numbers as the writer writes them (" 200 ",
// "-4 ") or with the blank after them only ("200 "); names and references
// that look like numbers or like the last item ("0", "-1", "12"); in two
// records of three one hand edit (a number with no blank, the colour typed
// like a number, the use flag typed 1); in libraries that keep the blank
// before numbers, a number in half the records that keeps only that blank,
// which is no hand edit. Then one piece of damage anywhere: a line lost; a
// line added (a note, a line typed twice, a stray name or number); or part of
// a record a crash left, at the end or before records added later.
namespace typed {

const char* const kNames[] = {"Belt", "Rock", "Comets", "0", "-1", "7", "12", "15", "2024", "3e5", "4.5", ".5"};
const char* const kReferences[] = {"Sun", "Earth", "Sun, the star", "", "0", "-1", "7", "12", "4.5"};
struct Number {
    const char* text;
    double value;
};
const Number kNumbers[] = {{"0", 0},     {"1", 1},         {"7", 7},       {"12", 12},     {"15", 15},
                           {"-1", -1},   {"-4", -4},       {"200", 200},   {"5000", 5000}, {".5", .5},
                           {"0.25", .25}, {"2e10", 2e10}, {"3e11", 3e11}, {"1.5E-3", 1.5e-3}};
const char* const kNotes[] = {"", "new classes below", "-- comets --"};

// The ways the hands type a line, and which of them are hand edits: a line
// as the writer puts it, a number that keeps only the blank before it (" 1"),
// a number with no blank, the colour typed like a number, 1 as the use flag.
// The hands put at most one hand edit in a record, and this list, not the
// text a record ends up with, says which those are.
enum Typing { kAsWritten, kBlankBeforeOnly, kNoBlank, kColourAsNumber, kFlagOne, kTypings };
constexpr bool kHandEdit[kTypings] = {false, false, true, true, true};
constexpr Typing kHandEdits[] = {kNoBlank, kColourAsNumber, kFlagOne};
enum Damage { kLost, kAdded, kCut, kDamages };

// The blanks around a line's text.
enum Blanks { kNone, kBefore, kAfter, kBoth };

std::string WithBlanks(const std::string& core, Blanks b) {
    return (b == kBefore || b == kBoth ? " " : "") + core + (b == kAfter || b == kBoth ? " " : "");
}

bool IsNumber(const std::string& core) {
    char* end = nullptr;
    std::strtod(core.c_str(), &end);
    return !core.empty() && end == core.c_str() + core.size() && core.find_first_of(" \t") == std::string::npos;
}

// The blanks a way of typing puts around a text in the k-th place of a
// record; none where it never puts that text there.
std::vector<Blanks> Forms(Typing t, std::size_t k, const std::string& core) {
    const std::vector<Blanks> any{kNone, kBefore, kAfter, kBoth};
    if (k == 0 && t == kAsWritten && !core.empty() && core.find(' ') == std::string::npos) return {kNone};
    if (k == 1 && t == kAsWritten) return any;
    if (k < 2 || !IsNumber(core)) return {};
    const double v = std::strtod(core.c_str(), nullptr);
    if (k == 2) {
        if (core.find_first_not_of("0123456789") != std::string::npos || v > 15) return {};
        if (t == kAsWritten) return {kNone};
        if (t == kColourAsNumber) return {kBoth, kAfter, kBefore};
        return {};
    }
    if (k == kLines - 1 && v == 1) return t == kFlagOne ? any : std::vector<Blanks>{};
    if (k == kLines - 1 && v != 0 && v != -1) return {};
    switch (t) {
        case kAsWritten: return {kBoth, kAfter};
        case kBlankBeforeOnly: return {kBefore};
        case kNoBlank: return {kNone};
        default: return {};
    }
}

struct Library {
    std::vector<std::string> lines;
    std::vector<ClassRecord> records;               // each with the values typed, chosen before its text
    std::vector<std::vector<std::string>> written;  // each record's lines as typed
    std::vector<std::vector<Typing>> typing;        // how each of its lines was typed
    std::vector<std::size_t> firstLine;  // where each whole one starts, from 0
    std::vector<bool> whole;             // its lines untouched and together
    std::vector<bool> damage;            // per line: added, of a cut record, or of the damaged record
    Damage kind = kLost;
};

std::size_t Draw(std::mt19937& draw, std::size_t from, std::size_t to) {
    return std::uniform_int_distribution<std::size_t>(from, to)(draw);
}

template <typename Pool>
auto Pick(std::mt19937& draw, const Pool& pool) {
    return pool[Draw(draw, 0, std::size(pool) - 1)];
}

// A record's values, the lines a hand typed for them, and how it typed each.
struct TypedRecord {
    ClassRecord values;
    std::vector<std::string> text;
    std::vector<Typing> typing;
};

// The record holds the hand edit given (kAsWritten for none) and, in a
// library that keeps the blank before numbers, half the time a number that
// keeps only that blank.
TypedRecord TypeRecord(std::mt19937& draw, bool leadingBlank, Typing edit) {
    TypedRecord t;
    ClassRecord& r = t.values;
    r.name = Pick(draw, kNames);
    r.reference = Pick(draw, kReferences);
    r.color = static_cast<int16_t>(Draw(draw, 0, 15));
    std::vector<std::string> core{r.name, r.reference, std::to_string(r.color)};
    for (double* value : {&r.minMass, &r.minSize, &r.minDistance, &r.maxDistance, &r.count, &r.maxMass, &r.maxSize}) {
        const Number n = Pick(draw, kNumbers);
        *value = n.value;
        core.push_back(n.text);
    }
    r.useInCurrent = draw() % 2;
    core.push_back(r.useInCurrent ? "-1" : "0");
    t.typing.assign(kLines, kAsWritten);
    for (std::size_t k = 0; k < kLines; ++k)
        t.text.push_back(WithBlanks(core[k], k < 3 ? kNone : leadingBlank && core[k][0] != '-' ? kBoth : kAfter));
    if (edit != kAsWritten) {
        const std::size_t at = edit == kNoBlank ? Draw(draw, 3, kLines - 1) : edit == kColourAsNumber ? 2 : kLines - 1;
        if (edit == kFlagOne) {
            r.useInCurrent = true;
            core[at] = "1";
        }
        t.typing[at] = edit;
        t.text[at] = WithBlanks(core[at], Pick(draw, Forms(edit, at, core[at])));
    }
    std::vector<std::size_t> blankBefore;
    for (std::size_t k = 3; k < kLines; ++k)
        if (t.typing[k] == kAsWritten && t.text[k][0] == ' ') blankBefore.push_back(k);
    if (!blankBefore.empty() && draw() % 2) {
        const std::size_t at = Pick(draw, blankBefore);
        t.typing[at] = kBlankBeforeOnly;
        t.text[at] = WithBlanks(core[at], kBefore);
    }
    return t;
}

Library Type(unsigned seed) {
    std::mt19937 draw(seed);
    Library lib;
    struct Line {
        std::string text;
        int record;  // -1 for an added line or one of a cut record
    };
    std::vector<Line> lines;
    const bool leadingBlank = draw() % 2;
    const auto count = static_cast<int>(Draw(draw, 1, 6));
    for (int r = 0; r < count; ++r) {
        TypedRecord t = TypeRecord(draw, leadingBlank, draw() % 3 ? Pick(draw, kHandEdits) : kAsWritten);
        for (const std::string& text : t.text) lines.push_back({text, r});
        lib.records.push_back(t.values);
        lib.written.push_back(std::move(t.text));
        lib.typing.push_back(std::move(t.typing));
    }
    lib.whole.assign(static_cast<std::size_t>(count), true);
    lib.kind = static_cast<Damage>(draw() % kDamages);
    if (lib.kind == kLost) {
        const std::size_t at = Draw(draw, 0, lines.size() - 1);
        lib.whole[static_cast<std::size_t>(lines[at].record)] = false;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (lib.kind == kAdded) {
        const std::size_t at = Draw(draw, 0, lines.size());
        std::string text;
        switch (draw() % 4) {
            case 0: text = Pick(draw, kNotes); break;
            case 1: text = lines[at > 0 ? at - 1 : 0].text; break;  // typed twice
            case 2: text = Pick(draw, kNames); break;
            default: text = std::string(Pick(draw, kNumbers).text) + " "; break;
        }
        if (at > 0 && at < lines.size() && lines[at - 1].record == lines[at].record)
            lib.whole[static_cast<std::size_t>(lines[at].record)] = false;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{text, -1});
    } else {
        const std::size_t at = kLines * Draw(draw, 0, static_cast<std::size_t>(count));
        std::vector<std::string> cut = TypeRecord(draw, leadingBlank, kAsWritten).text;
        cut.resize(Draw(draw, 1, kLines - 1));
        if (draw() % 2 && cut.back().size() > 1) cut.back().resize(cut.back().size() / 2);
        std::vector<Line> piece;
        for (std::string& t : cut) piece.push_back({std::move(t), -1});
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
    }
    lib.firstLine.assign(static_cast<std::size_t>(count), lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        lib.lines.push_back(lines[l].text);
        if (lines[l].record < 0) {
            lib.damage.push_back(true);
            continue;
        }
        const auto r = static_cast<std::size_t>(lines[l].record);
        lib.damage.push_back(!lib.whole[r]);
        lib.firstLine[r] = std::min(lib.firstLine[r], l);
    }
    return lib;
}

// The fewest hand edits by which the hands above type a text in the k-th
// place of a record; none where no way of theirs types it there.
std::optional<int> HandEditsFor(std::size_t k, const std::string& text) {
    std::string core = text;
    const bool after = !core.empty() && core.back() == ' ';
    if (after) core.pop_back();
    const bool before = !core.empty() && core.front() == ' ';
    if (before) core.erase(0, 1);
    const Blanks blanks = before && after ? kBoth : before ? kBefore : after ? kAfter : kNone;
    std::optional<int> fewest;
    for (int t = 0; t < kTypings; ++t) {
        const std::vector<Blanks> forms = Forms(static_cast<Typing>(t), k, core);
        if (std::find(forms.begin(), forms.end(), blanks) != forms.end())
            fewest = std::min(fewest.value_or(1), kHandEdit[t] ? 1 : 0);
    }
    return fewest;
}

// Damage no reader can see: eleven lines in a row, holding a line of the
// damage, that read as a record the same hands type (at most one hand edit).
// The same lines are a whole record beside a stray line, which has to be
// read; unless they are the damaged record as typed and hold no line of a
// whole one, the library tests nothing.
bool OutOfSight(const Library& lib) {
    const std::vector<std::string>& lines = lib.lines;
    for (std::size_t i = 0; i + kLines <= lines.size(); ++i) {
        const auto first = lib.damage.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::none_of(first, first + kLines, [](bool d) { return d; })) continue;
        int edits = 0;
        for (std::size_t k = 0; k < kLines && edits <= 1; ++k) {
            const std::optional<int> e = HandEditsFor(k, lines[i + k]);
            edits += e.value_or(2);
        }
        if (edits > 1) continue;
        const bool takesWhole = std::any_of(first, first + kLines, [](bool d) { return !d; });
        const bool asTyped = std::any_of(lib.written.begin(), lib.written.end(), [&](const auto& w) {
            return std::equal(w.begin(), w.end(), lines.begin() + static_cast<std::ptrdiff_t>(i));
        });
        if (takesWhole || !asTyped) return true;
    }
    return false;
}

struct Figures {
    unsigned dropped = 0;  // whole records not listed
    unsigned madeUp = 0;   // classes read from damaged lines that no record typed holds
    unsigned misread = 0;  // whole records listed otherwise; lines neither read nor told, or both
};

// What the reading got wrong, counted; why tells the first thing.
Figures Judge(const Library& lib, const std::vector<ClassRecord>& read,
              const std::vector<bodies::SkippedLines>& skipped, std::string& why) {
    const std::vector<std::string>& lines = lib.lines;
    Figures f;
    auto wrong = [&why](unsigned& count, const std::string& what) {
        if (why.empty()) why = what;
        ++count;
    };
    std::vector<bool> told(lines.size(), false);
    for (const bodies::SkippedLines& s : skipped)
        for (std::size_t l = s.first; l <= s.last && l <= lines.size(); ++l) told[l - 1] = true;
    std::vector<std::size_t> starts;  // where each record read stands
    for (std::size_t l = 0; l < lines.size();) {
        const std::size_t k = starts.size();
        const auto at = told.begin() + static_cast<std::ptrdiff_t>(l);
        if (k < read.size() && l + kLines <= lines.size() && lines[l] == read[k].name &&
            lines[l + 1] == read[k].reference && std::none_of(at, at + kLines, [](bool t) { return t; })) {
            starts.push_back(l);
            l += kLines;
            continue;
        }
        if (!told[l] && lines[l].find_first_not_of(" \t") != std::string::npos)
            wrong(f.misread, "line " + std::to_string(l + 1) + " neither read nor told");
        ++l;
    }
    if (starts.size() != read.size()) wrong(f.misread, "a record read from no lines of the library, or told");
    for (std::size_t r = 0; r < lib.records.size(); ++r) {
        if (!lib.whole[r]) continue;
        const std::string where = "the whole record at line " + std::to_string(lib.firstLine[r] + 1);
        const auto k =
            static_cast<std::size_t>(std::find(starts.begin(), starts.end(), lib.firstLine[r]) - starts.begin());
        if (k == starts.size())
            wrong(f.dropped, where + " dropped");
        else if (!SameClass(read[k], lib.records[r]))
            wrong(f.misread, where + " read otherwise");
    }
    for (std::size_t k = 0; k < starts.size(); ++k) {
        bool whole = false;
        for (std::size_t r = 0; r < lib.records.size(); ++r)
            whole = whole || (lib.whole[r] && lib.firstLine[r] == starts[k]);
        if (whole) continue;
        // A line typed twice can leave the damaged record's lines whole.
        const auto at = lib.damage.begin() + static_cast<std::ptrdiff_t>(starts[k]);
        const bool ownLines = std::all_of(at, at + kLines, [](bool d) { return d; });
        const bool asTyped = std::any_of(lib.records.begin(), lib.records.end(),
                                         [&](const ClassRecord& t) { return SameClass(t, read[k]); });
        if (!ownLines || !asTyped)
            wrong(f.madeUp, "a class \"" + read[k].name + "\" made up from line " + std::to_string(starts[k] + 1));
    }
    return f;
}

// Whole records next to damage, by kind of damage, hand edit (kAsWritten
// for none) and whether a number keeps only the blank before it.
using Beside = std::array<std::array<std::array<unsigned, 2>, kTypings>, kDamages>;
void CountBeside(const Library& lib, Beside& beside) {
    for (std::size_t r = 0; r < lib.records.size(); ++r) {
        if (!lib.whole[r]) continue;
        const std::size_t first = lib.firstLine[r], after = first + kLines;
        if ((first == 0 || !lib.damage[first - 1]) && (after >= lib.lines.size() || !lib.damage[after])) continue;
        const std::vector<Typing>& typing = lib.typing[r];
        const auto edit = std::find_if(typing.begin(), typing.end(), [](Typing t) { return kHandEdit[t]; });
        const bool blankBefore = std::find(typing.begin(), typing.end(), kBlankBeforeOnly) != typing.end();
        ++beside[lib.kind][edit == typing.end() ? kAsWritten : *edit][blankBefore ? 1 : 0];
    }
}

}  // namespace typed

// Thousands of hand-typed libraries, each damaged once, many with a hand
// edit in the whole record beside the damage, some with a number kept as
// " 1" beside it, which leaves the record at one edit. A reading in doubt
// skips the damaged lines rather than make up a class; no whole record is
// dropped for it. A record that lost a line, followed by one named "0", once took that
// name as its last item and lost the record it began; later a whole record
// holding one hand edit was dropped beside any damage.
TEST(ClassLibraryRecord, HandTypedLibrariesWithDamageAreNeverMisread) {
    constexpr unsigned kLibraries = 4000;
    unsigned outOfSight = 0;
    typed::Figures all;
    typed::Beside beside{};
    std::string first;
    for (unsigned seed = 1; seed <= kLibraries; ++seed) {
        const typed::Library lib = typed::Type(seed);
        if (typed::OutOfSight(lib)) {
            ++outOfSight;
            continue;
        }
        typed::CountBeside(lib, beside);
        std::vector<bodies::SkippedLines> skipped;
        const std::vector<ClassRecord> read = bodies::ReadClassRecords(lib.lines, &skipped);
        std::string why;
        const typed::Figures f = typed::Judge(lib, read, skipped, why);
        all.dropped += f.dropped;
        all.madeUp += f.madeUp;
        all.misread += f.misread;
        if (why.empty() || !first.empty()) continue;
        first = "seed " + std::to_string(seed) + ": " + why + "\n";
        for (std::size_t l = 0; l < lib.lines.size(); ++l)
            first += std::to_string(l + 1) + (lib.damage[l] ? " * [" : "   [") + lib.lines[l] + "]\n";
    }
    const std::string of = "of " + std::to_string(kLibraries - outOfSight) + " libraries; the first:\n" + first;
    EXPECT_EQ(all.dropped, 0u) << "whole records dropped, " << of;
    EXPECT_EQ(all.madeUp, 0u) << "classes made up, " << of;
    EXPECT_EQ(all.misread, 0u) << "misreads, " << of;
    EXPECT_LT(outOfSight * 5, kLibraries) << "the damage is mostly out of sight: the libraries test little";
    for (int d = 0; d < typed::kDamages; ++d)
        for (const typed::Typing e : {typed::kAsWritten, typed::kNoBlank, typed::kColourAsNumber, typed::kFlagOne})
            for (int blankBefore = 0; blankBefore < 2; ++blankBefore)
                EXPECT_GE(beside[static_cast<std::size_t>(d)][e][static_cast<std::size_t>(blankBefore)], 20u)
                    << "few whole records with edit " << e << (blankBefore ? " and a number kept as \" 1\"" : "")
                    << " beside damage " << d << ": the libraries test little";
}

}  // namespace
