/*
 * Turns integers and doubles into text and finds the parts of a number within a text. Hexadecimal
 * output, FormatInt64Text and the doubles all draw their digits from AppendGroupedDigits, which
 * works on an unsigned value, so signs are settled before it is called. A double is first scaled
 * to a whole number, and its decimal point is then placed by position in the digit string. The
 * formatters keep no state between calls, but the decimal point depends on the current locale.
 */
#include "zk/value/number_format.h"

#include "zk/platform/c_locale.h"
#include "zk/value/double_math.h"
#include "zk/value/int64_bits.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace zk {
namespace {

// The index is the exponent. 10^19 is the largest power of ten that fits in 64 bits, so the table
// covers all 20 possible digits.
constexpr uint64_t kPowersOf10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// The highest set bit decides: for 0x1010 it is bit 12, and 12 / 4 + 1 gives 4 digits. Zero still
// takes one digit.
int HexDigitCount(uint64_t value)
{
    return value == 0 ? 1 : (HighestBitIndex64(value, 0) / 4 + 1);
}

// Inserts the separator between groups counted from the right.
std::wstring Group(const std::wstring& digits, int groupSize, const std::wstring& separator)
{
    // Also keeps a zero size away from the modulo below.
    if (groupSize <= 0)
        return digits;
    std::wstring grouped;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // With 7 digits in groups of 3, separators go before index 1 and index 4, giving
        // 1,234,567. The test on i stops 6 digits from starting with a separator.
        if (i > 0 && (count - i) % static_cast<size_t>(groupSize) == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// Zero is neither negative nor positive for the callers, so it gets no sign even with
// kFormatPlusSign.
std::wstring SignedPrefix(bool negative, bool positive, uint32_t flags)
{
    if (negative)
        return L"-";
    return positive && (flags & kFormatPlusSign) ? L"+" : L"";
}

} // namespace

// Only the bits above the nibbles are tested. With 2 nibbles -1 becomes 255 and -256 becomes 0,
// while -257 has a clear bit 8 and stays whole. Sixteen nibbles leave no bits above, so that count
// is excluded.
int64_t TrimSignExtension(int64_t value, int nibbles)
{
    if (nibbles < 1 || nibbles > 15 || value >= 0)
        return value;
    const unsigned bits = static_cast<unsigned>(nibbles) * 4;
    const uint64_t high = ~BitMask64(bits, 0);
    const uint64_t pattern = static_cast<uint64_t>(value);
    return (pattern & high) == high ? static_cast<int64_t>(pattern & ~high) : value;
}

std::wstring FormatHex(int64_t value, int digits, bool trim)
{
    if (trim)
        value = TrimSignExtension(value, digits);
    // This is a minimum, not a limit: 0x1FF with 2 digits prints as 0x1ff.
    const int width = digits == 2 || digits == 4 || digits == 8 ? digits : 16;
    std::wstring text = L"0x";
    AppendGroupedDigits(text, static_cast<uint64_t>(value), 16, width, 0, std::wstring(), false);
    return text;
}

std::wstring FormatInt64WithHex(int64_t value, int digits)
{
    return std::to_wstring(value) + L" (" + FormatHex(value, digits, true) + L")";
}

std::wstring FormatUInt64WithHex(uint64_t value, int digits)
{
    // Trimming must stay off: a value from 2^63 up turns negative in the cast and could lose its
    // leading ones. FormatHex casts back, so UINT64_MAX prints all sixteen f digits.
    return std::to_wstring(value) + L" (" + FormatHex(static_cast<int64_t>(value), digits, false) + L")";
}

std::wstring FormatInt64Text(int64_t value, uint32_t flags, int groupSize, const std::wstring& groupSeparator)
{
    // The sign is written apart and the digits come from the unsigned magnitude, so INT64_MIN
    // needs no special case. Without kFormatGroupDigits the group size is passed as 0, which turns
    // grouping off.
    std::wstring text = SignedPrefix(value < 0, value > 0, flags);
    AppendGroupedDigits(text, AbsInt64(value), 10, 1, (flags & kFormatGroupDigits) ? groupSize : 0, groupSeparator,
                        false);
    return text;
}

std::wstring FormatUInt64Text(uint64_t value)
{
    std::wstring text;
    AppendGroupedDigits(text, value, 10, 1, 0, std::wstring(), false);
    return text;
}

std::wstring FormatHexText(int64_t value, uint32_t flags, int groupSize, const std::wstring& groupSeparator,
                           int width)
{
    // Without kFormatSigned a negative value prints its bit pattern, sixteen f digits for -1. With
    // it, -1 prints as a minus and the magnitude 1, trimmed or filled with zeros to 16 digits.
    const bool negative = (flags & kFormatSigned) && value < 0;
    const uint64_t digits = negative ? AbsInt64(value) : static_cast<uint64_t>(value);
    std::wstring text = SignedPrefix(negative, value > 0, flags);
    AppendGroupedDigits(text, digits, 16, (flags & kFormatTrim) ? 1 : 16,
                        (flags & kFormatGroupDigits) ? groupSize : 0, groupSeparator, (flags & kFormatUpperCase) != 0);
    // Padding comes last, so the sign and the separators count towards the width.
    return PadText(std::wstring(), text, width);
}

int DecimalDigitCount(uint64_t value)
{
    int low = 1;
    int high = 20;
    // The smallest count n with value < 10^n.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (value < kPowersOf10[middle])
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Builds the digits from the most significant down in a string of its own, so text already in out,
// such as a sign or 0x, does not shift the groups. A radix other than 16 is treated as decimal.
void AppendGroupedDigits(std::wstring& out, uint64_t value, int radix, int minDigits, int groupSize,
                         const std::wstring& groupSeparator, bool upperCase)
{
    std::wstring digits;
    if (radix == 16) {
        const int count = HexDigitCount(value);
        for (int i = count - 1; i >= 0; --i)
            digits += HexDigitChar(static_cast<unsigned>((value >> (4 * i)) & 0xF), upperCase ? uint32_t{kFormatUpperCase} : 0u);
    } else {
        const int count = DecimalDigitCount(value);
        // Dividing moves the wanted digit to the units place: for 305 and i = 1, 30 % 10 gives 0.
        for (int i = count - 1; i >= 0; --i)
            digits += static_cast<wchar_t>(L'0' + (value / kPowersOf10[i]) % 10);
    }
    // The zeros go in before grouping and are grouped too: 0xff with 4 digits in pairs becomes 00
    // and ff.
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), L'0');
    out += Group(digits, groupSize, groupSeparator);
}

std::wstring FormatFixedDigits(double magnitude, int decimals, int groupSize, const std::wstring& groupSeparator)
{
    // Rounding happens once, on the scaled number, so a carry reaches the integer part by itself:
    // 9.96 with 1 decimal becomes 100 and prints as 10.0.
    const uint64_t scaled = RoundToUInt64(std::fabs(magnitude) * std::pow(10.0, decimals));
    std::wstring digits = FormatUInt64Text(scaled);
    // Leaves at least one digit before the point: 0.05 with 2 decimals scales to 5, is filled to
    // 005 and prints as 0.05. Without this the subtraction below could wrap.
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), L'0');
    const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    std::wstring text = Group(digits.substr(0, integerLength), groupSize, groupSeparator);
    if (decimals > 0)
        text += DecimalPointChar() + digits.substr(integerLength);
    return text;
}

