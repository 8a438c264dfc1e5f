#pragma once

#include "model/native_id.h"

namespace drives {

// The drive numbers both families name with one meaning, which the features
// above them name too. Each family takes them over by name.

// The four drive-state words, read as "value". Bit i of error word 1 is
// error i + 1, of error word 2 error i + 32; a warning word's bit concerns
// the same number. A Solvane drive keeps the number of its fault in error
// word 2 instead.
inline constexpr zkx::NativeID kErrorWord1Id = 0x70075;
inline constexpr zkx::NativeID kWarningWord1Id = 0x7008D;
inline constexpr zkx::NativeID kErrorWord2Id = 0x70077;
inline constexpr zkx::NativeID kWarningWord2Id = 0x70076;

// The PC-side control values of a document with remote control: the remote
// setpoint, the remote on/off command, and the switch that turns manual
// control off.
inline constexpr zkx::NativeID kRemoteSetpointId = 0xD005D;
inline constexpr zkx::NativeID kRemoteOnOffId = 0xD005E;
inline constexpr zkx::NativeID kSwitchOffId = 0xD005C;

} // namespace drives
