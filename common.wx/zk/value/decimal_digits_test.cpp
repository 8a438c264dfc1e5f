/*
 * Runs a table of texts and limits through ParseDecimalDigits and compares the optional results,
 * so a refused text and a value of 0 stay distinct.
 */
#include "zk/value/decimal_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

TEST(DecimalDigits, WholeTextWithinTheLimit)
{
    struct Case {
        std::wstring text;
        uint64_t limit;
        std::optional<uint64_t> value;
    };
    // "0255" shows that leading zeros do not count against the limit. The two twenty-digit texts
    // are the largest uint64_t and one more, where a sum that wrapped would pass as 0.
    const Case cases[] = {
        {L"0", 255, 0},
        {L"255", 255, 255},
        {L"0255", 255, 255},
        {L"256", 255, std::nullopt},
        {L"18446744073709551615", UINT64_MAX, UINT64_MAX},
        {L"18446744073709551616", UINT64_MAX, std::nullopt},
        {L"", 255, std::nullopt},
        {L"+1", 255, std::nullopt},
        {L"-1", 255, std::nullopt},
        {L" 1", 255, std::nullopt},
        {L"1 ", 255, std::nullopt},
        {L"1x", 255, std::nullopt},
        {L"0x1", 255, std::nullopt},
        {std::wstring(L"1\0" L"2", 3), 255, std::nullopt},
        {L"\u0661", 255, std::nullopt},  // an Arabic-Indic digit is no decimal digit here
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimalDigits(c.text, c.limit), c.value) << testing::PrintToString(c.text);
}

} // namespace
} // namespace zk
