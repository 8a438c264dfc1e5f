#pragma once

#include <cstdint>

namespace Solvane {

// The commands' own codes beside the drive-support library's.
inline constexpr int32_t kUnknownDriveId = 4251;
inline constexpr int32_t kWriteAccessRejected = 4252;

} // namespace Solvane
