/*
 * Runs the talk with one drive on a worker thread, so that other threads hand over work and get
 * replies as posted events. The loop takes one item per pass and checks the link after it, because
 * a change found there must be reported and, on a loss, the queued work answered. Three kinds of
 * state cross threads: the read run under runMutex_, the facts copied at a connect under
 * factsMutex_, and a few atomics. The connection itself has no lock here and belongs to the
 * worker.
 */
#include "drives/dravik/commands/dravik_com_thread.h"

#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/commands/dravik_read_value_command.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_bcd.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/simulator/ziv_dez_ov_simulation.h"
#include "model/device_port.h"
#include "zk/platform/clock.h"
#include "zkx/scope/scope_notifiers.h"
#include "zkx/threads/reply_target.h"

#include <utility>

namespace ZIV {

namespace {

// The rate the serial firmware download runs at; a port string without a
// rate counts as giving it.
constexpr int32_t kFirmwareDownloadBaudRate = 115200;
// How often a session wait looks at the stop request.
constexpr uint32_t kStopCheckMs = 10;

std::unique_ptr<DEZ_OV> MakePortDriver(const zkx::DevicePort& port)
{
    // The simulator answers in process and needs no library copy.
    if (port.IsSimulator())
        return std::make_unique<DEZ_OV_Simulation>();
    return MakeLibraryDriver(port);
}

} // namespace

// WithThreadServices runs before connection_ and the members after it are constructed. It may
// therefore only store this in its lambdas, and none of them may be called until construction is
// done.
DravikComThread::DravikComThread(Connection::Services services)
    : connection_(WithThreadServices(std::move(services)))
{
}

DravikComThread::~DravikComThread() = default;

Connection::Services DravikComThread::WithThreadServices(Connection::Services services)
{
    if (!services.makeDriver)
        services.makeDriver = MakePortDriver;
    if (!services.wait)
        services.wait = [this](uint32_t milliseconds) { return WaitUnlessStopped(milliseconds); };
    // A change of the link is told before the answer that brought it: a
    // lost link clears the queues before anyone asks again, and a link that
    // came back is known before any value of a drive that may be another.
    if (!services.linkChanged)
        services.linkChanged = [this] { ReportLinkChange(); };
    return services;
}

void DravikComThread::ReportLinkChange()
{
    if (connecting_)
        return;
    if (scopeSchedule_.running) {
        if (const ScopeLinks links = GetScopeLinks(); links.deviceNotifier)
            links.deviceNotifier->ConnectionState(connection_.IsOpen() ? 1 : 0);
    }
    // This clears the changed flag, so the check that follows the command or read does not report
    // the same change again.
    CheckConnection();
}

// True when the whole time passed, false as soon as a stop is requested. A wait of 25 ms sleeps in
// slices of about 10, 10 and 5 ms, so a stop is noticed within roughly one slice.
bool DravikComThread::WaitUnlessStopped(uint32_t milliseconds) const
{
    const uint64_t end = zk::MonotonicTicks() + uint64_t{milliseconds} * zk::kTicksPerMillisecond;
    while (!IsStopRequested()) {
        const uint64_t now = zk::MonotonicTicks();
        if (now >= end)
            return true;
        // Rounded up: with 0.3 ms left this gives 1, where rounding down would give Sleep(0) and
        // spin until the end.
        const uint64_t left = (end - now + zk::kTicksPerMillisecond - 1) / zk::kTicksPerMillisecond;
        Sleep(static_cast<uint32_t>(left < kStopCheckMs ? left : kStopCheckMs));
    }
    return false;
}

void DravikComThread::Loop()
{
    while (!IsStopRequested()) {
        ++loopPasses_;
        // Other threads only set the flag; the exchange takes it once and applies it here, on the
        // thread that owns the connection, before a queued connect can run.
        if (identificationDisabled_.exchange(false))
            connection_.SetIdentifyAfterLogin(false);
        if (ExecuteQueuedCommand() != zkx::StepResult::kNothingTaken)
            continue;
        const IdleStep idle =
            ChooseIdleStep(scopeSchedule_.running, zk::MonotonicTicks(), scopeSchedule_.nextPollTicks);
        if (RunIdleStep(idle))
            continue;
        // Held replies must go out before the sleep, or the owner would get them only after the
        // next wake-up.
        zkx::PostHeldReplies();
        if (idle.waitMs > 0)
            WaitForSignal(idle.waitMs);
    }
    // Values already read are posted before the queued commands are answered with the thread
    // error. Requested ids are dropped, as nobody is to wait for them at the end.
    zkx::PostHeldReplies();
    CancelQueued(kZivThreadError);
    connection_.Close();
    linkUp_ = false;
}

bool DravikComThread::ExecuteCommand(zkx::ThreadCommandProcessor& command)
{
    command.Execute(*this);
    CheckConnection();
    return true;
}

bool DravikComThread::HandleRequest(int32_t id)
{
    DravikReadValueCommand read(static_cast<zkx::NativeID>(id));
    read.Run(this);
    CheckConnection();
    return true;
}

bool DravikComThread::RunIdleStep(const IdleStep& idle)
{
    if (idle.pollNow) {
        PollDeviceScope();
        CheckConnection();
        return true;
    }
    // The second list is tried only when the first had nothing, and one item ends the step, so a
    // command queued meanwhile runs before the next read.
    if (ProcessRequestList1() != zkx::StepResult::kNothingTaken ||
        ProcessRequestList2() != zkx::StepResult::kNothingTaken)
        return true;
    return ReadOnInRun();
}

void DravikComThread::StartReadRun(DravikReadRun run, zkx::ReplyToken target)
{
    {
        const std::lock_guard lock(runMutex_);
        readRun_.run = std::move(run);
        readRun_.target = target;
        ++readRun_.generation;
    }
    // Signalled after the lock is released, so the woken worker does not run straight into a held
    // runMutex_.
    Signal();
}

void DravikComThread::StopReadRun()
{
    const std::lock_guard lock(runMutex_);
    readRun_.run.reset();
    ++readRun_.generation;
}

// Works in three steps: copy the next id under the lock, read it without the lock, then lock again
// to move the run on or end it.
bool DravikComThread::ReadOnInRun()
{
    zkx::NativeID id = 0;
    zkx::ReplyToken target = zkx::kNoReplyTarget;
    uint64_t generation = 0;
    std::optional<zkx::NativeID> current;
    {
        const std::lock_guard lock(runMutex_);
        current = readRun_.run ? readRun_.run->Current() : std::nullopt;
        if (current) {
            id = *current;
            target = readRun_.target;
            generation = readRun_.generation;
            // Tells CancelQueued that this id gets its answer from the read itself; without it a
            // link lost during the read would have the id answered twice.
            readRun_.reading = true;
        } else {
            readRun_.run.reset();
        }
    }
    if (!current) {
        // The run's values go once it ends, not when the thread next waits.
        zkx::PostHeldReplies();
        return false;
    }
    // The lock must be free here: a link lost during the read comes back on this same thread
    // through ReportLinkChange to CancelQueued, which locks runMutex_ and would deadlock.
    DravikReadValueCommand read(GetRequestId(id), target);
    read.HoldReplyWhenRun();
    read.Run(this);
    {
        const std::lock_guard lock(runMutex_);
        readRun_.reading = false;
        // If the read began at generation 5 and a new run made it 6, the result belongs to the old
        // run and must neither advance nor end the new one.
        if (readRun_.run && readRun_.generation == generation) {
            // A listed 0x30005 is answered under its group's id 0x30000, so the ids differ and the
            // run ends even though the result is 0.
            if (read.GetResult() == kZivOk && read.GetAnsweredId() == id)
                readRun_.run->Advance();
            else
                readRun_.run.reset();
        }
    }
    CheckConnection();
    return true;
}

void DravikComThread::LetIdleWorkThrough()
{
    RunIdleStep(ChooseIdleStep(scopeSchedule_.running, zk::MonotonicTicks(), scopeSchedule_.nextPollTicks));
}

void DravikComThread::SchedulePolls(uint64_t firstTicks, uint64_t periodTicks)
{
    scopeSchedule_.running = true;
    scopeSchedule_.nextPollTicks = firstTicks;
    scopeSchedule_.periodTicks = periodTicks;
}

void DravikComThread::StopPolls()
{
    scopeSchedule_.running = false;
    // No clock reading gets this far, so a stale schedule cannot look due.
    scopeSchedule_.nextPollTicks = UINT64_MAX;
}

void DravikComThread::CheckConnection()
{
    linkUp_ = connection_.IsOpen();
    if (!connection_.IsStateChanged())
        return;
    // Cleared before reporting, so a check made again during the report finds nothing new.
    connection_.SetStateChanged(false);
    ReportConnectionState(connection_.IsOpen());
}

// The order matters to the owner: new facts are in place before it hears of the link, and work
// lost with the link is answered before the notice of the loss.
void DravikComThread::ReportConnectionState(bool connected)
{
    if (connected)
        PublishFacts();
    else
        CancelQueued(kZivOffline, QueuedReads::kAnswer);
    const zkx::ReplyToken owner = GetDefaultReplyTarget();
    zkx::PostToReplyTarget(owner, DravikConnectInfoWxEvent(connected ? int32_t{kZivOk} : int32_t{kZivOffline}));
}

void DravikComThread::DetachOwner()
{
    // The target goes first, so cancelled commands that would reply to the owner reach nobody,
    // while those with a target of their own still get their answer.
    ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    CancelQueued(kZivThreadError);
}

void DravikComThread::CancelQueued(int32_t result, QueuedReads reads)
{
    const auto answerCommand = [this, result](std::unique_ptr<zkx::ThreadCommandProcessor> command) {
        // The queue holds the general command type, and Cancel belongs to the Dravik one; a
        // command of another type is destroyed without an answer.
        if (auto* dravik = dynamic_cast<DravikCommandProcessor*>(command.get()))
            dravik->Cancel(*this, result);
    };
    const auto answerRead = [this, result](int32_t id) {
        // A marker in the queue was never reached: answered, it would tell
        // the owner that the reads before it were done.
        if (!IsReadMarker(static_cast<zkx::NativeID>(id)))
            DravikReadValueCommand(static_cast<zkx::NativeID>(id)).Cancel(*this, result);
    };
    if (reads == QueuedReads::kAnswer)
        ClearQueues(answerCommand, answerRead);
    else
        ClearQueues(answerCommand);
    // Held while Cancel posts the reply, so a Cancel must not call back into anything that locks
    // runMutex_. Just the run's next id is answered, not the ones behind it.
    const std::lock_guard lock(runMutex_);
    // A read under way answers for itself.
    if (reads == QueuedReads::kAnswer && readRun_.run && !readRun_.reading) {
        const std::optional<zkx::NativeID> next = readRun_.run->Current();
        if (next && !IsReadMarker(*next))
            DravikReadValueCommand(GetRequestId(*next), readRun_.target).Cancel(*this, result);
    }
    readRun_.run.reset();
    ++readRun_.generation;
}

int DravikComThread::Connect(const std::wstring& portString)
{
    // A link the connect opens and loses again in its own reads was never up
    // for the owner: the connect's result says why (no answer in time, the
    // line hung up), not a notice that the link was lost.
    connecting_ = true;
    const int result = OpenLink(portString);
    connecting_ = false;
    // Drops the change a failed connect left behind; otherwise the check after the command would
    // add an offline notice to the connect's own result.
    if (result != kZivOk)
        connection_.SetStateChanged(false);
    return result;
}

// An open link on the same port is kept as it is, a closed one is reconnected, and another port
// first closes the old link. The new port publishes its facts here, while a reconnect does so
// through ReportConnectionState.
int DravikComThread::OpenLink(const std::wstring& portString)
{
    if (connection_.UsesPort(portString)) {
        if (connection_.IsOpen())
            return kZivOk;
        // The reconnect marks the state changed, so the owner hears of it.
        return connection_.TryConnect();
    }
    if (connection_.IsOpen())
        connection_.Close();
    const int result = connection_.ConnectTo(zkx::DevicePort(portString));
    if (result == kZivOk)
        PublishFacts();
    return result;
}

int DravikComThread::Disconnect()
{
    return connection_.Close();
}

// Worker only, as it reads the connection. The facts are gathered without the lock, which then
// covers just the move, so a GUI query is hardly held up.
void DravikComThread::PublishFacts()
{
    DriveFacts facts;
    facts.identification = connection_.GetIdentification();
    facts.firmwareVersion = DecodeVersionWord(GetVersionWord(connection_.GetVersionRecord()));
    facts.deviceName = connection_.GetDeviceName();
    // A port string without a rate yields the fallback 115200 and so counts as default; one that
    // gives 9600 does not.
    facts.defaultBaudRate = connection_.GetPort().GetBaudRate(kFirmwareDownloadBaudRate) == kFirmwareDownloadBaudRate;
    facts.applBoardType = connection_.GetApplBoardType();
    facts.features = connection_.GetFeatureBlock();
    facts.accessMaps = connection_.GetTableAccessMaps();
    const std::lock_guard lock(factsMutex_);
    facts_ = std::move(facts);
}

// Returns a copy, consistent in itself even if a reconnect replaces the facts. Two separate
// queries may fall on either side of a reconnect and describe different drives.
DravikComThread::DriveFacts DravikComThread::Facts() const
{
    const std::lock_guard lock(factsMutex_);
    return facts_;
}

std::wstring DravikComThread::GetIdentificationText() const
{
    // One copy serves both fields, bytes 11 to 15 and 16 to 23, so the joined text cannot mix two
    // connects.
    const DriveFacts facts = Facts();
    return FieldToText(facts.identification.bytes + 11, 5) + FieldToText(facts.identification.bytes + 16, 8);
}

std::wstring DravikComThread::GetDeviceTypeText() const
{
    return GetDeviceKindText(Facts().identification.bytes[Connection::kDeviceKindOffset]);
}

int32_t DravikComThread::GetFirmwareVersion() const
{
    return Facts().firmwareVersion;
}

std::wstring DravikComThread::GetDeviceName() const
{
    return Facts().deviceName;
}

bool DravikComThread::HasDefaultBaudRate() const
{
    return Facts().defaultBaudRate;
}

ApplBoardType DravikComThread::GetApplBoardType() const
{
    return Facts().applBoardType;
}

ZivFeatureBlock DravikComThread::GetFeatureBlock() const
{
    return Facts().features;
}

Connection::AccessMaps DravikComThread::GetTableAccessMaps() const
{
    return Facts().accessMaps;
}

// Callers must expect null.
std::shared_ptr<DravikComThread> CreateDravikComThread()
{
    if (!IsZivLibraryAvailable())
        return nullptr;
    return std::make_shared<DravikComThread>();
}

// Same class as for a real drive: the port string given at the connect selects the simulator in
// MakePortDriver, so a port of another kind would still ask for the library.
std::shared_ptr<DravikComThread> CreateSimulatorComThread()
{
    return std::make_shared<DravikComThread>();
}

} // namespace ZIV
