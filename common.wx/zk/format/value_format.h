#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// The blank between a value and its unit, and between digit groups.
inline constexpr std::wstring_view kValueUnitSeparator = L" ";

// The current locale's decimal separator, the one the C library prints.
std::wstring GetDecimalSeparator();

// The printf conversion for a double: "%f", "%8.f", "%.3f" or "%8.3f"; a
// negative precision or width leaves it out.
std::wstring BuildFormatSpec(int32_t precision, int32_t width);

// About seven significant digits without trailing zeros, digit groups on both
// sides of the decimal separator, and from 10^10 on and below 10^-20 an
// exponent that is a multiple of 3: "1 234 567", "0.001 234", "15 E+009",
// "4.940 656 E-324". NaN gives "" and an infinity "inf" or "-inf"; only zero
// shows as "0".
std::wstring FormatDoubleAuto(double value, int32_t width, std::wstring_view groupSeparator);

// Exactly precision decimals: "3.14 V". A magnitude below 10^-(precision+1)
// prints as 0 without a sign; NaN gives "" without the unit.
std::wstring FormatDoubleFixed(double value, int32_t precision, int32_t width, std::wstring_view unit,
                               std::wstring_view beforeUnit, std::wstring_view afterUnit);

// A negative precision gives the automatic form, else the fixed one; the
// unit part follows when there is a unit.
std::wstring FormatDoubleValue(double value, int32_t precision, int32_t width, std::wstring_view unit,
                               std::wstring_view groupSeparator, std::wstring_view beforeUnit,
                               std::wstring_view afterUnit);

// FormatDoubleValue's text appended to target, which keeps what it held:
// a caller making many texts reuses one buffer instead of a string each.
void AppendDoubleValue(std::wstring& target, double value, int32_t precision, int32_t width, std::wstring_view unit,
                       std::wstring_view groupSeparator, std::wstring_view beforeUnit, std::wstring_view afterUnit);

// A unit that begins with a digit is bracketed, so "1/min" cannot be read as
// part of the number: "[1/min]".
std::wstring FormatValueWithUnit(std::wstring_view unit, std::wstring_view beforeUnit, std::wstring_view afterUnit);
void AppendValueWithUnit(std::wstring& target, std::wstring_view unit, std::wstring_view beforeUnit,
                         std::wstring_view afterUnit);

// The limits an input accepts, one line each for the lowest and highest
// value when they are set, and the tolerable value when it lies outside them.
std::wstring FormatDoubleLimitsHint(std::wstring_view unit, double lowest, double highest, double tolerable,
                                    int32_t precision);
std::wstring FormatLongLimitsHint(int32_t lowest, int32_t highest, int32_t tolerable, std::wstring_view unit);
std::wstring FormatULongLimitsHint(uint32_t lowest, uint32_t highest, uint32_t tolerable, std::wstring_view unit);

// Appends only to a text that is not empty; true when it did.
bool AppendIfNotEmpty(std::wstring& target, std::wstring_view text);

std::wstring FormatInt64(int64_t value);
std::wstring FormatUInt64(uint64_t value);
// Upper-case digits, at least digits of them with leading zeros (-1: no
// leading zeros): value 0x1A, 4 digits, prefix "0X" gives "0X001A".
std::wstring FormatHex64(uint64_t value, int32_t digits, std::wstring_view prefix, std::wstring_view suffix);

} // namespace zk
