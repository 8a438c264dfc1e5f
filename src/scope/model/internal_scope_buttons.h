#pragma once

// The acquisition controls of the internal oscilloscope without a window:
// the Start button's label, tool tip and command, Get Data's label, the gauge
// and which controls are enabled, from the drive's recorder state, the data
// set's state and the panel's transfer.

#include "zk/restext/res_text.h"

#include <cstdint>

namespace scope {

// The start button's commands to the document; 3 resets locally.
enum class InternalStartCommand : int32_t { kStart = 1, kStop = 2, kReset = 3 };

struct InternalScopeControls {
    const zkx::ResText* startLabel = nullptr;
    const zkx::ResText* startToolTip = nullptr;
    InternalStartCommand command = InternalStartCommand::kStart;
    bool startEnabled = true;
    bool configureEnabled = true;
    bool getDataEnabled = true;
    const zkx::ResText* getDataLabel = nullptr;
    bool gaugeShown = false;
    bool signalChoicesEnabled = false;
    bool configurationEnabled = false;
    bool thresholdEnabled = false;
    bool timeEnabled = true;
};

// What one state read reports.
struct InternalStateRead {
    uint32_t driveState = 0;
    int32_t dataSetState = 0;
    bool anyChannelUsed = false;
    int triggerIndex = 0;
};

class InternalScopeButtons {
public:
    InternalScopeButtons();

    void OnStateRead(const InternalStateRead& read);
    void OnTransferStarted();
    // Finished or aborted: the controls come back; after a finished one the
    // button stops the recorder until the next state read.
    void OnTransferEnded(int triggerIndex, bool finished);
    void OnReset();

    const InternalScopeControls& Controls() const { return controls_; }
    bool IsTransferRunning() const { return transferRunning_; }

private:
    void SetStart();
    void EnableSettings(bool enable, int triggerIndex);

    InternalScopeControls controls_;
    bool transferRunning_ = false;
    int32_t lastDataSetState_ = -1;
    int64_t lastDriveState_ = -1;
};

// The name of a recorder state 0 to 5, null for any other.
const wchar_t* InternalScopeStateName(uint32_t driveState);

// The threshold of a trigger index above 1 is a level.
inline bool TriggerUsesThreshold(int triggerIndex)
{
    return triggerIndex > 1;
}

namespace texts {
extern zkx::ResText InternalStart;
extern zkx::ResText InternalStop;
extern zkx::ResText InternalReset;
extern zkx::ResText InternalHelpStart;
extern zkx::ResText InternalHelpStop;
extern zkx::ResText InternalHelpNew;
extern zkx::ResText InternalGetData;
extern zkx::ResText InternalGetDataStop;
} // namespace texts

} // namespace scope
