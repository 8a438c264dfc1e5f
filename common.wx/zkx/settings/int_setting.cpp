/*
 * Reads a long and narrows it only after the range check, so 4294967299 gives nothing instead of
 * 3.
 */
#include "zkx/settings/int_setting.h"

#include <wx/confbase.h>

namespace zkx {

std::optional<int> ReadIntSetting(const wxConfigBase& settings, const wxString& key, int low, int high)
{
    long value = 0;
    if (!settings.Read(key, &value) || value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace zkx
