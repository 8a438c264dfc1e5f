#pragma once

// The drive values the device oscilloscope's settings column names. Each
// drive type of the other family keeps its own settings under its device
// name (zkx::kDeviceNameId); the column hears of a change of the scaled
// values' scaling from zkx::document_notification::kScalingOrLimits.

#include "model/native_id.h"

namespace scope {

// Recording stops when this virtual output is true; the box only for drives that have it.
inline constexpr zkx::NativeID kVirtualOutputStopId = 0x80005;
// What a Dravik drive records without stored settings: speed and current.
inline constexpr zkx::NativeID kDefaultSignalIds[] = {0x60068, 0x6004B};
// The Dravik signals whose scaling follows other parameters, in the order
// they are refreshed.
inline constexpr zkx::NativeID kScaledSignalIds[] = {0x90005, 0x90006, 0x90009, 0x90001, 0x90002,
                                                     0x90007, 0x60090, 0x60091, 0x600EB};

} // namespace scope
