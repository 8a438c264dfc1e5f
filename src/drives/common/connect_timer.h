#pragma once

#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <memory>

class wxTimer;
class wxTimerEvent;

namespace drives {

// The one-shot timer that gives up on a connect the thread has not answered
// in time; each family chooses the length. Its handler belongs to whoever
// handles the connect's reply. The toolkit timer is made at the first
// start, so a document that never connects needs no running toolkit. GUI
// thread only.
class ConnectTimer : public wxEvtHandler {
public:
    static constexpr int kTimerId = 6054;

    ConnectTimer();
    ~ConnectTimer() override;
    ConnectTimer(const ConnectTimer&) = delete;
    ConnectTimer& operator=(const ConnectTimer&) = delete;

    // Runs once each time a started timer runs out.
    void SetHandler(std::function<void()> onElapsed) { onElapsed_ = std::move(onElapsed); }
    // Starts it anew, once.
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

} // namespace drives
