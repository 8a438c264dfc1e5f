#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace Solvane {

using zkx::NativeID;

// Solvane parameters (group 2) exist for indexes below 4000; outside that
// range the identifier is 0, which names nothing. Only the index's low 16
// bits count, in every group.
inline constexpr uint32_t kSolvaneParameterLimit = 4000;

NativeID MakeSolvaneNativeId(uint16_t group, uint32_t index);

} // namespace Solvane
