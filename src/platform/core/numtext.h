#pragma once
// Number <-> text conversions shared by every file format and read-out.
// Text that is written to files or read back always uses "." as the decimal
// point; only display masks use the user's locale marks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Decimal text of a double with at most 15 significant digits: a leading blank
// when not negative, "-" otherwise, no zero before the point of a value below 1
// (" .5"), exponent form (" 1E+15", " 1.5E-05": E, a sign, at least two
// digits) when the value rounded to 15 digits is 1E+15 or more or below 1E-04
// in magnitude. A non-finite value is written " 0".
std::string Str(double v);
// The same for a single-precision value (7 significant digits; exponent form
// from 1E+07 up).
std::string StrSingle(float v);
// The shortest text that reads back (through Val) to the same value: Str's
// layout with as many significant digits as the value needs (at most 17; 9
// for a single). A value that needs no more digits than Str writes looks
// exactly as Str writes it.
std::string StrExact(double v);
std::string StrSingleExact(float v);
// Text form of a whole number: leading blank when not negative.
std::string StrInt(long long v);

// Reads a number the lenient way: blanks, tabs and line feeds are skipped
// wherever they stand, "." is the decimal point, an optional sign, digits and an
// exponent (E or D) are taken, reading stops at the first character that cannot
// continue the number, and 0 comes back when nothing could be read. The result
// is always finite: a magnitude beyond the double range gives the largest
// double, one below it 0.
double Val(std::string_view text);
// True when the number Val reads from the text is too large for a double
// (Val then gives the largest double): a field tells it from a typed value.
bool ValOverflows(std::string_view text);
// True when Val finds at least one digit in the text (a sign and a point alone
// are no number): an input field uses it to tell a typing slip from a 0.
bool HoldsNumber(std::string_view text);

// The number form of files that are read back: StrExact() followed by one
// blank, so a value survives writing and reading bit for bit.
std::string FileNumber(double v);
std::string FileSingle(float v);

// Marks used by display masks; defaults "." and ","; the Qt layer sets the
// user's locale marks at start-up.
struct DisplayMarks {
    std::string decimal = ".";
    std::string group = ",";
};
void SetDisplayMarks(const DisplayMarks& m);
const DisplayMarks& GetDisplayMarks();

// Formats a value with a mask such as "###,###,##0.###" or "######.##":
// "#" a digit shown only when significant, "0" a digit always shown, "," in
// the integer part groups thousands, "." the decimal separator (always
// written). The value is rounded to the mask's decimals; integer digits beyond
// the mask's are all shown; a mask without a decimal part writes nothing for 0.
// Halves round away from zero; a value that rounds to 0 has no sign; other
// mask characters are ignored; a non-finite value gives the empty text.
std::string FormatMask(double v, std::string_view mask);

// Rounding to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);
// Checked conversions (rounding halves to even); nullopt when the value is
// not finite or does not fit.
std::optional<int16_t> ToInt16(double v);
std::optional<int32_t> ToInt32(double v);

// Text of a flag as the files hold it.
inline const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace platform
