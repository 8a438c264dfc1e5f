#pragma once

// Command texts that a window sends towards the main window, queued as a
// zkxCommandEvent. Nothing happens for no window.

#include <wx/string.h>

#include <cstdint>

class wxEvtHandler;

// "add2sidebar(ID)", the id in decimal: puts a value on the side bar.
void PostAddToSideBarCommand(wxEvtHandler* window, std::int32_t id);
// "NAME(TEXT)"; the connect-info handlers send "deviceconnect" with the
// document's port string.
void PostDeviceConnectCommand(wxEvtHandler* window, const wxString& name, const wxString& text);
