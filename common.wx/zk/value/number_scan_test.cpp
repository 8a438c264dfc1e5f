/*
 * Checks the number scanners in two ways: against the standard library as a reference and against
 * tables of fixed answers. Two helpers scan one text as char and as wchar_t and compare the
 * results with strtoll, strtoull or std::from_chars. Random texts from generators with fixed seeds
 * and hand-picked edge values feed those helpers. The table tests cover what the references do not
 * answer, such as an explicit end, an overflowing double or a refused form.
 */
#include "zk/value/number_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace zk {
namespace {

// Builds a text of 0 to 24 characters drawn one at a time. Zero stands five times in the pool and
// x and X twice each, which makes radix markers and leading zeros more frequent.
std::string RandomIntegerText(std::mt19937_64& random)
{
    static const char pieces[] = "0123456789abcdefxXzZ+- \t0x0X00";
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<size_t> piece(0, sizeof pieces - 2);
    std::string text;
    for (int n = length(random); n > 0; --n)
        text += pieces[piece(random)];
    return text;
}

// The scanner promises what strtoll and strtoull answer, in narrow and wide
// text alike: the characters read, the value and the range error.
void ExpectScanSameAsCLibrary(const std::string& text, int radix)
{
    SCOPED_TRACE(testing::Message() << "text '" << text << "' radix " << radix);
    const std::wstring wide(text.begin(), text.end());

    char* end = nullptr;
    // strtoll reports a range error through errno but does not clear it on success, so it is
    // zeroed before the call and read straight after.
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), &end, radix);
    const bool rangeError = errno == ERANGE;
    const IntegerScan<char> narrow = ScanInteger(text.c_str(), SignedRules(radix));
    const IntegerScan<wchar_t> wideScan = ScanInteger(wide.c_str(), SignedRules(radix));
    EXPECT_EQ(narrow.end - text.c_str(), end - text.c_str());
    EXPECT_EQ(wideScan.end - wide.c_str(), end - text.c_str());
    EXPECT_EQ(narrow.status == IntegerScanStatus::OutOfRange, rangeError);
    EXPECT_EQ(wideScan.status, narrow.status);
    // On a range error strtoll returns a clamped limit, so the value is compared only without one.
    // The cast turns the bit pattern into a signed number, for example 0xFFFFFFFFFFFFFFF0 into -16
    // for "-0x10" in radix 16.
    if (!rangeError) {
        EXPECT_EQ(static_cast<long long>(narrow.bits), expected);
        EXPECT_EQ(wideScan.bits, narrow.bits);
    }

    // The signed pass may have left ERANGE behind: 9223372036854775808 overflows there but fits
    // the unsigned read.
    errno = 0;
    const unsigned long long expectedUnsigned = std::strtoull(text.c_str(), &end, radix);
    const bool unsignedRangeError = errno == ERANGE;
    const IntegerScan<char> scan = ScanInteger(text.c_str(), UnsignedRules(radix));
    EXPECT_EQ(scan.end - text.c_str(), end - text.c_str());
    EXPECT_EQ(scan.status == IntegerScanStatus::OutOfRange, unsignedRangeError);
    if (!unsignedRangeError) {
        // strtoull accepts a minus and negates modulo 2^64, so "-18446744073709551615" must give 1
        // without a range error.
        EXPECT_EQ(scan.bits, expectedUnsigned);
    }
}

TEST(ScanInteger, AgreesWithTheCLibraryInEveryRadix)
{
    std::mt19937_64 random(1212);
    for (const int radix : {0, 2, 8, 10, 16, 36}) {
        for (int i = 0; i < 3000; ++i)
            ExpectScanSameAsCLibrary(RandomIntegerText(random), radix);
    }
    const char* edges[] = {"0x",   "0x1g", "-0x10", "08",   "0",  " +0",
                           "9223372036854775807", "-9223372036854775808", "9223372036854775808",
                           "18446744073709551615", "18446744073709551616", "-18446744073709551615",
                           "0xffffffffffffffff", "0x10000000000000000"};
    for (const char* edge : edges) {
        for (const int radix : {0, 10, 16})
            ExpectScanSameAsCLibrary(edge, radix);
    }
}

