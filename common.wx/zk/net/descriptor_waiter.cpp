/*
 * Waits for a readable descriptor by turning an absolute deadline into the milliseconds left for
 * the platform's wait.
 */
#include "zk/net/descriptor_waiter.h"

#include "zk/platform/udp_socket.h"

#include <algorithm>

namespace zk {

DescriptorWaiter::Outcome PollWaiter::Wait(int descriptor, Clock::time_point deadline)
{
    // Rounded up, so 0.4 ms left waits 1 ms and cannot end early; a past deadline becomes 0 below.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    switch (platform::WaitReadable(descriptor, static_cast<std::uint32_t>(std::max<std::int64_t>(left.count(), 0)))) {
    case platform::Readiness::kReadable:
        return Outcome::kReadable;
    case platform::Readiness::kTimedOut:
        return Outcome::kDeadline;
    case platform::Readiness::kFailed:
        break;
    }
    return Outcome::kFailed;
}

} // namespace zk
