// The document's link to its drive.
#include "model/inverter_document_core.h"

#include "model/document_ids.h"
#include "model/inverter_com_thread.h"

namespace zkx {

namespace {

constexpr int kStopTries = 100;
constexpr int kStopWaitMs = 50;

} // namespace

bool InverterDocumentCore::ConnectTo(const std::wstring& portText)
{
    if (IsConnected())
        return false;
    if (!portText.empty())
        devicePort_.Assign(portText);
    if (!HasDevicePort())
        return false;
    if (!Reconnect()) {
        Disconnect();
        return false;
    }
    shell_.SetFilePath(shell_.GetFilePath(), true);
    shell_.UpdateAllViews();
    state_ = DocumentState::kReconnecting;
    shell_.UpdateAllViews();
    return true;
}

void InverterDocumentCore::Disconnect()
{
    DestroyComThread(kStopTries, kStopWaitMs);
    devicePort_ = DevicePort();
    shell_.SetFilePath(shell_.GetFilePath(), true);
    shell_.UpdateAllViews();
}

void InverterDocumentCore::ShutDownComThread()
{
    StopDeviceScope();
    DestroyComThread(kStopTries, kStopWaitMs);
}

bool InverterDocumentCore::StopCommunication(DocumentState state)
{
    if (state_ == DocumentState::kReady)
        return false;
    StopComThread(kStopTries, kStopWaitMs);
    state_ = state;
    shell_.UpdateAllViews();
    return true;
}

bool InverterDocumentCore::Reconnect()
{
    MakeComThread();
    if (!StartComThread()) {
        DestroyComThread(kStopTries, kStopWaitMs);
        return false;
    }
    scopes_.HandScopeLinksToThread();
    return StartConnect();
}

void InverterDocumentCore::StopDeviceScope()
{
    const ScopeData* scope = scopes_.FindDeviceScope();
    if (!HasComThread() || !scope || scope->GetState() != ScopeData::eScopeRunning)
        return;
    // Only the stop notice could end the running state, and it is handled on
    // this thread: waiting for it here would always run into the time-out.
    Drive().DeviceScopeCommand(DriveOperations::ScopeCommand::kStop, {});
    scopes_.SetDeviceScopeState(ScopeData::eScopePaused);
}

int32_t InverterDocumentCore::GetActiveDataSet() const
{
    const int32_t active = GetLong(kActiveDataSetId, zkx::kValueKey, 0);
    if (active > 0)
        return active;
    const int32_t selection = GetLong(kDataSetSelectionId, zkx::kValueKey, 0);
    return selection == 1 || selection == 2 ? selection : 0;
}

} // namespace zkx
