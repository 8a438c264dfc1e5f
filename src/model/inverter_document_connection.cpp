// The document's link to its drive.
#include "model/inverter_document_connection.h"

#include "model/document_ids.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"

namespace zkx {

bool DocumentConnection::ConnectTo(const std::wstring& portText)
{
    // Checked before the port is touched: while the link is up on COM3, a call with COM4 returns
    // false and the document keeps COM3.
    if (core_.Link().IsConnected())
        return false;
    if (!portText.empty())
        SetDevicePort(DevicePort(portText));
    if (!HasDevicePort())
        return false;
    // The new port is already stored at this point, so a failure clears it along with the thread.
    // A later call with an empty text then finds no port and returns false.
    if (!core_.Link().Reconnect()) {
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
    core_.Link().DestroyComThread(DriveLink::kStopTries, DriveLink::kStopWaitMs);
    SetDevicePort(DevicePort());
    DocumentShell& shell = core_.GetShell();
    shell.SetFilePath(shell.GetFilePath(), true);
    shell.UpdateAllViews();
}

void DocumentConnection::ShutDownComThread()
{
    // The scope stop goes out first, while there is still a thread to carry it. Unlike Disconnect,
    // the port is kept, so ConnectTo with an empty text can reconnect it.
    core_.Link().StopDeviceScope();
    core_.Link().DestroyComThread(DriveLink::kStopTries, DriveLink::kStopWaitMs);
}

bool DocumentConnection::StopCommunication(DocumentState state)
{
    if (core_.GetState() == DocumentState::kReady)
        return false;
    core_.Link().StopComThread(DriveLink::kStopTries, DriveLink::kStopWaitMs);
    core_.SetState(state);
    core_.GetShell().UpdateAllViews();
    return true;
}

bool DocumentConnection::AreValuesStale() const
{
    return !HasDevicePort() || !core_.Link().IsConnected();
}

} // namespace zkx
