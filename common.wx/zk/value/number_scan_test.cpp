#include "zk/value/number_scan.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <random>
#include <string>

namespace zk {
namespace {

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
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), &end, radix);
    const bool rangeError = errno == ERANGE;
    const IntegerScan<char> narrow = ScanInteger(text.c_str(), SignedRules(radix));
    const IntegerScan<wchar_t> wideScan = ScanInteger(wide.c_str(), SignedRules(radix));
    EXPECT_EQ(narrow.end - text.c_str(), end - text.c_str());
    EXPECT_EQ(wideScan.end - wide.c_str(), end - text.c_str());
    EXPECT_EQ(narrow.status == IntegerScanStatus::OutOfRange, rangeError);
    EXPECT_EQ(wideScan.status, narrow.status);
    if (!rangeError) {
        EXPECT_EQ(static_cast<long long>(narrow.bits), expected);
        EXPECT_EQ(wideScan.bits, narrow.bits);
    }

    errno = 0;
    const unsigned long long expectedUnsigned = std::strtoull(text.c_str(), &end, radix);
    const bool unsignedRangeError = errno == ERANGE;
    const IntegerScan<char> scan = ScanInteger(text.c_str(), UnsignedRules(radix));
    EXPECT_EQ(scan.end - text.c_str(), end - text.c_str());
    EXPECT_EQ(scan.status == IntegerScanStatus::OutOfRange, unsignedRangeError);
    if (!unsignedRangeError) {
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
    const IntegerScan<wchar_t> cut = ScanInteger(marker.c_str(), marker.c_str() + 2, SignedRules(16));
    EXPECT_EQ(cut.bits, 0u) << "a marker cut off from its digits is the number 0";
    EXPECT_EQ(cut.end, marker.c_str() + 1);
    EXPECT_EQ(ScanInteger(text.c_str(), SignedRules(1)).status, IntegerScanStatus::BadRadix);
    EXPECT_EQ(ScanInteger(text.c_str(), SignedRules(37)).status, IntegerScanStatus::BadRadix);
}

TEST(FindBaseMarker, NamesTheMarkerAndItsPlace)
{
    struct Case {
        std::wstring text;
        int radix;
        int front;
        int back;
    };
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
