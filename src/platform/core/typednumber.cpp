/*
 * Rewrites text so that the number at its start has "." as its point and no group marks, ready for
 * the Val family of readers. PlainTypedNumber strips an unusual group mark first, then scans the
 * number, chooses which of "," and "." to drop and turns a remaining comma into a point. The three
 * functions after it read that result with the default marks.
 */
#include "platform/core/typednumber.h"

#include "platform/core/chars.h"

namespace platform {

namespace {

using chars::IsBlank;
using chars::IsDigit;

// Whether the number is written as the display masks group it with mark.
bool GroupedShape(std::string_view n, char mark) {
    while (!n.empty() && IsBlank(n.front())) n.remove_prefix(1);
    while (!n.empty() && IsBlank(n.back())) n.remove_suffix(1);
    std::size_t i = 0;
    while (i < n.size() && IsDigit(n[i])) ++i;
    if (i < 1 || i > 3 || n[0] == '0') return false;
    bool grouped = false;
    while (i < n.size()) {
        // A short last group fails here: in "1,23" i is 1 and 1 + 4 exceeds the size 4, so the
        // comma stays a decimal mark.
        if (n[i] != mark || i + 4 > n.size()) return false;
        for (std::size_t k = i + 1; k < i + 4; ++k)
            if (!IsDigit(n[k])) return false;
        i += 4;
        grouped = true;
    }
    return grouped;
}

// An exponent (E or D, blanks, a sign, blanks, a digit) starts at i.
bool ExponentAt(std::string_view s, std::size_t i) {
    if (i >= s.size() || (s[i] != 'E' && s[i] != 'e' && s[i] != 'D' && s[i] != 'd')) return false;
    ++i;
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i < s.size() && IsDigit(s[i]);
}

}  // namespace

std::string PlainTypedNumber(std::string_view text, const DisplayMarks& marks) {
    std::string s(text);
    const std::string& group = marks.group;
    if (!group.empty() && group != "," && group != ".") {
        // The search resumes at p because the erase has moved the following text there.
        for (std::size_t p = s.find(group); p != std::string::npos; p = s.find(group, p)) s.erase(p, group.size());
    }

    std::size_t start = 0;
    while (start < s.size() && IsBlank(s[start])) ++start;
    if (start < s.size() && (s[start] == '+' || s[start] == '-')) ++start;
    std::size_t end = start;
    std::size_t commas = 0, points = 0, lastComma = 0, lastPoint = 0;
    for (; end < s.size(); ++end) {
        const char c = s[end];
        if (c == ',') {
            ++commas;
            lastComma = end;
        } else if (c == '.') {
            ++points;
            lastPoint = end;
        } else if (!IsDigit(c) && !IsBlank(c)) {
            break;
        }
    }
    const std::string_view number = std::string_view(s).substr(start, end - start);
    // The scan has already passed blanks before the letter, so "1,234 E5" counts as having an
    // exponent.
    const bool exponent = ExponentAt(s, end);

    char dropped = 0;
    if (commas > 0 && points > 0) {
        // "1.234,5" has its last point at 1 and last comma at 5, so points are dropped and the
        // comma becomes the point: 1234.5.
        dropped = lastComma < lastPoint ? ',' : '.';
    } else if (commas > 0 && group == "," && !exponent && GroupedShape(number, ',')) {
        dropped = ',';
    } else if (points > 1 && group == "." && !exponent && GroupedShape(number, '.')) {
        dropped = '.';
    }
    std::string plain;
    plain.reserve(number.size());
    for (const char c : number) {
        if (c == dropped) continue;
        plain.push_back(c == ',' ? '.' : c);
    }
    return s.substr(0, start) + plain + s.substr(end);
}

double ReadTypedNumber(std::string_view text) { return Val(PlainTypedNumber(text)); }

bool HoldsTypedNumber(std::string_view text) { return HoldsNumber(PlainTypedNumber(text)); }

bool TypedNumberOverflows(std::string_view text) { return ValOverflows(PlainTypedNumber(text)); }

}  // namespace platform
