#pragma once

// The two Solvane variants as the drive id tells them, and the drive type
// code most library entries take beside the drive address.

#include <cstdint>

namespace Solvane {

// 2 standard variant, 1 E variant, 0 not identified.
using SolvaneDriveTypeCode = int32_t;
inline constexpr SolvaneDriveTypeCode kSolvaneTypeUnknown = 0;
inline constexpr SolvaneDriveTypeCode kSolvaneTypeE = 1;
inline constexpr SolvaneDriveTypeCode kSolvaneTypeStandard = 2;

// Low byte 2 and bits 12 to 15 clear; bits 8 to 11 and the high word do not
// count.
constexpr bool IsSolvaneStandardVariant(int32_t driveId)
{
    return (static_cast<uint32_t>(driveId) & 0xF0FFu) == 0x0002u;
}

// The low word lies from 0x1000 to 0x1FFF.
constexpr bool IsSolvaneEVariant(int32_t driveId)
{
    return (static_cast<uint32_t>(driveId) & 0xF000u) == 0x1000u;
}

constexpr SolvaneDriveTypeCode SolvaneDriveTypeOf(int32_t driveId)
{
    if (IsSolvaneStandardVariant(driveId))
        return kSolvaneTypeStandard;
    return IsSolvaneEVariant(driveId) ? kSolvaneTypeE : kSolvaneTypeUnknown;
}

} // namespace Solvane
