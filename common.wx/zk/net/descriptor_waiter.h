#pragma once

#include <chrono>

namespace zk {

// Waits until a descriptor has something to read or a deadline has come. A
// client that waits for answers takes one, so a window program can keep its
// event loop running during the wait while a console program just blocks.
class DescriptorWaiter {
public:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { kReadable, kDeadline, kInterrupted, kFailed };

    virtual ~DescriptorWaiter() = default;

    virtual Outcome Wait(int descriptor, Clock::time_point deadline) = 0;
    // Ends a wait in progress with kInterrupted; for code that runs during
    // the wait (a handler of the event loop). Does nothing when none runs.
    virtual void Interrupt() {}
};

// Blocks in the system's poll: nothing else runs during the wait.
class PollWaiter final : public DescriptorWaiter {
public:
    Outcome Wait(int descriptor, Clock::time_point deadline) override;
};

} // namespace zk
