/*
 * Cuts an id list into consecutive copied runs; an empty list gives no columns.
 */
#include "diagnostics/model/simulation_columns.h"

#include <algorithm>

namespace diagnostics {

std::vector<std::vector<zkx::NativeID>> SplitSimulationColumns(const std::vector<zkx::NativeID>& ids)
{
    std::vector<std::vector<zkx::NativeID>> columns;
    for (size_t start = 0; start < ids.size(); start += kSimulationColumnHeight) {
        // The last run stops at the list's end: of 1200 ids the third covers 1000 to 1199.
        const size_t end = std::min(ids.size(), start + kSimulationColumnHeight);
        columns.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(start),
                             ids.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return columns;
}

} // namespace diagnostics
