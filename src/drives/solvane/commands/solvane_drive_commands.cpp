/*
 * Carries out the Solvane commands on the communication thread, turning stored arguments into
 * connection or thread calls and the outcome into a posted event. Execute makes the call, posts
 * the result and returns the same number; Cancel posts the same kind of event with the result it
 * is given and does not touch the drive. Arguments are const members set on construction, so they
 * cannot change while a command waits. Where a reply answers a numbered write, it carries the
 * write token, which must be set before the command is queued.
 */
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/link/solvane_parameter_address.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/link/solvane_result.h"
#include "model/drive_reply_notices.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Solvane {

namespace {

// The one restore set the drives know.
constexpr int32_t kFactorySet = 1;
constexpr int32_t kWriteKind = 0;
// Answered without calling the drive, in the same field that otherwise holds the library's result.
constexpr int32_t kSetpointNotANumber = 1;

// Fills in only the id and the result; the raw word that was written is not part of the reply.
SolvaneValueBuffer WriteReply(zkx::NativeID id, int32_t result)
{
    SolvaneValueBuffer reply;
    reply.id = id;
    reply.result = result;
    return reply;
}

} // namespace

bool SolvaneSetpointToDrive(double setpoint, int32_t& speed)
{
    // This test has to come first: comparisons with NaN are false, so it would pass both bounds
    // and reach the integer conversion, which is undefined for it. speed is left untouched.
    if (std::isnan(setpoint))
        return false;
    // Single precision first, as the drive takes it; the bounds are exact
    // in float, so nothing beyond them reaches the conversion.
    const float single = static_cast<float>(setpoint);
    // INT32_MAX has no exact float, so the bound is one above it. A setpoint of 2147483647 rounds
    // up to 2147483648 in float and is held here, while 1500.7 falls through to the cast and gives
    // 1500.
    if (single >= 2147483648.0f)
        speed = INT32_MAX;
    else if (single <= -2147483648.0f)
        speed = INT32_MIN;
    else
        speed = static_cast<int32_t>(single);
    return true;
}

// Without a target the reply goes to the thread's default one.
SolvaneConnectCommand::SolvaneConnectCommand(std::wstring portString, zkx::ReplyToken target)
    : SolvaneCommandProcessor(target)
    , portString_(std::move(portString))
{
}

int32_t SolvaneConnectCommand::Execute(SolvaneComThread& thread)
{
    const int32_t result = thread.Connect(portString_);
    PostReply(&thread, SolvaneConnectInfoWxEvent(result));
    return result;
}

void SolvaneConnectCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneConnectInfoWxEvent(result));
}

int32_t SolvaneDisconnectCommand::Execute(SolvaneComThread& thread)
{
    const int32_t result = thread.Disconnect();
    PostReply(&thread, SolvaneDisconnectInfoWxEvent(result));
    return result;
}

void SolvaneDisconnectCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneDisconnectInfoWxEvent(result));
}

SolvaneSetParameterCommand::SolvaneSetParameterCommand(zkx::NativeID id, uint16_t raw, zkx::ReplyToken target)
    : SolvaneCommandProcessor(target)
    , id_(id)
    , raw_(raw)
{
}

int32_t SolvaneSetParameterCommand::Execute(SolvaneComThread& thread)
{
    // The split depends on the connected drive: parameter 300 becomes 3 and 0 on an E drive. If
    // the drive id fits no known variant, nothing is written and the reply carries
    // kUnknownDriveId.
    SolvaneParameterAddress address;
    const int32_t result = SplitSolvaneAddress(thread.GetDriveId(), id_, address)
                               ? thread.GetSolvaneConnection().WriteSingleParameter(address.a, address.b, raw_)
                               : kUnknownDriveId;
    // Execute and Cancel both reply through the virtual Answer, so a derived command changes its
    // event in one place and keeps it the same for both outcomes.
    Answer(thread, result);
    return result;
}

void SolvaneSetParameterCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    Answer(thread, result);
}

void SolvaneSetParameterCommand::Answer(const SolvaneComThread& thread, int32_t result) const
{
    PostReply(&thread, SolvaneParameterSetWxEvent(kWriteKind, WriteReply(id_, result), GetWriteToken()));
}

// Overrides only the reply; the write itself and its address split stay those of the base class.
void SolvaneStartSelfComCommand::Answer(const SolvaneComThread& thread, int32_t result) const
{
    PostReply(&thread, zkx::DriveResultNotice(zkx::zkxEVT_START_SELF_COM_REPLY, result, GetWriteToken()));
}

