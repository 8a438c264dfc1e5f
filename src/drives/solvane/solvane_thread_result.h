#pragma once

// What the Solvane commands and the thread answer beside the connection's
// and the library's codes.

#include <cstdint>

namespace Solvane {

// A value id the thread does not read: outside groups 1 to 23, or a group
// without a read.
inline constexpr int32_t kSolvaneValueNotRead = 8;
// The device oscilloscope has no sample store.
inline constexpr int32_t kSolvaneNoScopeData = 4201;
// A command that will not run: no thread, or the thread stopped or let go.
inline constexpr int32_t kSolvaneNoThread = 4205;

} // namespace Solvane
