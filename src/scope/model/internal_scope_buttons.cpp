/*
 * Works out what the acquisition controls should show and allow, and keeps it in one
 * InternalScopeControls value that the owner reads after each event. State reads, the start and
 * end of a transfer and a local reset each change part of that value. The flag of the running
 * transfer links them: while it is set, a state read cannot enable Start or Configure again.
 */
#include "scope/model/internal_scope_buttons.h"

#include "zkx/scope/scope_data.h"

#include <array>

namespace scope {
namespace texts {
// The controls hold the addresses of these texts, so the objects must outlive every
// InternalScopeControls.
zkx::ResText InternalStart(L"InternalOscilloscope", L"&Start", L"&Start");
zkx::ResText InternalStop(L"InternalOscilloscope", L"&Stop", L"&Stop");
zkx::ResText InternalReset(L"InternalOscilloscope", L"&Reset", L"&Reset");
zkx::ResText InternalHelpStart(L"InternalOscilloscope", L"help.button start",
                               L"Start sampling channels with current settings");
zkx::ResText InternalHelpStop(L"InternalOscilloscope", L"help.button stop",
                              L"Stop sampling\nKeep acquired samples in memory");
zkx::ResText InternalHelpNew(L"InternalOscilloscope", L"help.button new",
                             L"Clear acquisition memory and allow for new start");
zkx::ResText InternalGetData(L"InternalOscilloscope", L"getData", L"Get Data");
zkx::ResText InternalGetDataStop(L"InternalOscilloscope", L"getDataStop", L"Stop Get Data");
} // namespace texts

namespace {

// The recorder state is the index, so the order must not change. State 5 gives the last name, and
// 6 is past the end and gives null.
constexpr std::array<const wchar_t*, 6> kStateNames{L"eScopeOff",     L"eScopeWaitForMotor", L"eScopeWaitForTrigger",
                                                    L"eScopeRunning", L"eScopePaused",       L"eScopeDataAvailable"};

} // namespace

const wchar_t* InternalScopeStateName(uint32_t driveState)
{
    return driveState < kStateNames.size() ? kStateNames[driveState] : nullptr;
}

InternalScopeButtons::InternalScopeButtons()
{
    SetStart();
    controls_.getDataLabel = &texts::InternalGetData;
}

void InternalScopeButtons::SetStart()
{
    controls_.startLabel = &texts::InternalStart;
    controls_.startToolTip = &texts::InternalHelpStart;
    controls_.command = InternalStartCommand::kStart;
}

void InternalScopeButtons::EnableSettings(bool enable, int triggerIndex)
{
    controls_.signalChoicesEnabled = enable;
    controls_.configurationEnabled = enable;
    // Trigger index 1 leaves the threshold disabled even when the other settings are enabled;
    // index 2 enables it.
    controls_.thresholdEnabled = enable && TriggerUsesThreshold(triggerIndex);
}

void InternalScopeButtons::OnStateRead(const InternalStateRead& read)
{
    // The enabled flags are worked out anew at each read, whereas the label and command below
    // change only when a state differs from the remembered one.
    controls_.startEnabled = !transferRunning_ && read.anyChannelUsed;
    controls_.configureEnabled = !transferRunning_ && read.driveState == 0;
    if (read.driveState == 0 || read.driveState == 4 || read.driveState == 5)
        controls_.getDataEnabled = true;
    if (read.dataSetState != lastDataSetState_) {
        if (read.dataSetState == zkx::ScopeData::eScopePaused) {
            controls_.startLabel = &texts::InternalReset;
            controls_.startToolTip = &texts::InternalHelpNew;
            controls_.command = InternalStartCommand::kReset;
            EnableSettings(false, read.triggerIndex);
            controls_.timeEnabled = true;
        } else {
            EnableSettings(true, read.triggerIndex);
        }
    } else if (static_cast<int64_t>(read.driveState) != lastDriveState_) {
        // The remembered state is a 64-bit -1 at first, which no 32-bit drive state equals, so the
        // first comparison always finds a change.
        if (read.driveState == 0) {
            SetStart();
        } else {
            controls_.startLabel = &texts::InternalStop;
            controls_.startToolTip = &texts::InternalHelpStop;
            controls_.command = InternalStartCommand::kStop;
        }
        // Remembered only in this branch. If both states change in one read, the data set's change
        // is handled first and the drive's waits for the next read that finds the data set
        // unchanged.
        lastDriveState_ = read.driveState;
    }
    lastDataSetState_ = read.dataSetState;
}

void InternalScopeButtons::OnTransferStarted()
{
    transferRunning_ = true;
    controls_.gaugeShown = true;
    controls_.configureEnabled = false;
    controls_.startEnabled = false;
    // The index has no effect when disabling, so 0 will do.
    EnableSettings(false, 0);
    controls_.getDataLabel = &texts::InternalGetDataStop;
}

void InternalScopeButtons::OnTransferEnded(int triggerIndex, bool finished)
{
    transferRunning_ = false;
    controls_.gaugeShown = false;
    // Enabled whatever the recorder's state is; the next state read works both buttons out again.
    controls_.configureEnabled = true;
    controls_.startEnabled = true;
    EnableSettings(true, triggerIndex);
    controls_.getDataLabel = &texts::InternalGetData;
    // An aborted transfer leaves the command as it was.
    if (finished)
        controls_.command = InternalStartCommand::kStop;
}

void InternalScopeButtons::OnReset()
{
    SetStart();
}

} // namespace scope
