#pragma once

#include "model/native_id.h"

#include <cstdint>
#include <vector>

namespace ZIV {

using zkx::NativeID;

// How the Dravik family forms identifiers from the indexes of its records.
// Parameters (group 2) and panel records (group 14) exist for indexes below
// 1024 only; outside that range the identifier is 0, which names nothing.
inline constexpr uint16_t kZivIndexLimit = 1024;

NativeID MakeParameterId(uint32_t index);
NativeID MakeMmiId(uint32_t index);
NativeID MakeZivNativeId(uint16_t group, uint32_t index);
// The identification ids read first: zkx::kDeviceInfoGroupIds.
void AddDeviceInfoGroupIds(std::vector<NativeID>& list);

} // namespace ZIV
