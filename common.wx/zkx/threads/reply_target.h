#pragma once

// Where a worker thread's replies go. A window that wants replies holds a
// ReplyTarget, made and destroyed on the GUI thread; work handed to a thread
// carries the target's token, never a pointer to the window. A reply posted
// under a token whose target is gone goes nowhere, so a closed dialog or a
// detached document is never reached from a worker.

#include <wx/event.h>

#include <cstdint>

namespace zkx {

// 0 names no target.
using ReplyToken = std::uint64_t;
constexpr ReplyToken kNoReplyTarget = 0;

class ReplyTarget {
public:
    // Registers the handler under a fresh token; the handler must outlive
    // this object.
    explicit ReplyTarget(wxEvtHandler& handler);
    // Unregisters, waiting for a post in progress to this target to end.
    ~ReplyTarget();
    ReplyTarget(const ReplyTarget&) = delete;
    ReplyTarget& operator=(const ReplyTarget&) = delete;

    ReplyToken GetToken() const { return token_; }

private:
    const ReplyToken token_;
};

// Queues a copy of the event for the target's handler under the registry's
// lock; false, and nothing posted, when no target has the token. Any thread.
bool PostToReplyTarget(ReplyToken token, const wxEvent& event);

} // namespace zkx
