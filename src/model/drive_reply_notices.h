#pragma once

// The answers of the drive operations a window sends through its document
// (`InverterDocumentCore::AcknowledgeError` and the others that take a
// target). Every family posts these types to the target, so a window hears
// its answer without knowing which family the document is. They are thread
// events of the toolkit's base library: window id 0, cloned whole for the
// queued post.

#include "model/write_token.h"

#include <wx/event.h>

#include <cstdint>

namespace zkx {

// An operation's result (0 success) and the token of the write it answers
// (none for an operation that writes nothing).
class DriveResultNotice : public wxThreadEvent {
public:
    DriveResultNotice(wxEventType type, int32_t result, WriteToken writeToken = kNoWriteToken);
    int32_t GetResult() const { return result_; }
    WriteToken GetWriteToken() const { return writeToken_; }
    wxEvent* Clone() const override { return new DriveResultNotice(*this); }

private:
    int32_t result_;
    WriteToken writeToken_;
};

// One type per operation, named after it.
wxDECLARE_EVENT(zkxEVT_ERROR_ACK_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_DELETE_ERROR_HISTORY_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_RESET_ETHERNETIP_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_ACK_MULTIPUMP_ERRORS_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_DRIVE_TYPE_FLAGS_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_START_SELF_COM_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_STOP_SELF_COM_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_CONTINUE_SELF_COM_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_INIT_SIMULATION_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_RESET_SIMULATION_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_SEND_TFTP_STATUS_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_SEND_LUT_REPLY, DriveResultNotice);
wxDECLARE_EVENT(zkxEVT_SEND_PULSE_MAP_REPLY, DriveResultNotice);

} // namespace zkx
