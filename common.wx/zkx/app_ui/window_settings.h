#pragma once

#include <wx/string.h>

#include <cstdint>

class wxConfigBase;
class wxWindow;

namespace zkx {

// Per-window values in the global settings store (created on first use),
// under "/LastRun/Wnd/" and the window's name (its class name when it has
// none of its own). Each call leaves the store's path at that group.
// Readers answer true when the key holds a value of the type, which they
// then store; otherwise the variable keeps the caller's default. Writers
// answer the store's write result. Without a store or a window nothing
// happens and every call answers false.
wxString GetWindowConfigPath(const wxWindow* window);

// The global settings store at the window's group, where every call leaves
// it; null without a store or a window.
wxConfigBase* SettingsAt(const wxWindow* window);

// The global settings store, made when there is none yet, with its path at
// the group root + "/" + name ("/" and "\" in the name become "_"); none
// when no store can be made.
wxConfigBase* SettingsAtGroup(const wxString& root, const wxString& name);

bool ReadWindowString(wxWindow* window, const wxString& key, wxString& value);
bool WriteWindowString(wxWindow* window, const wxString& key, const wxString& value);
// A stored number outside 32 bits is no value of these types.
bool ReadWindowULong(wxWindow* window, const wxString& key, std::uint32_t& value);
bool WriteWindowULong(wxWindow* window, const wxString& key, std::uint32_t value);
bool ReadWindowLong(wxWindow* window, const wxString& key, std::int32_t& value);
bool WriteWindowLong(wxWindow* window, const wxString& key, std::int32_t value);
bool ReadWindowInt(wxWindow* window, const wxString& key, int& value);
bool WriteWindowInt(wxWindow* window, const wxString& key, int value);
// Doubles are written in the "C" locale, whatever the user's.
bool ReadWindowDouble(wxWindow* window, const wxString& key, double& value);
bool WriteWindowDouble(wxWindow* window, const wxString& key, double value);
bool ReadWindowBool(wxWindow* window, const wxString& key, bool& value);
bool WriteWindowBool(wxWindow* window, const wxString& key, bool value);

} // namespace zkx
