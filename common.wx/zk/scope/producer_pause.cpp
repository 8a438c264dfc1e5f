#include "zk/scope/producer_pause.h"

#include "zk/platform/process_barrier.h"

#include <thread>

namespace zk {

ProducerPause::Ordering ProducerPause::SystemOrdering()
{
    return IsProcessBarrierAvailable() ? Ordering::kProcessBarrier : Ordering::kFullFence;
}

void ProducerPause::Pause()
{
    paused_.store(true, std::memory_order_relaxed);
    // Either the producer's flag store is visible after this, or its check
    // that follows the store sees the pause.
    if (fullFence_)
        std::atomic_thread_fence(std::memory_order_seq_cst);
    else
        ProcessBarrier();
    // A record takes nanoseconds: yielding keeps a producer that was
    // preempted mid-record from being starved on a shared core.
    while (working_.load(std::memory_order_acquire))
        std::this_thread::yield();
}

} // namespace zk
