#include "platform/core/elide.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kMaxLineChars = 200;
constexpr std::size_t kMaxLines = 30;
// A run cut in a message line keeps at least this many characters, so a
// path still shows where it starts and ends.
constexpr std::size_t kMinRunChars = 40;
constexpr std::string_view kEllipsis = "\u2026";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset after the first n characters, and of the last n characters.
std::size_t HeadEnd(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

std::size_t TailStart(std::string_view s, std::size_t n) {
    std::size_t i = s.size();
    for (std::size_t k = 0; k < n && i > 0; ++k) {
        --i;
        while (i > 0 && IsContinuation(s[i])) --i;
    }
    return i;
}

void AppendElided(std::string& out, std::string_view s, std::size_t maxChars) {
    if (!LongerThan(s, maxChars)) {
        out += s;
        return;
    }
    if (maxChars == 0) return;
    const std::size_t keep = maxChars - 1;
    const std::size_t head = HeadEnd(s, keep - keep / 2);
    const std::size_t tail = TailStart(s, keep / 2);
    out += s.substr(0, head);
    out += kEllipsis;
    out += s.substr(std::max(tail, head));
}

// The runs of a line between blanks.
template <typename F>
void ForEachRun(std::string_view line, F&& f) {
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        f(line.substr(start, end - start), end < line.size());
        start = end + 1;
    }
}

// The most characters each run may keep so that the line fits, found by
// filling the runs up evenly; 0 when the runs that cannot be cut alone are
// already too long.
std::size_t RunCap(std::string_view line) {
    std::size_t fixed = 0;  // blanks and runs never cut
    std::vector<std::size_t> longRuns;
    ForEachRun(line, [&](std::string_view run, bool blank) {
        const std::size_t n = Utf8Chars(run);
        if (n > kMinRunChars) {
            longRuns.push_back(n);
        } else {
            fixed += n;
        }
        fixed += blank ? 1 : 0;
    });
    if (fixed + longRuns.size() * kMinRunChars > kMaxLineChars) return 0;
    std::sort(longRuns.begin(), longRuns.end());
    // Runs up to the cap keep all their characters; the rest share what is
    // left.
    std::size_t used = fixed;
    for (std::size_t k = 0; k < longRuns.size(); ++k) {
        const std::size_t left = kMaxLineChars - used;
        const std::size_t cap = left / (longRuns.size() - k);
        if (cap < longRuns[k]) return std::max(cap, kMinRunChars);
        used += longRuns[k];
    }
    return kMaxLineChars;
}

std::string ElideLine(std::string_view line) {
    if (!LongerThan(line, kMaxLineChars)) return std::string(line);
    if (const std::size_t cap = RunCap(line); cap > 0) {
        std::string out;
        ForEachRun(line, [&](std::string_view run, bool blank) {
            AppendElided(out, run, cap);
            if (blank) out += ' ';
        });
        return out;
    }
    // Words alone fill more than a line: its middle goes.
    std::string out;
    AppendElided(out, line, kMaxLineChars);
    return out;
}

}  // namespace

std::size_t Utf8Chars(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

bool LongerThan(std::string_view s, std::size_t n) {
    if (s.size() <= n) return false;
    // No character takes more than four bytes.
    if (s.size() / 4 > n) return true;
    return Utf8Chars(s) > n;
}

std::string ElideForDisplay(std::string_view text, std::size_t maxChars) {
    std::string out;
    AppendElided(out, text, maxChars);
    return out;
}

std::string PairCaption(std::string_view a, std::string_view b) {
    constexpr std::size_t half = (kShownChars - 3) / 2;
    return ElideForDisplay(a, half) + " - " + ElideForDisplay(b, half);
}

bool ShowsText(std::string_view shown, std::string_view text) {
    if (shown == text) return true;
    return LongerThan(text, kShownChars) && shown == ElideForDisplay(text);
}

std::string ElideMessage(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    for (;;) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // Past kMaxLines, the first half and the last lines stay around one
    // line holding the ellipsis.
    const std::size_t n = lines.size();
    const std::size_t head = n > kMaxLines ? kMaxLines / 2 : n;
    const std::size_t tailFrom = n > kMaxLines ? n - (kMaxLines - head - 1) : n;
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > head && i < tailFrom) continue;
        if (i > 0) out += '\n';
        if (i == head && head < tailFrom) {
            out += kEllipsis;
        } else {
            out += ElideLine(lines[i]);
        }
    }
    return out;
}

}  // namespace platform
