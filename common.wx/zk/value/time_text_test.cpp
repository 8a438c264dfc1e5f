/*
 * Checks the time parsers and formatters against fixed texts and second counts. The table tests
 * pass -1 as the default value, so -1 in the value column stands for a rejected text. Several
 * dates are built from day 19782, which the first test ties to 2024-02-29.
 */
#include "zk/value/time_text.h"

#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <limits>

namespace zk {
namespace {

TEST(DaysFromCivil, CountsFromTheEpoch)
{
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(1970, 1, 2), 1);
    EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
    // Reaching 11017 on 1 March needs the leap day of 2000, a century year that the 400-year rule
    // keeps.
    EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(DaysFromCivil(2024, 2, 29), 19782);
}

struct TimeCase {
    const wchar_t* text;
    double value;  // -1: failure, the default
    // Characters from the start of the text, leading spaces included; not looked at for a failure.
    int used;
};

TEST(ParseDuration, HoursMinutesSecondsAndAFraction)
{
    // Two fields are hours and minutes, so "12:30" is 12 * 3600 + 30 * 60 = 45000, and a fraction
    // after them counts minutes.
    const TimeCase cases[] = {
        {L"1:02:03", 3723, 7},
        {L"  -1:02:03.5", -3723.5, 12},
        {L"12:30", 45000, 5},
        {L"0:00.5", 30, 6},
        {L"100:59:59", 363599, 9},
        {L"1:60", -1, 0},
        {L"1:02:60", -1, 0},
        {L"5", -1, 0},
        {L"", -1, 0},
        {L"1:02:03:04", 3723, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const DoubleParseResult r = ParseDuration(c.text, -1);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.error, c.value == -1);
        if (!r.error) {
            EXPECT_EQ(r.used, c.used);
        }
    }
    EXPECT_EQ(ParseDuration("1:00:00", 0).value, 3600) << "narrow form";
    EXPECT_EQ(ParseDuration(std::wstring(L"0:01:00"), 0).value, 60);
}

TEST(ParseDuration, TheFractionFollowsTheLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(ParseDuration(L"0:00:01,25", 0).value, 1.25);
    // Where the comma is the decimal point, "." is plain trailing text, so the parse ends after
    // "0:00:01", 7 characters.
    EXPECT_EQ(ParseDuration(L"0:00:01.25", 0).used, 7);
}

TEST(ParseDateTime, DatesWithAnOptionalTimeOfDay)
{
    const TimeCase cases[] = {
        {L"1970-01-01", 0, 10},
        {L"19700102", 86400, 8},
        {L" 2024-02-29T12:00", 19782 * 86400.0 + 43200, 17},
        {L"2024-02-29 00:00:01.5", 19782 * 86400.0 + 1.5, 21},
        {L"2501-01-01", -1, 0},
        {L"2024-13-01", -1, 0},
        {L"2024-01-32", -1, 0},
        {L"2024-01-011", -1, 0},
        {L"2024-01-01.5", -1, 0},
        {L"2024-0101", -1, 0},
        {L"2024-01-01 24:00", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const DoubleParseResult r = ParseDateTime(c.text, -1);
        // The error flag is not compared here; a failure shows through the default alone.
        EXPECT_EQ(r.value, c.value);
        if (c.value != -1) {
            EXPECT_EQ(r.used, c.used);
        }
    }
    EXPECT_EQ(ParseDateTime("1970-01-02", -1).value, 86400);
}

TEST(ParseDays, WholeDaysAndTimes)
{
    EXPECT_EQ(ParseDays(L"2", -1).value, 172800);
    EXPECT_EQ(ParseDays(L"0x2", -1).value, 172800) << "the wide form reads C prefixes";
    EXPECT_EQ(ParseDays("010", -1).value, 864000) << "the narrow form reads decimal";
    // Octal through the C prefix: 8 * 86400.
    EXPECT_EQ(ParseDays(L"010", -1).value, 691200);
    EXPECT_TRUE(ParseDays(L"x", -1).error);
    EXPECT_EQ(ParseDaysAndTime(L"3d 12:00", -1).value, 3 * 86400 + 43200);
    EXPECT_EQ(ParseDaysAndTime(L"3d", -1).value, 3 * 86400);
    EXPECT_EQ(ParseDaysAndTime("-1d 12:00", -1).value, -86400 - 43200);
    // 25:00 is 90000 seconds, too long for a time of day.
    EXPECT_TRUE(ParseDaysAndTime(L"3d 25:00", -1).error);
}

TEST(FormatTimes, DurationsDaysAndDates)
{
    EXPECT_EQ(FormatDuration(-1, 3723.5), L"1:02:03.500000");
    EXPECT_EQ(FormatDuration(0, -59.0), L"-0:00:59");
    // 1000 hours, grouped by threes with the given separator.
    EXPECT_EQ(FormatDuration(1, 3600000.0, 0x4, 3, L"'"), L"1'000:00:00.0");
    EXPECT_EQ(FormatDays(-1.5 * 86400), L"-1");
    EXPECT_EQ(FormatDaysAndTime(0, 1.5 * 86400), L"1d 12:00:00");
    EXPECT_EQ(FormatDate(0), L"1970-01-01");
    // A tenth of a second before midnight still belongs to the day.
    EXPECT_EQ(FormatDate(19782 * 86400.0 + 86399.9), L"2024-02-29");
    EXPECT_EQ(FormatDate(-1), L"1969-12-31");
    EXPECT_EQ(FormatDate(std::numeric_limits<double>::quiet_NaN()), L"NaN");
    EXPECT_EQ(FormatDate(std::numeric_limits<double>::infinity()), L"Inf");
    EXPECT_EQ(FormatDate(-std::numeric_limits<double>::infinity()), L"-Inf");
    EXPECT_EQ(FormatDate(1e20), L"invalid");
    EXPECT_EQ(FormatDateTime(0, 19782 * 86400.0 + 3661), L"2024-02-29 01:01:01");
    // An hour before the epoch: the time of day wraps to 23:00 as the date steps back.
    EXPECT_EQ(FormatDateTime(0, -3600), L"1969-12-31 23:00:00");
}

} // namespace
} // namespace zk
