#pragma once

#include <wx/event.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

// A document's listener events on their way to its windows. Each notice is
// queued here instead of as a toolkit event of its own: one queued event
// drains them all in a later turn of the event loop, as command-enter events
// with the notice's id, integer and extra, in the order they were posted.
// A handler destroyed meanwhile loses its notices; it is never called.
// GUI thread only: the drive's thread reaches the document through its
// reply events, never through here.
class ListenerNoticeQueue : public wxEvtHandler {
public:
    ListenerNoticeQueue();
    ListenerNoticeQueue(const ListenerNoticeQueue&) = delete;
    ListenerNoticeQueue& operator=(const ListenerNoticeQueue&) = delete;
    ~ListenerNoticeQueue() override;

    void Post(wxEvtHandler* handler, int32_t eventId, int32_t integer, int32_t extra);

private:
    struct Notice {
        wxEvtHandler* handler = nullptr;
        int32_t eventId = 0;
        int32_t integer = 0;
        int32_t extra = 0;
    };
    // Told by a handler's destruction; one per handler that was ever posted to.
    class Watch;

    void WatchHandler(wxEvtHandler* handler);
    void Forget(wxEvtHandler* handler);
    void Drain();

    std::deque<Notice> notices_;
    std::unordered_map<wxEvtHandler*, std::unique_ptr<Watch>> watches_;
    // The last handler found watched, so runs of notices to one handler skip
    // the lookup.
    wxEvtHandler* lastWatched_ = nullptr;
    bool drainQueued_ = false;
};
