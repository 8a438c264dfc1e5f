#pragma once

#include <cstdint>
#include <memory>

namespace zk {

// A wake-up signal for one worker: Set releases one waiter, or, with nobody
// waiting, stays pending until the next Wait consumes it. Several Sets
// before a Wait count as one.
class AutoResetEvent {
public:
    AutoResetEvent();
    ~AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set();
    // True when the event was set within the time; the wait clears it.
    bool Wait(std::uint32_t milliseconds);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zk
