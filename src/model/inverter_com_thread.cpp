/*
 * Keeps the reply target in an atomic and the scope links under a mutex, so other threads may swap
 * them while the worker runs, and works out how long an idle loop pass sleeps.
 */
#include "model/inverter_com_thread.h"

#include "zk/platform/clock.h"

#include <algorithm>
#include <utility>

InverterComThread::~InverterComThread()
{
    ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
}

zkx::ReplyToken InverterComThread::ExchangeDefaultReplyTarget(zkx::ReplyToken target)
{
    return defaultReplyTarget_.exchange(target);
}

void InverterComThread::SetScopeLinks(ScopeLinks links)
{
    const std::lock_guard lock(scopeLinksMutex_);
    scopeLinks_ = std::move(links);
}

InverterComThread::ScopeLinks InverterComThread::GetScopeLinks() const
{
    // The copy shares ownership, so the stores and notifiers outlive a later SetScopeLinks.
    const std::lock_guard lock(scopeLinksMutex_);
    return scopeLinks_;
}

IdleStep ChooseIdleStep(bool scopeRunning, std::uint64_t nowTicks, std::uint64_t nextPollTicks)
{
    constexpr std::uint32_t kIdleWaitMs = 50;
    if (!scopeRunning)
        return {false, kIdleWaitMs};
    if (nowTicks >= nextPollTicks)
        return {true, 0};
    // Cannot wrap, because a poll already due has returned above.
    const std::uint64_t left = nextPollTicks - nowTicks;
    // Rounds up: 1 tick left gives 1 ms, since 0 would make the loop spin until the poll is due.
    const std::uint64_t ms = (left + zk::kTicksPerMillisecond - 1) / zk::kTicksPerMillisecond;
    return {false, static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, kIdleWaitMs))};
}
