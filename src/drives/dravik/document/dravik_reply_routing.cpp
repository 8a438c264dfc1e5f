/*
 * Joins the reply events of a Dravik thread to the core: connect info goes to the connect
 * sequence, the other replies to the reply handling. The lambdas hold only a reference and ask the
 * core for its part when an event arrives.
 */
#include "drives/dravik/document/dravik_reply_routing.h"

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_document_core.h"

namespace dravik {

void BindDravikReplies(wxEvtHandler& handler, DravikDocumentCore& core)
{
    handler.Bind(ZIV::DravikEVT_CONNECT_INFO,
                 [&core](ZIV::DravikConnectInfoWxEvent& event) { core.ConnectSequence().OnConnectInfo(event.GetState()); });
    handler.Bind(ZIV::DravikEVT_VALUE,
                 [&core](ZIV::DravikValueWxEvent& event) { core.Replies().OnValueReply(event.GetValue()); });
    // The written record goes along with its token, so the waiting write can be found.
    handler.Bind(ZIV::DravikEVT_PARAMETER_SET, [&core](ZIV::DravikParameterSetWxEvent& event) {
        core.Replies().OnParameterSetReply(event.GetValue(), event.GetWriteToken());
    });
    handler.Bind(ZIV::DravikEVT_SEND_SETPOINT_REPLY, [&core](ZIV::DravikSendSetpointReplyWxEvent& event) {
        core.Replies().OnSetpointReply(event.GetResult(), event.GetWriteToken());
    });
    handler.Bind(ZIV::DravikEVT_SEND_REMOTE_ON_OFF_REPLY, [&core](ZIV::DravikSendRemoteOnOffReplyWxEvent& event) {
        core.Replies().OnRemoteOnOffReply(event.GetResult(), event.GetWriteToken());
    });
}

} // namespace dravik
