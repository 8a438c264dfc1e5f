#include "zk/input/value_text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

using R = ValidationResult;

TEST(ValueTextCheck, DoublesAgainstLimitsTolerancesAndATolerableValue)
{
    const DoubleRange zeroToTen{0, 10, DBL_EPSILON, DBL_MIN, std::nullopt};
    const DoubleRange percentBand{1, 10, 0.01, 0, std::nullopt};
    const DoubleRange withTolerable{1, 10, DBL_EPSILON, DBL_MIN, 0.0};
    const struct {
        const DoubleRange& range;
        const wchar_t* text;
        R result;
    } cases[] = {
        {zeroToTen, L"10", R::kValid},          {zeroToTen, L"10.0000001", R::kTooLarge},
        {zeroToTen, L"-0", R::kValid},          {zeroToTen, L"-0.5", R::kTooSmall},
        {zeroToTen, L"abc", R::kInvalidNumber}, {zeroToTen, L"", R::kInvalidNumber},
        {zeroToTen, L"1e999", R::kInvalidNumber},
        {percentBand, L"10.05", R::kValid},     {percentBand, L"10.2", R::kTooLarge},
        {percentBand, L"0.995", R::kValid},
        {withTolerable, L"0", R::kValid},       {withTolerable, L"-1", R::kTooSmall},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDoubleValue(c.text, c.range), c.result) << std::wstring(c.text);
}

TEST(ValueTextCheck, UnsignedIntsByTheCBaseRules)
{
    const UnsignedRange byte{0, 255, std::nullopt};
    const UnsignedRange withTolerable{10, 20, 4000000000u};
    const struct {
        const UnsignedRange& range;
        const wchar_t* text;
        R result;
    } cases[] = {
        {byte, L"0xFF", R::kValid},        {byte, L"0x100", R::kTooLarge},          {byte, L"010", R::kValid},
        {byte, L"08", R::kInvalidNumber},  {UnsignedRange{}, L"4294967295", R::kValid},
        {UnsignedRange{}, L"4294967296", R::kInvalidNumber},
        {withTolerable, L"4000000000", R::kValid}, {withTolerable, L"9", R::kTooSmall},
        {withTolerable, L"21", R::kTooLarge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckUnsignedIntValue(c.text, c.range), c.result) << std::wstring(c.text);
}

} // namespace
} // namespace zk
