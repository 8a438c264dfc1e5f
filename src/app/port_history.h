#pragma once

class wxDocManager;

// A port in the recent files would reconnect from the file menu: the port
// chooser is the way to a drive. Drops every entry that is a port string.
void RemovePortStringsFromHistory(wxDocManager& manager);
