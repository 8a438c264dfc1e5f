#pragma once

// The simulation pane lays its values out in columns of a fixed height.

#include "model/native_id.h"

#include <cstddef>
#include <vector>

namespace diagnostics {

inline constexpr size_t kSimulationColumnHeight = 500;

// Consecutive runs of at most kSimulationColumnHeight ids, in order.
std::vector<std::vector<zkx::NativeID>> SplitSimulationColumns(const std::vector<zkx::NativeID>& ids);

} // namespace diagnostics
