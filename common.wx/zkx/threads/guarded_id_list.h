#pragma once

#include "zkx/threads/timed_lock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_set>

namespace zkx {

// A first-in-first-out list of ids that never holds an id twice, behind a
// lock taken with a time-out. Every operation that can't take the lock in
// time changes nothing and says so.
class GuardedIdList {
public:
    GuardedIdList() = default;
    GuardedIdList(const GuardedIdList&) = delete;
    GuardedIdList& operator=(const GuardedIdList&) = delete;

    // Appends the id unless it is listed already; true when the lock was
    // taken, whether or not the id was new.
    bool Add(std::int32_t id, std::uint32_t timeoutMs);
    // None when the list is empty or locked for 50 ms.
    std::optional<std::int32_t> PopFront();
    // Empties the list, then hands each id it held to onCleared in order;
    // waits up to 100 ms for the lock.
    bool Clear(const std::function<void(std::int32_t)>& onCleared = {});
    // Both none when the list could not be looked at.
    std::optional<bool> IsEmpty(std::uint32_t timeoutMs) const;
    std::optional<std::size_t> Count(std::uint32_t timeoutMs) const;

private:
    // Tests hold the locks to show what a time-out does.
    friend struct ThreadsTestAccess;

    mutable TimedGuard guard_;
    std::list<std::int32_t> ids_;
    std::unordered_set<std::int32_t> listed_;
};

} // namespace zkx
