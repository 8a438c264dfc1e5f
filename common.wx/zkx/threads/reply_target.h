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
// lock; false, and nothing posted, when no target has the token. Any thread;
// what the thread holds (below) goes first.
bool PostToReplyTarget(ReplyToken token, const wxEvent& event);

// Keeps a copy of the event for the target until the calling thread posts
// again, calls PostHeldReplies, or holds replies kHeldReplyMs old: a worker
// answering value after value wakes the GUI thread once for several of them
// instead of once for each, which costs the line's next request its time.
// Each thread's replies still arrive in the order it made them; a thread
// that ends posts what it holds. Any thread; each holds its own.
inline constexpr unsigned kHeldReplyMs = 100;
void HoldForReplyTarget(ReplyToken token, const wxEvent& event);
// Posts what the calling thread holds, in order.
void PostHeldReplies();

} // namespace zkx
