/*
 * Wraps one wxTimer whose events come back to this object and go on to the handler, if one is set.
 */
#include "drives/common/connect_timer.h"

#include <wx/timer.h>

namespace drives {

ConnectTimer::ConnectTimer()
{
    Bind(wxEVT_TIMER, &ConnectTimer::OnTimer, this, kTimerId);
}

ConnectTimer::~ConnectTimer() = default;

void ConnectTimer::StartFor(uint32_t lengthMs)
{
    if (!timer_)
        timer_ = std::make_unique<wxTimer>(this, kTimerId);
    lengthMs_ = lengthMs;
    // Starting a running timer restarts it, so the earlier deadline no longer fires.
    timer_->StartOnce(static_cast<int>(lengthMs_));
}

void ConnectTimer::Stop()
{
    if (timer_)
        timer_->Stop();
}

bool ConnectTimer::IsRunning() const
{
    return timer_ && timer_->IsRunning();
}

void ConnectTimer::OnTimer(wxTimerEvent&)
{
    if (onElapsed_)
        onElapsed_();
}

} // namespace drives
