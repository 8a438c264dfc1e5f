#include "zk/value/value_text.h"

#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace zk {
namespace {

// A sized text reads as the same text ending in a zero: the plain forms it
// reads in one pass and every other form alike, status and value.
const wchar_t* const kTexts[] = {
    L"0",     L"-0",     L"7",       L"-12",      L"007",          L"123456789012345678", L"-123456789012345678",
    L"1234567890123456789",          L"99999999999999999999",      L"12.5",  L"-12.50", L"0.1",
    L"123456789012345",              L"1234567890.12345",          L"1234567890.123456", L"0.000000000000001",
    L"12.",   L".5",     L"1e3",     L"-1E-3",    L"+5",           L" 12",   L"12 ",    L"1,5",  L"0x1F",
    L"#1f",   L"-",      L"",        L"abc",      L"12abc",        L"nan",   L"-inf",   L"1.#INF", L"1.2.3",
};

void ExpectSizedAsTerminated()
{
    for (const wchar_t* text : kTexts) {
        SCOPED_TRACE(testing::Message() << "'" << std::wstring(text) << "'");
        const std::wstring owned(text);
        int64_t sizedInteger = -1;
        int64_t terminatedInteger = -1;
        EXPECT_EQ(ParseInt64Status(SizedText(owned), sizedInteger, true),
                  ParseInt64Status(text, terminatedInteger, true));
        EXPECT_EQ(sizedInteger, terminatedInteger);
        double sizedDouble = -1.0;
        double terminatedDouble = -1.0;
        EXPECT_EQ(ParseDoubleStatus(SizedText(owned), sizedDouble, true),
                  ParseDoubleStatus(text, terminatedDouble, true));
        EXPECT_EQ(std::bit_cast<uint64_t>(sizedDouble), std::bit_cast<uint64_t>(terminatedDouble));
    }
}

TEST(ValueText, SizedTextsReadAsTheirTerminatedForms)
{
    ExpectSizedAsTerminated();
}

// With a comma for the point, "12.5" is no number and "1,5" is one.
TEST(ValueText, SizedTextsReadAsTheirTerminatedFormsInTheUsersLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    ExpectSizedAsTerminated();
}

} // namespace
} // namespace zk
