/*
 * Keeps one integer in the global settings store under an absolute key, so the store's current
 * path does not matter.
 */
#include "zkx/settings/access_level_setting.h"

#include "zkx/settings/int_setting.h"

#include <wx/confbase.h>

#include <climits>

namespace zkx {
namespace {

constexpr char kAccessLevelKey[] = "/LastRun/App/AccessLevel";

} // namespace

void StoreAccessLevel(int level)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (!settings)
        return;
    settings->Write(kAccessLevelKey, level);
    settings->Flush();
}

std::optional<int> ReadStoredAccessLevel()
{
    const wxConfigBase* settings = wxConfigBase::Get(true);
    if (!settings)
        return std::nullopt;
    // The full int range refuses only numbers that an int cannot hold.
    return ReadIntSetting(*settings, kAccessLevelKey, INT_MIN, INT_MAX);
}

} // namespace zkx
