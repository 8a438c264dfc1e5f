/*
 * Converts known file times under a fixed time zone and compares both the calendar fields and the
 * instant. The TimeZone guard changes the environment of the whole process, so it has to live as
 * long as the conversions it is meant for.
 */
#include "zk/app/file_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace zk {
namespace {

// Runs with the time zone set, restoring the previous one afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // The old value is copied into a string, because the pointer from getenv may not outlive
        // the setenv below.
        if (const char* old = std::getenv("TZ"))
            old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        // localtime_r need not look at TZ again by itself; tzset makes the change take effect.
        tzset();
    }
    ~TimeZone()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    // Tells a variable that was unset from one that was set but empty, so that the destructor
    // restores the right state.
    bool hadOld_ = false;
};

TEST(FileTime, LocalTimeOfAFileTime)
{
    const TimeZone zone("CET-1");   // one hour east of UTC, no summer time
    // In the second case 12,345,678 units are 1.2345678 seconds: one second and 234 milliseconds,
    // the rest cut off.
    const struct {
        std::uint64_t fileTime;
        int year, month, day, hour, minute, second, milliseconds;
    } cases[] = {
        {116444736000000000, 1970, 1, 1, 1, 0, 0, 0},
        {116444736000000000 + 12'345'678, 1970, 1, 1, 1, 0, 1, 234},
        {116444736000000000 - 1, 1970, 1, 1, 0, 59, 59, 999},   // just before 1970
        {0, 1601, 1, 1, 1, 0, 0, 0},
        {133500000000000000, 2024, 1, 17, 22, 20, 0, 0},
    };
    for (const auto& c : cases) {
        const auto local = FileTimeToLocalTime(c.fileTime);
        ASSERT_TRUE(local) << c.fileTime;
        // tm_year counts from 1900 and tm_mon from 0.
        EXPECT_EQ(local->local.tm_year + 1900, c.year) << c.fileTime;
        EXPECT_EQ(local->local.tm_mon + 1, c.month) << c.fileTime;
        EXPECT_EQ(local->local.tm_mday, c.day) << c.fileTime;
        EXPECT_EQ(local->local.tm_hour, c.hour) << c.fileTime;
        EXPECT_EQ(local->local.tm_min, c.minute) << c.fileTime;
        EXPECT_EQ(local->local.tm_sec, c.second) << c.fileTime;
        EXPECT_EQ(local->milliseconds, c.milliseconds) << c.fileTime;
        // The instant itself, to the millisecond, rounded down.
        const std::int64_t units = static_cast<std::int64_t>(c.fileTime) - kFileTimeUnixEpoch;
        // The quotient truncates towards zero, so a negative remainder takes one off. For -1 unit
        // that is 0 - 1 = -1, matching second -1 times 1000 plus 999.
        const std::int64_t millisecondsSince1970 = units / 10'000 - (units % 10'000 < 0 ? 1 : 0);
        EXPECT_EQ(local->secondsSince1970 * 1000 + local->milliseconds, millisecondsSince1970) << c.fileTime;
    }
}

TEST(FileTime, NegativeFileTimesAreInvalid)
{
    // The smallest value with the top bit set, one above the last value accepted below.
    EXPECT_FALSE(FileTimeToLocalTime(0x8000000000000000u));
    EXPECT_FALSE(FileTimeToLocalTime(~std::uint64_t{0}));
    EXPECT_TRUE(FileTimeToLocalTime(0x7FFFFFFFFFFFFFFFu));   // year 30828: still a time
}

} // namespace
} // namespace zk
