// The document's link to its drive.
#include "model/inverter_document_connection.h"

#include "model/document_ids.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"

namespace zkx {

namespace {

constexpr int kStopTries = 100;
constexpr int kStopWaitMs = 50;

} // namespace

bool DocumentConnection::ConnectTo(const std::wstring& portText)
{
    if (core_.IsConnected())
        return false;
    if (!portText.empty())
        core_.SetDevicePort(DevicePort(portText));
    if (!core_.HasDevicePort())
        return false;
    if (!core_.Reconnect()) {
        Disconnect();
        return false;
    }
    DocumentShell& shell = core_.GetShell();
    shell.SetFilePath(shell.GetFilePath(), true);
    shell.UpdateAllViews();
    core_.SetState(DocumentState::kReconnecting);
    shell.UpdateAllViews();
    return true;
}

void DocumentConnection::Disconnect()
{
    core_.DestroyComThread(kStopTries, kStopWaitMs);
    core_.SetDevicePort(DevicePort());
    DocumentShell& shell = core_.GetShell();
    shell.SetFilePath(shell.GetFilePath(), true);
    shell.UpdateAllViews();
}

void DocumentConnection::ShutDownComThread()
{
    core_.StopDeviceScope();
    core_.DestroyComThread(kStopTries, kStopWaitMs);
}

bool DocumentConnection::StopCommunication(DocumentState state)
{
    if (core_.GetState() == DocumentState::kReady)
        return false;
    core_.StopComThread(kStopTries, kStopWaitMs);
    core_.SetState(state);
    core_.GetShell().UpdateAllViews();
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

} // namespace zkx