std::wstring FormatDoubleText(int precision, double value, uint32_t flags, int groupSize,
                              const std::wstring& groupSeparator, const std::wstring& nanText,
                              const std::wstring& infinityText, int width)
{
    std::wstring text;
    if (std::isnan(value)) {
        // A NaN gets no sign, and neither it nor an infinity gets a suffix; the width applies to
        // both.
        text = nanText;
    } else if (std::isinf(value)) {
        text = (value < 0 ? L"-" : ((flags & kFormatPlusSign) ? L"+" : L"")) + infinityText;
    } else {
        // Values below the smallest normal double count as zero from here on.
        const bool tiny = IsBelowDblMin(value);
        const double magnitude = tiny ? 0.0 : std::fabs(value);
        int decimals = precision;
        if (precision > 100 || precision < 0) {
            const int significant = precision > 100 ? precision - 100 : 15;
            // Zero is handled apart because its logarithm is minus infinity, which cannot be
            // converted to int.
            if (magnitude == 0.0)
                decimals = (flags & kFormatSIPrefix) ? 3 : 1;
            else
                decimals = static_cast<int>(std::floor(significant - std::log10(magnitude)));
        }
        // A large number can give a negative count, such as 1e20 with 15 digits, and is then
        // written without decimals.
        decimals = decimals < 0 ? 0 : (decimals > 100 ? 100 : decimals);
        // Decides the sign by what will be printed: -0.004 with 2 decimals is below 0.005 and
        // comes out as 0.00, not -0.00.
        const bool printsAsZero = magnitude < 0.5 * std::pow(10.0, -decimals);
        text = printsAsZero ? L"" : SignedPrefix(value < 0, value > 0, flags);
        text += FormatFixedDigits(printsAsZero ? 0.0 : magnitude, decimals,
                                  (flags & kFormatGroupDigits) ? groupSize : 0, groupSeparator);
        if (flags & kFormatSuffix) {
            if (flags & kFormatSpaceBeforeSuffix)
                text += L' ';
            // The value is never scaled, so the power is 0: no SI prefix, the
            // exponent form.
            if (flags & kFormatSIPrefix)
                text += SIPrefixText(0, false);
            text += (flags & kFormatTimesTenExponent) ? L"\u00B710^" : ((flags & kFormatUpperCase) ? L"E" : L"e");
            // Power 0 is written as +000, or as 0 when compact, so 1.5 can end up as 1.5e+000 or
            // 1.5e0.
            text += ExponentText((flags & kFormatCompactExponent) != 0, 0);
        }
    }
    return PadText(std::wstring(), text, width);
}

