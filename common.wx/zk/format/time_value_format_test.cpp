/*
 * Checks the text made from a time counted in ticks, both as a plain number of seconds and as a
 * clock reading. The first test leaves the choice of form to the formatter, the others fix the
 * form or call the number routine directly. Rows sit at the points where rounding, sign or form
 * changes.
 */
#include "zk/format/time_value_format.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

// One tick is 100 ns, so seven decimals show a time completely.
constexpr int64_t kSecond = 10'000'000;

TEST(TimeValueFormat, AutomaticChoosesNumberInsideTheRange)
{
    struct Case {
        int64_t ticks;
        std::wstring text;
        int32_t mode;
    };
    // 59.9 s is still a number and 60 s of either sign is a clock. -40'000 ticks are -0.004 s,
    // which rounds to zero and loses its sign.
    const Case cases[] = {
        {123'450'000, L"12.35 s", TimeValueFormat::kNumber},
        {-40'000, L"0.00 s", TimeValueFormat::kNumber},
        {-1'234'567, L"-0.12 s", TimeValueFormat::kNumber},
        {599'000'000, L"59.90 s", TimeValueFormat::kNumber},
        {60 * kSecond, L"1:00", TimeValueFormat::kClock},
        {-60 * kSecond, L"-1:00", TimeValueFormat::kClock},
        {-65 * kSecond, L"-1:05", TimeValueFormat::kClock},
        {3725 * kSecond + 6 * kSecond / 10, L"1:02:06", TimeValueFormat::kClock},
    };
    const TimeValueFormat format;
    for (const auto& c : cases) {
        int32_t mode = -1;
        EXPECT_EQ(format.Format(c.ticks, &mode), c.text) << c.ticks;
        EXPECT_EQ(mode, c.mode) << c.ticks;
    }
}

TEST(TimeValueFormat, ClockFormRoundsToTheShownDigits)
{
    struct Case {
        int64_t ticks;
        int32_t fraction;
        std::wstring text;
    };
    // 59.999 s at two decimals rounds to 60.00, so the carry must reach the minutes: 1:00.00. Nine
    // requested digits stop at seven. INT64_MIN has no positive counterpart in int64_t.
    const Case cases[] = {
        {652'500'000, 2, L"1:05.25"},
        {599'990'000, 2, L"1:00.00"},
        {5 * kSecond, 0, L"0:05"},
        {5 * kSecond - 1, 0, L"0:05"},
        {12'345'678, 9, L"0:01.2345678"},
        {INT64_MIN, 0, L"-256204778:48:05"},
        {36000 * kSecond, 0, L"10:00:00"},
    };
    TimeValueFormat format;
    format.mode = TimeValueFormat::kClock;
    for (const auto& c : cases) {
        format.clockFractionDigits = c.fraction;
        EXPECT_EQ(format.Format(c.ticks), c.text) << c.ticks;
    }
    format.clockSeparator = L"'";
    format.clockFractionDigits = 0;
    EXPECT_EQ(format.Format(3725 * kSecond), L"1'02'05");
}

TEST(TimeValueFormat, NumberForm)
{
    // Half a unit rounds away from zero: 0.5 s gives 1, where half to even would give 0.
    EXPECT_EQ(FormatTicksNumber(123'450'000, 2, true), L"12.35");
    EXPECT_EQ(FormatTicksNumber(4'000'000, 0, true), L"0");
    EXPECT_EQ(FormatTicksNumber(5'000'000, 0, true), L"1");
    EXPECT_EQ(FormatTicksNumber(1'234'567, 3, false), L".123");
    EXPECT_EQ(FormatTicksNumber(-1, 7, true), L"-0.0000001");
    EXPECT_EQ(FormatTicksNumber(12, 9, true), L"0.0000012");

    TimeValueFormat format;
    format.mode = TimeValueFormat::kNumber;
    format.digits = 1;
    format.unit = L" sec";
    EXPECT_EQ(format.Format(3600 * kSecond), L"3600.0 sec");
}

} // namespace
} // namespace zk
