#pragma once

// The communication thread of one drive, whatever its family: the worker
// that alone talks to the drive, with the owner's reply target for replies
// nobody else asked for, and the schedule of the drive oscilloscope's polls.

#include "model/connection.h"
#include "zkx/threads/device_com_thread.h"
#include "zkx/threads/reply_target.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace zk {
class ScopeRawData;
}
namespace zkx {
class InverterScopeEventNotifier;
class InverterInternalScopeEventNotifier;
}

class InverterComThread : public zkx::DeviceComThread {
public:
    ~InverterComThread() override;

    // The owner installs its target when it starts or attaches the thread
    // and exchanges none back when it detaches or stops it; answers the
    // target that was installed. Any thread.
    zkx::ReplyToken ExchangeDefaultReplyTarget(zkx::ReplyToken target);
    zkx::ReplyToken GetDefaultReplyTarget() const { return defaultReplyTarget_.load(); }

    // The document's oscilloscope stores and notifiers, shared so that a
    // thread its owner let go still has them until it ends. Any thread.
    struct ScopeLinks {
        std::shared_ptr<zk::ScopeRawData> deviceData;
        std::shared_ptr<zkx::InverterScopeEventNotifier> deviceNotifier;
        std::shared_ptr<zk::ScopeRawData> internalData;
        std::shared_ptr<zkx::InverterInternalScopeEventNotifier> internalNotifier;
    };
    void SetScopeLinks(ScopeLinks links);
    ScopeLinks GetScopeLinks() const;

    // Worker only: answers 0 or the family's result.
    virtual int Connect(const std::wstring& portString) = 0;
    virtual zkx::Connection& GetConnection() = 0;
    virtual const zkx::Connection& GetConnection() const = 0;
    // The drive's identification as read at the last connect. Any thread.
    virtual std::wstring GetIdentificationText() const = 0;

protected:
    // Polls of the drive oscilloscope, in monotonic ticks; only the worker
    // touches it.
    struct ScopeSchedule {
        bool running = false;
        std::uint64_t nextPollTicks = UINT64_MAX;
        std::uint64_t periodTicks = 0;
        std::uint64_t startTicks = 0;
        std::uint64_t runTicks = 0;
        // UINT64_MAX for an endless run.
        std::uint64_t endTicks = 0;
        // Polls the drive did not answer since the last good one.
        std::uint32_t unansweredPolls = 0;
        // Each trigger fires once; the block keeps its header words.
        bool triggerOption1 = false;
        bool triggerOption2 = false;
        std::uint32_t headerLength = 0;
    };
    ScopeSchedule scopeSchedule_;

private:
    std::atomic<zkx::ReplyToken> defaultReplyTarget_{zkx::kNoReplyTarget};
    mutable std::mutex scopeLinksMutex_;
    ScopeLinks scopeLinks_;
};

// What a loop pass that found no command and no request does next.
struct IdleStep {
    bool pollNow = false;
    // How long to sleep when not polling; 0 passes again at once.
    std::uint32_t waitMs = 0;
};

// An idle loop sleeps 50 ms at most; with a scope poll scheduled it sleeps
// until the poll is due (rounded up to whole milliseconds) and polls at once
// when it is due already, so it neither spins nor polls late.
IdleStep ChooseIdleStep(bool scopeRunning, std::uint64_t nowTicks, std::uint64_t nextPollTicks);
