/*
 * Starts and stops made through the object from MakeTimers land in one table, with an entry for
 * each timer id. AdvanceMs reads that table, steps the clock to the earliest due time and runs the
 * stored callback there. The callback therefore sees the time its timer was due, and may start or
 * stop timers in the same table.
 */
#pragma once

// The timers of a parameter transfer on a test clock: nothing expires until
// the test moves the clock, then each due timer fires in order of its time.

#include "model/transfer/transfer_timers.h"
#include "support/manual_clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace zktest {

class TransferTimerBoard {
public:
    // The timers the transfer owns; they work on this board, which must
    // outlive them.
    std::unique_ptr<zkx::TransferTimers> MakeTimers() { return std::make_unique<Timers>(*this); }

    bool IsRunning(zkx::TransferTimerId id) const { return Slot(id).running; }

    void AdvanceMs(std::uint64_t milliseconds)
    {
        // The end is fixed before any callback runs. In a call of 100 ms, a 30 ms timer that
        // restarts itself fires at 30, 60 and 90.
        const std::uint64_t end = clock_.Monotonic() + milliseconds * zk::kTicksPerMillisecond;
        for (;;) {
            Entry* next = nullptr;
            // The search begins anew each round, as the last callback may have changed the table.
            // Of equal times, the lower index goes first.
            for (Entry& entry : entries_)
                if (entry.running && entry.due <= end && (!next || entry.due < next->due))
                    next = &entry;
            if (!next)
                break;
            // The times are unsigned: a due time already passed must not reach the subtraction,
            // which would wrap.
            if (next->due > clock_.Monotonic())
                clock_.AdvanceMs((next->due - clock_.Monotonic()) / zk::kTicksPerMillisecond);
            // Cleared before the call, so a restart from within the callback stays in force.
            next->running = false;
            // A copy, since the callback may restart its own timer and so replace the stored
            // function while it runs.
            const std::function<void()> onExpiry = next->onExpiry;
            onExpiry();
        }
        if (end > clock_.Monotonic())
            clock_.AdvanceMs((end - clock_.Monotonic()) / zk::kTicksPerMillisecond);
    }

private:
    struct Entry {
        bool running = false;
        std::uint64_t due = 0;
        std::function<void()> onExpiry;
    };

    class Timers : public zkx::TransferTimers {
    public:
        explicit Timers(TransferTimerBoard& board) : board_(board) {}
        void StartOnce(zkx::TransferTimerId id, std::uint32_t milliseconds, std::function<void()> onExpiry) override
        {
            // Starting a running timer replaces its due time and callback.
            Entry& entry = board_.Slot(id);
            entry.running = true;
            entry.due = board_.clock_.Monotonic() + milliseconds * zk::kTicksPerMillisecond;
            entry.onExpiry = std::move(onExpiry);
        }
        void Stop(zkx::TransferTimerId id) override { board_.Slot(id).running = false; }

    private:
        TransferTimerBoard& board_;
    };

    Entry& Slot(zkx::TransferTimerId id) { return entries_[static_cast<std::size_t>(id)]; }
    const Entry& Slot(zkx::TransferTimerId id) const { return entries_[static_cast<std::size_t>(id)]; }

    ManualClock clock_;
    std::array<Entry, zkx::kTransferTimerCount> entries_;
};

} // namespace zktest
