#pragma once

#include "drives/dravik/link/ziv_feature_block.h"

#include <cstdint>
#include <limits>

namespace ZIV {

// A firmware version that could not be decoded counts as the newest.
inline constexpr uint32_t kZivNewestVersion = std::numeric_limits<uint32_t>::max();

// The feature block of a drive that gives none of its own (or none that is
// valid), from its device kind and firmware version (major << 16 | minor).
// Bits 0 and 1, which say that a block came from the drive, stay clear.
ZivFeatureBlock DefaultFeatureFlags(uint8_t deviceKind, uint32_t version);

} // namespace ZIV
