#include "app/main_frame.h"

#include "app/frame_transfers.h"
#include "documents/ui/inverter_document.h"
#include "zk/message/message_style.h"

void MainFrame::OnRead(wxCommandEvent& event)
{
    InverterDocument* document = GetDeviceDocument();
    if (!document || IsClosing())
        return;
    zkx::InverterDocumentCore& core = document->Core();
    // A posted request names its document: it belongs to the window that
    // still shows that document.
    if (event.GetClientData() && event.GetClientData() != &core)
        return;
    FrameTransfers& transfers = CurrentFrameTransfers();
    const bool firstRead = core.GetState() == zkx::DocumentState::kConnected;
    bool confirmed = true;
    if (core.IsSolvane())
        confirmed = transfers.ReadParameterList(this, core) == zk::message_id::kOk;
    if (confirmed || !firstRead) {
        confirmed = transfers.ReadParameters(this, core) == zk::message_id::kOk;
        if (confirmed) {
            core.StartMmiRead();
            return;
        }
    }
    // The first read failed: offline, and the update reports E122.
    if (core.GetState() == zkx::DocumentState::kConnected)
        core.StopCommunication(zkx::DocumentState::kDisconnected);
}
