// The Dravik document's communication thread: made for the port, taken
// back from a tool, and connected. Holding, lending and stopping it are the
// same for both families.

#include "drives/dravik/document/dravik_drive_link.h"

#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/document_texts.h"
#include "zk/app/app_services.h"

namespace zkx {
template class FamilyDriveLink<ZIV::DravikComThread>;
}

namespace dravik {

DravikDriveLink::DravikDriveLink(DravikDocumentCore& core)
    : FamilyDriveLink(core, kDriveStateId, ZIV::kZivThreadError), core_(core)
{
}

bool DravikDriveLink::MakeComThread()
{
    if (thread_)
        return false;
    thread_ = core_.Connection().IsSimulator() ? ZIV::CreateSimulatorComThread() : ZIV::CreateDravikComThread();
    if (thread_)
        return true;
    zk::ShowMessageBox(core_.GetShell().GetParentWindow(), zkx::texts::document::ComThreadStartFailed.GetText(),
                       nullptr, zk::message_style::kOk | zk::message_style::kIconWarning);
    return false;
}

void DravikDriveLink::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    if (!AdoptReturnedThread(thread))
        return;
    // Lent, the thread may have found another drive behind the link.
    if (core_.ConnectSequence().IsOtherDrive()) {
        core_.ConnectSequence().DetachFromOtherDrive();
        return;
    }
    AnnounceReturnedThread();
}

bool DravikDriveLink::StartConnect()
{
    if (!ZIV::PostConnect(thread_.get(), core_.Connection().GetDevicePort().ToString(), zkx::kNoReplyTarget))
        return false;
    core_.ConnectSequence().GetConnectTimer().Start(core_.Connection().GetDevicePort());
    return true;
}

} // namespace dravik
