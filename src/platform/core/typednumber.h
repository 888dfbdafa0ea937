#pragma once
// Numbers the user types into a field. Files always write "." as the point,
// but a user may type the decimal mark of the locale, and a read-out copied
// from a display mask carries its group marks. One rule serves every field:
//
// - a group mark of the locale other than "," or "." (a blank of some kind,
//   an apostrophe) is dropped wherever it stands;
// - a number holding both "," and "." takes the last of them as the decimal
//   mark, and the other groups digits and is dropped ("1,234.5", "1.234,5");
// - marks of one kind only that are the locale's group mark and stand where
//   the display masks put them (a first group of one to three digits not
//   starting with 0, then groups of exactly three digits, no exponent) are
//   dropped: "1,234,567" where the locale groups with ",";
//   a single "." is always the decimal point, as the files and the
//   program's own texts write it, so only two or more points can group;
// - any other "," is the decimal point ("2,5" is 2.5).
#include <string>
#include <string_view>

#include "platform/core/numtext.h"

namespace platform {

// The text with the number at its start rewritten in the form Val reads:
// "." as the point and no group marks; what follows the number is kept.
std::string PlainTypedNumber(std::string_view text, const DisplayMarks& marks = GetDisplayMarks());

// Val of the plain form: the typed number, 0 when there is none.
double ReadTypedNumber(std::string_view text);
// Whether the text begins with a number under this rule.
bool HoldsTypedNumber(std::string_view text);
// Whether the number at the text's start is too large for a double, so
// ReadTypedNumber gives the largest double in its place.
bool TypedNumberOverflows(std::string_view text);

}  // namespace platform
