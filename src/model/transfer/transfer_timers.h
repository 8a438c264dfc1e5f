#pragma once

// The one-shot timers of a parameter transfer (the close delay, the abort
// deadline and the next look at a long library operation's progress),
// behind an interface so tests drive them with their own clock instead of
// waiting.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zkx {

enum class TransferTimerId { kClose, kAbort, kProgress };
inline constexpr std::size_t kTransferTimerCount = 3;

class TransferTimers {
public:
    virtual ~TransferTimers() = default;
    // (Re)starts the timer once; onExpiry runs on the GUI thread unless the
    // timer is stopped or started again first.
    virtual void StartOnce(TransferTimerId id, std::uint32_t milliseconds, std::function<void()> onExpiry) = 0;
    virtual void Stop(TransferTimerId id) = 0;
};

// Timers of the toolkit's base library; they need a running event loop.
std::unique_ptr<TransferTimers> MakeEventLoopTransferTimers();

} // namespace zkx
