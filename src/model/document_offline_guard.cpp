/*
 * Takes a document's drive link away and gives it back, steered by two fields. active_ says that
 * the document is still owed its link, and thread_ says how: a held thread is returned, none means
 * a reconnect. TakeOffline and Attach settle the old debt through Restore before they take on a
 * new document.
 */
#include "model/document_offline_guard.h"

#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"

namespace zkx {

DocumentOfflineGuard::DocumentOfflineGuard(InverterDocumentCore* document)
{
    TakeOffline(document);
}

DocumentOfflineGuard::~DocumentOfflineGuard()
{
    Restore();
    document_ = nullptr;
    if (thread_)
        ReleaseComThread();
}

void DocumentOfflineGuard::TakeOffline(InverterDocumentCore* document)
{
    Restore();
    document_ = document;
    active_ = false;
    if (document_ && document_->Connection().HasDevicePort()) {
        // Asked before the shutdown, which leaves the document without a thread; asked later,
        // nothing would be restored.
        active_ = document_->Link().HasComThread();
        if (active_)
            document_->Connection().ShutDownComThread();
    }
}

void DocumentOfflineGuard::Attach(InverterDocumentCore* document)
{
    Restore();
    document_ = document;
    active_ = false;
    if (document_ && document_->Connection().HasDevicePort() && document_->Link().HasComThread()) {
        thread_ = document_->Link().TakeComThread();
        // A document that kept its thread still runs on it: nothing to restore.
        active_ = thread_ != nullptr;
    }
}

std::wstring DocumentOfflineGuard::GetPortString(PortChooser& chooser, zk::WindowHandle parent,
                                                 const std::wstring& title, const std::wstring& prompt,
                                                 int32_t familyFilter, bool tcpExcluded) const
{
    if (document_ && document_->Connection().HasDevicePort())
        return document_->Connection().GetDevicePort().ToString();
    std::wstring portString;
    if (parent)
        portString = chooser.ReadLastPort(parent);
    if (!chooser.ChoosePort(parent, title, prompt, portString, familyFilter, tcpExcluded))
        return {};
    if (parent)
        chooser.StoreLastPort(parent, portString);
    return portString;
}

void DocumentOfflineGuard::KeepOffline()
{
    // With a borrowed thread active_ must stay set, or the destructor would stop the thread
    // instead of returning it.
    if (!thread_)
        active_ = false;
}

bool DocumentOfflineGuard::Restore()
{
    if (!document_ || !active_)
        return false;
    // Cleared first, so a failed reconnect is not tried again by the destructor.
    active_ = false;
    if (thread_) {
        document_->Link().ReturnComThread(std::move(thread_));
        thread_.reset();
        return true;
    }
    return document_->Link().Reconnect();
}

void DocumentOfflineGuard::ReleaseComThread()
{
    if (!thread_)
        return;
    // Replies are cut off before the stop, so none reaches a target while the thread winds down.
    // The wait lasts up to 100 x 50 ms, about 5 s.
    thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    thread_->RequestStop();
    thread_->WaitUntilStopped(kReleaseTries, kReleaseWaitMs);
    thread_.reset();
}

} // namespace zkx
