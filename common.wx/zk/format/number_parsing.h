#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// Whole-text conversions: leading white space and a sign are accepted; no
// digits, anything after them or a value outside the type's range fails.
// Base 16 also accepts a "0x" prefix. An unsigned value takes no "-".
bool ParseWholeLong(std::wstring_view text, int base, int32_t& value);
bool ParseWholeULong(std::wstring_view text, int base, uint32_t& value);
// Reads in the current locale (its decimal separator), as display texts are.
bool ParseWholeDouble(std::wstring_view text, double& value);

// Removes a hexadecimal marker ("#" in front, "0x" in front or "h" at the
// end, any letter case) and answers 16, else leaves the text and answers 10.
// The text keeps the upper-case form once a marker was found.
int DetectNumberBase(std::wstring& text);

// Decimal or, with a marker, hexadecimal: "#1F", "0x1f" and "1Fh" read 31.
// A text that is no number answers the default (0 for the signed form) and
// sets *error; every caller in the program passes error and handles it, so
// no bad text turns into a silent 0.
uint32_t ParseULongAuto(std::wstring_view text, uint32_t defaultValue, bool* error = nullptr);
int32_t ParseLongAuto(std::wstring_view text, bool* error = nullptr);
// 0 with the error flag when the text is not a number or above 65535.
uint16_t ParseUInt16(std::wstring_view text, bool* error = nullptr);
double ParseDoubleOr(std::wstring_view text, double defaultValue);

// h = c + h * 65599 (mod 2^32) over the text's UTF-16 code units up to the
// first NUL.
uint32_t HashText(std::wstring_view text);

// Splits at the blank nearest the middle (the later one on a tie); a text
// without blanks stays whole in first.
void SplitAtMiddleBlank(std::wstring_view text, std::wstring& first, std::wstring& second);

// Every digit becomes "8", the widest one, for sizing a value's text.
void DigitsToEights(std::wstring& text);

} // namespace zk
