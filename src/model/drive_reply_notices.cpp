/*
 * Builds the notice that carries a drive operation's result and defines the event types it is
 * posted under. All the types share the one class, so a handler tells operations apart by the type
 * alone.
 */
#include "model/drive_reply_notices.h"

namespace zkx {

DriveResultNotice::DriveResultNotice(wxEventType type, int32_t result, WriteToken writeToken)
    : wxThreadEvent(type, 0)
    , result_(result)
    , writeToken_(writeToken)
{
}

// wxWidgets assigns each type's number at run time, so handlers must use the names, never stored
// numbers. A new operation needs its definition here and its declaration in the header.
wxDEFINE_EVENT(zkxEVT_ERROR_ACK_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_DELETE_ERROR_HISTORY_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_RESET_ETHERNETIP_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_ACK_MULTIPUMP_ERRORS_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_DRIVE_TYPE_FLAGS_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_START_SELF_COM_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_STOP_SELF_COM_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_CONTINUE_SELF_COM_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_INIT_SIMULATION_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_RESET_SIMULATION_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_SEND_TFTP_STATUS_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_SEND_LUT_REPLY, DriveResultNotice);
wxDEFINE_EVENT(zkxEVT_SEND_PULSE_MAP_REPLY, DriveResultNotice);

} // namespace zkx
