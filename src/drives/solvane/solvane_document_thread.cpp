// The Solvane document's communication thread: made for the port, started
// as the owner of its replies, lent to tools and given back, stopped and let
// go. A thread that does not stop in time is only forgotten: the worker's
// own reference keeps it, its connection and the oscilloscope links alive
// until it ends, and it no longer reaches the document.

#include "drives/solvane/solvane_document_core.h"

#include "drives/solvane/solvane_document_ids.h"
#include "drives/solvane/solvane_post_helpers.h"
#include "drives/solvane/solvane_thread_result.h"
#include "zk/app/app_services.h"
#include "zk/restext/res_text.h"

namespace Solvane {

namespace {


zkx::ResText NoThreadMessage(L"Document", L"NoThread.msg", L"Unable to start communication thread");

// Answers every queued command with a failure and waits until the worker
// idles.
void ClearAndSettle(SolvaneComThread& thread)
{
    thread.CancelQueued(kSolvaneNoThread);
    if (thread.IsRunning())
        thread.WaitUntilWaiting();
}

} // namespace

zkx::ReplyToken SolvaneDocumentCore::ThreadReplyToken() const
{
    return GetShell().GetReplyToken();
}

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
    if (IsSimulator() || threadMaker_.libraryCopyFree())
        thread_ = threadMaker_.make();
    if (thread_)
        return true;
    ShowNoThread();
    return false;
}

bool SolvaneDocumentCore::StartComThread()
{
    if (!thread_ || thread_->IsRunning())
        return false;
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    if (thread_->Start() == wxTHREAD_NO_ERROR)
        return true;
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    return false;
}

bool SolvaneDocumentCore::StopAndForgetThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    thread_->RequestStop();
    const bool stopped = thread_->WaitUntilStopped(static_cast<uint32_t>(tries), static_cast<uint32_t>(waitMs));
    // Whoever waits for a queued command learns that it failed, before the
    // replies stop reaching the document.
    thread_->CancelQueued(kSolvaneNoThread);
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread_.reset();
    return stopped;
}

bool SolvaneDocumentCore::StopComThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    const bool stopped = StopAndForgetThread(tries, waitMs);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return stopped;
}

void SolvaneDocumentCore::DestroyComThread(int tries, int waitMs)
{
    if (!thread_)
        return;
    // Replies still under way no longer reach the document.
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    StopComThread(tries, waitMs);
}

std::shared_ptr<InverterComThread> SolvaneDocumentCore::TakeComThread()
{
    if (!thread_)
        return nullptr;
    // The queues are emptied before the oscilloscope's stop is queued, so
    // the stop still runs before the tool gets the thread.
    thread_->CancelQueued(kSolvaneNoThread);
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

void SolvaneDocumentCore::ReturnComThread(std::shared_ptr<InverterComThread> thread)
{
    auto solvane = std::dynamic_pointer_cast<SolvaneComThread>(thread);
    if (!solvane) {
        // Not a thread of this family: it serves nobody, so it ends.
        if (thread)
            thread->RequestStop();
        return;
    }
    StopAndForgetThread(kDestructorStopTries, kDestructorStopWaitMs);
    ClearAndSettle(*solvane);
    thread_ = std::move(solvane);
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    // Views that would react to a reconnection (the automatic write of
    // changed parameters) see the hand-over and hold back.
    SetThreadReturning(true);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    SetThreadReturning(false);
}

bool SolvaneDocumentCore::StartConnect()
{
    if (!PostSolvaneConnect(thread_.get(), GetDevicePort().ToString()))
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
