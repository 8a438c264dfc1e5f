#pragma once

#include <wx/string.h>

class wxDocManager;

// A port in the recent files would reconnect from the file menu: the port
// chooser is the way to a drive. Drops every entry that is a port string.
void RemovePortStringsFromHistory(wxDocManager& manager);

// Drops every entry that begins with the port string's scheme (the text
// before its first ":", the whole string without one).
void RemovePortSchemeFromHistory(wxDocManager& manager, const wxString& portString);
