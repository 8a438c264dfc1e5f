/*
 * Checks the number texts against fixed expectations, against swprintf as a reference, and under a
 * German locale. The fixed cases pin rounding, exponent form and the ends of the range; the random
 * ones look for any difference between the two printers. The locale tests show that the decimal
 * point follows the thread while integers stay ungrouped.
 */
#include "zk/value/number_print.h"

#include "zk/platform/c_locale.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cwchar>
#include <limits>
#include <random>

namespace zk {
namespace {

std::wstring PrintfG(double value, int precision)
{
    wchar_t buffer[256];
    std::swprintf(buffer, 256, L"%.*g", precision, value);
    return buffer;
}

TEST(DoubleToText, PrintsSixteenSignificantDigits)
{
    struct Case {
        double value;
        const wchar_t* text;
    };
    // The exponent form starts once the decimal exponent reaches the precision: 123456789012345.6
    // has exponent 14 and stays plain, while 1e16 has exponent 16 and becomes 1e+16.
    const Case cases[] = {
        {0.1, L"0.1"},
        {static_cast<double>(0.1f), L"0.1000000014901161"},
        {1e20, L"1e+20"},
        {1.23456789012345678e17, L"1.234567890123457e+17"},
        {-0.0, L"-0"},
        {2.5, L"2.5"},
        {1e-5, L"1e-05"},
        {123456789012345.6, L"123456789012345.6"},
        {1e16, L"1e+16"},
        {1.7976931348623157e308, L"1.797693134862316e+308"},
        {4.9406564584124654e-324, L"4.940656458412465e-324"},
        {std::numeric_limits<double>::infinity(), L"inf"},
        {-std::numeric_limits<double>::infinity(), L"-inf"},
        {std::numeric_limits<double>::quiet_NaN(), L"nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(DoubleToText(c.value), c.text);
    }
}

// The printer is faster than the C library's; it must print what it prints.
TEST(DoubleToText, AgreesWithPrintfOnRandomDoubles)
{
    // The fixed seed repeats the same values on every run, so a mismatch can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> decimal(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach across the whole exponent range; the uniform draws add
        // everyday magnitudes, one of them rounded to three decimals.
        const double bits = std::bit_cast<double>(random());
        const double values[] = {bits, decimal(random), std::round(decimal(random) * 1000) / 1000};
        for (double value : values) {
            ASSERT_EQ(DoubleToText(value), PrintfG(value, 16)) << std::bit_cast<uint64_t>(value);
            ASSERT_EQ(FloatToText(static_cast<float>(value)), PrintfG(static_cast<float>(value), 7));
        }
    }
}

TEST(DoubleToText, UsesTheThreadsDecimalSeparatorUntilACLocaleScope)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(DoubleToText(2.5), L"2,5");
    EXPECT_EQ(DoubleToText(-1.5e-7), L"-1,5e-07");
    {
        // The scope ends with this block, so the last expectation checks that the comma comes
        // back.
        CLocaleScope scope(LocaleCategory::All);
        EXPECT_EQ(DoubleToText(2.5), L"2.5");
    }
    EXPECT_EQ(DoubleToText(2.5), L"2,5");
}

TEST(IntegerToText, PrintsEveryDigit)
{
    EXPECT_EQ(Int64ToText(std::numeric_limits<int64_t>::min()), L"-9223372036854775808");
    EXPECT_EQ(Int64ToText(std::numeric_limits<int64_t>::max()), L"9223372036854775807");
    EXPECT_EQ(Int64ToText(0), L"0");
    EXPECT_EQ(UInt64ToText(std::numeric_limits<uint64_t>::max()), L"18446744073709551615");
}

TEST(IntegerToText, IgnoresTheLocalesGrouping)
{
    ZK_USE_GERMAN_LOCALE(german);
    // German grouping would give -1.234.567 here.
    EXPECT_EQ(Int64ToText(-1234567), L"-1234567");
}

} // namespace
} // namespace zk
