/*
 * Connects the link's wx reply events to the reply handling of one document core. Each lambda only
 * unpacks its event and passes the contents on, so no decision about a reply is made here.
 */
#include "drives/solvane/document/solvane_reply_routing.h"

#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/commands/solvane_reply_events.h"

namespace Solvane {

// The lambdas keep a reference to the core and nothing here unbinds them, so the core must outlive
// the handler's event processing. None of them calls Skip, so an event ends here and does not
// reach handlers bound earlier.
void BindSolvaneReplies(wxEvtHandler& handler, SolvaneDocumentCore& core)
{
    handler.Bind(SolvaneEVT_CONNECT_INFO,
                 [&core](SolvaneConnectInfoWxEvent& event) { core.Replies().OnConnectInfo(event.GetState()); });
    handler.Bind(SolvaneEVT_VALUE, [&core](SolvaneValueWxEvent& event) { core.Replies().OnValue(event.GetValue()); });
    handler.Bind(SolvaneEVT_VALUE_LIST, [&core](SolvaneValueListWxEvent& event) {
        core.Replies().OnValueList(event.GetValues(), event.GetResult());
    });
    handler.Bind(SolvaneEVT_PARAMETER_SET, [&core](SolvaneParameterSetWxEvent& event) {
        core.Replies().OnParameterSet(event.GetValue(), event.GetWriteToken());
    });
    handler.Bind(SolvaneEVT_SEND_SETPOINT_REPLY, [&core](SolvaneSendSetpointReplyWxEvent& event) {
        core.Replies().OnSetpointReply(event.GetResult(), event.GetWriteToken());
    });
    handler.Bind(SolvaneEVT_SEND_REMOTE_ON_OFF_REPLY, [&core](SolvaneSendRemoteOnOffReplyWxEvent& event) {
        core.Replies().OnRemoteOnOffReply(event.GetResult(), event.GetWriteToken());
    });
    handler.Bind(SolvaneEVT_RESET_DRIVE_REPLY, [&core](SolvaneResetDriveReplyWxEvent& event) {
        core.Replies().OnResetDriveReply(event.GetResult());
    });
}

} // namespace Solvane