TEST(ScanInteger, StopsAtTheEndItIsGiven)
{
    const std::wstring text = L"12345";
    const IntegerScan<wchar_t> scan = ScanInteger(text.c_str(), text.c_str() + 3, SignedRules(10));
    EXPECT_EQ(scan.bits, 123u);
    EXPECT_EQ(scan.end, text.c_str() + 3);
    const std::wstring marker = L"0x12";
    // The end falls between the x and the 1, so the marker has no digit inside the range. Only the
    // 0 counts and the scan ends after one character.
    const IntegerScan<wchar_t> cut = ScanInteger(marker.c_str(), marker.c_str() + 2, SignedRules(16));
    EXPECT_EQ(cut.bits, 0u) << "a marker cut off from its digits is the number 0";
    EXPECT_EQ(cut.end, marker.c_str() + 1);
    EXPECT_EQ(ScanInteger(text.c_str(), SignedRules(1)).status, IntegerScanStatus::BadRadix);
    EXPECT_EQ(ScanInteger(text.c_str(), SignedRules(37)).status, IntegerScanStatus::BadRadix);
}

// The double scanner promises std::from_chars's value to the last bit and
// its end, narrow and wide, whichever of its own paths a text takes.
void ExpectDoubleScanSameAsFromChars(const std::string& text)
{
    SCOPED_TRACE(testing::Message() << "text '" << text << "'");
    double expected = 0.0;
    // std::from_chars takes neither leading white space nor a plus, and it reports values out of
    // range as errors, so callers must pass texts without these. The ASSERT below leaves only this
    // helper, not the calling test.
    const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ec, std::errc());
    const std::wstring wide(text.begin(), text.end());
    const DoubleScan<char> narrow = ScanDouble(text.c_str(), kScanInCLocale);
    const DoubleScan<wchar_t> wideScan = ScanDouble(wide.c_str(), kScanInCLocale);
    EXPECT_EQ(narrow.status, DoubleScanStatus::Ok);
    // Comparing bits also tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::bit_cast<uint64_t>(narrow.value), std::bit_cast<uint64_t>(expected));
    EXPECT_EQ(narrow.end, last);
    EXPECT_EQ(std::bit_cast<uint64_t>(wideScan.value), std::bit_cast<uint64_t>(expected));
    EXPECT_EQ(wideScan.end - wide.c_str(), last - text.data());
}

// Texts at and beside the half-way point between two neighbouring doubles,
// in every binade, with 16 to 25 digits: the ones a wider intermediate
// rounds the wrong way unless it notices how close it came.
TEST(ScanDouble, RoundsTextsNearHalfWayAsFromChars)
{
    std::mt19937_64 random(57);
    // Exponent fields 1 to 2046 give normal numbers; 0 would mean zero or a subnormal, and 2047
    // infinity or NaN. The sign bit stays 0.
    std::uniform_int_distribution<uint64_t> exponentBits(1, 2046);
    std::uniform_int_distribution<uint64_t> fraction(0, (uint64_t{1} << 52) - 1);
    std::uniform_int_distribution<int> precision(15, 24);
    for (int i = 0; i < 20000; ++i) {
        const double low = std::bit_cast<double>(exponentBits(random) << 52 | fraction(random));
        const double high = std::nextafter(low, HUGE_VAL);
        if (std::isinf(high))
            continue;
        // The midpoint needs 54 significant bits, one more than a double has. It is formed in long
        // double, which holds it exactly where that type is wider.
        const long double halfWay = (static_cast<long double>(low) + high) / 2;
        char text[64];
        // The format prints one digit before the point and the given precision after it, hence 16
        // to 25 digits. At most 1 + 1 + 24 + 5 = 31 characters result, which the buffer holds.
        std::snprintf(text, sizeof text, "%.*Le", precision(random), halfWay);
        ExpectDoubleScanSameAsFromChars(text);
        std::snprintf(text, sizeof text, i % 2 ? "%.17g" : "%.16g", low);
        ExpectDoubleScanSameAsFromChars(text);
    }
    // 9007199254740993 is 2^53 + 1, midway between two doubles, and the tie goes to the even one,
    // 9007199254740992. 1.7976931348623158e308 still rounds down to the largest finite double, and
    // 4.9406564584124654e-324 is the smallest subnormal.
    const char* edges[] = {
        "9007199254740993",        "9007199254740995",         "18446744073709551615",  "1e23",
        "8.98846567431158e307",    "1.7976931348623157e308",   "1.7976931348623158e308", "2.2250738585072014e-308",
        "2.2250738585072011e-308", "2.225073858507201e-308",   "4.9406564584124654e-324", "1e-320",
        "123456789012345678e-340", "0.1",                      "-0.3",                    ".5e-10",
        "5.e3",                    "-0000000000000000000001e5", "1e304",
        "9999999999999999999e289", "0e400"};
    for (const char* edge : edges)
        ExpectDoubleScanSameAsFromChars(edge);
}

