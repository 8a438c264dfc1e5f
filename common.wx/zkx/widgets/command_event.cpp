/*
 * Gives the event its type and id 0, and a Clone that queued posting relies on.
 */
#include "zkx/widgets/command_event.h"

wxDEFINE_EVENT(zkxEVT_COMMAND, zkxCommandEvent);

zkxCommandEvent::zkxCommandEvent(const wxString& command)
    : wxCommandEvent(zkxEVT_COMMAND, 0)
{
    SetString(command);
}

wxEvent* zkxCommandEvent::Clone() const
{
    return new zkxCommandEvent(*this);
}
