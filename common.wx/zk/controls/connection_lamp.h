#pragma once

#include <cstdint>
#include <string>

namespace zk {

// The connection lamp's states; 3 arises only from an activity blink.
enum class ConnectionState : int32_t { kNoDevice = 0, kDisconnected = 1, kConnected = 2, kActive = 3 };

// The status bar's connection lamp without its window: which state is set,
// which picture shows, and the activity blink (200 ms bright, then at least
// 200 ms dark in which further activity is dropped). Each operation answers
// what the window must do.
class ConnectionLamp {
public:
    static constexpr int kBlinkMilliseconds = 200;

    struct Effect {
        // Show the picture and tool tip of GetPictureState.
        bool showPicture = false;
        // Start the one-shot timer for kBlinkMilliseconds.
        bool startTimer = false;
    };

    Effect SetConnectionState(int32_t state);
    Effect SignalActivity();
    Effect OnTimer();

    int32_t GetConnectionState() const { return state_; }
    int32_t GetShownState() const { return shown_; }
    // The last shown state that has a picture (0 to 3).
    int32_t GetPictureState() const { return picture_; }

private:
    bool Show(int32_t state);

    int32_t state_ = 0;
    int32_t shown_ = 0;
    int32_t picture_ = 0;
    bool pause_ = false;
};

// The lamp's tool tip in the current language; empty outside 0 to 3.
std::wstring ConnectionToolTip(int32_t state);

} // namespace zk
