/*
 * Checks the drive number conversions mostly through tables of inputs and expected results, chosen
 * at the limits where a conversion could overflow or accept malformed text. Each table is walked
 * by one loop that prints the failing input. For addresses NaN stands for a refusal, so those
 * tables go through a shared helper.
 */
#include "model/drive_numbers.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace zkx {
namespace {

using zktest::kNaN;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(DriveNumbers, Versions)
{
    EXPECT_EQ(MakeVersion(3, 80), 0x30050);
    EXPECT_EQ(MakeVersion(0xFFFF, 0xFFFF), static_cast<int32_t>(0xFFFFFFFF));
    EXPECT_EQ(MakeVersion(0x10000, 0), -1);
    EXPECT_EQ(MakeVersion(0, 0x10000), -1);

    struct Case {
        const wchar_t* text;
        std::optional<uint32_t> version;
    };
    constexpr std::nullopt_t none = std::nullopt;
    // "3" is a version with minor 0, but "3." is refused because its minor part is empty. "3.8.1"
    // splits at the first point only, leaving "8.1", which is not all digits.
    const Case cases[] = {
        {L"3.80", 0x30050},       {L"3", 0x30000},           {L"0.0", 0},         {L"65535.1", 0xFFFF0001},
        {L"32768.0", 0x80000000}, {L"65535.65535", 0xFFFFFFFF},
        {L"65536.1", none},       {L"3.65536", none},        {L"3.", none},       {L".5", none},
        {L"3.8x", none},          {L" 3.8", none},           {L"-3.8", none},     {L"3.8.1", none},
        {L"", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionText(c.text), c.version) << c.text;
}

TEST(DriveNumbers, SecondsAsHoursMinutesSeconds)
{
    EXPECT_EQ(FormatSecondsHMS(0), L"0:00:00");
    EXPECT_EQ(FormatSecondsHMS(3661), L"1:01:01");
    EXPECT_EQ(FormatSecondsHMS(360000), L"100:00:00");
    // The largest 32-bit count: 1193046 hours take 4294965600 seconds, and the remaining 1695 are
    // 28 minutes 15 seconds.
    EXPECT_EQ(FormatSecondsHMS(4294967295u), L"1193046:28:15");
}

TEST(DriveNumbers, RoundingAndAddressesNeverConvertOutOfRange)
{
    struct Case {
        double value;
        uint32_t rounded;
        const wchar_t* address;
    };
    // 2.5 tells the two conversions apart: rounding gives 3, while the address drops the fraction
    // and ends in 2. 4294967296 is the first whole number past the range.
    const Case cases[] = {
        {0.0, 0, L"0.0.0.0"},
        {2.49, 2, L"0.0.0.2"},
        {2.5, 3, L"0.0.0.2"},
        {3232235521.0, 3232235521u, L"192.168.0.1"},
        {4294967295.0, 4294967295u, L"255.255.255.255"},
        {4294967296.0, 4294967295u, L"255.255.255.255"},
        {1e300, 4294967295u, L"255.255.255.255"},
        {kInfinity, 4294967295u, L"255.255.255.255"},
        {-0.4, 0, L"0.0.0.0"},
        {-1e300, 0, L"0.0.0.0"},
        {-kInfinity, 0, L"0.0.0.0"},
        {kNaN, 0, L"0.0.0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToUnsigned(c.value), c.rounded) << c.value;
        EXPECT_EQ(FormatIPv4(c.value), c.address) << c.value;
    }
}

// NaN expected: refused.
void ExpectAddress(double parsed, double expected, const wchar_t* text)
{
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm a refusal.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(parsed)) << text;
    else
        EXPECT_EQ(parsed, expected) << text;
}

TEST(DriveNumbers, ParseIPv4)
{
    struct Case {
        const wchar_t* text;
        double value;  // NaN: refused
    };
    // 16909060 is 0x01020304, one byte for each part.
    const Case cases[] = {
        {L"192.168.0.1", 3232235521.0},
        {L"0.0.0.0", 0.0},
        {L"255.255.255.255", 4294967295.0},
        {L"1.2.3.4.5", 16909060.0},
        {L"1.2.3.4.", 16909060.0},
        {L"256.1.1.1", kNaN},
        {L"1.2.3.256", kNaN},
        {L"1.2.3", kNaN},
        {L"1..3.4", kNaN},
        {L"1.2.3.4x", kNaN},
        {L" 1.2.3.4", kNaN},
        {L"-1.2.3.4", kNaN},
        {L"", kNaN},
    };
    for (const Case& c : cases)
        ExpectAddress(ParseIPv4(c.text), c.value, c.text);
}

TEST(DriveNumbers, WholeIPv4AddressHasExactlyThreeDots)
{
    struct Case {
        const wchar_t* text;
        double value;  // NaN: refused
    };
    // "1.2.3.4.5" and "1.2.3.4." pass ParseIPv4 but have four points. "1..3.4" has the right three
    // and is refused later, for its empty part.
    const Case cases[] = {
        {L"192.168.0.1", 3232235521.0}, {L"1.2.3.4.5", kNaN}, {L"1.2.3.4.", kNaN},
        {L"1.2.3", kNaN},               {L"1..3.4", kNaN},    {L"1.2.3.256", kNaN},
    };
    for (const Case& c : cases)
        ExpectAddress(ParseWholeIPv4(c.text), c.value, c.text);
}

TEST(DriveNumbers, FilterGroups31And63)
{
    // The range starts below zero and runs past 63, so the neighbours of both groups are covered.
    for (int group = -1; group < 70; ++group)
        EXPECT_EQ(IsFilterGroup31Or63(group), group == 31 || group == 63) << group;
}

} // namespace
} // namespace zkx
