// The Solvane document's communication thread: made for the port, taken
// back from a tool, connected. A thread that does not stop in time is only
// forgotten: the worker's own reference keeps it, its connection and the
// oscilloscope links alive until it ends, and it no longer reaches the
// document.

#include "drives/solvane/document/solvane_document_core.h"

#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_result.h"
#include "zk/app/app_services.h"
#include "zk/restext/res_text.h"

namespace zkx {
template class FamilyDocumentCore<Solvane::SolvaneComThread>;
}

namespace Solvane {

namespace {

zkx::ResText NoThreadMessage(L"Document", L"NoThread.msg", L"Unable to start communication thread");

} // namespace

void SolvaneDocumentCore::ShowNoThread() const
{
    zk::ShowMessageBox(nullptr, NoThreadMessage.GetText(), nullptr,
                       zk::message_style::kOk | zk::message_style::kIconWarning);
}

bool SolvaneDocumentCore::MakeComThread()
{
    if (thread_)
        return false;
    // The simulator needs no copy of the library.
    if (Connection().IsSimulator() || threadMaker_.libraryCopyFree())
        thread_ = threadMaker_.make();
    if (thread_)
        return true;
    ShowNoThread();
    return false;
}

void SolvaneDocumentCore::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    if (AdoptReturnedThread(thread))
        AnnounceReturnedThread();
}

bool SolvaneDocumentCore::StartConnect()
{
    if (!PostSolvaneConnect(thread_.get(), Connection().GetDevicePort().ToString()))
        return false;
    connectTimer_.StartFor(kSolvaneConnectTimerMs);
    return true;
}

bool SolvaneDocumentCore::IsConnected() const
{
    return thread_ && thread_->IsRunning() && thread_->IsLinkUp();
}

bool SolvaneDocumentCore::Reconnect()
{
    if (!MakeComThread())
        return false;
    // The base starts the thread, hands it the oscilloscope links and
    // queues the connect; a thread that cannot start goes.
    return InverterDocumentCore::Reconnect();
}

} // namespace Solvane
