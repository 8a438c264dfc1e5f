#pragma once

#include <atomic>

namespace zk {

// Lets one producer thread work on shared state without a lock while other
// threads, rarely, stop it to change what it reads or writes. The producer
// brackets each piece of work with TryBegin and End; that costs it two plain
// stores and a load. A pausing thread (already holding the owner's lock)
// calls Pause, which returns once no work is in progress and none will
// start, makes its change, and calls Resume. A producer whose TryBegin fails
// does its work under the owner's lock instead.
//
// With a process barrier the producer orders its flag store before its
// check of the pause with a compiler barrier, and Pause pays for the
// ordering on its side; without one the producer needs a full fence.
class ProducerPause {
public:
    enum class Ordering { kProcessBarrier, kFullFence };

    // The process barrier where the system offers it.
    static Ordering SystemOrdering();

    explicit ProducerPause(Ordering ordering = SystemOrdering()) : fullFence_(ordering == Ordering::kFullFence) {}
    ProducerPause(const ProducerPause&) = delete;
    ProducerPause& operator=(const ProducerPause&) = delete;

    // Producer side: true when it may work now; then End follows.
    bool TryBegin()
    {
        working_.store(true, std::memory_order_relaxed);
        if (fullFence_) [[unlikely]]
            std::atomic_thread_fence(std::memory_order_seq_cst);
        else
            std::atomic_signal_fence(std::memory_order_seq_cst);
        if (!paused_.load(std::memory_order_acquire)) [[likely]]
            return true;
        End();
        return false;
    }
    // Publishes the work to the next Pause.
    void End() { working_.store(false, std::memory_order_release); }

    // Pausing side, one thread at a time (under the owner's lock). Pausing
    // from the producer thread itself, between two pieces of work, returns
    // at once.
    void Pause();
    void Resume() { paused_.store(false, std::memory_order_release); }

private:
    const bool fullFence_;
    std::atomic<bool> working_{false};
    std::atomic<bool> paused_{false};
};

// Pauses for the scope of a change.
class ProducerPauseScope {
public:
    explicit ProducerPauseScope(ProducerPause& pause) : pause_(pause) { pause_.Pause(); }
    ~ProducerPauseScope() { pause_.Resume(); }
    ProducerPauseScope(const ProducerPauseScope&) = delete;
    ProducerPauseScope& operator=(const ProducerPauseScope&) = delete;

private:
    ProducerPause& pause_;
};

} // namespace zk
