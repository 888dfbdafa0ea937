// Free text stored as one line of a situation file, path pieces, and the
// year-first date text of file names.
#include <algorithm>
#include <string>

#include "engine/module1.h"
#include "platform/core/textfile.h"

namespace Module1 {

namespace {

// U+00FF, which stands for a leading blank; in the single-byte files of
// older versions it was the byte 0xFF, which the file reader turns into this.
constexpr const char* kLeadingBlankMark = "\xC3\xBF";
constexpr std::size_t kLeadingBlankMarkSize = 2;

}  // namespace

std::string EncodeFileText(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 1);
    std::size_t i = 0;
    if (!s.empty() && s[0] == ' ') {
        out += kLeadingBlankMark;
        i = 1;
    }
    // The characters replaced are all ASCII and so never part of a multi-byte
    // character.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        out += c == ',' ? '`' : c == '\r' ? '~' : c;
    }
    return out;
}

std::string DecodeFileText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    if (s.compare(0, kLeadingBlankMarkSize, kLeadingBlankMark) == 0) {
        out += ' ';
        i = kLeadingBlankMarkSize;
    }
    for (; i < s.size(); ++i) {
        const char c = s[i];
        out += c == '`' ? ',' : c == '~' ? '\r' : c;
    }
    return out;
}

bool CombinePath(const std::string& baseIn, const std::string& relIn, std::string& out) {
    std::string base = platform::NormalizeSeparators(baseIn);
    std::string rel = platform::NormalizeSeparators(relIn);
    if (rel.compare(0, base.size(), base) == 0) {
        out = rel;
        return true;
    }
    // A parent step is ".." with its separator; a name that merely begins
    // with two dots is an ordinary name. A bare ".." left at the end names no
    // file and is refused.
    int steps = 0;
    for (;;) {
        if (rel == "..") return false;
        if (rel.compare(0, 3, "../") != 0) break;
        ++steps;
        rel.erase(0, 3);
    }
    if (!base.empty() && base.back() == '/') base.pop_back();
    for (int k = 0; k < steps; ++k) {
        const std::size_t slash = base.rfind('/');
        if (slash == std::string::npos) return false;
        base.erase(slash);
    }
    if (base.empty() || base.back() != '/') base += '/';
    out = base + rel;
    return true;
}

bool GetDirectoryPart(const std::string& pathIn, std::string& out) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    out = path.substr(0, slash + 1);
    return true;
}

bool GetFileNamePart(const std::string& pathIn, std::string& out) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    out = path.substr(slash + 1);
    return true;
}

std::string FormatDateForFileName(const std::string& d) {
    // "MM DD" + year field (sign, digits, blanks; ten columns, more for a year
    // of ten or more digits) + "HH MM SS". The year moves to the front; the
    // blanks that padded it follow the day, two fewer, so a year of up to
    // seven digits gives 22 characters. Longer years get no padding and
    // stay distinct through their own length.
    if (d.size() < 23) return d;
    const std::string yearField = d.substr(5, d.size() - 8 - 5);
    const std::size_t yearEnd = yearField.find(' ', 1);
    const std::string year = yearField.substr(0, yearEnd);
    const std::size_t digits = year.size() - 1;
    const std::size_t padding = digits < 7 ? 7 - digits : 0;
    return year + " " + d.substr(0, 5) + std::string(padding, ' ') + d.substr(d.size() - 8);
}

}  // namespace Module1
