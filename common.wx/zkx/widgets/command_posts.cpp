/*
 * Formats each command text and queues it with wxPostEvent, which clones the event, so the
 * temporary may end with the statement and the call returns before delivery.
 */
#include "zkx/widgets/command_posts.h"

#include "zkx/command/command_format.h"
#include "zkx/widgets/command_event.h"

void PostAddToSideBarCommand(wxEvtHandler* window, std::int32_t id)
{
    if (window != nullptr)
        wxPostEvent(window, zkxCommandEvent(zkx::FormatCommandInt("%s(%d)", "add2sidebar", id)));
}

void PostDeviceConnectCommand(wxEvtHandler* window, const wxString& name, const wxString& text)
{
    if (window != nullptr)
        wxPostEvent(window, zkxCommandEvent(zkx::FormatCommandText("%s(%s)", name, text)));
}
