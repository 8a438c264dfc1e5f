#pragma once

#include "zk/restext/res_text.h"

namespace diagnostics::texts {

// The PROFINET name dialog: its buttons and the message of each refused name.
extern zkx::ResTextButton ProfinetRead;
extern zkx::ResTextButton ProfinetWrite;
extern zkx::ResTextError ProfinetTooLong;
extern zkx::ResTextError ProfinetInvalidChar;
extern zkx::ResTextError ProfinetInvalidFirstChar;
extern zkx::ResTextError ProfinetInvalidLastChar;
extern zkx::ResTextError ProfinetInvalidName;
extern zkx::ResTextError ProfinetInvalidSubstring;
extern zkx::ResTextError ProfinetSubstringTooLong;
// The rule shown under the field: $1 the name's, $2 a label's length.
extern zkx::ResText ProfinetRule;
extern zkx::ResText ProfinetEmptyAllowed;

// The Bluetooth name dialog.
extern zkx::ResTextButton BluetoothRead;
extern zkx::ResTextButton BluetoothWrite;
extern zkx::ResTextError BluetoothInvalidName;
// $1 the name's length.
extern zkx::ResText BluetoothRule;

// The confirmations before the history is deleted or the EtherNet/IP
// parameters are reset.
extern zkx::ResTextButton DeleteHistoryButton;
extern zkx::ResText EthernetIpResetWarning;
extern zkx::ResTextButton EthernetIpResetButton;

// The simulation pane's buttons.
extern zkx::ResTextButton SimulationInit;
extern zkx::ResTextButton SimulationReset;

// The device information frame's first menu.
extern zkx::ResTextMenu DeviceInfoMenu;

} // namespace diagnostics::texts
