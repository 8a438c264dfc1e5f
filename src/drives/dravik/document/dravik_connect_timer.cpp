#include "drives/dravik/document/dravik_connect_timer.h"

#include <wx/timer.h>

namespace dravik {

namespace {

// A connect's exchanges plus the library's own waits while a drive
// identifies itself: five 750 ms waits for table 230 and 2000 ms before
// table 179 is read again.
constexpr uint32_t kLibraryWaitsMs = 5 * 750 + 2000;
constexpr uint32_t kConnectMs = 7000 + kLibraryWaitsMs;
constexpr uint32_t kSlowLinkConnectMs = 10000 + kLibraryWaitsMs;

} // namespace

DravikConnectTimer::DravikConnectTimer()
{
    Bind(wxEVT_TIMER, &DravikConnectTimer::OnTimer, this, kTimerId);
}

DravikConnectTimer::~DravikConnectTimer() = default;

uint32_t DravikConnectTimer::LengthFor(const zkx::DevicePort& port)
{
    return port.IsBluetooth() || port.IsTcp() ? kSlowLinkConnectMs : kConnectMs;
}

void DravikConnectTimer::Start(const zkx::DevicePort& port)
{
    StartFor(LengthFor(port));
}

void DravikConnectTimer::StartFor(uint32_t lengthMs)
{
    if (!timer_)
        timer_ = std::make_unique<wxTimer>(this, kTimerId);
    lengthMs_ = lengthMs;
    timer_->StartOnce(static_cast<int>(lengthMs_));
}

void DravikConnectTimer::Stop()
{
    if (timer_)
        timer_->Stop();
}

bool DravikConnectTimer::IsRunning() const
{
    return timer_ && timer_->IsRunning();
}

void DravikConnectTimer::OnTimer(wxTimerEvent&)
{
    if (onElapsed_)
        onElapsed_();
}

} // namespace dravik