std::wstring SIPrefixText(int power, bool microSign)
{
    // Powers that are not listed, 0 and 1 among them, give an empty text, so a caller can append
    // the result unconditionally.
    switch (power) {
    case 24: return L"Y";
    case 21: return L"Z";
    case 18: return L"E";
    case 15: return L"P";
    case 12: return L"T";
    case 9: return L"G";
    case 6: return L"M";
    case 3: return L"k";
    case 2: return L"h";
    case -1: return L"d";
    case -2: return L"c";
    case -3: return L"m";
    case -6: return microSign ? L"\u00B5" : L"u";
    case -9: return L"n";
    case -12: return L"p";
    case -15: return L"f";
    case -18: return L"a";
    case -21: return L"z";
    case -24: return L"y";
    default: return std::wstring();
    }
}

std::wstring ExponentText(bool compact, int power)
{
    std::wstring text;
    if (power < 0)
        text += L'-';
    else if (!compact)
        text += L'+';
    // Negating in unsigned arithmetic keeps the smallest int from overflowing.
    const unsigned magnitude = power < 0 ? 0u - static_cast<unsigned>(power) : static_cast<unsigned>(power);
    if (magnitude >= 100 || !compact)
        text += static_cast<wchar_t>(L'0' + (magnitude / 100) % 10);
    // Tests the whole magnitude rather than the digit, so a compact 105 keeps its middle zero.
    if (magnitude > 9 || !compact)
        text += static_cast<wchar_t>(L'0' + (magnitude / 10) % 10);
    text += static_cast<wchar_t>(L'0' + magnitude % 10);
    return text;
}

