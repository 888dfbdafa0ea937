/*
 * Checks the text helpers for saved files: escaping of texts, splitting and joining of paths, and
 * the form a date takes in a file name. Each test runs a table of inputs through one or two
 * functions. The path functions report failure through their result and leave the output argument
 * alone, which the tests verify with a preset value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/module1.h"

namespace {

using Module1::DecodeFileText;
using Module1::EncodeFileText;

// These two bytes are the UTF-8 form of U+00FF. They are special only at the start of a text;
// further on they are kept as they are.
const std::string kMark = "\xC3\xBF";  // stands for a leading blank

// Decoding has its own expected value because it does not always undo the escaping: a backquote
// typed by the user comes back as a comma, and a tilde as a carriage return.
struct EscapeCase {
    std::string text;
    std::string escaped;
    std::string decoded;  // what decoding the escaped form gives
};

TEST(FileText, EscapesAndRestores) {
    const EscapeCase cases[] = {
        {"", "", ""},
        {" a,b", kMark + "a`b", " a,b"},
        {" ", kMark, " "},
        {"a b", "a b", "a b"},
        {"  two", kMark + " two", "  two"},
        {"x\r\ny", "x~\ny", "x\r\ny"},
        {"a`b~c", "a`b~c", "a,b\rc"},  // backquote and tilde are not escaped
        {kMark + "x", kMark + "x", " x"},
        {"caf\xC3\xA9, " + kMark, "caf\xC3\xA9` " + kMark, "caf\xC3\xA9, " + kMark},
    };
    for (const auto& c : cases) {
        const std::string escaped = EncodeFileText(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        EXPECT_EQ(DecodeFileText(escaped), c.decoded) << c.text;
        // A comma becomes a backquote and a carriage return a tilde, so neither may be left in the
        // escaped form. Line feeds pass through.
        EXPECT_EQ(escaped.find(','), std::string::npos);
        EXPECT_EQ(escaped.find('\r'), std::string::npos);
    }
}

struct PathCase {
    const char* path;
    bool ok;
    const char* dir;
    const char* name;
};

// The cut is after the last separator, so the folder keeps its slash, and a path ending in one has
// an empty name but still succeeds. Backslashes come out as slashes. Without a separator both
// calls fail.
TEST(FileText, SplitsPaths) {
    const PathCase cases[] = {
        {"C:/data/solar.orvl", true, "C:/data/", "solar.orvl"},
        {"C:/data/", true, "C:/data/", ""},
        {"C:\\data\\solar.orvl", true, "C:/data/", "solar.orvl"},  // older files
        {"/home/u/a b/x.orvl", true, "/home/u/a b/", "x.orvl"},
        {"/x", true, "/", "x"},
        {"solar.orvl", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string dir = "untouched";
        std::string name = "untouched";
        EXPECT_EQ(Module1::GetDirectoryPart(c.path, dir), c.ok) << c.path;
        EXPECT_EQ(Module1::GetFileNamePart(c.path, name), c.ok) << c.path;
        EXPECT_EQ(dir, c.ok ? c.dir : "untouched") << c.path;
        EXPECT_EQ(name, c.ok ? c.name : "untouched") << c.path;
    }
}

struct CombineCase {
    const char* base;
    const char* rel;
    bool ok;
    const char* out;
};

// Each leading "../" removes one folder from the base: "C:/sims/solar/" with "../../x.orvl" gives
// "C:/x.orvl". Climbing above the root fails, and so does a ".." with no slash after it. A missing
// slash is added to the base, and a path that already begins with the base is returned alone. A
// "./" or another drive is simply appended.
TEST(FileText, CombinesPaths) {
    const CombineCase cases[] = {
        {"C:/sims/solar/", "../comets/", true, "C:/sims/comets/"},
        {"C:/sims/solar", "moons", true, "C:/sims/solar/moons"},
        {"C:/sims/solar/", "C:/sims/solar/x.orvl", true, "C:/sims/solar/x.orvl"},
        {"C:/sims/solar/", "../../x.orvl", true, "C:/x.orvl"},
        {"C:\\sims\\solar\\", "..\\..\\x.orvl", true, "C:/x.orvl"},
        {"", "x.orvl", true, "x.orvl"},
        {"/home/u/sims/", "../../../x.orvl", true, "/x.orvl"},
        {"C:/sims/", "./x.orvl", true, "C:/sims/./x.orvl"},
        {"C:/sims/", "D:/x.orvl", true, "C:/sims/D:/x.orvl"},
        {"C:/sims/", "..x.orvl", true, "C:/sims/..x.orvl"},  // a name, not a parent step
        {"C:/", "../x.orvl", false, ""},
        {"C:/sims/", "..", false, ""},
        {"C:/sims/solar/", "../..", false, ""},
        {"/", "../x", false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(Module1::CombinePath(c.base, c.rel, out), c.ok) << c.base << " + " << c.rel;
        EXPECT_EQ(out, c.ok ? c.out : "untouched") << c.base << " + " << c.rel;
    }
}

// The year moves to the front, after a minus sign or a blank, and the date part is padded to 14
// characters before the time. Year 1234567 fills the 14 exactly, so the time follows without a
// gap, and longer years push it to the right. A text too short to be a date is returned unchanged.
TEST(FileText, DateForFileNames) {
    const struct {
        std::string date;
        std::string file;
    } cases[] = {
        {Module1::FormatDateText(2009, 1, 15, 12, 30, 45), " 2009 01 15   12 30 45"},
        {Module1::FormatDateText(-500, 6, 1, 0, 0, 0), "-500 06 01    00 00 00"},
        {Module1::FormatDateText(5, 3, 7, 1, 2, 3), " 5 03 07      01 02 03"},
        {Module1::FormatDateText(1234567, 3, 7, 1, 2, 3), " 1234567 03 0701 02 03"},
        {Module1::FormatDateText(12345678, 3, 7, 1, 2, 3), " 12345678 03 0701 02 03"},
        {Module1::FormatDateText(-123456789, 3, 7, 1, 2, 3), "-123456789 03 0701 02 03"},
        {Module1::FormatDateText(12345678901.0, 3, 7, 1, 2, 3), " 12345678901 03 0701 02 03"},
        {"short", "short"},
    };
    for (const auto& c : cases) EXPECT_EQ(Module1::FormatDateForFileName(c.date), c.file) << c.date;
    // For years that fit, the length is 14 for the date and 8 for the time.
    EXPECT_EQ(Module1::FormatDateForFileName(Module1::FormatDateText(2009, 1, 15, 12, 30, 45)).size(), 22u);
}

}  // namespace
