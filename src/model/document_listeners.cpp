/*
 * Routes a document's changes to the windows that asked for them, as posts through the shell.
 * Value listeners are found through an index, which a change of their list marks as outdated and
 * the next lookup rebuilds. Scope listeners stand in a plain list that is walked whole. A waiting
 * write leaves its list when its reply is matched by id and token, so its window gets one answer.
 */
#include "model/document_listeners.h"

#include "model/inverter_document_core.h"
#include "model/parameter_error_text.h"

#include <algorithm>

namespace zkx {

void DocumentListeners::ReserveValueListeners(size_t count)
{
    valueListeners_.Reserve(count);
}

// The id has no use here and stays 0. Repeats are kept, unlike those of value listeners: a handler
// added twice gets each scope post twice.
void DocumentListeners::AddScopeListener(ListenerHandle handler, int32_t eventId)
{
    scopeListeners_.push_back({handler, eventId, 0});
}

void DocumentListeners::AddPendingWrite(ListenerHandle handler, int32_t eventId, NativeID id, WriteToken token)
{
    pendingWrites_.push_back({handler, eventId, id, token});
}

// Writes the handler still waits for are dropped unanswered; a reply that comes later finds no
// entry for them.
void DocumentListeners::RemoveListener(ListenerHandle handler)
{
    if (valueListeners_.RemoveHandler(handler))
        indexValid_ = false;
    std::erase_if(pendingWrites_, [handler](const PendingWrite& entry) { return entry.handler == handler; });
    std::erase_if(scopeListeners_, [handler](const ValueListenerEntry& entry) { return entry.handler == handler; });
}

void DocumentListeners::Post(ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra)
{
    // The toolkit refuses to post to no handler.
    if (handler)
        shell_.PostListenerEvent(handler, eventId, integer, extra);
}

ValueListenerIndex& DocumentListeners::Index()
{
    if (!indexValid_) {
        index_.Rebuild(valueListeners_.Entries());
        indexValid_ = true;
    }
    return index_;
}

void DocumentListeners::NotifyValueListeners(NativeID id)
{
    // Posting never calls back, so the index cannot change under the loop.
    for (const ValueListenerEntry& entry : Index().Find(id))
        Post(entry.handler, entry.eventId, static_cast<int32_t>(id), 0);
}

void DocumentListeners::NotifyValueListenersForIds(const std::vector<NativeID>& ids)
{
    ValueListenerIndex& index = Index();
    // Candidates gives positions in ids, not ids: position 2 of {0x20019, 0x20022, 0x200E7} stands
    // for 0x200E7.
    for (const uint32_t position : index.Candidates(ids)) {
        const NativeID id = ids[position];
        for (const ValueListenerEntry& entry : index.Find(id))
            Post(entry.handler, entry.eventId, static_cast<int32_t>(id), 0);
    }
}

void DocumentListeners::NotifyParameterListeners()
{
    // Walks the list itself, since the choice is by group and not by id: 0x20019 is told, the
    // pseudo id 0x10007 is passed over.
    for (const ValueListenerEntry& entry : valueListeners_.Entries()) {
        if (NativeIdGroup(entry.id) == kParameterGroup)
            Post(entry.handler, entry.eventId, static_cast<int32_t>(entry.id), 0);
    }
}

void DocumentListeners::NotifyPendingWrite(NativeID id, WriteToken token, ParameterError error, WriteMatch match)
{
    if (token == kNoWriteToken)
        return;
    // With tokens 3, 5 and 7 waiting for one id, a reply to 5 answers only 5 under kOwn, but 3 and
    // 5 under kOwnAndEarlier; 7 waits on either way.
    const auto answers = [&](const PendingWrite& entry) {
        return entry.id == id && (entry.token == token || (match == WriteMatch::kOwnAndEarlier && entry.token < token));
    };
    // Taken out first, so each entry is answered exactly once.
    std::vector<PendingWrite> answered;
    std::erase_if(pendingWrites_, [&](const PendingWrite& entry) {
        if (!answers(entry))
            return false;
        answered.push_back(entry);
        return true;
    });
    for (const PendingWrite& entry : answered)
        Post(entry.handler, entry.eventId, static_cast<int32_t>(id), error);
}

void DocumentListeners::NotifyWriteResult(NativeID id, WriteToken token, int32_t resultCode, WriteMatch match)
{
    NotifyPendingWrite(id, token, ToParameterError(resultCode), match);
}

void DocumentListeners::NotifyScopeListeners(int32_t value)
{
    for (const ValueListenerEntry& entry : scopeListeners_)
        Post(entry.handler, entry.eventId, value, 0);
}

void DocumentListeners::NotifyScopeResult(int32_t resultCode)
{
    NotifyScopeListeners(ToParameterError(resultCode));
}

} // namespace zkx
