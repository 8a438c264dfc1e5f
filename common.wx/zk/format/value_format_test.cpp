/*
 * Pins the exact text of the number formatting: automatic and fixed forms, units, limit hints,
 * integers and hex. Expected texts are partly written out and partly taken from the C library
 * through FormatWide, so the faster ways of making digits are held to the same rounding and the
 * same locale. The values and precisions are picked to reach each way a fixed number can be made,
 * and the bounds between them.
 */
#include "zk/format/value_format.h"
#include "zk/format/wide_printf.h"
#include "support/user_locale.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <locale.h>
#include <random>

namespace zk {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
using zktest::kNaN;

TEST(ValueFormat, AutomaticForm)
{
    struct Case {
        double value;
        std::wstring text;
    };
    // The rows follow the choice of decimals. 1.5e10 has exponent 10, so group 9 and mantissa 15;
    // five decimals would fit, fewer than six become three, and "15.000" loses its zeros.
    // 1.23456789012e11 gives 123.457 the same way, while the mantissa 1.234567891 of
    // 1.234567891e12 allows six decimals and keeps them. 9999999999 is the last whole number in
    // the fixed form, 1e10 the first with an exponent.
    const Case cases[] = {
        {0.0, L"0"},
        {1234567.0, L"1 234 567"},
        {-1234.5, L"-1 234.5"},
        {0.001234, L"0.001 234"},
        {12.5, L"12.5"},
        {0.5, L"0.5"},
        {15.0, L"15"},
        {100.0, L"100"},
        {1.5e10, L"15 E+009"},
        {1.234567891e12, L"1.234 568 E+012"},
        {1.23456789012e11, L"123.457 E+009"},
        {9999999999.0, L"9 999 999 999"},
        {1e10, L"10 E+009"},
        {-2.5e15, L"-2.5 E+015"},
        {1e300, L"1 E+300"},
        {kNaN, L""},
        {kInfinity, L"inf"},
        {-kInfinity, L"-inf"},
        {1e-15, L"0.000 000 000 000 001"},
        // Small magnitudes keep their seven digits and never show as 0.
        {1.234567e-10, L"0.000 000 000 123 456 7"},
        {-9.876543e-16, L"-0.000 000 000 000 000 987 654 3"},
        {1e-20, L"0.000 000 000 000 000 000 01"},
        {1.234567e-21, L"1.234 567 E-021"},
        {1e-300, L"1 E-300"},
        {-1e-300, L"-1 E-300"},
        {DBL_MIN / 4, L"5.562 685 E-309"},
        {4.9406564584124654e-324, L"4.940 656 E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDoubleAuto(c.value, -1, kValueUnitSeparator), c.text) << c.value;

    // The group separator also stands before the exponent, so an empty one closes that gap too.
    EXPECT_EQ(FormatDoubleAuto(1234567.0, -1, L""), L"1234567");
    EXPECT_EQ(FormatDoubleAuto(1.5e10, -1, L""), L"15E+009");
}

TEST(ValueFormat, FixedFormAndUnits)
{
    struct Case {
        double value;
        int precision;
        std::wstring unit;
        std::wstring text;
    };
    // At two decimals the zero bound is 0.001: -0.0004 lies below it and loses its sign, -0.004
    // lies above it and rounds to "-0.00". 0.125, 0.375 and -2.5 are exact in binary, hence true
    // ties that go to the even digit.
    const Case cases[] = {
        {3.14159, 2, L"V", L"3.14 V"},
        {-0.0004, 2, L"", L"0.00"},
        {-0.004, 2, L"", L"-0.00"},
        {1500.0, 0, L"1/min", L"1500 [1/min]"},
        {2.0, 1, L"%", L"2.0 %"},
        {-0.0, 2, L"", L"0.00"},
        {0.125, 2, L"%", L"0.12 %"},
        {0.375, 2, L"", L"0.38"},
        {-2.5, 0, L"", L"-2"},
        {kNaN, 2, L"V", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDoubleValue(c.value, c.precision, -1, c.unit, kValueUnitSeparator, kValueUnitSeparator, L""),
                  c.text)
            << c.value;

    EXPECT_EQ(FormatDoubleValue(0.0, -1, -1, L"V", L" ", L" ", L""), L"0 V");
    // The brackets belong to the unit alone, so they stand inside the text before and after it.
    EXPECT_EQ(FormatDoubleValue(12.5, -1, -1, L"1/s", L" ", L" (", L")"), L"12.5 ([1/s])");
    EXPECT_EQ(FormatDoubleValue(kNaN, -1, -1, L"V", L" ", L" ", L""), L"");
    // The width pads the number on the left; a unit would come on top of it.
    EXPECT_EQ(FormatDoubleFixed(3.14159, 2, 8, L"", L"", L""), L"    3.14");
}

// Appending gives the very text the formatting functions return, after
// what the target held, for every form: fixed and automatic, rounding,
// signed zero, extremes, bracketed units, the zero bound around the
// precisions a table serves, and NaN, which appends nothing.
TEST(ValueFormat, AppendingAddsWhatFormattingReturns)
{
    struct Case {
        double value;
        int precision;
        int width;
        std::wstring unit;
    };
    // 9.5e-33 at 31 decimals uses the last tabled zero bound, 9.5e-34 at 32 the first one computed
    // on demand. 150 decimals are past the fast form's limit and go through the C library.
    // Precision -3 selects the automatic form just as -1 does.
    const Case cases[] = {
        {3.14159, 2, -1, L"V"},       {0.125, 2, -1, L"%"},          {-0.0, 2, -1, L""},
        {-0.0004, 2, -1, L"A"},       {-0.004, 2, -1, L""},          {1500.0, 0, -1, L"1/min"},
        {1e300, 3, -1, L"J"},         {5e-324, 3, -1, L""},          {-DBL_MAX, 0, -1, L"W"},
        {1234567.0, -1, -1, L"W"},    {-2.5e15, -1, -1, L""},        {1.234567e-21, -1, -1, L"s"},
        {0.0, -1, -1, L"V"},          {kNaN, 2, -1, L"V"},           {kNaN, -1, -1, L"V"},
        {kInfinity, 1, -1, L"Hz"},    {3.14159, 2, 12, L"V"},        {9.5e-32, 30, -1, L""},
        {9.5e-33, 31, -1, L""},       {9.5e-34, 32, -1, L""},        {1.0 / 3.0, 150, -1, L"m"},
        {2.5, -3, -1, L""},
    };
    for (const auto& c : cases) {
        const std::wstring formatted = FormatDoubleValue(c.value, c.precision, c.width, c.unit, kValueUnitSeparator,
                                                         kValueUnitSeparator, L"");
        // Text already in the target shows whether padding lands before the number or wrongly
        // before everything.
        std::wstring target = L"held\t";
        AppendDoubleValue(target, c.value, c.precision, c.width, c.unit, kValueUnitSeparator, kValueUnitSeparator,
                          L"");
        EXPECT_EQ(target, L"held\t" + formatted) << c.value << " " << c.precision;
        // A negative precision means the automatic form in FormatDoubleValue but a plain
        // conversion in FormatDoubleFixed, so the two agree from 0 on.
        if (c.precision >= 0) {
            EXPECT_EQ(formatted, FormatDoubleFixed(c.value, c.precision, c.width, c.unit, kValueUnitSeparator, L""));
        }
    }
    std::wstring target = L"x";
    AppendValueWithUnit(target, L"1/s", L" (", L")");
    EXPECT_EQ(target, L"x ([1/s])");
}

TEST(ValueFormat, BuildFormatSpec)
{
    EXPECT_EQ(BuildFormatSpec(-1, -1), L"%f");
    // The bare point means no decimals, unlike "%f" with its six; the fixed form has to follow
    // both.
    EXPECT_EQ(BuildFormatSpec(-1, 8), L"%8.f");
    EXPECT_EQ(BuildFormatSpec(3, -1), L"%.3f");
    EXPECT_EQ(BuildFormatSpec(3, 8), L"%8.3f");
}

// The fixed form gives exactly what the C library prints for the same
// conversion: ties rounded to even, values next to a tie, signed zero,
// extremes, widths and the locale's decimal point.
TEST(ValueFormat, FixedFormPrintsWhatTheCLibraryPrints)
{
    // 1e15 + 0.5 is a tie below the 2^50 limit for exact units at precision 0, but at precision 1
    // its units exceed that limit and to_chars takes over.
    const double values[] = {0.125, 0.375, 2.5, 1.5, 0.5, -0.5, -0.0, 1e300, -DBL_MAX, DBL_MIN, 5e-324,
                             -1234.5678, 1e15 + 0.5, 9.9999999, 123456789.0, kInfinity, -kInfinity,
                             9.5e-33, -1e-33, 1e-34,
                             // Scaled by their last decimal they make a tie that the exact value is not.
                             0.15, -0.35, 0.025, 0.0025};
    // 0 to 3 can take the exact units, 6 to 33 use to_chars, and 150 is left to the C library; 31
    // and 32 lie on either side of the end of the bound table.
    const int precisions[] = {-1, 0, 1, 2, 3, 6, 17, 30, 31, 32, 33, 150};
    const int widths[] = {-1, 0, 3, 12, 40};
    const auto check = [&] {
        for (double value : values)
            for (int precision : precisions)
                for (int width : widths) {
                    // The zero bound is the formatter's own rule, not the C library's, so it is
                    // applied before printing. At precision -1 it is 10^0 = 1: even 0.5 is
                    // expected as "0.000000".
                    const bool shownAsZero = std::fabs(value) < std::pow(10.0, -(precision + 1.0));
                    const std::wstring printed =
                        FormatWide(BuildFormatSpec(precision, width).c_str(), shownAsZero ? 0.0 : value);
                    EXPECT_EQ(FormatDoubleFixed(value, precision, width, L"", L"", L""), printed)
                        << value << " " << precision << " " << width;
                }
    };
    check();
    // FormatWide prints in the current locale, so the second pass expects the decimal comma
    // without any change to the check.
    ZK_USE_GERMAN_LOCALE(german);
    check();
}

// Random values and values at or next to a tie of the last decimal, where a
// shortcut that rounds the scaled value would slip.
TEST(ValueFormat, FewDecimalsPrintWhatTheCLibraryPrints)
{
    // A fixed seed lets a failing value come up again on the next run.
    std::mt19937_64 random(118);
    std::uniform_real_distribution<double> mantissas(-1.0, 1.0);
    std::uniform_int_distribution<int> exponents(-8, 16);
    std::uniform_int_distribution<int64_t> wholes(-2000000, 2000000);
    for (int i = 0; i < 20000; ++i) {
        // Precisions 0 to 3 may use the exact units; 4 is the first that cannot.
        const int precision = i % 5;
        // A whole of 12 at precision 2 gives 12.5 / 100 = 0.125, a true tie. Where the quotient
        // has no exact double, the value lies just beside the tie, yet scaling it back may land on
        // the tie.
        const double tie = (static_cast<double>(wholes(random)) + 0.5) / std::pow(10.0, precision);
        const double shifted = mantissas(random) * std::pow(10.0, exponents(random));
        for (const double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), shifted}) {
            const bool shownAsZero = std::fabs(value) < std::pow(10.0, -(precision + 1.0));
            // Hex output tells a tie from its neighbour, which the default six digits would print
            // alike.
            EXPECT_EQ(FormatDoubleFixed(value, precision, -1, L"", L"", L""),
                      FormatWide(BuildFormatSpec(precision, -1).c_str(), shownAsZero ? 0.0 : value))
                << std::hexfloat << value << " " << precision;
        }
    }
}

TEST(ValueFormat, DecimalSeparatorOfTheLocale)
{
    {
        // The block limits the German locale, so that the check after it can expect the point
        // again. Grouping must look for the locale's separator, or it would not know where the
        // decimals begin.
        ZK_USE_GERMAN_LOCALE(german);
        EXPECT_EQ(GetDecimalSeparator(), L",");
        EXPECT_EQ(FormatDoubleAuto(-1234.5, -1, L" "), L"-1 234,5");
        EXPECT_EQ(FormatDoubleAuto(0.001234, -1, L" "), L"0,001 234");
        EXPECT_EQ(FormatDoubleFixed(3.14159, 2, -1, L"V", L" ", L""), L"3,14 V");
    }
    EXPECT_EQ(GetDecimalSeparator(), L".");
}

TEST(ValueFormat, LimitsHints)
{
    // A limit at the end of its type's range counts as not set and gets no line; for unsigned
    // values the lower end is 0.
    EXPECT_EQ(FormatLongLimitsHint(INT32_MIN, 100, 50, L" V"), L"Max value = 100 V");
    EXPECT_EQ(FormatLongLimitsHint(INT32_MIN, 100, 120, L" V"), L"Max value = 100 V\nTolerable value = 120 V");
    EXPECT_EQ(FormatLongLimitsHint(-5, INT32_MAX, 0, L""), L"Min value = -5");
    EXPECT_EQ(FormatULongLimitsHint(0, UINT32_MAX, 7, L""), L"");
    EXPECT_EQ(FormatULongLimitsHint(0, UINT32_MAX, UINT32_MAX, L""), L"");
    // The unit is attached as given, so a caller wanting a blank passes it within the unit, as "
    // V" does above.
    EXPECT_EQ(FormatULongLimitsHint(10, 20, 5, L"%"), L"Min value = 10%\nMax value = 20%\nTolerable value = 5%");

    EXPECT_EQ(FormatDoubleLimitsHint(L" A", -1.5, 1234.5, 0.0, 1), L"Min value = -1.5 A\nMax value = 1234.5 A");
    EXPECT_EQ(FormatDoubleLimitsHint(L"", -DBL_MAX, DBL_MAX, 0.0, 2), L"");
    // Precision -1 brings the automatic form and with it digit groups: 12 345, where the fixed
    // form above leaves 1234.5 ungrouped.
    EXPECT_EQ(FormatDoubleLimitsHint(L"", -DBL_MAX, 10.0, 12345.0, -1), L"Max value = 10\nTolerable value = 12 345");
}

TEST(ValueFormat, IntegersAndHex)
{
    EXPECT_EQ(FormatInt64(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(FormatUInt64(UINT64_MAX), L"18446744073709551615");
    EXPECT_EQ(FormatHex64(0, -1, L"", L""), L"0");
    EXPECT_EQ(FormatHex64(0xABC, 8, L"", L""), L"00000ABC");
    EXPECT_EQ(FormatHex64(0x1A, 4, L"0X", L"h"), L"0X001Ah");
    // The digit count is a minimum: a longer number is not cut.
    EXPECT_EQ(FormatHex64(0x12345, 2, L"", L""), L"12345");
    EXPECT_EQ(FormatHex64(UINT64_MAX, -1, L"", L""), L"FFFFFFFFFFFFFFFF");

    std::wstring target;
    // An empty target stays empty, which is what lets the limit hints put line breaks between
    // lines but none before the first.
    EXPECT_FALSE(AppendIfNotEmpty(target, L"x"));
    EXPECT_EQ(target, L"");
    target = L"a";
    EXPECT_TRUE(AppendIfNotEmpty(target, L"x"));
    EXPECT_EQ(target, L"ax");
}

} // namespace
} // namespace zk
