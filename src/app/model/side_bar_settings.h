#pragma once

#include "app/model/side_bar_rules.h"

#include <wx/string.h>

class wxConfigBase;

namespace app {

// A side bar's stored values in a settings store, under one group.
class ConfigSideBarSource : public SideBarSettingsSource {
public:
    ConfigSideBarSource(const wxConfigBase& config, const wxString& group) : config_(config), group_(group) {}
    std::optional<std::wstring> Read(const std::wstring& key) const override;

private:
    const wxConfigBase& config_;
    wxString group_;
};

} // namespace app
