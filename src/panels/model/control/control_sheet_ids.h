#pragma once

// The control parameters of the control sheet, top to bottom per column.
// Column 1's other parameters and column 5 are the families' own: the
// setpoint source of the document's family, the setpoint controller and the
// sources of a Dravik drive (drives/dravik/link/dravik_ids.h), the remote
// setpoint, the remote on/off and the switch-off of both families
// (drives/common/drive_ids.h).

#include "model/native_id.h"

#include <array>

namespace panels::control_sheet_ids {

inline constexpr std::array<zkx::NativeID, 6> kColumn2 = {0xD000B, 0xD000C, 0xD000D, 0xD000E, 0xD000F, 0xD0010};
// A gap follows the first three.
inline constexpr std::array<zkx::NativeID, 3> kColumn3BeforeGap = {0xD0001, 0xD0002, 0xD0003};
inline constexpr zkx::NativeID kColumn3AfterGap = 0xD0015;
inline constexpr std::array<zkx::NativeID, 5> kColumn4 = {0xD001F, 0xD0020, 0xD0021, 0xD0029, 0xD002A};

} // namespace panels::control_sheet_ids
