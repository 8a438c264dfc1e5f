/*
 * Defines the multi-pump panel's text objects, most of them from a group name, a key and the
 * English wording. They are globals built at program start, so initialisers of globals in other
 * source files must not rely on them being ready.
 */
#include "diagnostics/model/multipump_texts.h"

namespace diagnostics::texts {

namespace {
constexpr wchar_t kMultipump[] = L"Multipump";
} // namespace

zkx::ResText PumpFunctionRow(kMultipump, L"function", L"Function");
zkx::ResText PumpAddressRow(kMultipump, L"address", L"Address");
zkx::ResText PumpStatusRow(kMultipump, L"status", L"Status");
zkx::ResText PumpTargetSpeedRow(kMultipump, L"target speed", L"Target speed");
zkx::ResText PumpActualSpeedRow(kMultipump, L"actual speed", L"Actual speed");
zkx::ResText PumpOperatingHoursRow(kMultipump, L"operating hours", L"Operating hours");
zkx::ResText PumpTargetPressureRow(kMultipump, L"target pressure", L"Target pressure");
zkx::ResText PumpActualPressureRow(kMultipump, L"actual pressure", L"Actual pressure");
zkx::ResText PumpMaster(kMultipump, L"master", L"Master");
zkx::ResText PumpSlave(kMultipump, L"slave", L"Slave");
// The model's tests compare the function row with this exact wording, so a change here has to be
// made there too.
zkx::ResText PumpSecondMaster(kMultipump, L"secound master", L"Secound Master");
zkx::ResText PumpInactive(kMultipump, L"inactive", L"Inactive");
zkx::ResText PumpTimeout(kMultipump, L"timeout", L"Timeout");
zkx::ResText NotInMultiPumpMode(kMultipump, L"not in mode", L"Not in multipump mode.");
zkx::ResText ConfiguredAsSlave(kMultipump, L"config slave", L"Configured as slave.");
zkx::ResText ConfiguredAsEmergencySlave(kMultipump, L"config slave em", L"Configured as slave with emergency mode.");
// Takes no separate key: the group is followed directly by the caption.
zkx::ResTextButton AcknowledgeSlaveErrors(kMultipump, L"&Acknowledge slave errores");

// Grouped under the frame's name, not under kMultipump.
zkx::ResTextMenu MultiPumpMenu(L"MultiPumpFrame", L"File", L"&MultiPump");

} // namespace diagnostics::texts
