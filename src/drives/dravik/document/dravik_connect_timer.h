#pragma once

#include "model/device_port.h"

#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <memory>

class wxTimer;
class wxTimerEvent;

namespace dravik {

// The one-shot timer that gives up on a connect the thread has not answered
// in time. Its handler belongs to whoever handles the connect's reply. The
// toolkit timer is made at the first start, so a document that never
// connects needs no running toolkit. GUI thread only.
class DravikConnectTimer : public wxEvtHandler {
public:
    static constexpr int kTimerId = 6054;

    DravikConnectTimer();
    ~DravikConnectTimer() override;
    DravikConnectTimer(const DravikConnectTimer&) = delete;
    DravikConnectTimer& operator=(const DravikConnectTimer&) = delete;

    // How long a connect over the port may take: a Bluetooth or TCP link
    // gets longer.
    static uint32_t LengthFor(const zkx::DevicePort& port);

    // Runs once each time a started timer runs out.
    void SetHandler(std::function<void()> onElapsed) { onElapsed_ = std::move(onElapsed); }
    // Starts it anew, once, with the length for the port.
    void Start(const zkx::DevicePort& port);
    // Starts it anew, once, with a length of the caller's.
    void StartFor(uint32_t lengthMs);
    void Stop();
    bool IsRunning() const;
    // The length of the last start; 0 before the first.
    uint32_t GetLength() const { return lengthMs_; }

private:
    void OnTimer(wxTimerEvent& event);

    std::unique_ptr<wxTimer> timer_;
    std::function<void()> onElapsed_;
    uint32_t lengthMs_ = 0;
};

} // namespace dravik
