#pragma once

#include <cstdint>

namespace zkx {

class DeviceComThread;

using CommandId = std::int32_t;

// One device operation handed to a device communication thread. The queue
// owns it from the hand-over and deletes it after it has run, or unrun when
// the queue is cleared.
class ThreadCommandProcessor {
public:
    // Draws a unique, non-zero id.
    ThreadCommandProcessor();
    virtual ~ThreadCommandProcessor() = default;
    ThreadCommandProcessor(const ThreadCommandProcessor&) = delete;
    ThreadCommandProcessor& operator=(const ThreadCommandProcessor&) = delete;

    // Runs on the executing thread, with none of its queue locks held, so
    // it may queue further work on that thread.
    virtual void Execute(DeviceComThread& thread) = 0;

    CommandId GetId() const { return id_; }

private:
    const CommandId id_;
};

} // namespace zkx
