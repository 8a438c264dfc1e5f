/*
 * Looks up a key below the source's group in a wxWidgets configuration and returns nothing when
 * the key is missing.
 */
#include "app/model/side_bar_settings.h"

#include <wx/confbase.h>

namespace app {

std::optional<std::wstring> ConfigSideBarSource::Read(const std::wstring& key) const
{
    wxString text;
    if (!config_.Read(group_ + "/" + key, &text))
        return std::nullopt;
    return text.ToStdWstring();
}

} // namespace app
