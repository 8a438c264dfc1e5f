#pragma once

// The replies a Dravik communication thread posts to the window that asked,
// or to the thread's owner. They are thread events of the toolkit's base
// library, since the drive family links no window code; each has an event
// type of its own (the answers of the document's operations the family-free
// type of their operation), window id 0, and clones itself whole for the
// queued post.

#include "drives/dravik/commands/flash_record_write.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/drive_reply_notices.h"
#include "model/write_token.h"

#include <wx/event.h>

#include <cstdint>
#include <optional>

namespace ZIV {

// The replies that carry only a result, and the token of the write they
// answer (none for a command that writes nothing). Those answering a
// document's operation carry its family-free type, so the window that asked
// hears them without knowing the family; the others are the family's own.
#define ZIV_DECLARE_RESULT_REPLY(ClassName)                                                                        \
    class ClassName : public zkx::DriveResultNotice {                                                              \
    public:                                                                                                        \
        explicit ClassName(int32_t result, zkx::WriteToken writeToken = zkx::kNoWriteToken);                       \
        wxEvent* Clone() const override { return new ClassName(*this); }                                           \
    };

ZIV_DECLARE_RESULT_REPLY(DravikErrorAckReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikSendLUTDataReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikSendPulsMapDataReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikDeleteErrorHistoryReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikResetEthernetipParameterReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikSendTFTPStatusReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikSendTFTPMD5ChecksumReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikStartSelfComReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikStopSelfComReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikContinueSelfComReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikInitSimulationReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikResetSimulationReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikAckMultipumpErrorsReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikRequestDriveTypFlagsReplyWxEvent)
ZIV_DECLARE_RESULT_REPLY(DravikDisconnectInfoWxEvent)
wxDECLARE_EVENT(DravikEVT_DISCONNECT_INFO, DravikDisconnectInfoWxEvent);
ZIV_DECLARE_RESULT_REPLY(DravikSendSetpointReplyWxEvent)
wxDECLARE_EVENT(DravikEVT_SEND_SETPOINT_REPLY, DravikSendSetpointReplyWxEvent);
ZIV_DECLARE_RESULT_REPLY(DravikSendRemoteOnOffReplyWxEvent)
wxDECLARE_EVENT(DravikEVT_SEND_REMOTE_ON_OFF_REPLY, DravikSendRemoteOnOffReplyWxEvent);

#undef ZIV_DECLARE_RESULT_REPLY

// A value read: its id, result, data and layout.
class DravikValueWxEvent : public wxThreadEvent {
public:
    explicit DravikValueWxEvent(const ZivValueBuffer& value);
    const ZivValueBuffer& GetValue() const { return value_; }
    wxEvent* Clone() const override { return new DravikValueWxEvent(*this); }

private:
    ZivValueBuffer value_;
};
wxDECLARE_EVENT(DravikEVT_VALUE, DravikValueWxEvent);

// A connect's result, or the link's state: 0 up again, 3 lost.
class DravikConnectInfoWxEvent : public wxThreadEvent {
public:
    explicit DravikConnectInfoWxEvent(int32_t state);
    int32_t GetState() const { return state_; }
    wxEvent* Clone() const override { return new DravikConnectInfoWxEvent(*this); }

private:
    int32_t state_;
};
wxDECLARE_EVENT(DravikEVT_CONNECT_INFO, DravikConnectInfoWxEvent);

// A write: its kind (write mode 0 to 2, 3 for a name) and what the drive
// holds afterwards.
class DravikParameterSetWxEvent : public wxThreadEvent {
public:
    DravikParameterSetWxEvent(int32_t kind, const ZivValueBuffer& value, zkx::WriteToken writeToken);
    int32_t GetKind() const { return kind_; }
    const ZivValueBuffer& GetValue() const { return value_; }
    // The token of the write answered; none for a write no document numbered.
    zkx::WriteToken GetWriteToken() const { return writeToken_; }
    wxEvent* Clone() const override { return new DravikParameterSetWxEvent(*this); }

private:
    int32_t kind_;
    ZivValueBuffer value_;
    zkx::WriteToken writeToken_;
};
wxDECLARE_EVENT(DravikEVT_PARAMETER_SET, DravikParameterSetWxEvent);

class DravikCommandReplyWxEvent : public wxThreadEvent {
public:
    DravikCommandReplyWxEvent(int32_t result, int32_t argument, uint8_t command);
    int32_t GetResult() const { return result_; }
    int32_t GetArgument() const { return argument_; }
    uint8_t GetCommand() const { return command_; }
    wxEvent* Clone() const override { return new DravikCommandReplyWxEvent(*this); }

private:
    int32_t result_;
    int32_t argument_;
    uint8_t command_;
};
wxDECLARE_EVENT(DravikEVT_COMMAND_REPLY, DravikCommandReplyWxEvent);

// A write outside the flash carries the flash's range when the loader told it.
class DravikWriteFlashRecordReplyWxEvent : public wxThreadEvent {
public:
    DravikWriteFlashRecordReplyWxEvent(int32_t result, uint32_t pageAddress,
                                       std::optional<FlashRange> flashRange = std::nullopt);
    int32_t GetResult() const { return result_; }
    uint32_t GetPageAddress() const { return pageAddress_; }
    const std::optional<FlashRange>& GetFlashRange() const { return flashRange_; }
    wxEvent* Clone() const override { return new DravikWriteFlashRecordReplyWxEvent(*this); }

private:
    int32_t result_;
    uint32_t pageAddress_;
    std::optional<FlashRange> flashRange_;
};
wxDECLARE_EVENT(DravikEVT_WRITE_FLASH_RECORD_REPLY, DravikWriteFlashRecordReplyWxEvent);

// How many records of a run of flash writes the drive has acknowledged so
// far; the run's end comes as DravikWriteFlashRecordReplyWxEvent.
class DravikFlashRecordsWrittenWxEvent : public wxThreadEvent {
public:
    explicit DravikFlashRecordsWrittenWxEvent(uint32_t written);
    uint32_t GetWritten() const { return written_; }
    wxEvent* Clone() const override { return new DravikFlashRecordsWrittenWxEvent(*this); }

private:
    uint32_t written_;
};
wxDECLARE_EVENT(DravikEVT_FLASH_RECORDS_WRITTEN, DravikFlashRecordsWrittenWxEvent);

// operation: 1 start, 2 stop, 0 neither.
class DravikOscilloscopeWxEvent : public wxThreadEvent {
public:
    DravikOscilloscopeWxEvent(int32_t result, int32_t operation);
    int32_t GetResult() const { return result_; }
    int32_t GetOperation() const { return operation_; }
    wxEvent* Clone() const override { return new DravikOscilloscopeWxEvent(*this); }

private:
    int32_t result_;
    int32_t operation_;
};
wxDECLARE_EVENT(DravikEVT_OSCILLOSCOPE, DravikOscilloscopeWxEvent);

} // namespace ZIV
