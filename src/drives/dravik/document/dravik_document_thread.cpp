// The Dravik document's communication thread: made for the port, taken
// back from a tool, and connected. Holding, lending and stopping it are the
// same for both families.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/document_texts.h"
#include "zk/app/app_services.h"

namespace zkx {
template class FamilyDocumentCore<ZIV::DravikComThread>;
}

namespace dravik {

bool DravikDocumentCore::MakeComThread()
{
    if (thread_)
        return false;
    thread_ = Connection().IsSimulator() ? ZIV::CreateSimulatorComThread() : ZIV::CreateDravikComThread();
    if (thread_)
        return true;
    zk::ShowMessageBox(GetShell().GetParentWindow(), zkx::texts::document::ComThreadStartFailed.GetText(), nullptr,
                       zk::message_style::kOk | zk::message_style::kIconWarning);
    return false;
}

void DravikDocumentCore::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    if (!AdoptReturnedThread(thread))
        return;
    // Lent, the thread may have found another drive behind the link.
    if (IsOtherDrive()) {
        DetachFromOtherDrive();
        return;
    }
    AnnounceReturnedThread();
}

bool DravikDocumentCore::StartConnect()
{
    if (!ZIV::PostConnect(thread_.get(), Connection().GetDevicePort().ToString(), zkx::kNoReplyTarget))
        return false;
    connectTimer_.Start(Connection().GetDevicePort());
    return true;
}

bool DravikDocumentCore::IsConnected() const
{
    return thread_ && thread_->IsRunning() && thread_->IsLinkUp();
}

} // namespace dravik
