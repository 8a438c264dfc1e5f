#pragma once

#include "zk/net/descriptor_waiter.h"

#include <memory>

class wxEventLoopBase;
class wxEventLoopSource;
class wxTimer;

namespace zkx {

// Waits by running a nested event loop of the toolkit until the descriptor
// is readable, the deadline has come or Interrupt is called, so timers,
// posted events and window events are handled during the wait. The loop
// wakes on the descriptor itself, without polling. Works with the console
// loop and the window loop alike (whatever the running application makes);
// for the thread that runs the application's events only. A descriptor
// waited on must stay open until the waiter goes or waits on another one.
class EventLoopWaiter final : public zk::DescriptorWaiter {
public:
    EventLoopWaiter();
    ~EventLoopWaiter() override;

    Outcome Wait(int descriptor, Clock::time_point deadline) override;
    void Interrupt() override;

private:
    class ReadableHandler;
    void OnReadable();

    std::unique_ptr<wxEventLoopBase> loop_;
    std::unique_ptr<wxTimer> timer_;
    std::unique_ptr<ReadableHandler> handler_;
    std::unique_ptr<wxEventLoopSource> source_;
    int sourceDescriptor_ = -1;
    bool running_ = false;
    bool readable_ = false;
    bool interrupted_ = false;
};

} // namespace zkx
