/*
 * Runs one drive connection on a worker thread and answers its owner with posted events. Commands
 * and value reads both finish in CheckConnection, which refreshes the link flag and reports a
 * change once. Each successful connect or reconnect copies the drive id and serial number out of
 * the connection, so other threads can read them without touching it. When the loop ends, it
 * answers the queued commands first and closes the link last.
 */
#include "drives/solvane/commands/solvane_com_thread.h"

#include "drives/solvane/commands/solvane_thread_result.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/link/solvane_drive_support.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "model/device_port.h"

#include <utility>

namespace Solvane {

namespace {

constexpr int32_t kLinkOpen = 0;
constexpr int32_t kLinkLost = 3;

} // namespace

SolvaneComThread::SolvaneComThread(ConnectionServices services, const zk::Clock& clock)
    : connection_(std::move(services))
    , clock_(clock)
{
}

SolvaneComThread::~SolvaneComThread()
{
    // No reply reaches the owner from here on.
    ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
}

void SolvaneComThread::Loop()
{
    while (!IsStopRequested()) {
        ++loopPasses_;
        // Starting the pass over after each item lets a command queued meanwhile go ahead of polls
        // and reads.
        if (ExecuteQueuedCommand() != zkx::StepResult::kNothingTaken)
            continue;
        const IdleStep idle = ChooseIdleStep(scopeSchedule_.running, clock_.Monotonic(), scopeSchedule_.nextPollTicks);
        if (idle.pollNow) {
            PollDeviceScope();
            continue;
        }
        if (ProcessRequestList1() != zkx::StepResult::kNothingTaken)
            continue;
        if (ProcessRequestList2() != zkx::StepResult::kNothingTaken)
            continue;
        if (idle.waitMs > 0)
            WaitForSignal(idle.waitMs);
    }
    CancelQueued(zkx::kNoThread);
    connection_.Close();
    linkUp_ = false;
}

bool SolvaneComThread::ExecuteCommand(zkx::ThreadCommandProcessor& command)
{
    command.Execute(*this);
    CheckConnection();
    return true;
}

bool SolvaneComThread::HandleRequest(int32_t id)
{
    SolvaneReadValueCommand read(static_cast<zkx::NativeID>(id));
    read.Run(this);
    CheckConnection();
    return true;
}

void SolvaneComThread::CheckConnection()
{
    // Refreshed before the early return, so the flag is right even when no change is flagged.
    linkUp_ = connection_.IsOpen();
    if (!connection_.IsStateChanged())
        return;
    // Cleared before reporting, so one change gives one event.
    connection_.SetStateChanged(false);
    // A link that came back identified its drive again, which may be another.
    if (connection_.IsOpen())
        PublishIdentification();
    ReportSolvaneConnectionState(*this, connection_.IsOpen());
}

void SolvaneComThread::PublishIdentification()
{
    connectedDriveId_ = connection_.GetDriveId();
    const std::lock_guard lock(identificationMutex_);
    identification_ = connection_.GetSerialNumber();
}

void SolvaneComThread::DetachOwner()
{
    // Removed before the cancel, so commands that answer to the default target stay silent while
    // those with their own target still get their result.
    ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    CancelQueued(zkx::kNoThread);
}

void SolvaneComThread::CancelQueued(int32_t result)
{
    ClearQueues([this, result](std::unique_ptr<zkx::ThreadCommandProcessor> command) {
        // A command of another type fails the cast and is destroyed without an answer.
        if (auto* solvane = dynamic_cast<SolvaneCommandProcessor*>(command.get()))
            solvane->Cancel(*this, result);
    });
}

int SolvaneComThread::Connect(const std::wstring& portString)
{
    if (connection_.UsesPort(portString))
        return 0;
    if (connection_.IsOpen())
        connection_.Close();
    const int result = connection_.ConnectTo(zkx::DevicePort(portString));
    // Before the reply is posted, so the owner sees the link it reports.
    linkUp_ = connection_.IsOpen();
    // A failed connect leaves the previous drive id and serial number in place.
    if (result == 0)
        PublishIdentification();
    return result;
}

int SolvaneComThread::Disconnect()
{
    const int result = connection_.Close();
    linkUp_ = false;
    return result;
}

std::wstring SolvaneComThread::GetIdentificationText() const
{
    const std::lock_guard lock(identificationMutex_);
    return identification_;
}

void ReportSolvaneConnectionState(const SolvaneComThread& thread, bool open)
{
    const zkx::ReplyToken owner = thread.GetDefaultReplyTarget();
    if (owner != zkx::kNoReplyTarget)
        zkx::PostToReplyTarget(owner, SolvaneConnectInfoWxEvent(open ? kLinkOpen : kLinkLost));
}

std::shared_ptr<SolvaneComThread> CreateSolvaneComThread()
{
    return std::make_shared<SolvaneComThread>();
}

std::shared_ptr<SolvaneComThread> CreateSolvaneComThreadIfAvailable()
{
    if (!IsDriveSupportAvailable())
        return nullptr;
    return CreateSolvaneComThread();
}

} // namespace Solvane
