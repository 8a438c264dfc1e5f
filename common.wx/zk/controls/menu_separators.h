#pragma once

// Which separators of a menu say nothing: those before the first item,
// the earlier of two in a row and those after the last item.

#include <cstddef>
#include <vector>

namespace zk {

// Positions of the surplus separators among the items (true: a
// separator), from the last to the first, so deleting them in that order
// keeps the remaining positions valid.
std::vector<size_t> SurplusSeparators(const std::vector<bool>& isSeparator);

} // namespace zk
