#include "zk/platform/auto_reset_event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zk {

struct AutoResetEvent::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

AutoResetEvent::AutoResetEvent() : state_(std::make_unique<State>()) {}

AutoResetEvent::~AutoResetEvent() = default;

void AutoResetEvent::Set()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->signalled = true;
    }
    state_->changed.notify_one();
}

bool AutoResetEvent::Wait(std::uint32_t milliseconds)
{
    std::unique_lock lock(state_->mutex);
    // wait_for measures on the steady clock, so a wall-clock jump neither
    // ends the wait early nor stretches it.
    if (!state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return state_->signalled; }))
        return false;
    state_->signalled = false;
    return true;
}

} // namespace zk
