/*
 * Passes the arguments stored at construction to one link service per command and returns that
 * service's code, from which the base class makes the reply.
 */
#include "drives/dravik/commands/dravik_drive_commands.h"

namespace ZIV {

DravikDeleteErrorHistoryCommand::DravikDeleteErrorHistoryCommand(int32_t mode, zkx::ReplyToken target)
    : DravikResultReplyCommand(target)
    , mode_(mode)
{
}

int32_t DravikDeleteErrorHistoryCommand::Call(Connection& link)
{
    return link.DeleteErrorHistory(mode_);
}

DravikSendSetpointCommand::DravikSendSetpointCommand(double setpoint, zkx::ReplyToken target)
    : DravikResultReplyCommand(target)
    , setpoint_(setpoint)
{
}

int32_t DravikSendSetpointCommand::Call(Connection& link)
{
    // Narrowing to float keeps about seven significant digits, so 1234.56789 goes out as roughly
    // 1234.5679.
    return link.SendSetpoint(static_cast<float>(setpoint_));
}

DravikSendRemoteOnOffCommand::DravikSendRemoteOnOffCommand(uint8_t channel, uint8_t on, zkx::ReplyToken target)
    : DravikResultReplyCommand(target)
    , channel_(channel)
    , on_(on)
{
}

int32_t DravikSendRemoteOnOffCommand::Call(Connection& link)
{
    // Every nonzero value switches on, 2 as well as 1.
    return link.SendRemoteOnOff(channel_, on_ != 0);
}

} // namespace ZIV
