#include "model/drive_link.h"

#include "model/inverter_document_core.h"

namespace zkx {

bool DriveLink::Reconnect()
{
    // A running thread stays as it is: starting it again would fail and take
    // the drive offline. One the document holds but has not started is started.
    if (IsComThreadRunning())
        return false;
    MakeComThread();
    if (!StartComThread()) {
        DestroyComThread(kStopTries, kStopWaitMs);
        return false;
    }
    core_.Scopes().HandScopeLinksToThread();
    return StartConnect();
}

void DriveLink::StopDeviceScope()
{
    DocumentScopes& scopes = core_.Scopes();
    const ScopeData* scope = scopes.FindDeviceScope();
    if (!HasComThread() || !scope || scope->GetState() != ScopeData::eScopeRunning)
        return;
    // Only the stop notice could end the running state, and it is handled on
    // this thread: waiting for it here would always run into the time-out.
    core_.Drive().DeviceScopeCommand(DriveOperations::ScopeCommand::kStop, {});
    scopes.SetDeviceScopeState(ScopeData::eScopePaused);
}

} // namespace zkx
