#pragma once

// What the Solvane commands and the thread answer beside the connection's
// and the library's codes and the link results every family shares
// (model/link_result.h: no sample store, no thread).

#include "model/link_result.h"

#include <cstdint>

namespace Solvane {

// A value id the thread does not read: outside groups 1 to 23, or a group
// without a read.
inline constexpr int32_t kSolvaneValueNotRead = 8;

} // namespace Solvane
