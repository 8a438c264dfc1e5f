/*
 * Two shapes of command live here. Those without an argument only pair a reply event with a
 * Connection member function, both given to DravikServiceCommand as template arguments, and
 * inherit its constructors. Those with arguments keep them in const members and override Call,
 * which hands them to the link when the command's turn comes.
 */
#pragma once

// The commands that act on the running drive: acknowledgements, the error
// history, the EtherNet/IP settings, self-commissioning, the drive-type
// flags, the setpoint and remote control.
// Each replies with its own event carrying the service's result.

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_result_reply_command.h"

#include <cstdint>

namespace ZIV {

// The event and the service are fixed at compile time, so a wrong pairing still builds if the
// signatures match; check both names when adding a command of this shape.
class DravikErrorAckCommand final
    : public DravikServiceCommand<DravikErrorAckReplyWxEvent, &Connection::AcknowledgeError> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikResetEthernetipParameterCommand final
    : public DravikServiceCommand<DravikResetEthernetipParameterReplyWxEvent, &Connection::ResetEthernetIpParameters> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikStartSelfComCommand final
    : public DravikServiceCommand<DravikStartSelfComReplyWxEvent, &Connection::StartSelfCommissioning> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikStopSelfComCommand final
    : public DravikServiceCommand<DravikStopSelfComReplyWxEvent, &Connection::StopSelfCommissioning> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikContinueSelfComCommand final
    : public DravikServiceCommand<DravikContinueSelfComReplyWxEvent, &Connection::ContinueSelfCommissioning> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikAckMultipumpErrorsCommand final
    : public DravikServiceCommand<DravikAckMultipumpErrorsReplyWxEvent, &Connection::AcknowledgeMultipumpErrors> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikRequestDriveTypFlagsCommand final
    : public DravikServiceCommand<DravikRequestDriveTypFlagsReplyWxEvent, &Connection::RequestDriveTypeFlags> {
public:
    using DravikServiceCommand::DravikServiceCommand;
};

class DravikDeleteErrorHistoryCommand final : public DravikResultReplyCommand<DravikDeleteErrorHistoryReplyWxEvent> {
public:
    // Without a target the reply token is kNoReplyTarget.
    DravikDeleteErrorHistoryCommand(int32_t mode, zkx::ReplyToken target = zkx::kNoReplyTarget);

protected:
    int32_t Call(Connection& link) override;

private:
    // Set once, so the command sends the value it was created with however long it waits in the
    // queue.
    const int32_t mode_;
};

class DravikSendSetpointCommand final : public DravikResultReplyCommand<DravikSendSetpointReplyWxEvent> {
public:
    DravikSendSetpointCommand(double setpoint, zkx::ReplyToken target = zkx::kNoReplyTarget);

protected:
    int32_t Call(Connection& link) override;

private:
    // Held in full precision; the narrowing to float happens only in Call.
    const double setpoint_;
};

class DravikSendRemoteOnOffCommand final : public DravikResultReplyCommand<DravikSendRemoteOnOffReplyWxEvent> {
public:
    DravikSendRemoteOnOffCommand(uint8_t channel, uint8_t on, zkx::ReplyToken target = zkx::kNoReplyTarget);

protected:
    int32_t Call(Connection& link) override;

private:
    const uint8_t channel_;
    // Kept as the caller's byte and turned into a bool only in Call.
    const uint8_t on_;
};

} // namespace ZIV
