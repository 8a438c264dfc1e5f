#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;

namespace zkx {

// The program's settings file: the user's $XDG_CONFIG_HOME/<name>.conf
// (~/.config when unset), with /etc/<name>.conf answering the keys the user
// has not set.
std::unique_ptr<wxFileConfig> OpenSettingsFile(const wxString& name);

} // namespace zkx