int32_t SolvaneReadParameterListCommand::Execute(SolvaneComThread& thread)
{
    std::vector<int32_t> values;
    const int32_t result = thread.GetSolvaneConnection().ReadParameterList(values);
    // The values are posted whatever the result, so a failed read still hands on what was
    // delivered before it failed. A receiver must look at the result before it takes the list as
    // complete.
    PostReply(&thread, SolvaneValueListWxEvent(std::move(values), result));
    return result;
}

void SolvaneReadParameterListCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneValueListWxEvent({}, result));
}

SolvaneSendSetpointCommand::SolvaneSendSetpointCommand(double setpoint, zkx::ReplyToken target)
    : SolvaneCommandProcessor(target)
    , setpoint_(setpoint)
{
}

int32_t SolvaneSendSetpointCommand::Execute(SolvaneComThread& thread)
{
    int32_t speed = 0;
    // speed is used only if the conversion succeeds, so a NaN sends no reference to the drive, not
    // even the initial 0.
    const int32_t result = SolvaneSetpointToDrive(setpoint_, speed)
                               ? thread.GetSolvaneConnection().SetSpeedReference(speed)
                               : kSetpointNotANumber;
    PostReply(&thread, SolvaneSendSetpointReplyWxEvent(result, GetWriteToken()));
    return result;
}

void SolvaneSendSetpointCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneSendSetpointReplyWxEvent(result, GetWriteToken()));
}

SolvaneSendRemoteOnOffCommand::SolvaneSendRemoteOnOffCommand(bool on, zkx::ReplyToken target)
    : SolvaneCommandProcessor(target)
    , on_(on)
{
}

int32_t SolvaneSendRemoteOnOffCommand::Execute(SolvaneComThread& thread)
{
    const int32_t result = thread.GetSolvaneConnection().RunOrStopDrive(on_);
    PostReply(&thread, SolvaneSendRemoteOnOffReplyWxEvent(result, GetWriteToken()));
    return result;
}

void SolvaneSendRemoteOnOffCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneSendRemoteOnOffReplyWxEvent(result, GetWriteToken()));
}

int32_t SolvaneRestoreDefaultParamSetCommand::Execute(SolvaneComThread& thread)
{
    Connection& connection = thread.GetSolvaneConnection();
    // If the restore fails, the reset is skipped and the drive keeps running undisturbed. If it
    // succeeds, the result of the reset is dropped: a restore of 0 followed by a reset of 80 still
    // replies 0.
    const int32_t result = connection.RestoreDefaultParameters(kFactorySet);
    // The reset only makes the drive take the restored set; the reply
    // tells the restore.
    if (result == 0)
        connection.ResetDrive();
    PostReply(&thread, SolvaneRestoreDefaultParamSetReplyWxEvent(result));
    return result;
}

void SolvaneRestoreDefaultParamSetCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneRestoreDefaultParamSetReplyWxEvent(result));
}

int32_t SolvaneResetDriveCommand::Execute(SolvaneComThread& thread)
{
    const int32_t result = thread.GetSolvaneConnection().ResetDrive();
    PostReply(&thread, SolvaneResetDriveReplyWxEvent(result));
    return result;
}

void SolvaneResetDriveCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneResetDriveReplyWxEvent(result));
}

SolvaneOscilloscopeCommand::SolvaneOscilloscopeCommand(uint32_t mode, const SolvaneScopeSettings& settings)
    : mode_(mode)
    , settings_(settings)
{
}

int32_t SolvaneOscilloscopeCommand::Kind() const
{
    // The kind is not the mode: mode 0 gives 1, mode 1 gives 2, and 0 is left for any other mode.
    return mode_ == kStart ? 1 : mode_ == kStop ? 2 : 0;
}

int32_t SolvaneOscilloscopeCommand::Execute(SolvaneComThread& thread)
{
    // Stays 0 for a mode that is neither start nor stop, so such a command reports success without
    // touching the scope.
    int32_t result = 0;
    if (mode_ == kStart)
        result = thread.StartDeviceScope(settings_);
    else if (mode_ == kStop)
        result = thread.StopDeviceScope();
    PostReply(&thread, SolvaneOscilloscopeWxEvent(result, Kind()));
    return result;
}

void SolvaneOscilloscopeCommand::Cancel(const SolvaneComThread& thread, int32_t result)
{
    PostReply(&thread, SolvaneOscilloscopeWxEvent(result, Kind()));
}

} // namespace Solvane
