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
    listed_.erase(id);
    return id;
}

bool GuardedIdList::Clear()
{
    TimedLock lock(guard_, kQueueClearTimeoutMs);
    if (!lock.IsLocked())
        return false;
    ids_.clear();
    listed_.clear();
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
