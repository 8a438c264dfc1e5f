#include "zkx/threads/reply_target.h"

#include <map>
#include <mutex>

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
    const ReplyToken token = ++registry.lastToken;
    registry.handlers.emplace(token, &handler);
    return token;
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
    if (token == kNoReplyTarget)
        return false;
    ReplyRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.handlers.find(token);
    if (found == registry.handlers.end())
        return false;
    found->second->QueueEvent(event.Clone());
    return true;
}

} // namespace zkx
