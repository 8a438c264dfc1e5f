#include "shell/listener_notice_queue.h"

#include <wx/thread.h>
#include <wx/tracker.h>

class ListenerNoticeQueue::Watch : public wxTrackerNode {
public:
    Watch(ListenerNoticeQueue& queue, wxEvtHandler* handler) : queue_(queue), handler_(handler)
    {
        handler_->AddNode(this);
    }
    // Called with the node already unlinked; the queue then drops this watch.
    void OnObjectDestroy() override { queue_.Forget(handler_); }
    void Unlink() { handler_->RemoveNode(this); }

private:
    ListenerNoticeQueue& queue_;
    wxEvtHandler* handler_;
};

ListenerNoticeQueue::ListenerNoticeQueue() = default;

ListenerNoticeQueue::~ListenerNoticeQueue()
{
    for (auto& [handler, watch] : watches_)
        watch->Unlink();
}

void ListenerNoticeQueue::Post(wxEvtHandler* handler, int32_t eventId, int32_t integer, int32_t extra)
{
    wxASSERT_MSG(wxIsMainThread(), "listener notices are posted on the GUI thread");
    if (handler == nullptr)
        return;
    if (handler != lastWatched_)
        WatchHandler(handler);
    notices_.push_back({handler, eventId, integer, extra});
    if (!drainQueued_) {
        drainQueued_ = true;
        CallAfter(&ListenerNoticeQueue::Drain);
    }
}

void ListenerNoticeQueue::WatchHandler(wxEvtHandler* handler)
{
    auto& watch = watches_[handler];
    if (!watch)
        watch = std::make_unique<Watch>(*this, handler);
    lastWatched_ = handler;
}

void ListenerNoticeQueue::Forget(wxEvtHandler* handler)
{
    for (Notice& notice : notices_)
        if (notice.handler == handler)
            notice.handler = nullptr;
    if (lastWatched_ == handler)
        lastWatched_ = nullptr;
    watches_.erase(handler);
}

void ListenerNoticeQueue::Drain()
{
    // Only what was queued before this turn: a notice posted by a handler
    // waits for the next drain, so a handler that answers its own notices
    // cannot keep the event loop from its other work. A handler may also run
    // a nested loop that drains; both take from the front, so the order holds.
    drainQueued_ = false;
    for (size_t count = notices_.size(); count > 0 && !notices_.empty(); --count) {
        const Notice notice = notices_.front();
        notices_.pop_front();
        if (notice.handler == nullptr)
            continue;
        wxCommandEvent event(wxEVT_COMMAND_ENTER, notice.eventId);
        event.SetInt(notice.integer);
        event.SetExtraLong(notice.extra);
        notice.handler->ProcessEvent(event);
    }
}
