/*
 * Keeps the autopilot's commands in parallel arrays sorted by time, and writes and reads the
 * fixed-column text of a command. Insertion and removal shift the line, time and comment arrays
 * together, and the searches rely on a time of 0 marking the end. On the text side, Window cuts a
 * slice out of a line, and the readers of words, fields, options and body names build on it.
 * Neither insertion nor removal moves the cursor; FindNextAutopilotCommand sets it from the
 * simulation clock.
 */
#include "engine/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/module1.h"

namespace engine {

namespace {

using ap_window::At;

// Columns are 1-based, so column 45 starts at offset 44. A start past the end gives an empty view,
// tested here because substr would throw; a window that runs over the end is cut short. The view
// points into the caller's text and must not outlive it.
std::string_view Window(std::string_view line, const ApWindow& w) {
    switch (w.kind) {
        case ApWindow::At:
        case ApWindow::ToEnd: {
            const std::size_t pos = static_cast<std::size_t>(w.column - 1);
            if (w.column < 1 || pos >= line.size()) return {};
            return w.kind == ApWindow::At ? line.substr(pos, static_cast<std::size_t>(w.length)) : line.substr(pos);
        }
        case ApWindow::Last: {
            const std::size_t n = static_cast<std::size_t>(w.length);
            return line.size() <= n ? line : line.substr(line.size() - n);
        }
    }
    return {};
}

}  // namespace

// ---- List ----

namespace {
// The arrays hold every slot 0..MaxAutopilotCommands.
bool HasAllSlots(const AutopilotList& list) {
    const auto n = static_cast<std::size_t>(MaxAutopilotCommands) + 1;
    return list.ApcLine.size() >= n && list.ApcTime.size() >= n && list.ApcComment.size() >= n;
}

// The array sizes are tested as well as apc, so a list whose arrays are shorter than apc claims
// reads as ended instead of out of bounds.
bool InList(const AutopilotList& list, long long i) {
    return i >= 1 && i <= list.apc && i <= MaxAutopilotCommands && static_cast<std::size_t>(i) < list.ApcLine.size() &&
           static_cast<std::size_t>(i) < list.ApcTime.size();
}
}  // namespace

const std::string& AutopilotLineAt(const AutopilotList& list, long long i) {
    // Static, so that the reference returned for an index outside the list stays valid after the
    // call.
    static const std::string empty;
    return InList(list, i) ? list.ApcLine[static_cast<std::size_t>(i)] : empty;
}

double AutopilotTimeAt(const AutopilotList& list, long long i) {
    return InList(list, i) ? list.ApcTime[static_cast<std::size_t>(i)] : 0.0;
}

AutopilotAddResult InsertAutopilotCommand(AutopilotList& list, const std::string& line, double t,
                                          const std::string& comment) {
    if (t == 0.0 || !std::isfinite(t)) return AutopilotAddResult::NoTime;
    if (list.apc < 0 || list.apc >= MaxAutopilotCommands || !HasAllSlots(list)) return AutopilotAddResult::ListFull;
    const int n = list.apc + 1;
    list.apc = n;
    // apc already counts the new entry, so slot n is still free and i < n stops the scan there.
    // With times 10, 20, 20 and t = 20, i runs on to 4, which keeps commands of equal time in the
    // order they were added.
    int i = 1;
    while (list.ApcTime[static_cast<std::size_t>(i)] <= t && i < n) ++i;
    // Works from the top down, so that each entry is moved out before its slot is overwritten.
    for (int j = n; j > i; --j) {
        const auto to = static_cast<std::size_t>(j);
        list.ApcLine[to] = std::move(list.ApcLine[to - 1]);
        list.ApcTime[to] = list.ApcTime[to - 1];
        list.ApcComment[to] = std::move(list.ApcComment[to - 1]);
    }
    const auto at = static_cast<std::size_t>(i);
    list.ApcLine[at] = line;
    list.ApcTime[at] = t;
    list.ApcComment[at] = comment;
    return AutopilotAddResult::Added;
}

std::string AutopilotAddMessage(AutopilotAddResult r) {
    switch (r) {
        case AutopilotAddResult::Added:
            return {};
        case AutopilotAddResult::NoTime:
            return "A command cannot be scheduled at 01 01 0000 00 00 00: that time marks the end of the "
                   "command list. Please choose another date.";
        case AutopilotAddResult::ListFull:
            return "The command list is full (10000 commands). Delete a command before adding another.";
    }
    return {};
}

bool RemoveAutopilotCommand(AutopilotList& list, int k) {
    if (k < 1 || k > list.apc || list.apc > MaxAutopilotCommands || !HasAllSlots(list)) return false;
    for (int j = k; j < list.apc; ++j) {
        const auto to = static_cast<std::size_t>(j);
        list.ApcLine[to] = std::move(list.ApcLine[to + 1]);
        list.ApcTime[to] = list.ApcTime[to + 1];
        list.ApcComment[to] = std::move(list.ApcComment[to + 1]);
    }
    // The old last slot still holds its time after the shift. Clearing it restores the time-0 end
    // mark; when k is the last entry the loop does nothing and this alone removes it.
    const auto last = static_cast<std::size_t>(list.apc);
    list.ApcLine[last].clear();
    list.ApcTime[last] = 0.0;
    list.ApcComment[last].clear();
    --list.apc;
    return true;
}

double AutopilotLineTime(std::string_view line) { return Module1::ParseDateText(std::string(line.substr(0, 23))); }

// ---- Command line ----

std::string_view CommandWordOf(std::string_view line) {
    return Window(line, At(CommandWordColumn, CommandWordWidth));
}

ApCommand CommandOfLine(std::string_view line) {
    const std::string_view word = CommandWordOf(line);
    // A line that ends inside the word's columns matches nothing, even if the name itself is
    // complete, because the padding counts as part of the word.
    if (word.size() != static_cast<std::size_t>(CommandWordWidth)) return ApCommand::None;
    // The second test demands blanks after the name, so a command is not taken for a longer word
    // that merely begins with it.
    for (const auto& row : AutopilotCommandTable()) {
        // The stored word is the name and blanks up to 20 characters.
        if (word.substr(0, row.word.size()) == row.word &&
            word.find_first_not_of(' ', row.word.size()) == std::string_view::npos)
            return row.command;
    }
    return ApCommand::None;
}

std::string ComposeCommandLine(std::string_view dateText, ApCommand c, std::span<const std::string> fieldTexts) {
    std::string s(dateText);
    s += ' ';
    const ApCommandSpec* row = CommandSpec(c);
    if (!row) return s;
    s += row->word;
    if (row->word.size() < static_cast<std::size_t>(row->wordWidth))
        s.append(static_cast<std::size_t>(row->wordWidth) - row->word.size(), ' ');
    const int n = row->FieldCount();
    for (int k = 0; k < n; ++k) {
        // padTo is a length of the whole line, not of the field. If the line stands at 44
        // characters, a text of 5 with padTo 64 and no suffix gets 15 blanks.
        const ApField& f = row->fields[static_cast<std::size_t>(k)];
        if (static_cast<std::size_t>(k) < fieldTexts.size()) s += fieldTexts[static_cast<std::size_t>(k)];
        s += f.suffix;
        if (f.padTo > 0 && s.size() < static_cast<std::size_t>(f.padTo))
            s.append(static_cast<std::size_t>(f.padTo) - s.size(), ' ');
    }
    return s;
}

std::string ReadWindow(std::string_view line, const ApWindow& w) { return std::string(Window(line, w)); }

std::string ReadCommandField(std::string_view line, ApCommand c, ApKey field) {
    const ApCommandSpec* row = CommandSpec(c);
    const ApField* f = row ? row->Field(field) : nullptr;
    return f ? ReadWindow(line, f->read) : std::string();
}

ParsedCommandLine ParseCommandLine(std::string_view line) {
    ParsedCommandLine p;
    p.command = CommandOfLine(line);
    if (const ApCommandSpec* row = CommandSpec(p.command)) {
        for (int k = 0; k < row->FieldCount(); ++k)
            p.fields.push_back(ReadWindow(line, row->fields[static_cast<std::size_t>(k)].read));
    }
    return p;
}

std::string GraphicsOptionsText(const GraphicsOptions& o) {
    std::string s;
    if (o.trails) s += "Trails ";
    if (o.labels) s += "Labels ";
    if (o.images) s += "Images  ";
    if (o.plot) s += "Plot  ";
    if (o.exaggerate) s += "Ex ";
    return s + std::string(10, ' ');
}

GraphicsOptions ReadGraphicsOptions(std::string_view line) {
    GraphicsOptions o;
    auto wordAt = [&](int column, std::string_view word) {
        return Window(line, At(column, static_cast<int>(word.size()))) == word;
    };
    // Trying each start column finds a word wherever the options before it have pushed it. The
    // match is case-sensitive but not limited to whole words, so a longer word beginning with "Ex"
    // sets exaggerate too.
    for (int k = FirstFieldColumn; k <= 77; ++k) {
        if (wordAt(k, "Trails")) o.trails = true;
        if (wordAt(k, "Labels")) o.labels = true;
        if (wordAt(k, "Images")) o.images = true;
        if (wordAt(k, "Plot")) o.plot = true;
        if (wordAt(k, "Ex")) o.exaggerate = true;
    }
    return o;
}

double TimeUnitSeconds(std::string_view unit) {
    // The table's shorter names carry blanks up to seven characters, so the unit must be passed
    // untrimmed: "Hours" without its two blanks would count as seconds.
    for (const auto& u : AutopilotTimeUnits) {
        if (u.text == unit) return u.seconds;
    }
    return 1.0;
}

std::optional<double> LengthUnitMetres(std::string_view unit) {
    if (unit == "Km") return 1000.0;
    if (unit == "AU") return 149597870691.0;
    if (unit == "LY") return 9385113600000000.0;
    return std::nullopt;
}

int FindBodyInLine(std::string_view line, int column, int width) {
    const auto& t = Module1::Bodies;
    const std::string_view field = TrimRight(Window(line, At(column, width)));
    if (field.empty()) return 0;
    const int n = std::min(t.objects, MaxBodyIndex);
    // The exact test goes over all bodies before the looser one below. With "Mars" as body 1 and
    // "Mars 2" as body 2, the field "Mars 2" gives 2, where the prefix test alone would stop at 1.
    for (int i = 1; i <= n; ++i) {
        if (t.objname[i] == field) return i;
    }
    // A name longer than the field's space runs on into the next field.
    const std::string_view from = Window(line, ApWindow{ApWindow::ToEnd, column, 0});
    for (int i = 1; i <= n; ++i) {
        const std::string& name = t.objname[i];
        if (!name.empty() && from.substr(0, name.size()) == name) return i;
    }
    return 0;
}

int FindBodyInField(std::string_view line, ApCommand c, ApKey field) {
    const ApCommandSpec* row = CommandSpec(c);
    const ApField* f = row ? row->Field(field) : nullptr;
    // Only an At window has both a column and a width to search by; a field read in another way
    // yields 0.
    return f && f->read.kind == ApWindow::At ? FindBodyInLine(line, f->read.column, f->read.length) : 0;
}

}  // namespace engine

namespace Module1 {

void FindNextAutopilotCommand() {
    auto& a = Autopilot;
    a.ApcNext = 1;
    Loop.ApcNextTime = 0;
    a.ApcNextLine.clear();
    // Times read as 0 beyond the list, so the scan ends even when every command is in the past.
    // With times 100, 200, 300 and the clock at 200 it stops at entry 2.
    long long i = 1;
    while (engine::AutopilotTimeAt(a, i) != 0.0 && engine::AutopilotTimeAt(a, i) < Clock.SecondsElapsed) ++i;
    // Past the last entry the cursor stands on the empty slot after it.
    a.ApcNext = static_cast<int>(i);
    Loop.ApcNextTime = engine::AutopilotTimeAt(a, i);
    a.ApcNextLine = engine::AutopilotLineAt(a, i);
    if (Loop.ApcNextTime != 0.0) Loop.ApcPending = true;
}

}  // namespace Module1
