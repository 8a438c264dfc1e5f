#pragma once

#include "model/document_notification_ids.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"

#include <cstdint>
#include <memory>

namespace zkx {

// The communication thread of a family's document, held the same way by
// both families: started as the owner of the document's replies, stopped
// and forgotten (a stopped thread never runs again, so the document forgets
// it whether it stopped or not; a reconnect makes a new one), lent to tools
// and settled when it comes back. Thread is the family's thread; its
// CancelQueued answers waiting commands with the family's cancel code. Each
// family instantiates it once beside its document core; the family's core
// owns its drive's operations and hands them to the document.
template <class Thread>
class FamilyDocumentCore : public InverterDocumentCore {
public:
    Thread* GetComThread() const override { return thread_.get(); }
    bool HasComThread() const override { return thread_ != nullptr; }
    bool StartComThread() override;
    bool StopComThread(int tries, int waitMs) override;
    // Replies still under way no longer reach the document.
    void DestroyComThread(int tries, int waitMs) override;
    // The queues are emptied before the oscilloscope's stop is queued, so
    // the stop still runs before the tool gets the thread.
    std::shared_ptr<InverterComThread> TakeComThread() override;
    // The drive state and the communication state listeners learn of a change.
    void NotifyCommunicationState();

protected:
    FamilyDocumentCore(DocumentShell& shell, std::unique_ptr<InverterParameterObjectVector> parameters,
                       std::unique_ptr<InverterParameterTemplates> templates, NativeID driveStateId, std::int32_t cancelCode)
        : InverterDocumentCore(shell, std::move(parameters), std::move(templates)), driveStateId_(driveStateId),
          cancelCode_(cancelCode)
    {
    }

    ReplyToken ThreadReplyToken() const { return GetShell().GetReplyToken(); }
    // Forgets the thread after asking it to stop; true when it stopped.
    bool StopAndForgetThread(int tries, int waitMs);
    // Answers every queued command with a failure and waits until the
    // worker idles.
    void ClearAndSettle(Thread& thread) const;
    // A lent thread of this family becomes the document's again, settled
    // and owning its replies, in place of any the document made meanwhile;
    // one of another family is told to stop. False when none was adopted.
    bool AdoptReturnedThread(const std::shared_ptr<InverterComThread>& thread);
    // Views that would react to a reconnection (the automatic write of
    // changed parameters) see the hand-over and hold back.
    void AnnounceReturnedThread();

    static constexpr int kDestructorStopTries = 50;
    static constexpr int kDestructorStopWaitMs = 50;

    std::shared_ptr<Thread> thread_;

private:
    NativeID driveStateId_;
    std::int32_t cancelCode_;
};

// Out of the class, so that the families' explicit instantiations alone make
// them, where the thread's type is complete.
template <class Thread>
bool FamilyDocumentCore<Thread>::StartComThread()
{
    if (!thread_ || thread_->IsRunning())
        return false;
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    if (thread_->Start() == wxTHREAD_NO_ERROR)
        return true;
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    return false;
}

template <class Thread>
bool FamilyDocumentCore<Thread>::StopAndForgetThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    thread_->RequestStop();
    const bool stopped = thread_->WaitUntilStopped(static_cast<std::uint32_t>(tries), static_cast<std::uint32_t>(waitMs));
    // Whoever waits for a queued command learns that it failed, before the
    // replies stop reaching the document.
    thread_->CancelQueued(cancelCode_);
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    thread_.reset();
    return stopped;
}

template <class Thread>
bool FamilyDocumentCore<Thread>::StopComThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    const bool stopped = StopAndForgetThread(tries, waitMs);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return stopped;
}

template <class Thread>
void FamilyDocumentCore<Thread>::DestroyComThread(int tries, int waitMs)
{
    if (!thread_)
        return;
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    StopComThread(tries, waitMs);
}

template <class Thread>
void FamilyDocumentCore<Thread>::ClearAndSettle(Thread& thread) const
{
    thread.CancelQueued(cancelCode_);
    if (thread.IsRunning())
        thread.WaitUntilWaiting();
}

template <class Thread>
std::shared_ptr<InverterComThread> FamilyDocumentCore<Thread>::TakeComThread()
{
    if (!thread_)
        return nullptr;
    thread_->CancelQueued(cancelCode_);
    StopDeviceScope();
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    if (thread_->IsRunning())
        thread_->WaitUntilWaiting();
    std::shared_ptr<InverterComThread> taken = std::move(thread_);
    thread_.reset();
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return taken;
}

template <class Thread>
bool FamilyDocumentCore<Thread>::AdoptReturnedThread(const std::shared_ptr<InverterComThread>& thread)
{
    auto own = std::dynamic_pointer_cast<Thread>(thread);
    if (!own) {
        // Not a thread of this family: it serves nobody, so it ends.
        if (thread)
            thread->RequestStop();
        return false;
    }
    StopAndForgetThread(kDestructorStopTries, kDestructorStopWaitMs);
    ClearAndSettle(*own);
    thread_ = std::move(own);
    thread_->ExchangeDefaultReplyTarget(ThreadReplyToken());
    return true;
}

template <class Thread>
void FamilyDocumentCore<Thread>::AnnounceReturnedThread()
{
    Connection().SetThreadReturning(true);
    GetShell().UpdateAllViews();
    NotifyCommunicationState();
    Connection().SetThreadReturning(false);
}

template <class Thread>
void FamilyDocumentCore<Thread>::NotifyCommunicationState()
{
    Listeners().NotifyValueListeners(driveStateId_);
    Listeners().NotifyValueListeners(document_notification::kCommunicationState);
}

} // namespace zkx
