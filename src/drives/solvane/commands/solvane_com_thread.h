#pragma once

// The communication thread of one Solvane drive: the only caller of its
// connection. Each loop pass does one item: a queued command, else a due
// oscilloscope poll, else an urgent value read, else a normal one, else it
// sleeps until signalled, the next poll or 50 ms. Every reply leaves it as a
// posted event; after each command and read it tells the owner when the link
// was lost (3) or came back (0). A lost link keeps the queues: each waiting
// command tries to reconnect in turn and answers with its own result.
//
// Hold it by std::shared_ptr: an owner whose bounded stop wait runs out drops
// it, and the worker keeps the thread, its connection and the oscilloscope's
// store and notifier alive until its loop ends.

#include "drives/solvane/link/solvane_connection.h"
#include "model/inverter_com_thread.h"
#include "model/native_id.h"
#include "zk/platform/clock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Solvane {

struct SolvaneScopeSettings {
    uint32_t runTimeMs = 0;
    uint32_t periodMs = 0;
    bool endless = false;
    bool stopOnError = false;
    // Kept for the drive's settings; this family's poll does not use it.
    bool stopOnVirtualOutput = false;
};

class SolvaneComThread : public InverterComThread {
public:
    // Tests hand a connection its scripted library and a clock they step.
    explicit SolvaneComThread(ConnectionServices services = DefaultConnectionServices(),
                              const zk::Clock& clock = zk::SystemClock());
    ~SolvaneComThread() override;

    // Worker only. The port string in use answers 0 at once, open or not (a
    // closed link is reopened by the next call).
    int Connect(const std::wstring& portString) override;
    // Closes the link; 0 always.
    virtual int Disconnect();
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    Connection& GetSolvaneConnection() { return connection_; }
    // Any thread: the link was open after the worker's last call.
    bool IsLinkUp() const { return linkUp_; }
    // Worker only: the drive id the last identification read, -1 before.
    int32_t GetDriveId() const { return connection_.GetDriveId(); }
    // Any thread: the drive id of the last successful connect or reconnect.
    int32_t GetConnectedDriveId() const { return connectedDriveId_; }

    // Any thread: the serial number read at the last successful connect or
    // reconnect.
    std::wstring GetIdentificationText() const override;

    // The device oscilloscope, worker only. A start clears the samples and
    // answers 0, zkx::kNoSampleStore without the document's store, or
    // kUnknownDriveId when a parameter channel meets a drive of neither
    // variant; the notifier hears the start's result either way. A stop
    // keeps the samples.
    int StartDeviceScope(const SolvaneScopeSettings& settings);
    int StopDeviceScope();

    // Any thread: the owner lets go; queued commands are answered with 4205.
    void DetachOwner();
    // Any thread: every queued command is answered with the result, unrun,
    // in queue order; requested ids are dropped.
    void CancelQueued(int32_t result);

    // Loop passes so far, for tests that show the loop does not spin.
    uint64_t GetLoopPassCount() const { return loopPasses_; }

protected:
    void Loop() override;
    bool ExecuteCommand(zkx::ThreadCommandProcessor& command) override;
    bool HandleRequest(int32_t id) override;
    // One due poll: one record of every channel's value, or on any failure
    // the error to the notifier, a stop and nothing stored.
    virtual void PollDeviceScope();

    const zk::Clock& GetClock() const { return clock_; }

private:
    // Where each recorded channel is read, fixed at the start.
    struct ScopeChannelAddress {
        zkx::NativeID channelId = 0;
        zkx::NativeID requestId = 0;
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };
    // One poll's reads of the status and variables areas, each made at most
    // once.
    struct PollAreas;

    int ReadChannel(const ScopeChannelAddress& channel, PollAreas& areas, double& value);
    void StopPolls();
    // Reports a change of the link the last call made, and forgets it.
    void CheckConnection();
    // Copies the serial number the last identification read, for any thread.
    void PublishIdentification();

    Connection connection_;
    const zk::Clock& clock_;
    std::vector<ScopeChannelAddress> scopeChannels_;
    mutable std::mutex identificationMutex_;
    std::wstring identification_;
    std::atomic<uint64_t> loopPasses_{0};
    std::atomic<bool> linkUp_{false};
    std::atomic<int32_t> connectedDriveId_{-1};
};

// Posts the link's state to the thread's owner: 0 open, 3 lost; nothing
// without an owner.
void ReportSolvaneConnectionState(const SolvaneComThread& thread, bool open);

// A new thread, not started.
std::shared_ptr<SolvaneComThread> CreateSolvaneComThread();
// The same when a copy of the drive-support library is usable, else none.
std::shared_ptr<SolvaneComThread> CreateSolvaneComThreadIfAvailable();

} // namespace Solvane
