/*
 * Handles the read command: runs the parameter read on the device document and, if that succeeds,
 * starts the drive's MMI read.
 */
#include "app/main_frame.h"

#include "app/frame_transfers.h"
#include "documents/read_request.h"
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
    // Both steps capture locals by reference, so they are valid only until this handler returns.
    const ReadSteps steps{
        [&](zkx::InverterDocumentCore& read) { return transfers.ReadParameterList(this, read); },
        [&](zkx::InverterDocumentCore& read) { return transfers.ReadParameters(this, read); }};
    // Any other result ends the handler here, without an MMI read.
    if (ReadDocumentParameters(core, steps) == zk::message_id::kOk)
        core.Drive().StartMmiRead();
}
