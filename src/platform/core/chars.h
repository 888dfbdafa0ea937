#pragma once

// The character classes the number readers share. Only ASCII counts: a
// locale's digits or spaces never reach a number field's text.
namespace platform::chars {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// What the number readers skip between a number's parts.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace platform::chars
