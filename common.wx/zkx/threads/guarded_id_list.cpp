/*
 * Keeps a list for the order of the ids and a set to test whether an id is listed already. Each
 * change touches both under one lock, so the two hold the same ids. Waits for the lock are
 * bounded, and one that runs out leaves both as they were.
 */
#include "zkx/threads/guarded_id_list.h"

#include "zkx/threads/timed_lock.h"

namespace zkx {

bool GuardedIdList::Add(std::int32_t id, std::uint32_t timeoutMs)
{
    TimedLock lock(guard_, timeoutMs);
    if (!lock.IsLocked())
        return false;
    if (listed_.insert(id).second)
        ids_.push_back(id);
    return true;
}

std::optional<std::int32_t> GuardedIdList::PopFront()
{
    TimedLock lock(guard_, kQueueTakeTimeoutMs);
    if (!lock.IsLocked() || ids_.empty())
        return std::nullopt;
    const std::int32_t id = ids_.front();
    ids_.pop_front();
    // From here on the same id can be added again.
    listed_.erase(id);
    return id;
}

bool GuardedIdList::Clear(const std::function<void(std::int32_t)>& onCleared)
{
    std::list<std::int32_t> cleared;
    {
        TimedLock lock(guard_, kQueueClearTimeoutMs);
        if (!lock.IsLocked())
            return false;
        // Swapping the ids out lets onCleared run after the lock is released, so a callback may
        // use this list again.
        cleared.swap(ids_);
        listed_.clear();
    }
    if (onCleared) {
        for (const std::int32_t id : cleared)
            onCleared(id);
    }
    return true;
}

std::optional<std::size_t> GuardedIdList::Count(std::uint32_t timeoutMs) const
{
    TimedLock lock(guard_, timeoutMs);
    if (!lock.IsLocked())
        return std::nullopt;
    return ids_.size();
}

std::optional<bool> GuardedIdList::IsEmpty(std::uint32_t timeoutMs) const
{
    const std::optional<std::size_t> count = Count(timeoutMs);
    return count ? std::optional<bool>(*count == 0) : std::nullopt;
}

} // namespace zkx
