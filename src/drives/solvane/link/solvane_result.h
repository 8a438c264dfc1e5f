#pragma once

#include <cstdint>

namespace Solvane {

// The commands' own codes beside the drive-support library's.
// No copy of the drive-support library could be loaded with all its entries.
inline constexpr int32_t kDriveSupportUnusable = 4208;
inline constexpr int32_t kUnknownDriveId = 4251;
inline constexpr int32_t kWriteAccessRejected = 4252;

} // namespace Solvane
