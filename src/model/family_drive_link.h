#pragma once

#include "model/document_notification_ids.h"
#include "model/drive_link.h"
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
// family derives its link from it, which makes the thread and connects it,
// and instantiates it once beside its document core.
template <class Thread>
class FamilyDriveLink : public DriveLink {
public:
    Thread* GetComThread() const override { return thread_.get(); }
    bool HasComThread() const override { return thread_ != nullptr; }
    bool IsComThreadRunning() const override { return thread_ && thread_->IsRunning(); }
    bool StartComThread() override;
    bool StopComThread(int tries, int waitMs) override;
    // Replies still under way no longer reach the document.
    void DestroyComThread(int tries, int waitMs) override;
    // The queues are emptied before the oscilloscope's stop is queued, so
    // the stop still runs before the tool gets the thread.
    std::shared_ptr<InverterComThread> TakeComThread() override;
    bool IsConnected() const override { return thread_ && thread_->IsRunning() && thread_->IsLinkUp(); }
    // The drive state and the communication state listeners learn of a change.
    void NotifyCommunicationState();
    // Forgets the thread after asking it to stop; true when it stopped.
    bool StopAndForgetThread(int tries, int waitMs);

    static constexpr int kDestructorStopTries = 50;
    static constexpr int kDestructorStopWaitMs = 50;

protected:
    FamilyDriveLink(InverterDocumentCore& core, NativeID driveStateId, std::int32_t cancelCode)
        : DriveLink(core), core_(core), driveStateId_(driveStateId), cancelCode_(cancelCode)
    {
    }

    ReplyToken ThreadReplyToken() const { return core_.GetShell().GetReplyToken(); }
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

    std::shared_ptr<Thread> thread_;

private:
    InverterDocumentCore& core_;
    NativeID driveStateId_;
    std::int32_t cancelCode_;
};

// Out of the class, so that the families' explicit instantiations alone make
// them, where the thread's type is complete.
template <class Thread>
bool FamilyDriveLink<Thread>::StartComThread()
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
bool FamilyDriveLink<Thread>::StopAndForgetThread(int tries, int waitMs)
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
bool FamilyDriveLink<Thread>::StopComThread(int tries, int waitMs)
{
    if (!thread_)
        return true;
    const bool stopped = StopAndForgetThread(tries, waitMs);
    core_.GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return stopped;
}

template <class Thread>
void FamilyDriveLink<Thread>::DestroyComThread(int tries, int waitMs)
{
    if (!thread_)
        return;
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    StopComThread(tries, waitMs);
}

template <class Thread>
void FamilyDriveLink<Thread>::ClearAndSettle(Thread& thread) const
{
    thread.CancelQueued(cancelCode_);
    if (thread.IsRunning())
        thread.WaitUntilWaiting();
}

template <class Thread>
std::shared_ptr<InverterComThread> FamilyDriveLink<Thread>::TakeComThread()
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
    core_.GetShell().UpdateAllViews();
    NotifyCommunicationState();
    return taken;
}

template <class Thread>
bool FamilyDriveLink<Thread>::AdoptReturnedThread(const std::shared_ptr<InverterComThread>& thread)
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
void FamilyDriveLink<Thread>::AnnounceReturnedThread()
{
    core_.Connection().SetThreadReturning(true);
    core_.GetShell().UpdateAllViews();
    NotifyCommunicationState();
    core_.Connection().SetThreadReturning(false);
}

template <class Thread>
void FamilyDriveLink<Thread>::NotifyCommunicationState()
{
    core_.Listeners().NotifyValueListeners(driveStateId_);
    core_.Listeners().NotifyValueListeners(document_notification::kCommunicationState);
}

} // namespace zkx