TEST(ScanDouble, TellsOverflowAndReadsSignsAndPoints)
{
    struct Case {
        const char* text;
        double value;
        long used;
        DoubleScanStatus status;
    };
    // Overflow gives a signed infinity, but underflow to zero counts as Ok. An exponent letter
    // without digits is left unread, so "2e" uses one character. Without any digit the end returns
    // to the start, even after a sign as in "-.e1".
    const Case cases[] = {
        {"1e400", HUGE_VAL, 5, DoubleScanStatus::Overflow},
        {"-1e400", -HUGE_VAL, 6, DoubleScanStatus::Overflow},
        {"1e-400", 0.0, 6, DoubleScanStatus::Ok},
        {"+.25", 0.25, 4, DoubleScanStatus::Ok},
        {"-5.", -5.0, 3, DoubleScanStatus::Ok},
        {" \t-1.5e+3x", -1500.0, 9, DoubleScanStatus::Ok},
        {"2e", 2.0, 1, DoubleScanStatus::Ok},
        {".", 0.0, 0, DoubleScanStatus::NoNumber},
        {"-.e1", 0.0, 0, DoubleScanStatus::NoNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const DoubleScan<char> scan = ScanDouble(c.text, kScanInCLocale);
        EXPECT_EQ(scan.status, c.status);
        EXPECT_EQ(scan.end - c.text, c.used);
        if (c.status != DoubleScanStatus::NoNumber) {
            EXPECT_EQ(scan.value, c.value);
        }
    }
}

TEST(ScanWholeDigits, TakesDigitsOnlyAndTheWholeText)
{
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Case {
        std::string text;
        unsigned radix;
        uint64_t limit;
        std::optional<uint64_t> value;
    };
    // The limit is inclusive: 65535 passes a limit of 65535 and 65536 does not. A sign, a space, a
    // marker or an embedded NUL refuses the whole text. The last literal is split because the
    // escape would otherwise take in the 2 as another octal digit.
    const Case cases[] = {
        {"0", 10, kMax, 0},
        {"65535", 10, 65535, 65535},
        {"65536", 10, 65535, std::nullopt},
        {"18446744073709551615", 10, kMax, kMax},
        {"18446744073709551616", 10, kMax, std::nullopt},
        {"00012", 10, kMax, 12},
        {"fF", 16, kMax, 255},
        {"1g", 16, kMax, std::nullopt},
        {"", 10, kMax, std::nullopt},
        {" 1", 10, kMax, std::nullopt},
        {"1 ", 10, kMax, std::nullopt},
        {"+1", 10, kMax, std::nullopt},
        {"-1", 10, kMax, std::nullopt},
        {"0x1", 16, kMax, std::nullopt},
        {"1a", 10, kMax, std::nullopt},
        {std::string("1\0" "2", 3), 10, kMax, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' radix " << c.radix);
        EXPECT_EQ(ScanWholeDigits(c.text.data(), c.text.data() + c.text.size(), c.radix, c.limit), c.value);
        const std::wstring wide(c.text.begin(), c.text.end());
        EXPECT_EQ(ScanWholeDigits(wide.data(), wide.data() + wide.size(), c.radix, c.limit), c.value);
    }
    const std::string_view empty;
    EXPECT_EQ(ScanWholeDigits(empty.data(), empty.data() + empty.size(), 10), std::nullopt);
}

TEST(ReadDigitsBelow, StopsOnceTheBoundIsReached)
{
    struct Case {
        std::wstring text;
        uint64_t value;
        size_t used;
    };
    // Reading goes on while the value is below 100000: 12345 takes one more digit and becomes
    // 123456, which stops it after 6 characters. The result can therefore pass the bound, up to
    // 999999. Leading zeros use characters without raising the value, hence 12 in the fifth row.
    const Case cases[] = {
        {L"3|x", 3, 1},
        {L"99999|", 99999, 5},
        {L"100000", 100000, 6},
        {L"1234567", 123456, 6},
        {L"0000001234567", 123456, 12},
        {L"99999999999999999999999", 999999, 6},
        {L"", 0, 0},
        {L"|5", 0, 0},
        {L"+5", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        NumberCursor<wchar_t> cursor{c.text.data(), c.text.data() + c.text.size()};
        EXPECT_EQ(ReadDigitsBelow(cursor, 100000), c.value);
        EXPECT_EQ(static_cast<size_t>(cursor.at - c.text.data()), c.used);
    }
}

TEST(ScanPlainDecimal, ReadsTheFileFormOnlyAndRefusesEitherEndOfTheRange)
{
    struct Case {
        std::wstring text;
        std::optional<double> value;
    };
    // The whole text has to be one number. 0e-999 is a true zero and 4e-320 a subnormal, so both
    // are kept, whereas 1e-400 is refused because a nonzero number would become zero.
    const Case cases[] = {
        {L"1.5", 1.5},
        {L"-2", -2.0},
        {L".5", 0.5},
        {L"5.", 5.0},
        {L"-.25", -0.25},
        {L"1e3", 1000.0},
        {L"1E+3", 1000.0},
        {L"25e-1", 2.5},
        {L"-0", -0.0},
        {L"0e-999", 0.0},
        {L"4e-320", 4e-320},
        {L"1.7976931348623157e308", 1.7976931348623157e308},
        // Beyond the range at either end.
        {L"1e400", std::nullopt},
        {L"1.7976931348623159e308", std::nullopt},
        {L"1e-400", std::nullopt},
        // Other forms.
        {L"", std::nullopt},
        {L".", std::nullopt},
        {L"-", std::nullopt},
        {L"+1", std::nullopt},
        {L" 1", std::nullopt},
        {L"1 ", std::nullopt},
        {L"1e", std::nullopt},
        {L"1e+", std::nullopt},
        {L"1.2.3", std::nullopt},
        {L"0x10", std::nullopt},
        {L"inf", std::nullopt},
        {L"nan", std::nullopt},
        {L"1,5", std::nullopt},
        {L"\x0661", std::nullopt},  // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const std::optional<double> value = ScanPlainDecimal(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
            // -0.0 equals 0.0 under ==, so the sign of the "-0" row needs its own check.
            EXPECT_EQ(std::signbit(*value), std::signbit(*c.value));
        }
    }
}

TEST(FindBaseMarker, NamesTheMarkerAndItsPlace)
{
    struct Case {
        std::wstring text;
        int radix;
        int front;
        int back;
    };
    // front and back count the marker's characters at each end, so "1Fh" has 0 and 1. A marker is
    // named even with no digits beside it, as in "0X" and "h", while a lone 0 is decimal.
    const Case cases[] = {
        {L"#1f", 16, 1, 0}, {L"0x1f", 16, 2, 0}, {L"0X", 16, 2, 0}, {L"1Fh", 16, 0, 1},
        {L"h", 16, 0, 1},   {L"12", 10, 0, 0},   {L"", 10, 0, 0},   {L"0", 10, 0, 0},
    };
    for (const auto& c : cases) {
        const BaseMarker marker = FindBaseMarker(c.text.data(), c.text.data() + c.text.size());
        EXPECT_EQ(marker.radix, c.radix) << testing::PrintToString(c.text);
        EXPECT_EQ(marker.front, c.front) << testing::PrintToString(c.text);
        EXPECT_EQ(marker.back, c.back) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace zk
