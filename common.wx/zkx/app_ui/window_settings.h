#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxWindow;

namespace zkx {

// The global settings store, made when there is none yet, with its path at
// the group root + "/" + name; none when no store can be made.
wxConfigBase* SettingsAtGroup(const wxString& root, const wxString& name);

// Per-window values in the global settings store, under "/LastRun/Wnd/"
// and the window's name (its class name when it has none of its own). The
// store's path stays there afterwards. False without a store, when the key
// is missing (value unchanged) or the write fails.
bool ReadWindowString(wxWindow* window, const wxString& key, wxString& value);
bool WriteWindowString(wxWindow* window, const wxString& key, const wxString& value);
bool ReadWindowInt(wxWindow* window, const wxString& key, int& value);
bool WriteWindowInt(wxWindow* window, const wxString& key, int value);
bool ReadWindowBool(wxWindow* window, const wxString& key, bool& value);
bool WriteWindowBool(wxWindow* window, const wxString& key, bool value);

} // namespace zkx
