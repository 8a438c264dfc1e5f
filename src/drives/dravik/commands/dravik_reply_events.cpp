/*
 * Builds the replies that the communication thread's commands send, and defines the event types
 * that belong to the family. Replies with only a result get their constructor from one macro and
 * rest on DriveResultNotice; those with more data are wxThreadEvents with their own members. A
 * command fills a reply in the constructor, and the handler reads it through getters. Nothing
 * changes in between, and Clone copies the members.
 */
#include "drives/dravik/commands/dravik_reply_events.h"

namespace ZIV {

// Writes only the constructor; the class itself comes from the matching macro in the header, so a
// new reply needs a line in both. The type given here decides which handlers hear the reply.
#define ZIV_DEFINE_RESULT_REPLY(ClassName, type)                                                                   \
    ClassName::ClassName(int32_t result, zkx::WriteToken writeToken)                                               \
        : DriveResultNotice(type, result, writeToken)                                                              \
    {                                                                                                              \
    }

ZIV_DEFINE_RESULT_REPLY(DravikErrorAckReplyWxEvent, zkx::zkxEVT_ERROR_ACK_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendLUTDataReplyWxEvent, zkx::zkxEVT_SEND_LUT_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendPulsMapDataReplyWxEvent, zkx::zkxEVT_SEND_PULSE_MAP_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikDeleteErrorHistoryReplyWxEvent, zkx::zkxEVT_DELETE_ERROR_HISTORY_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikResetEthernetipParameterReplyWxEvent, zkx::zkxEVT_RESET_ETHERNETIP_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendTFTPStatusReplyWxEvent, zkx::zkxEVT_SEND_TFTP_STATUS_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendTFTPMD5ChecksumReplyWxEvent, zkx::zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikStartSelfComReplyWxEvent, zkx::zkxEVT_START_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikStopSelfComReplyWxEvent, zkx::zkxEVT_STOP_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikContinueSelfComReplyWxEvent, zkx::zkxEVT_CONTINUE_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikInitSimulationReplyWxEvent, zkx::zkxEVT_INIT_SIMULATION_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikResetSimulationReplyWxEvent, zkx::zkxEVT_RESET_SIMULATION_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikAckMultipumpErrorsReplyWxEvent, zkx::zkxEVT_ACK_MULTIPUMP_ERRORS_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikRequestDriveTypFlagsReplyWxEvent, zkx::zkxEVT_DRIVE_TYPE_FLAGS_REPLY)
wxDEFINE_EVENT(DravikEVT_DISCONNECT_INFO, DravikDisconnectInfoWxEvent);
// The family's own types need a wxDEFINE_EVENT here, while the zkx types above are only used.
ZIV_DEFINE_RESULT_REPLY(DravikDisconnectInfoWxEvent, DravikEVT_DISCONNECT_INFO)
wxDEFINE_EVENT(DravikEVT_SEND_SETPOINT_REPLY, DravikSendSetpointReplyWxEvent);
ZIV_DEFINE_RESULT_REPLY(DravikSendSetpointReplyWxEvent, DravikEVT_SEND_SETPOINT_REPLY)
wxDEFINE_EVENT(DravikEVT_SEND_REMOTE_ON_OFF_REPLY, DravikSendRemoteOnOffReplyWxEvent);
ZIV_DEFINE_RESULT_REPLY(DravikSendRemoteOnOffReplyWxEvent, DravikEVT_SEND_REMOTE_ON_OFF_REPLY)

#undef ZIV_DEFINE_RESULT_REPLY

wxDEFINE_EVENT(DravikEVT_VALUE, DravikValueWxEvent);
// wxWidgets hands out the number behind each type at run time, so it must not be stored or used as
// a case label.
wxDEFINE_EVENT(DravikEVT_CONNECT_INFO, DravikConnectInfoWxEvent);
wxDEFINE_EVENT(DravikEVT_PARAMETER_SET, DravikParameterSetWxEvent);
wxDEFINE_EVENT(DravikEVT_COMMAND_REPLY, DravikCommandReplyWxEvent);
wxDEFINE_EVENT(DravikEVT_WRITE_FLASH_RECORD_REPLY, DravikWriteFlashRecordReplyWxEvent);
wxDEFINE_EVENT(DravikEVT_FLASH_RECORDS_WRITTEN, DravikFlashRecordsWrittenWxEvent);
wxDEFINE_EVENT(DravikEVT_OSCILLOSCOPE, DravikOscilloscopeWxEvent);

// Keeps a copy of the buffer, because the read command frees its own as soon as Execute returns.
DravikValueWxEvent::DravikValueWxEvent(const ZivValueBuffer& value)
    : wxThreadEvent(DravikEVT_VALUE, 0)
    , value_(value)
{
}

DravikConnectInfoWxEvent::DravikConnectInfoWxEvent(int32_t state)
    : wxThreadEvent(DravikEVT_CONNECT_INFO, 0)
    , state_(state)
{
}

// The write token has no default here, unlike in the replies with only a result: each caller has
// to say which write it answers.
DravikParameterSetWxEvent::DravikParameterSetWxEvent(int32_t kind, const ZivValueBuffer& value,
                                                     zkx::WriteToken writeToken)
    : wxThreadEvent(DravikEVT_PARAMETER_SET, 0)
    , kind_(kind)
    , value_(value)
    , writeToken_(writeToken)
{
}

// Result and argument are both int32_t, so swapping them compiles without complaint; the result
// comes first.
DravikCommandReplyWxEvent::DravikCommandReplyWxEvent(int32_t result, int32_t argument, uint8_t command)
    : wxThreadEvent(DravikEVT_COMMAND_REPLY, 0)
    , result_(result)
    , argument_(argument)
    , command_(command)
{
}

// Without a third argument the flash range stays empty, and a handler must test it before use.
DravikWriteFlashRecordReplyWxEvent::DravikWriteFlashRecordReplyWxEvent(int32_t result, uint32_t pageAddress,
                                                                       std::optional<FlashRange> flashRange)
    : wxThreadEvent(DravikEVT_WRITE_FLASH_RECORD_REPLY, 0)
    , result_(result)
    , pageAddress_(pageAddress)
    , flashRange_(flashRange)
{
}

// Carries a count but no result, so it can't tell whether the run succeeded.
DravikFlashRecordsWrittenWxEvent::DravikFlashRecordsWrittenWxEvent(uint32_t written)
    : wxThreadEvent(DravikEVT_FLASH_RECORDS_WRITTEN, 0)
    , written_(written)
{
}

DravikOscilloscopeWxEvent::DravikOscilloscopeWxEvent(int32_t result, int32_t operation)
    : wxThreadEvent(DravikEVT_OSCILLOSCOPE, 0)
    , result_(result)
    , operation_(operation)
{
}

} // namespace ZIV
