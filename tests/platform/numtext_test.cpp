/*
 * Pins down how numbers become text and come back: one family of functions writes them, Val reads
 * them leniently, FormatMask lays them out for display, and the rounding helpers narrow them to
 * integers. Most tests walk a table of inputs and expected results, and print the input when a row
 * fails. Writers and reader are also run as a pair, so the text a writer produces has to stay
 * readable by Val. The display marks are state shared between tests, so a test that changes them
 * must put them back.
 */
#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::FormatMask;
using platform::Str;
using platform::Val;

struct StrCase {
    double v;
    const char* text;
};

// A blank stands where a minus sign would, and no zero goes before the point. Rounding to 15
// significant digits comes before the choice of form: 999999999999999.9 rounds up to sixteen whole
// digits and so takes an exponent, while 999999999999999 stays plain. At the small end .0001 is
// still plain and 1E-05 is not.
TEST(Str, WritesTheClassicForm) {
    const StrCase cases[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {1.0, " 1"},
        {-1.0, "-1"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {2.0, " 2"},
        {100.0, " 100"},
        {123.456, " 123.456"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {-2.0 / 3.0, "-.666666666666667"},
        {0.1, " .1"},
        {0.1 + 0.2, " .3"},  // 15 digits hide the binary remainder
        {63397987200.0, " 63397987200"},
        {123456789012345.6, " 123456789012346"},
        {999999999999999.0, " 999999999999999"},
        {999999999999999.9, " 1E+15"},  // rounding to 15 digits carries over
        {1e15, " 1E+15"},
        {-1.5e20, "-1.5E+20"},
        {6.02214076e23, " 6.02214076E+23"},
        {1.7976931348623157e308, " 1.79769313486232E+308"},
        {0.0001, " .0001"},
        {0.00012345, " .00012345"},
        {0.00001, " 1E-05"},
        {1.5e-5, " 1.5E-05"},
        {-2.5e-7, "-2.5E-07"},
        {1e-100, " 1E-100"},
        {5e-324, " 4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.v), c.text) << c.v;
}

// The sign of an infinity is lost too, so the text reads back as a plain 0.
TEST(Str, NonFiniteIsWrittenAsZero) {
    EXPECT_EQ(Str(std::numeric_limits<double>::quiet_NaN()), " 0");
    EXPECT_EQ(Str(std::numeric_limits<double>::infinity()), " 0");
    EXPECT_EQ(Str(-std::numeric_limits<double>::infinity()), " 0");
}

// The exponent starts where the whole digits outnumber the seven kept: -1234567 stays plain,
// 12345678 becomes 1.234568E+07.
TEST(Str, SingleKeepsSevenDigits) {
    EXPECT_EQ(platform::StrSingle(0.1f), " .1");
    EXPECT_EQ(platform::StrSingle(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(platform::StrSingle(-1234567.0f), "-1234567");
    EXPECT_EQ(platform::StrSingle(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(platform::StrSingle(2.5e-6f), " 2.5E-06");
}

// The file forms add a blank after the number; the others end at the last digit.
TEST(Str, IntAndFileForms) {
    EXPECT_EQ(platform::StrInt(0), " 0");
    EXPECT_EQ(platform::StrInt(-44), "-44");
    EXPECT_EQ(platform::StrInt(2009), " 2009");
    EXPECT_EQ(platform::FileNumber(-0.5), "-.5 ");
    EXPECT_EQ(platform::FileSingle(3.0f), " 3 ");
}

// File numbers keep every digit: the shortest text that reads back to the
// same bits, and exactly Str's text for a value of at most 15 digits.
TEST(StrExact, ReadsBackBitForBitAndKeepsShortValuesShort) {
    // The fixed seed gives the same bit patterns on every run with the same library, so a failure
    // can be repeated.
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<uint64_t> bits;
    for (int k = 0; k < 20000; ++k) {
        const uint64_t b = bits(rng);
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        // A NaN is unequal even to itself, so the comparison below could not hold for it.
        if (!std::isfinite(v)) continue;
        const std::string text = platform::StrExact(v);
        const double back = platform::Val(text);
        EXPECT_EQ(back, v) << text;
        // Zeros in front don't count, later ones do: .00012345 has 5 digits. Without an E, find
        // gives npos and substr keeps the whole text. Seventeen digits are enough to identify any
        // double.
        int digits = 0;  // significant ones: from the first that is not 0
        for (const char c : text.substr(0, text.find('E'))) digits += (digits > 0 || (c >= '1' && c <= '9')) && c >= '0' && c <= '9';
        EXPECT_LE(digits, 17) << text;
        const float f = static_cast<float>(v);
        if (std::isfinite(f)) {
            // Val reads the text as a double, so the value must survive that reading and the
            // narrowing to float.
            EXPECT_EQ(static_cast<float>(platform::Val(platform::StrSingleExact(f))), f);
        }
    }
    // The quotient 6.25e-7 / 256 is 2.44140625E-09, nine digits, so it belongs with the short
    // values.
    for (const double v : {1.5e11, 0.1, -0.5, 6.25e-7 / 256, 86400.0, 1e15, 123456789012345.0, 2.5e-6}) {
        EXPECT_EQ(platform::StrExact(v), platform::Str(v)) << v;
    }
    // These need 16 and 17 digits to read back, where Str stops at 15 and would write .3 for the
    // second.
    EXPECT_EQ(platform::FileNumber(1.0 / 3), " .3333333333333333 ");
    EXPECT_EQ(platform::FileNumber(0.1 + 0.2), " .30000000000000004 ");
    EXPECT_EQ(platform::FileNumber(1.5e11), " 150000000000 ");
    EXPECT_EQ(platform::FileSingle(0.1f), " .1 ");
    EXPECT_EQ(platform::FileSingle(1.0f / 3.0f), " .33333334 ");
}

// Cutting to 15 digits shifts a value by at most 5 parts in 1E+15, which the relative tolerance
// covers. For 0 the tolerance is 0, so it must come back exactly.
TEST(Val, ReadsBackEveryStrText) {
    const double values[] = {0.0,     1.0,      -1.0,   0.5,    -0.25,  1.0 / 3.0,      -2.0 / 3.0,
                             1e15,    -1.5e20,  1e-5,   1.5e-5, 1e-100, 6.02214076e23,  123456.789,
                             1e308,   -1e-300,  0.1,    7e-4,   42.0,   63397987200.0,  -12622780800.0};
    for (const double v : values) {
        const double back = Val(Str(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << Str(v);
    }
}

struct ValCase {
    const char* text;
    double v;
};

// Reading stops at the first character that cannot continue the number, but blanks, tabs and line
// breaks are skipped even between digits. Text with no digits gives 0, so the result alone cannot
// tell "abc" from "0".
TEST(Val, IsLenient) {
    const ValCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"  1 2.5x", 12.5},
        {"\t-.5", -0.5},
        {"+7", 7},
        {"- 3", -3},
        {"1E3", 1000},
        {"1e3", 1000},
        {"1D2", 100},
        {"2.5E-2", 0.025},
        {"1E", 1},      // an exponent needs a digit
        {"1E+", 1},
        {"1E 2", 100},  // blanks are skipped inside the exponent too
        {"12,5", 12},   // a comma ends the number
        {"1.2.3", 1.2},
        {"3\n4", 34},
        {" 2009     ", 2009},
        {"-1        ", -1},
        {"0", 0},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.v) << '"' << c.text << '"';
}

// Too large a magnitude is held at the largest finite double with its sign, never infinity. The
// exponent must be weighed together with the position of the digits: in the last case the 1 stands
// at decimal place 401, so E+405 leaves 1E+4.
TEST(Val, ExtremeExponentsStayFinite) {
    EXPECT_EQ(Val("1E999"), std::numeric_limits<double>::max());
    EXPECT_EQ(Val("-1E999999999999999999999"), -std::numeric_limits<double>::max());
    EXPECT_EQ(Val("1E-999"), 0.0);
    EXPECT_EQ(Val("0.0000001E-400"), 0.0);
    EXPECT_EQ(Val("0E99999"), 0.0);
    EXPECT_EQ(Val(std::string(400, '9')), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(Val("0." + std::string(400, '0') + "1E+405"), 1e4);

    // Only a magnitude beyond the range is told apart; one below it is 0.
    for (const std::string& t : std::vector<std::string>{"1E999", "-1E999999999999999999999", std::string(400, '9'),
                                                          "1.8e308 km"})
        EXPECT_TRUE(platform::ValOverflows(t)) << t;
    // 1.7976931348623157e308 is the largest finite double and still in range; 1.8e308 is past it.
    for (const std::string& t : std::vector<std::string>{"1E-999", "0E99999", "1.7976931348623157e308", "abc", "",
                                                          "0." + std::string(400, '0') + "1E+405"})
        EXPECT_FALSE(platform::ValOverflows(t)) << t;
}

struct MaskCase {
    double v;
    const char* mask;
    const char* text;
};

// A # shows a digit only where one is needed, a 0 always shows one, and the point stays even with
// nothing after it. Rounding comes before grouping and before dropping zeros: 999.9999 becomes
// 1000.000 and then "1,000.", and 0.996 becomes 1.00 and then "1.". Groups of three continue to
// the left beyond the mask's length.
TEST(FormatMask, FollowsThePlaceholders) {
    const MaskCase cases[] = {
        {2.0, "######.##", "2."},
        {0.5, "######.##", ".5"},
        {1.0 / 3.0, "######.##", ".33"},
        {0.0, "######.##", "."},
        {1234567.891, "######.##", "1234567.89"},  // more digits than the mask shows
        {0.5, "###.####", ".5"},
        {0.125, "#####.##", ".13"},  // halves round away from zero
        {0.996, "######.##", "1."},
        {-2.5, "######.##", "-2.5"},
        {-0.001, "######.##", "."},  // no sign on a value that rounds to 0
        {1234567.8915, "###,###,##0.###", "1,234,567.892"},
        {0.0, "###,###,##0.###", "0."},
        {999.9999, "###,###,##0.###", "1,000."},
        {12.0, "###,###,##0.###", "12."},
        {-1234.5, "###,###,##0.###", "-1,234.5"},
        {1e12, "###,##0", "1,000,000,000,000"},
        {0.0, "###", ""},  // no decimal part: nothing at all for 0
        {0.4, "###", ""},
        {7.0, "000", "007"},
        {3.1, "0.00", "3.10"},
        {1.5e-20, "#.##", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMask(c.v, c.mask), c.text) << c.v << " " << c.mask;
}

// Masks are written with point and comma whatever the marks are; only the output changes.
TEST(FormatMask, UsesTheDisplayMarks) {
    const platform::DisplayMarks saved = platform::GetDisplayMarks();
    platform::SetDisplayMarks({",", "."});
    EXPECT_EQ(FormatMask(1234567.8915, "###,###,##0.###"), "1.234.567,892");
    EXPECT_EQ(FormatMask(0.5, "######.##"), ",5");
    platform::SetDisplayMarks({".", "\xC2\xA0"});  // a no-break space as group mark
    // The literal is split because a hex escape takes every hex digit that follows, so 234 would
    // become part of \xA0.
    EXPECT_EQ(FormatMask(1234.0, "#,##0"), "1\xC2\xA0" "234");
    platform::SetDisplayMarks(saved);
}

// Unlike Str, which writes 0 here. An empty text is no sure sign of a bad value, since 0 under
// "###" gives one too.
TEST(FormatMask, NonFiniteGivesEmptyText) {
    EXPECT_EQ(FormatMask(std::numeric_limits<double>::infinity(), "######.##"), "");
    EXPECT_EQ(FormatMask(std::numeric_limits<double>::quiet_NaN(), "######.##"), "");
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2, whereas FormatMask rounds them away
// from zero. 1e300 fits no integer type, so the result must stay a double.
TEST(Rounding, HalvesGoToEven) {
    EXPECT_EQ(platform::RoundHalfEven(0.5), 0.0);
    EXPECT_EQ(platform::RoundHalfEven(1.5), 2.0);
    EXPECT_EQ(platform::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(platform::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(platform::RoundHalfEven(-3.5), -4.0);
    EXPECT_EQ(platform::RoundHalfEven(2.4999), 2.0);
    EXPECT_EQ(platform::RoundHalfEven(1e300), 1e300);
}

// The value is rounded first and the range checked afterwards, so a fraction just past a limit may
// still fit. For 32 bits, 2147483647.5 is a tie that goes to the even 2147483648, one too many.
TEST(Rounding, CheckedNarrowing) {
    using platform::ToInt16;
    EXPECT_EQ(ToInt16(32767.0), int16_t{32767});
    EXPECT_EQ(ToInt16(32767.4), int16_t{32767});
    EXPECT_EQ(ToInt16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(ToInt16(32766.5), int16_t{32766});
    EXPECT_EQ(ToInt16(-32768.0), int16_t{-32768});
    EXPECT_EQ(ToInt16(-32768.5), int16_t{-32768});  // rounds to the even -32768
    EXPECT_EQ(ToInt16(-32769.0), std::nullopt);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(platform::ToInt32(2147483647.0), int32_t{2147483647});
    EXPECT_EQ(platform::ToInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(platform::ToInt32(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(platform::ToInt32(-1e10), std::nullopt);
}

}  // namespace
