#pragma once

#include "zk/restext/res_text.h"

namespace diagnostics::texts {

// The multi-pump panel: row labels, cell texts and the mode lines.
extern zkx::ResText PumpFunctionRow;
extern zkx::ResText PumpAddressRow;
extern zkx::ResText PumpStatusRow;
extern zkx::ResText PumpTargetSpeedRow;
extern zkx::ResText PumpActualSpeedRow;
extern zkx::ResText PumpOperatingHoursRow;
extern zkx::ResText PumpTargetPressureRow;
extern zkx::ResText PumpActualPressureRow;
extern zkx::ResText PumpMaster;
extern zkx::ResText PumpSlave;
extern zkx::ResText PumpSecondMaster;
extern zkx::ResText PumpInactive;
extern zkx::ResText PumpTimeout;
extern zkx::ResText NotInMultiPumpMode;
extern zkx::ResText ConfiguredAsSlave;
extern zkx::ResText ConfiguredAsEmergencySlave;
extern zkx::ResTextButton AcknowledgeSlaveErrors;

// The multi-pump frame's first menu.
extern zkx::ResTextMenu MultiPumpMenu;

} // namespace diagnostics::texts
