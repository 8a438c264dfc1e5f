#include "zkx/settings/access_level_setting.h"

#include <wx/confbase.h>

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
    wxConfigBase* settings = wxConfigBase::Get(true);
    int level = 0;
    if (!settings || !settings->Read(kAccessLevelKey, &level))
        return std::nullopt;
    return level;
}

} // namespace zkx
