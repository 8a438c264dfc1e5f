/*
 * Works out what an access level brings with it and which levels a person may pick; applying the
 * result is left to the caller.
 */
#include "app/model/access_level_rules.h"

#include "zk/app/app_services.h"
#include "zk/restext/message_texts.h"

#include <array>

namespace app {

std::optional<AccessLevelChange> ChangeAccessLevel(int level, const BrandFileTexts& brand)
{
    if (!zk::IsSettableAccessLevel(level))
        return std::nullopt;
    return AccessLevelChange{level, level > zk::kAccessUser, BuildAllFilesFilter(level, brand)};
}

std::vector<std::wstring> AccessLevelChoiceItems(int maxAccessLevel)
{
    namespace names = zkx::texts::access_level;
    const std::array<const zkx::ResText*, 4> levelNames = {&names::User, &names::Oem, &names::Application,
                                                           &names::Developer};
    std::vector<std::wstring> items;
    for (int level = zk::kAccessUser; level <= zk::kAccessDeveloper; ++level) {
        // The user level is listed even below a lower maximum, so the list is never empty; a
        // maximum of 3 gives the items for 2 and 3.
        if (level > zk::kAccessUser && level > maxAccessLevel)
            break;
        items.push_back(std::to_wstring(level) + L" : " + levelNames[level - zk::kAccessUser]->GetText());
    }
    return items;
}

} // namespace app
