#pragma once

#include "app/panes/side_bar_panel.h"
#include "feature_base/items/control_item.h"

#include <vector>

namespace panes_test {

// The value ids of the side bar's items, top to bottom.
inline std::vector<zkx::NativeID> IdsOf(const SideBarPanel& sideBar)
{
    std::vector<zkx::NativeID> ids;
    for (const ControlItem* control : sideBar.GetControls())
        ids.push_back(control->GetValueId());
    return ids;
}

} // namespace panes_test
