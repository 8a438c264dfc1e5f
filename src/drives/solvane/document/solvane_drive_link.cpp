// The Solvane document's communication thread: made for the port, taken
// back from a tool, connected.

#include "drives/solvane/document/solvane_drive_link.h"

#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_result.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_ids.h"
#include "zk/app/app_services.h"
#include "zk/restext/res_text.h"

namespace zkx {
template class FamilyDriveLink<Solvane::SolvaneComThread>;
}

namespace Solvane {

namespace {

zkx::ResText NoThreadMessage(L"Document", L"NoThread.msg", L"Unable to start communication thread");

void ShowNoThread()
{
    zk::ShowMessageBox(nullptr, NoThreadMessage.GetText(), nullptr,
                       zk::message_style::kOk | zk::message_style::kIconWarning);
}

} // namespace

SolvaneDriveLink::SolvaneDriveLink(SolvaneDocumentCore& core, ThreadMaker maker)
    : FamilyDriveLink(core, zkx::kDriveStateId, zkx::kNoThread), core_(core), threadMaker_(std::move(maker))
{
}

bool SolvaneDriveLink::MakeComThread()
{
    if (thread_)
        return false;
    // The simulator needs no copy of the library.
    if (core_.Connection().IsSimulator() || threadMaker_.libraryCopyFree())
        thread_ = threadMaker_.make();
    if (thread_)
        return true;
    ShowNoThread();
    return false;
}

void SolvaneDriveLink::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    if (AdoptReturnedThread(thread))
        AnnounceReturnedThread();
}

bool SolvaneDriveLink::StartConnect()
{
    if (!PostSolvaneConnect(thread_.get(), core_.Connection().GetDevicePort().ToString()))
        return false;
    core_.GetConnectTimer().StartFor(kSolvaneConnectTimerMs);
    return true;
}

bool SolvaneDriveLink::Reconnect()
{
    if (!MakeComThread())
        return false;
    // The base starts the thread, hands it the oscilloscope links and
    // queues the connect; a thread that cannot start goes.
    return DriveLink::Reconnect();
}

} // namespace Solvane
