#pragma once

#include "drives/common/drive_ids.h"
#include "model/native_id.h"

#include <cstdint>
#include <utility>

namespace dravik {

// The operating values the simulator fills in, each with the value table it
// shows.
inline constexpr std::pair<zkx::NativeID, uint16_t> kSimulatedValues[] = {
    {0x60049, 73}, {0x6004A, 74}, {0x6004B, 75}, {0x6004E, 78}, {0x60061, 97},
    {0x60062, 98}, {0x60064, 100}, {0x60065, 101}, {0x60068, 104},
};
// The state and error words the simulated drive keeps at zero.
inline constexpr zkx::NativeID kSimulatorZeroIds[] = {drives::kWarningWord2Id, drives::kErrorWord2Id,
                                                      drives::kWarningWord1Id, drives::kErrorWord1Id};

} // namespace dravik
