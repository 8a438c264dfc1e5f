#pragma once

#include <cstdint>
#include <string>

namespace zk {

// Flag bits of the configurable number formatters.
enum NumberFormatFlag : uint32_t {
    kFormatPlusSign = 1u << 0,        // "+" before positive numbers
    kFormatSigned = 1u << 1,          // hexadecimal: "-" and the magnitude for negative numbers
    kFormatGroupDigits = 1u << 2,     // digit groups with the given separator
    kFormatTrim = 1u << 5,            // hexadecimal: no leading zeros
    kFormatUpperCase = 1u << 6,       // "A".."F"; "E" in the exponent suffix
    kFormatSIPrefix = 1u << 7,        // SI prefix in the suffix; 3 decimals for zero
    kFormatSpaceBeforeSuffix = 1u << 9,
    kFormatCompactExponent = 1u << 12,
    kFormatTimesTenExponent = 1u << 14,  // "·10^" in the suffix
    kFormatSuffix = 1u << 15,
};

// "0x" and lower-case digits, at least 2, 4 or 8 of them for those counts,
// else 16. With trim, a negative value whose bits above the digits are all
// ones prints only those digits (-1 with 2 digits is "0xff").
std::wstring FormatHex(int64_t value, int digits, bool trim);
// A negative value whose bits above the nibbles (1 to 15) are all ones is
// reduced to those nibbles; others stay.
int64_t TrimSignExtension(int64_t value, int nibbles);
// The decimal text and the hexadecimal one in brackets: "-1 (0xff)".
std::wstring FormatInt64WithHex(int64_t value, int digits);
std::wstring FormatUInt64WithHex(uint64_t value, int digits);

std::wstring FormatInt64Text(int64_t value, uint32_t flags, int groupSize, const std::wstring& groupSeparator);
std::wstring FormatUInt64Text(uint64_t value);
// Radix 16: all 16 digits unless trimmed; a width pads with spaces in front.
std::wstring FormatHexText(int64_t value, uint32_t flags, int groupSize, const std::wstring& groupSeparator,
                           int width);

// The digits of value in radix 10 or 16, at least minDigits of them, in
// groups of groupSize (0: no groups) joined by the separator.
void AppendGroupedDigits(std::wstring& out, uint64_t value, int radix, int minDigits, int groupSize,
                         const std::wstring& groupSeparator, bool upperCase);
int DecimalDigitCount(uint64_t value);

// A precision of 0 to 100 gives that many decimals, above 100 that many
// significant digits less 100, a negative one 15 significant digits.
std::wstring FormatDoubleText(int precision, double value, uint32_t flags, int groupSize,
                              const std::wstring& groupSeparator, const std::wstring& nanText,
                              const std::wstring& infinityText, int width);
// |value| * 10^decimals rounded half up, written with the locale's decimal
// point; no sign.
std::wstring FormatFixedDigits(double magnitude, int decimals, int groupSize, const std::wstring& groupSeparator);

// "k" for 3, "M" for 6 ...; the micro sign or "u" for -6; empty for powers
// without a prefix.
std::wstring SIPrefixText(int power, bool microSign);
// "+005" or, compact, "5"; "-012" or "-12".
std::wstring ExponentText(bool compact, int power);

struct NumberTextParts {
    std::wstring before;
    std::wstring integerDigits;
    std::wstring decimalPoint;
    std::wstring fractionDigits;
    std::wstring rest;
};

// Splits at the first digit or decimal point.
NumberTextParts SplitNumberText(const std::wstring& text, wchar_t decimalPoint);

struct NumberPartPositions {
    int firstDigit = -1;
    int decimalPoint = -1;
    int lastFractionDigit = -1;
};

NumberPartPositions FindNumberParts(const std::wstring& text, wchar_t decimalPoint);

// The thread's locale's decimal point ("." when none) and thousands
// separator ("," when none).
wchar_t DecimalPointChar();
wchar_t ThousandsSepChar();
bool IsDigitChar(wchar_t c);
bool IsHexDigitChar(wchar_t c);
// "0".."9", "a".."f" ("A".."F" with kFormatUpperCase), "?" above 15.
wchar_t HexDigitChar(unsigned value, uint32_t flags);
// Rounded half up; 0 below 0 (and for a NaN), all ones beyond the range.
uint64_t RoundToUInt64(double x);
bool IsBelowDblMin(double x);
// Spaces in front of prefix and text up to the width.
std::wstring PadText(const std::wstring& prefix, const std::wstring& text, int width);
// Spaces in front up to the width, one more when a character is given.
std::wstring PadLeft(const std::wstring& text, int width, wchar_t extra);
int MapFormatMode(int mode);
const std::wstring& ChooseText(bool flag, const std::wstring& whenTrue, const std::wstring& whenFalse);
bool IsSignBitSet32(uint32_t value);
bool IsSignBitClear32(uint32_t value);

} // namespace zk
