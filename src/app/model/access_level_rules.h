#pragma once

#include "app/model/brand_file_texts.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// What choosing an access level changes: the level kept and stored at once as
// "AccessLevel" in "/LastRun/App", whether the Download template is in the
// document manager's list, and the all-files filter.
struct AccessLevelChange {
    int level_ = 2;
    bool downloadTemplateListed_ = false;
    std::wstring allFilesFilter_;
};

// None for a level outside 2 to the maximum (5): nothing changes and nothing
// is written.
std::optional<AccessLevelChange> ChangeAccessLevel(int level, const BrandFileTexts& brand);

// The access-level dialog's items, "%d : %s" from level 2 to the maximum with
// the "AccessLevel" names; item i stands for level i + 2.
std::vector<std::wstring> AccessLevelChoiceItems(int maxAccessLevel);

} // namespace app
