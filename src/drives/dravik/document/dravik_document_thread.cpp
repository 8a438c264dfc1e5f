// The Dravik document's communication thread: made for the port, started
// as the owner of its replies, lent to tools and given back, stopped and let
// go. A thread that does not stop in time is only forgotten: the worker's
// own reference keeps it and its connection alive until it ends.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "zk/app/app_services.h"

namespace dravik {

zkx::ReplyToken DravikDocumentCore::ThreadReplyToken() const
{
    return GetShell().GetReplyToken();
}

void DravikDocumentCore::NotifyCommunicationState()
{
    NotifyValueListeners(kDriveStateId);
    NotifyValueListeners(zkx::document_notification::kCommunicationState);
}

bool DravikDocumentCore::MakeComThread()
{
    if (thread_)
        return false;
    thread_ = IsSimulator() ? ZIV::CreateSimulatorComThread() : ZIV::CreateDravikComThread();
    if (thread_)
        return true;
    zk::ShowMessageBox(GetShell().GetParentWindow(), zkx::texts::document::ComThreadStartFailed.GetText(), nullptr,
                       zk::message_style::kOk | zk::message_style::kIconWarning);
    return false;
}

bool DravikDocumentCore::StartComThread()
{
    if (!thread_ || thread_->IsRunning())
        return false;
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    if (thread_->Start() == wxTHREAD_NO_ERROR)
        return true;
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    return false;
}

bool DravikDocumentCore::StopAndForgetThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    thread_->RequestStop();
    const bool stopped =
        thread_->WaitUntilStopped(static_cast<uint32_t>(tries), static_cast<uint32_t>(waitMs));
    // Whoever waits for a queued command learns that it failed, before the
    // replies stop reaching the document.
    thread_->CancelQueued(ZIV::kZivThreadError);
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread_.reset();
    return stopped;
}

bool DravikDocumentCore::StopComThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    const bool stopped = StopAndForgetThread(tries, waitMs);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return stopped;
}

void DravikDocumentCore::DestroyComThread(int tries, int waitMs)
{
    if (!thread_)
        return;
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    StopComThread(tries, waitMs);
}

void DravikDocumentCore::ClearAndSettle(ZIV::DravikComThread& thread)
{
    thread.CancelQueued(ZIV::kZivThreadError);
    if (thread.IsRunning())
        thread.WaitUntilWaiting();
}

std::shared_ptr<InverterComThread> DravikDocumentCore::TakeComThread()
{
    if (!thread_)
        return nullptr;
    // The queues are cleared before the oscilloscope's stop is queued, so
    // the stop still runs before the tool gets the thread.
    thread_->CancelQueued(ZIV::kZivThreadError);
    StopDeviceScope();
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    if (thread_->IsRunning())
        thread_->WaitUntilWaiting();
    std::shared_ptr<InverterComThread> taken = std::move(thread_);
    thread_.reset();
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return taken;
}

void DravikDocumentCore::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    auto dravik = std::dynamic_pointer_cast<ZIV::DravikComThread>(thread);
    if (!dravik) {
        // Not a thread of this family: it serves nobody, so it ends.
        if (thread)
            thread->RequestStop();
        return;
    }
    StopAndForgetThread(kDestructorStopTries, kDestructorStopWaitMs);
    ClearAndSettle(*dravik);
    thread_ = std::move(dravik);
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    // Lent, the thread may have found another drive behind the link.
    if (IsOtherDrive()) {
        DetachFromOtherDrive();
        return;
    }
    SetThreadReturning(true);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    SetThreadReturning(false);
}

bool DravikDocumentCore::StartConnect()
{
    if (!ZIV::PostConnect(thread_.get(), GetDevicePort().ToString(), zkx::kNoReplyTarget))
        return false;
    connectTimer_.Start(GetDevicePort());
    return true;
}

bool DravikDocumentCore::IsConnected() const
{
    return thread_ && thread_->IsRunning() && thread_->IsLinkUp();
}

} // namespace dravik
