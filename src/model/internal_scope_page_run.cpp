/*
 * Passes pages from the thread that reads them to the one that takes them, through a first-in,
 * first-out queue under one mutex.
 */
#include "model/internal_scope_page_run.h"

#include <utility>

namespace zkx {

InternalScopePageRun::InternalScopePageRun(uint32_t recordingAddress, std::vector<Page> pages)
    : recordingAddress_(recordingAddress)
    , pages_(std::move(pages))
{
}

void InternalScopePageRun::Deliver(const zk::ScopeDataPage& page)
{
    const std::lock_guard lock(mutex_);
    arrived_.push_back(page);
}

std::optional<zk::ScopeDataPage> InternalScopePageRun::Take()
{
    const std::lock_guard lock(mutex_);
    // An empty queue answers at once instead of blocking, so the taker must come back for later
    // pages.
    if (arrived_.empty())
        return std::nullopt;
    const zk::ScopeDataPage page = arrived_.front();
    arrived_.pop_front();
    return page;
}

} // namespace zkx
