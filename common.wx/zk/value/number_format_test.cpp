/*
 * Compares the number formatters with fixed expected texts, so a change in padding, rounding,
 * signs or suffixes shows as a wrong character. Two tests run a table of cases through one loop;
 * the others call the functions one by one. Group separators and the words for NaN and infinity
 * are passed in, while the decimal point comes from the locale in force: the German test expects a
 * comma, the table of doubles a point.
 */
#include "zk/value/number_format.h"

#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace zk {
namespace {

TEST(FormatHex, PadsToTheDigitsAndTrimsSignExtension)
{
    struct Case {
        int64_t value;
        int digits;
        bool trim;
        const wchar_t* text;
    };
    // With trim, a negative value is cut to the digits asked for: -129 ends in the byte 0x7f, so
    // two digits give 0x7f. A positive value keeps its digits even when there are more, as 0x1234
    // does. Three digits is not a width the function pads to, and 10 then comes out with 16.
    const Case cases[] = {
        {-1, 2, true, L"0xff"},
        {-1, 2, false, L"0xffffffffffffffff"},
        {-128, 2, true, L"0x80"},
        {-129, 2, true, L"0x7f"},
        {0x1234, 2, true, L"0x1234"},
        {10, 4, false, L"0x000a"},
        {10, 8, false, L"0x0000000a"},
        {10, 3, false, L"0x000000000000000a"},
        {-2, 4, true, L"0xfffe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHex(c.value, c.digits, c.trim), c.text) << c.value << " " << c.digits;
    EXPECT_EQ(FormatInt64WithHex(-1, 2), L"-1 (0xff)");
    EXPECT_EQ(FormatUInt64WithHex(255, 4), L"255 (0x00ff)");
}

TEST(FormatIntegers, SignsGroupsAndHexadecimal)
{
    EXPECT_EQ(FormatInt64Text(1234567, kFormatGroupDigits, 3, L" "), L"1 234 567");
    EXPECT_EQ(FormatInt64Text(1234567, 0, 3, L" "), L"1234567");
    EXPECT_EQ(FormatInt64Text(12, kFormatPlusSign, 3, L" "), L"+12");
    EXPECT_EQ(FormatInt64Text(0, kFormatPlusSign, 3, L" "), L"0");
    // The magnitude of INT64_MIN is one more than INT64_MAX, so it cannot be negated as an
    // int64_t.
    EXPECT_EQ(FormatInt64Text(INT64_MIN, kFormatGroupDigits, 3, L"."), L"-9.223.372.036.854.775.808");
    EXPECT_EQ(FormatUInt64Text(UINT64_MAX), L"18446744073709551615");
    EXPECT_EQ(FormatHexText(255, kFormatTrim, 0, L"", 0), L"ff");
    EXPECT_EQ(FormatHexText(255, kFormatTrim | kFormatUpperCase, 0, L"", 5), L"   FF");
    EXPECT_EQ(FormatHexText(-255, kFormatTrim | kFormatSigned, 0, L"", 0), L"-ff");
    EXPECT_EQ(FormatHexText(-1, kFormatTrim, 0, L"", 0), L"ffffffffffffffff");
    // Without kFormatTrim the text has 16 digits, which makes four groups of four.
    EXPECT_EQ(FormatHexText(0x12345, kFormatGroupDigits, 4, L"_", 0), L"0000_0000_0001_2345");
    EXPECT_EQ(DecimalDigitCount(0), 1);
    EXPECT_EQ(DecimalDigitCount(9), 1);
    EXPECT_EQ(DecimalDigitCount(10), 2);
    EXPECT_EQ(DecimalDigitCount(UINT64_MAX), 20);
}

TEST(FormatDoubleText, DecimalsSignificantDigitsAndSuffixes)
{
    const std::wstring nan = L"NaN";
    const std::wstring inf = L"Inf";
    struct Case {
        // In the table 105 and 103 ask for 5 and 3 significant digits, so 105 turns 123.456 into
        // 123.46, where 2 asks for two decimals. With -1, one third comes out with 15 digits.
        int precision;
        double value;
        uint32_t flags;
        int width;
        const wchar_t* text;
    };
    // Halves round away from zero as the decimal text suggests: 2.675 gives 2.68 although the
    // nearest double lies just below it, and 2.5 gives 3, not the even 2. A result rounded to zero
    // loses its minus, so -0.004 is 0.00.
    const Case cases[] = {
        {2, 3.14159, 0, 0, L"3.14"},
        {2, 2.675, 0, 0, L"2.68"},
        {0, 2.5, 0, 0, L"3"},
        {2, -0.004, 0, 0, L"0.00"},
        {2, -0.006, 0, 0, L"-0.01"},
        {2, 1234567.891, kFormatGroupDigits, 0, L"1 234 567.89"},
        {1, 5.0, kFormatPlusSign, 0, L"+5.0"},
        {105, 123.456, 0, 0, L"123.46"},
        {103, 0.00123456, 0, 0, L"0.00123"},
        {103, 0.0, 0, 0, L"0.0"},
        {103, 1e-320, kFormatSIPrefix, 0, L"0.000"},
        {-1, 1.0 / 3.0, 0, 0, L"0.333333333333333"},
        {2, 1.5, kFormatSuffix, 0, L"1.50e+000"},
        {2, 1.5, kFormatSuffix | kFormatSpaceBeforeSuffix | kFormatUpperCase | kFormatCompactExponent, 0,
         L"1.50 E0"},
        {2, 1.5, kFormatSuffix | kFormatTimesTenExponent, 0, L"1.50\u00B710^+000"},
        {1, 2.5, 0, 6, L"   2.5"},
        {2, std::numeric_limits<double>::quiet_NaN(), 0, 0, L"NaN"},
        {2, -std::numeric_limits<double>::infinity(), 0, 0, L"-Inf"},
        {2, std::numeric_limits<double>::infinity(), kFormatPlusSign, 0, L"+Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDoubleText(c.precision, c.value, c.flags, 3, L" ", nan, inf, c.width), c.text)
            << c.precision << " " << c.value;
    }
}

TEST(FormatDoubleText, UsesTheLocalesDecimalPoint)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(DecimalPointChar(), L',');
    EXPECT_EQ(ThousandsSepChar(), L'.');
    EXPECT_EQ(FormatDoubleText(2, 3.14159, 0, 0, L"", L"", L"", 0), L"3,14");
}

TEST(NumberFormatPieces, PrefixesExponentsAndSplitting)
{
    EXPECT_EQ(SIPrefixText(3, false), L"k");
    EXPECT_EQ(SIPrefixText(-6, false), L"u");
    EXPECT_EQ(SIPrefixText(-6, true), L"\u00B5");
    EXPECT_EQ(SIPrefixText(0, false), L"");
    EXPECT_EQ(SIPrefixText(4, false), L"");
    EXPECT_EQ(ExponentText(false, 5), L"+005");
    EXPECT_EQ(ExponentText(true, 5), L"5");
    EXPECT_EQ(ExponentText(true, -12), L"-12");
    EXPECT_EQ(ExponentText(true, 123), L"123");
    EXPECT_EQ(ExponentText(false, -308), L"-308");

    // The minus stays in the text before the number, so integerDigits holds digits alone and
    // firstDigit is 5, the index after the sign.
    const NumberTextParts parts = SplitNumberText(L"U = -12.50 V", L'.');
    EXPECT_EQ(parts.before, L"U = -");
    EXPECT_EQ(parts.integerDigits, L"12");
    EXPECT_EQ(parts.decimalPoint, L".");
    EXPECT_EQ(parts.fractionDigits, L"50");
    EXPECT_EQ(parts.rest, L" V");
    const NumberPartPositions positions = FindNumberParts(L"U = -12.50 V", L'.');
    EXPECT_EQ(positions.firstDigit, 5);
    EXPECT_EQ(positions.decimalPoint, 7);
    EXPECT_EQ(positions.lastFractionDigit, 9);
    const NumberPartPositions none = FindNumberParts(L"abc", L'.');
    EXPECT_EQ(none.firstDigit, -1);
    EXPECT_EQ(none.decimalPoint, -1);

    EXPECT_EQ(HexDigitChar(11, 0), L'b');
    EXPECT_EQ(HexDigitChar(11, kFormatUpperCase), L'B');
    EXPECT_EQ(HexDigitChar(16, 0), L'?');
    // Converting a negative, too large or NaN double straight to uint64_t is undefined in C++;
    // these results are clamped to the range, with 0 for NaN.
    EXPECT_EQ(RoundToUInt64(-1.0), 0u);
    EXPECT_EQ(RoundToUInt64(2.5), 3u);
    EXPECT_EQ(RoundToUInt64(1e30), UINT64_MAX);
    EXPECT_EQ(RoundToUInt64(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_TRUE(IsBelowDblMin(-1e-310));
    EXPECT_FALSE(IsBelowDblMin(DBL_MIN));
    EXPECT_EQ(PadText(L"-", L"5", 4), L"  -5");
    EXPECT_EQ(PadLeft(L"5", 3, L'+'), L"   5");
    EXPECT_EQ(MapFormatMode(3), 4);
    EXPECT_EQ(MapFormatMode(2), 5);
    EXPECT_EQ(MapFormatMode(7), 7);
    EXPECT_TRUE(IsSignBitSet32(0x80000000u));
    EXPECT_TRUE(IsSignBitClear32(0x7FFFFFFFu));
    EXPECT_TRUE(IsHexDigitChar(L'F'));
    EXPECT_FALSE(IsHexDigitChar(L'g'));
}

} // namespace
} // namespace zk
