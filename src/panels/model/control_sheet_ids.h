#pragma once

// The control parameters of the control sheet, top to bottom per column,
// and the parameters column 1 adds for the setpoint and PC on/off.

#include "model/native_id.h"

#include <array>

namespace panels::control_sheet_ids {

inline constexpr zkx::NativeID kSetpointController = 0xD005B;
inline constexpr zkx::NativeID kPCSetpoint = 0xD005D;
inline constexpr zkx::NativeID kPCOnOff = 0xD005E;
inline constexpr zkx::NativeID kSwitchOff = 0xD005C;
// Where a Dravik drive takes its setpoint and its on/off command from.
inline constexpr zkx::NativeID kDravikSetpointSource = 0x20005;
inline constexpr zkx::NativeID kDravikCommandSource = 0x20007;
// Where a Solvane drive of the standard and of the E variant takes its setpoint from.
inline constexpr zkx::NativeID kSolvaneStandardSetpointSource = 0x2000C;
inline constexpr zkx::NativeID kSolvaneESetpointSource = 0x20070;

inline constexpr std::array<zkx::NativeID, 6> kColumn2 = {0xD000B, 0xD000C, 0xD000D, 0xD000E, 0xD000F, 0xD0010};
// A gap follows the first three.
inline constexpr std::array<zkx::NativeID, 3> kColumn3BeforeGap = {0xD0001, 0xD0002, 0xD0003};
inline constexpr zkx::NativeID kColumn3AfterGap = 0xD0015;
inline constexpr std::array<zkx::NativeID, 5> kColumn4 = {0xD001F, 0xD0020, 0xD0021, 0xD0029, 0xD002A};

} // namespace panels::control_sheet_ids
