#pragma once

// The event that carries a command text ("Open(5)") to the outermost
// top-level window; the receiver splits it with zk::CommandString.

#include <wx/event.h>

class zkxCommandEvent : public wxCommandEvent {
public:
    explicit zkxCommandEvent(const wxString& command = wxString());

    wxEvent* Clone() const override;
};

wxDECLARE_EVENT(zkxEVT_COMMAND, zkxCommandEvent);
