/*
 * Runs the transfer's timers on the wxWidgets event loop, one single-shot timer for each id.
 * Starting an id hands the handler to its timer, which calls it once on expiry; starting it again
 * replaces both handler and delay.
 */
#include "model/transfer/transfer_timers.h"

#include <wx/timer.h>

#include <array>

namespace zkx {

namespace {

class OneShotTimer : public wxTimer {
public:
    void Begin(std::uint32_t milliseconds, std::function<void()> onExpiry)
    {
        onExpiry_ = std::move(onExpiry);
        // Stops a run still under way first, so the old delay cannot fire the new handler.
        StartOnce(static_cast<int>(milliseconds));
    }

    void Notify() override
    {
        // The handler may start this timer again, replacing itself.
        const std::function<void()> onExpiry = onExpiry_;
        if (onExpiry)
            onExpiry();
    }

private:
    std::function<void()> onExpiry_;
};

class EventLoopTransferTimers : public TransferTimers {
public:
    void StartOnce(TransferTimerId id, std::uint32_t milliseconds, std::function<void()> onExpiry) override
    {
        Timer(id).Begin(milliseconds, std::move(onExpiry));
    }
    void Stop(TransferTimerId id) override { Timer(id).Stop(); }

private:
    // The id is the array index, so ids must run from 0 to kTransferTimerCount - 1.
    OneShotTimer& Timer(TransferTimerId id) { return timers_[static_cast<std::size_t>(id)]; }

    std::array<OneShotTimer, kTransferTimerCount> timers_;
};

} // namespace

std::unique_ptr<TransferTimers> MakeEventLoopTransferTimers()
{
    return std::make_unique<EventLoopTransferTimers>();
}

} // namespace zkx
