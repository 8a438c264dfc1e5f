#pragma once

// The communication thread of one Dravik drive: the only caller of its
// connection. Each loop pass does one item: a queued command, else a due
// oscilloscope poll, else an urgent value read, else a normal one, else the
// next read of a run, else it sleeps until signalled, the next poll or 50 ms. Every reply leaves it as a
// posted event; after a link loss or a failed connect every queued command
// and requested id is answered.
//
// Hold it by std::shared_ptr: an owner whose bounded stop wait runs out drops
// it, and the worker keeps the thread and its connection alive until it ends.

#include "drives/dravik/commands/dravik_read_run.h"
#include "drives/dravik/commands/dravik_scope_blocks.h"
#include "drives/dravik/link/ziv_connection.h"
#include "model/internal_scope_page_run.h"
#include "model/inverter_com_thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ZIV {

class DravikComThread : public InverterComThread {
public:
    // Services left empty take the connection's defaults, except that the
    // session's waits end when a stop is requested.
    explicit DravikComThread(Connection::Services services = {});
    ~DravikComThread() override;

    // Worker only. On the port string in use: 0 when the link is open, else
    // the result of reconnecting now.
    int Connect(const std::wstring& portString) override;
    virtual int Disconnect();
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    Connection& GetZivConnection() { return connection_; }
    // 0 or 1: the bus address the next calls use.
    void SelectBusAddressIndex(uint32_t index) { connection_.SetBusAddressIndex(index); }

    // Any thread: what the worker read at its last successful connect.
    std::wstring GetIdentificationText() const override;
    std::wstring GetDeviceTypeText() const;
    // major << 16 | minor.
    int32_t GetFirmwareVersion() const;
    std::wstring GetDeviceName() const;
    bool HasDefaultBaudRate() const;
    ApplBoardType GetApplBoardType() const;
    ZivFeatureBlock GetFeatureBlock() const;
    Connection::AccessMaps GetTableAccessMaps() const;

    // Any thread: the next connect logs in without reading the drive's
    // identification.
    void DisableIdentification() { identificationDisabled_ = true; }

    // Posts the link's state to the owner; a lost link first answers every
    // queued command, then every requested id, with 3, in queue order.
    void ReportConnectionState(bool connected);
    // Any thread: the owner lets go; commands still queued are answered
    // with 4205.
    void DetachOwner();
    // What a cancel does with the requested ids: an owner that lets go
    // waits for none of them; a caller on a dead link waits for each.
    enum class QueuedReads { kDrop, kAnswer };
    // Any thread: every queued command is answered with the result, unrun;
    // the requested ids are dropped or answered with it, urgent ones first
    // (a read marker is dropped either way), then the next read of a run,
    // which ends.
    void CancelQueued(int32_t result, QueuedReads reads = QueuedReads::kDrop);
    // Any thread: the run's values are read one after the other without the
    // owner asking for each, so no round trip through the owner's thread
    // holds up the line: the next once the one before was answered 0 under
    // its own id; any other answer ends the run, and the owner asks again as
    // it sees fit. Replies go to the target (none: the owner). A new run
    // takes the place of the one before; a read under way still replies.
    virtual void StartReadRun(DravikReadRun run, zkx::ReplyToken target);
    void StopReadRun();
    // Any thread: whether the link was open after the worker's last step.
    bool IsLinkUp() const { return linkUp_; }

    // The drive oscilloscope, worker only. A start answers the request's
    // result, kZivNoDataBuffer without the document's store, and
    // kZivWrongValueCount without sending anything when its channels do not
    // fit the request. A stop keeps the samples and answers 0.
    int StartDeviceScope(uint32_t runTimeMs, uint32_t periodMs, bool endless, bool triggerOption1,
                         bool triggerOption2);
    int StopDeviceScope();
    // The internal recorder, worker only, with bus index 1 selected: each is
    // one transfer, answers its result (kZivNoDataBuffer without the
    // document's store) and reports through the recorder's notifier.
    int ConfigureInternalScope(const zkx::InternalScopeSettings& settings);
    int ReadInternalScopeState();
    // A page of a run goes to the run, a single page to the document's store.
    int ReadInternalScopeDataPage(uint32_t recordingAddress, uint8_t channel, uint8_t block,
                                  zkx::InternalScopePageRun* run = nullptr);
    // Worker only: one pass's idle work, a due oscilloscope poll, else one
    // requested value (urgent first), if any; a command that keeps the
    // queue busy lets them through.
    void LetIdleWorkThrough();

    // Loop passes so far, for tests that show the loop does not spin.
    uint64_t GetLoopPassCount() const { return loopPasses_; }

protected:
    void Loop() override;
    bool ExecuteCommand(zkx::ThreadCommandProcessor& command) override;
    bool HandleRequest(int32_t id) override;
    // One due oscilloscope poll: a good one stores a sample and moves the
    // schedule on by exactly one period, so a late pass does not shift later
    // polls; a failed one is tried again on the next pass.
    virtual void PollDeviceScope();
    // A due poll, else one requested value, else the next read of a run;
    // false when there was none of them.
    bool RunIdleStep(const IdleStep& idle);

    // Tests and the oscilloscope start set the schedule; worker only.
    void SchedulePolls(uint64_t firstTicks, uint64_t periodTicks);
    void StopPolls();

private:
    // What the GUI thread may ask about the drive, copied at each connect.
    struct DriveFacts {
        ZivIdentificationRecord identification;
        int32_t firmwareVersion = 0;
        std::wstring deviceName;
        bool defaultBaudRate = true;
        ApplBoardType applBoardType = 0;
        ZivFeatureBlock features;
        Connection::AccessMaps accessMaps;
    };

    // A run's values, shared with the threads that start and stop it.
    struct ReadRunState {
        std::optional<DravikReadRun> run;
        zkx::ReplyToken target = zkx::kNoReplyTarget;
        // Counts the runs started and stopped, so a read under way moves on
        // only the run it belongs to.
        uint64_t generation = 0;
        // The worker reads the run's current id now.
        bool reading = false;
    };

    // Worker only: the run's next read; false when no run has one.
    bool ReadOnInRun();
    void CheckConnection();
    // The body of Connect.
    int OpenLink(const std::wstring& portString);
    void PublishFacts();
    bool WaitUnlessStopped(uint32_t milliseconds) const;
    // The session's waits end on a stop request, and its link's changes
    // are reported as they happen.
    Connection::Services WithThreadServices(Connection::Services services);
    void ReportLinkChange();
    DriveFacts Facts() const;

    Connection connection_;
    std::mutex runMutex_;
    ReadRunState readRun_;
    mutable std::mutex factsMutex_;
    DriveFacts facts_;
    std::atomic<bool> identificationDisabled_{false};
    std::atomic<uint64_t> loopPasses_{0};
    std::atomic<bool> linkUp_{false};
    // Worker only: a connect is under way.
    bool connecting_ = false;
};

// The thread for a real drive; none when no copy of the drive library is
// free.
std::shared_ptr<DravikComThread> CreateDravikComThread();
// The thread for the simulated drive, which needs no library.
std::shared_ptr<DravikComThread> CreateSimulatorComThread();

} // namespace ZIV