// The five parts joined in order give back the whole text, and FindNumberParts relies on that to
// compute positions. With a point as decimalPoint, -1.5e3 splits into -, 1, ., 5 and e3. Group
// separators are not skipped: 1,234.5 has the integer digits 1 and the rest ,234.5.
NumberTextParts SplitNumberText(const std::wstring& text, wchar_t decimalPoint)
{
    NumberTextParts parts;
    size_t i = 0;
    while (i < text.size() && !IsDigitChar(text[i]) && text[i] != decimalPoint)
        ++i;
    parts.before = text.substr(0, i);
    const size_t integerStart = i;
    while (i < text.size() && IsDigitChar(text[i]))
        ++i;
    parts.integerDigits = text.substr(integerStart, i - integerStart);
    if (i < text.size() && text[i] == decimalPoint) {
        parts.decimalPoint = text.substr(i, 1);
        const size_t fractionStart = ++i;
        while (i < text.size() && IsDigitChar(text[i]))
            ++i;
        parts.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    parts.rest = text.substr(i);
    return parts;
}

// Positions are indexes into text, and -1 marks an absent part. For -1.5 they are 1, 2 and 3; for
// 12. the last fraction digit stays -1.
NumberPartPositions FindNumberParts(const std::wstring& text, wchar_t decimalPoint)
{
    NumberPartPositions positions;
    const NumberTextParts parts = SplitNumberText(text, decimalPoint);
    const int start = static_cast<int>(parts.before.size());
    if (!parts.integerDigits.empty())
        positions.firstDigit = start;
    if (!parts.decimalPoint.empty()) {
        positions.decimalPoint = start + static_cast<int>(parts.integerDigits.size());
        if (!parts.fractionDigits.empty()) {
            positions.lastFractionDigit = positions.decimalPoint + static_cast<int>(parts.fractionDigits.size());
            // With no integer digits, as in .5, the first digit is the one after the point.
            if (positions.firstDigit < 0)
                positions.firstDigit = positions.decimalPoint + 1;
        }
    }
    return positions;
}

wchar_t DecimalPointChar()
{
    // The locale is asked on every call, so a change of locale shows in the next number formatted.
    const wchar_t point = LocaleDecimalPoint();
    return point != 0 ? point : L'.';
}

wchar_t ThousandsSepChar()
{
    const wchar_t separator = LocaleThousandsSeparator();
    return separator != 0 ? separator : L',';
}

bool IsDigitChar(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsHexDigitChar(wchar_t c)
{
    return IsDigitChar(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

wchar_t HexDigitChar(unsigned value, uint32_t flags)
{
    // Checked first, since larger values would run past the letter f into other characters.
    if (value > 15)
        return L'?';
    if (value < 10)
        return static_cast<wchar_t>(L'0' + value);
    return static_cast<wchar_t>(((flags & kFormatUpperCase) ? L'A' : L'a') + (value - 10));
}

uint64_t RoundToUInt64(double x)
{
    // Written as a negated test so that a NaN, which fails every comparison, also gives 0.
    if (!(x >= 0.0))
        return 0;
    const double rounded = RoundHalfUp(x);
    // The bound is 2^64, which a double holds exactly. Converting a value at or above it to
    // uint64_t is undefined, so the test must come before the cast.
    if (rounded >= 18446744073709551616.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(rounded);
}

// True for zero as well, and false for a NaN.
bool IsBelowDblMin(double x)
{
    return std::fabs(x) < DBL_MIN;
}

std::wstring PadText(const std::wstring& prefix, const std::wstring& text, int width)
{
    std::wstring padded = prefix + text;
    // The width is tested for being positive first, because a negative one would become huge as
    // size_t. Text that is already longer is never cut.
    if (width > 0 && padded.size() < static_cast<size_t>(width))
        padded.insert(0, static_cast<size_t>(width) - padded.size(), L' ');
    return padded;
}

// The extra character is not written; being nonzero only adds one to the width. For 42 and width 4
// that means three spaces in front instead of two.
std::wstring PadLeft(const std::wstring& text, int width, wchar_t extra)
{
    return PadText(std::wstring(), text, extra != 0 ? width + 1 : width);
}

// Modes 4 and 5 pass through unchanged, so 3 and 4 both give 4, 2 and 5 both give 5, and the
// result cannot be mapped back.
int MapFormatMode(int mode)
{
    if (mode == 3)
        return 4;
    if (mode == 2)
        return 5;
    return mode;
}

// Returns a reference to one of the arguments, not a copy. If a temporary was passed, the result
// must be copied before the full expression ends.
const std::wstring& ChooseText(bool flag, const std::wstring& whenTrue, const std::wstring& whenFalse)
{
    return flag ? whenTrue : whenFalse;
}

// Looks at bit 31 alone: true for 0x80000000, false for 0x7FFFFFFF.
bool IsSignBitSet32(uint32_t value)
{
    return (value & 0x80000000u) != 0;
}

bool IsSignBitClear32(uint32_t value)
{
    return (value & 0x80000000u) == 0;
}

} // namespace zk
