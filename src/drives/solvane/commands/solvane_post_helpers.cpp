/*
 * Builds Solvane commands and hands them to the communication thread for the caller. The functions
 * return whether the hand-over worked and not what the drive answered, which comes later as a
 * posted event. Value reads take another path: they pass ids to the thread's request lists, and no
 * command is made here. A null thread makes these functions return false.
 */
#include "drives/solvane/commands/solvane_post_helpers.h"

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "model/solvane_id_formation.h"

#include <utility>

namespace Solvane {

namespace {

constexpr uint32_t kSolvaneHandOverMs = 50;
// Covers indexes 0 to 599, that is ids 0x20000 to 0x20257.
constexpr uint32_t kReadAllParameterCount = 600;

// Converts the id before requesting it, so a group 3 id such as 0x30001 is read as the drive's own
// 0x70058. The reply then carries the converted id, not the one passed in.
bool RequestOne(SolvaneComThread* thread, zkx::NativeID id, zkx::RequestList list)
{
    return thread != nullptr &&
           thread->RequestValue(static_cast<int32_t>(GetSolvaneRequestId(id)), list, kSolvaneHandOverMs);
}

// Unlike RequestOne, this passes the ids on as they are, so callers must supply ids the drive
// knows. The copy is needed because the thread takes signed ids.
bool RequestAll(SolvaneComThread* thread, const std::vector<zkx::NativeID>& ids)
{
    if (thread == nullptr)
        return false;
    const std::vector<int32_t> requested(ids.begin(), ids.end());
    return thread->RequestValues(requested, zkx::RequestList::Normal, kSolvaneHandOverMs);
}

// A write, under the token its document gave it.
std::unique_ptr<SolvaneCommandProcessor> Numbered(std::unique_ptr<SolvaneCommandProcessor> command,
                                                  zkx::WriteToken token)
{
    // The token has to be set before queueing, since the thread may run the command and post its
    // reply as soon as it has it.
    command->SetWriteToken(token);
    return command;
}

} // namespace

bool QueueSolvaneCommand(SolvaneComThread* thread, std::unique_ptr<SolvaneCommandProcessor> command)
{
    // Without a thread the command is destroyed here unrun, and no reply follows; false is all the
    // caller gets.
    return thread != nullptr && static_cast<bool>(thread->QueueCommand(std::move(command), kSolvaneHandOverMs));
}

bool PostSolvaneConnect(SolvaneComThread* thread, const std::wstring& portString)
{
    return QueueSolvaneCommand(thread, std::make_unique<SolvaneConnectCommand>(portString));
}

bool PostSolvaneValueRequest(SolvaneComThread* thread, zkx::NativeID id)
{
    return RequestOne(thread, id, zkx::RequestList::Normal);
}

bool PostSolvaneUrgentValueRequest(SolvaneComThread* thread, zkx::NativeID id)
{
    return RequestOne(thread, id, zkx::RequestList::Urgent);
}

bool PostSolvaneValueRequests(SolvaneComThread* thread, const std::vector<zkx::NativeID>& ids)
{
    return RequestAll(thread, ids);
}

bool PostSolvaneReadAllParameters(SolvaneComThread* thread)
{
    std::vector<zkx::NativeID> ids;
    for (uint32_t index = 0; index < kReadAllParameterCount; ++index)
        ids.push_back(MakeSolvaneNativeId(zkx::kParameterGroup, index));
    // Ids already waiting are not added again, so fewer than 600 may be new.
    return RequestAll(thread, ids);
}

bool PostSolvaneReadParameterList(SolvaneComThread* thread, zkx::ReplyToken target)
{
    return QueueSolvaneCommand(thread, std::make_unique<SolvaneReadParameterListCommand>(target));
}

bool PostSolvaneSetParameter(SolvaneComThread* thread, zkx::NativeID id, uint16_t raw, zkx::ReplyToken target,
                             zkx::WriteToken token)
{
    return QueueSolvaneCommand(thread, Numbered(std::make_unique<SolvaneSetParameterCommand>(id, raw, target), token));
}

bool PostSolvaneStartSelfCommissioning(SolvaneComThread* thread, zkx::NativeID id, uint16_t raw,
                                       zkx::ReplyToken target)
{
    // No write token is given here, so the reply cannot be matched to a numbered write.
    return QueueSolvaneCommand(thread, std::make_unique<SolvaneStartSelfComCommand>(id, raw, target));
}

bool PostSolvaneSetpoint(SolvaneComThread* thread, double setpoint, zkx::ReplyToken target, zkx::WriteToken token)
{
    // This function does not go through QueueSolvaneCommand, so it needs its own check for a
    // missing thread.
    if (thread == nullptr)
        return false;
    // The replaced setpoint was never sent; the newer one's reply answers
    // for both.
    return static_cast<bool>(thread->QueueCommandReplacing(
        Numbered(std::make_unique<SolvaneSendSetpointCommand>(setpoint, target), token), {}));
}

bool PostSolvaneRemoteOnOff(SolvaneComThread* thread, bool on, zkx::ReplyToken target, zkx::WriteToken token)
{
    return QueueSolvaneCommand(thread, Numbered(std::make_unique<SolvaneSendRemoteOnOffCommand>(on, target), token));
}

bool PostSolvaneRestoreDefaults(SolvaneComThread* thread, zkx::ReplyToken target)
{
    return QueueSolvaneCommand(thread, std::make_unique<SolvaneRestoreDefaultParamSetCommand>(target));
}

bool PostSolvaneResetDrive(SolvaneComThread* thread, zkx::ReplyToken target)
{
    return QueueSolvaneCommand(thread, std::make_unique<SolvaneResetDriveCommand>(target));
}

bool PostSolvaneStartDeviceScope(SolvaneComThread* thread, const SolvaneScopeSettings& settings)
{
    return QueueSolvaneCommand(thread,
                               std::make_unique<SolvaneOscilloscopeCommand>(SolvaneOscilloscopeCommand::kStart, settings));
}

bool PostSolvaneStopDeviceScope(SolvaneComThread* thread)
{
    // Empty settings will do, because Execute reads them only for a start.
    return QueueSolvaneCommand(thread,
                               std::make_unique<SolvaneOscilloscopeCommand>(SolvaneOscilloscopeCommand::kStop,
                                                                            SolvaneScopeSettings{}));
}

} // namespace Solvane
