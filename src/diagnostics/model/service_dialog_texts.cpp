/*
 * Defines the texts of the service dialogs, the simulation pane and the device information frame
 * as global objects, grouped by the dialog they belong to. Code using them sees the declarations
 * in the header, so a name or type changed here must change there as well.
 */
#include "diagnostics/model/service_dialog_texts.h"

namespace diagnostics::texts {

namespace {
// Shared by all texts of one dialog, so that their group names cannot drift apart.
constexpr wchar_t kProfinet[] = L"ProfinetNameDialog";
constexpr wchar_t kBluetooth[] = L"BluetoothNameDialog";
} // namespace

zkx::ResTextButton ProfinetRead(kProfinet, L"&Read");
zkx::ResTextButton ProfinetWrite(kProfinet, L"&Write");
zkx::ResTextError ProfinetTooLong(kProfinet, L"tooLong", L"PROFINET name too long");
// The code that shows the message has to supply the position for $1.
zkx::ResTextError ProfinetInvalidChar(kProfinet, L"invalidChar", L"Invalid character at position $1");
zkx::ResTextError ProfinetInvalidFirstChar(kProfinet, L"invalidFirstChar", L"Invalid first character");
zkx::ResTextError ProfinetInvalidLastChar(kProfinet, L"invalidLastChar", L"Invalid last character");
zkx::ResTextError ProfinetInvalidName(kProfinet, L"invalidName", L"Invalid PROFINET name");
zkx::ResTextError ProfinetInvalidSubstring(kProfinet, L"invalidSubstring", L"Invalid substring");
zkx::ResTextError ProfinetSubstringTooLong(kProfinet, L"subTooLong", L"Substring too long");
// Both lengths are placeholders, so the limits are not repeated in the wording. A name such as
// port-001 uses permitted characters and is still ruled out by the last part.
zkx::ResText ProfinetRule(kProfinet, L"rule",
                          L"Up to $1 characters: up to four labels joined by '.', each up to $2 of a-z, 0-9 "
                          L"and '-', not beginning or ending with '-'; not port-nnn, port-nnn-nnnnn or n.n.n.n.");
// Kept apart from the rule so that it can be shown or left out by itself.
zkx::ResText ProfinetEmptyAllowed(kProfinet, L"ruleEmpty", L"An empty name is allowed.");

zkx::ResTextButton BluetoothRead(kBluetooth, L"&Read");
zkx::ResTextButton BluetoothWrite(kBluetooth, L"&Write");
zkx::ResTextError BluetoothInvalidName(kBluetooth, L"invalidName", L"Invalid Bluetooth name");
zkx::ResText BluetoothRule(kBluetooth, L"rule", L"Up to $1 characters: letters, digits, '-', ' ' and '_'.");

zkx::ResTextButton DeleteHistoryButton(L"DeleteErrorHistoryDialog", L"&delete");
// "EhterNet/IP" is the drive maker's own wording, kept as it stands.
zkx::ResText EthernetIpResetWarning(L"EthernetipParameterResetDialog", L"warning",
                                    L"This resets all EhterNet/IP parameter.\nThis process cannot be undone.");
zkx::ResTextButton EthernetIpResetButton(L"EthernetipParameterResetDialog", L"&reset");

zkx::ResTextButton SimulationInit(L"Simulation", L"&Init");
zkx::ResTextButton SimulationReset(L"Simulation", L"&Reset");

zkx::ResTextMenu DeviceInfoMenu(L"DeviceInfoFrame", L"File", L"&Device Info");

} // namespace diagnostics::texts
