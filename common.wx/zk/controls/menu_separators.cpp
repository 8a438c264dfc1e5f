#include "zk/controls/menu_separators.h"

#include <algorithm>

namespace zk {

std::vector<size_t> SurplusSeparators(const std::vector<bool>& isSeparator)
{
    std::vector<size_t> surplus;
    bool afterItem = false; // an item stands before, with no separator kept since
    size_t pendingSeparator = isSeparator.size();
    for (size_t i = 0; i < isSeparator.size(); ++i) {
        if (!isSeparator[i]) {
            afterItem = true;
            pendingSeparator = isSeparator.size();
            continue;
        }
        if (!afterItem) {
            surplus.push_back(i); // leading
            continue;
        }
        if (pendingSeparator != isSeparator.size())
            surplus.push_back(pendingSeparator); // the earlier of two in a row
        pendingSeparator = i;
    }
    if (pendingSeparator != isSeparator.size())
        surplus.push_back(pendingSeparator); // trailing
    std::sort(surplus.rbegin(), surplus.rend());
    return surplus;
}

} // namespace zk
