/*
 * Routes events from worker threads to handlers looked up by token in one registry behind a mutex.
 * A post clones the event and queues the clone while holding that mutex; held replies collect in a
 * thread-local list and take the same path when flushed. Posting flushes the calling thread's list
 * first, which keeps that thread's replies in order.
 */
#include "zkx/threads/reply_target.h"

#include "zk/platform/clock.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zkx {

namespace {

// The handlers by token; the lock is held while a post queues its copy, so
// an unregister never returns while a worker still reaches the handler.
struct ReplyRegistry {
    std::mutex mutex;
    std::map<ReplyToken, wxEvtHandler*> handlers;
    ReplyToken lastToken = kNoReplyTarget;
};

ReplyRegistry& Registry()
{
    static ReplyRegistry registry;
    return registry;
}

ReplyToken Register(wxEvtHandler& handler)
{
    ReplyRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    // Counting up before use makes the first token 1, so 0 stays free for kNoReplyTarget, and an
    // erased token is not handed out again.
    const ReplyToken token = ++registry.lastToken;
    registry.handlers.emplace(token, &handler);
    return token;
}

// The handler takes the copy; a copy for no target is dropped.
bool QueueCopy(ReplyToken token, std::unique_ptr<wxEvent> copy)
{
    if (token == kNoReplyTarget)
        return false;
    ReplyRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.handlers.find(token);
    if (found == registry.handlers.end())
        return false;
    // QueueEvent takes ownership, so the copy is released only once a handler is found; on the
    // earlier returns the unique_ptr frees it.
    found->second->QueueEvent(copy.release());
    return true;
}

// One thread's held replies, oldest first.
class HeldReplies {
public:
    // The instance is thread_local, so this runs as its thread ends.
    ~HeldReplies() { PostAll(); }

    void Add(ReplyToken token, const wxEvent& event)
    {
        if (events_.empty())
            firstTicks_ = zk::MonotonicTicks();
        events_.emplace_back(token, event.Clone());
        // Age is tested only on a hold and counts from the oldest reply: with holds at 0, 60 and
        // 110 ms the third sends all three.
        if (zk::MonotonicTicks() - firstTicks_ >= std::uint64_t{kHeldReplyMs} * zk::kTicksPerMillisecond)
            PostAll();
    }

    void PostAll()
    {
        for (auto& [token, copy] : events_)
            QueueCopy(token, std::move(copy));
        events_.clear();
    }

private:
    std::vector<std::pair<ReplyToken, std::unique_ptr<wxEvent>>> events_;
    std::uint64_t firstTicks_ = 0;
};

HeldReplies& ThreadHeldReplies()
{
    thread_local HeldReplies held;
    return held;
}

} // namespace

ReplyTarget::ReplyTarget(wxEvtHandler& handler)
    : token_(Register(handler))
{
}

ReplyTarget::~ReplyTarget()
{
    ReplyRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.handlers.erase(token_);
}

bool PostToReplyTarget(ReplyToken token, const wxEvent& event)
{
    PostHeldReplies();
    return token != kNoReplyTarget && QueueCopy(token, std::unique_ptr<wxEvent>(event.Clone()));
}

void HoldForReplyTarget(ReplyToken token, const wxEvent& event)
{
    ThreadHeldReplies().Add(token, event);
}

void PostHeldReplies()
{
    ThreadHeldReplies().PostAll();
}

} // namespace zkx
