/*
 * Takes the system clock's count since 1970 in 100-ns ticks and moves it to a scale that starts in
 * 1601.
 */
#include "zk/scope/system_time_stamp.h"

#include <chrono>

namespace zk {
namespace {

// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochOffset = 116444736000000000ULL;

} // namespace

std::uint64_t GetSystemTimeStamp()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const auto sinceUnixEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // A clock set before 1970 gives a negative count, which wraps in the cast and wraps back in
    // the unsigned sum.
    return kUnixEpochOffset + static_cast<std::uint64_t>(sinceUnixEpoch.count());
}

} // namespace zk
