#include "drives/dravik/commands/dravik_reply_events.h"

namespace ZIV {

DravikResultWxEvent::DravikResultWxEvent(wxEventType type, int32_t result, zkx::WriteToken writeToken)
    : wxThreadEvent(type, 0)
    , result_(result)
    , writeToken_(writeToken)
{
}

#define ZIV_DEFINE_RESULT_REPLY(ClassName, type)                                                                   \
    wxDEFINE_EVENT(type, ClassName);                                                                               \
    ClassName::ClassName(int32_t result, zkx::WriteToken writeToken)                                               \
        : DravikResultWxEvent(type, result, writeToken)                                                            \
    {                                                                                                              \
    }

ZIV_DEFINE_RESULT_REPLY(DravikErrorAckReplyWxEvent, DravikEVT_ERROR_ACK_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendLUTDataReplyWxEvent, DravikEVT_SEND_LUT_DATA_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendPulsMapDataReplyWxEvent, DravikEVT_SEND_PULS_MAP_DATA_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikDeleteErrorHistoryReplyWxEvent, DravikEVT_DELETE_ERROR_HISTORY_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikResetEthernetipParameterReplyWxEvent, DravikEVT_RESET_ETHERNETIP_PARAMETER_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendTFTPStatusReplyWxEvent, DravikEVT_SEND_TFTP_STATUS_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendTFTPMD5ChecksumReplyWxEvent, DravikEVT_SEND_TFTP_MD5_CHECKSUM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikDisconnectInfoWxEvent, DravikEVT_DISCONNECT_INFO)
ZIV_DEFINE_RESULT_REPLY(DravikStartSelfComReplyWxEvent, DravikEVT_START_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikStopSelfComReplyWxEvent, DravikEVT_STOP_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikContinueSelfComReplyWxEvent, DravikEVT_CONTINUE_SELF_COM_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikInitSimulationReplyWxEvent, DravikEVT_INIT_SIMULATION_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikResetSimulationReplyWxEvent, DravikEVT_RESET_SIMULATION_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikAckMultipumpErrorsReplyWxEvent, DravikEVT_ACK_MULTIPUMP_ERRORS_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikRequestDriveTypFlagsReplyWxEvent, DravikEVT_REQUEST_DRIVE_TYP_FLAGS_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendSetpointReplyWxEvent, DravikEVT_SEND_SETPOINT_REPLY)
ZIV_DEFINE_RESULT_REPLY(DravikSendRemoteOnOffReplyWxEvent, DravikEVT_SEND_REMOTE_ON_OFF_REPLY)

#undef ZIV_DEFINE_RESULT_REPLY

wxDEFINE_EVENT(DravikEVT_VALUE, DravikValueWxEvent);
wxDEFINE_EVENT(DravikEVT_CONNECT_INFO, DravikConnectInfoWxEvent);
wxDEFINE_EVENT(DravikEVT_PARAMETER_SET, DravikParameterSetWxEvent);
wxDEFINE_EVENT(DravikEVT_COMMAND_REPLY, DravikCommandReplyWxEvent);
wxDEFINE_EVENT(DravikEVT_WRITE_FLASH_RECORD_REPLY, DravikWriteFlashRecordReplyWxEvent);
wxDEFINE_EVENT(DravikEVT_FLASH_RECORDS_WRITTEN, DravikFlashRecordsWrittenWxEvent);
wxDEFINE_EVENT(DravikEVT_OSCILLOSCOPE, DravikOscilloscopeWxEvent);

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

DravikParameterSetWxEvent::DravikParameterSetWxEvent(int32_t kind, const ZivValueBuffer& value,
                                                     zkx::WriteToken writeToken)
    : wxThreadEvent(DravikEVT_PARAMETER_SET, 0)
    , kind_(kind)
    , value_(value)
    , writeToken_(writeToken)
{
}

DravikCommandReplyWxEvent::DravikCommandReplyWxEvent(int32_t result, int32_t argument, uint8_t command)
    : wxThreadEvent(DravikEVT_COMMAND_REPLY, 0)
    , result_(result)
    , argument_(argument)
    , command_(command)
{
}

DravikWriteFlashRecordReplyWxEvent::DravikWriteFlashRecordReplyWxEvent(int32_t result, uint32_t pageAddress)
    : wxThreadEvent(DravikEVT_WRITE_FLASH_RECORD_REPLY, 0)
    , result_(result)
    , pageAddress_(pageAddress)
{
}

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
