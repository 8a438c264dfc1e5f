#include "zkx/event_loop/event_loop_waiter.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/timer.h>

namespace zkx {

class EventLoopWaiter::ReadableHandler final : public wxEventLoopSourceHandler {
public:
    explicit ReadableHandler(EventLoopWaiter& waiter) : waiter_(waiter) {}

    void OnReadWaiting() override { waiter_.OnReadable(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    EventLoopWaiter& waiter_;
};

EventLoopWaiter::EventLoopWaiter() = default;

EventLoopWaiter::~EventLoopWaiter()
{
    source_.reset();
}

EventLoopWaiter::Outcome EventLoopWaiter::Wait(int descriptor, Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return Outcome::kDeadline;
    wxAppTraits* traits = wxAppConsole::GetTraitsIfExists();
    if (running_ || traits == nullptr)
        return Outcome::kFailed;
    // One loop serves every wait: a loop may run again once it has ended.
    if (!loop_)
        loop_.reset(traits->CreateEventLoop());
    if (!timer_) {
        timer_ = std::make_unique<wxTimer>();
        timer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (running_)
                loop_->ScheduleExit();
        });
    }

    // The source stays for the next wait on the same descriptor, which saves
    // two system calls a wait.
    if (!source_ || sourceDescriptor_ != descriptor) {
        source_.reset();
        if (!handler_)
            handler_ = std::make_unique<ReadableHandler>(*this);
        source_.reset(wxEventLoopBase::AddSourceForFD(descriptor, handler_.get(), wxEVENT_SOURCE_INPUT));
        sourceDescriptor_ = descriptor;
        if (!source_)
            return Outcome::kFailed;
    }
    timer_->StartOnce(static_cast<int>(left));
    interrupted_ = false;
    readable_ = false;
    running_ = true;
    loop_->Run();
    running_ = false;
    timer_->Stop();

    if (interrupted_)
        return Outcome::kInterrupted;
    return readable_ ? Outcome::kReadable : Outcome::kDeadline;
}

void EventLoopWaiter::OnReadable()
{
    // The descriptor stays readable until the caller reads it, so the source
    // goes when it fires outside a wait (another loop would call it without
    // end) or again in the same wait (an outermost loop handles what is left
    // before it ends, and would never end).
    if (!running_ || readable_) {
        source_.reset();
        return;
    }
    readable_ = true;
    loop_->ScheduleExit();
}

void EventLoopWaiter::Interrupt()
{
    if (!running_)
        return;
    interrupted_ = true;
    // A loop that a handler runs above this one (a modal dialog's) goes on
    // until it ends itself; this one ends after it.
    loop_->ScheduleExit();
}

} // namespace zkx
