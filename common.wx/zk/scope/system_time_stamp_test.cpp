/*
 * Takes one stamp between two std::time readings and checks that, in whole seconds since 1970, it
 * lies between them.
 */
#include "zk/scope/system_time_stamp.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(SystemTimeStamp, CountsHundredNanosecondsSince1601)
{
    const std::time_t before = std::time(nullptr);
    const std::uint64_t stamp = zk::GetSystemTimeStamp();
    const std::time_t after = std::time(nullptr);
    // 11644473600 s lie between 1601-01-01 and 1970-01-01.
    const auto seconds = static_cast<std::int64_t>(stamp / 10000000) - 11644473600LL;
    // Equality must pass, since all readings can share one second.
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

} // namespace
