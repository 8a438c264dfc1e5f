#pragma once

#include "model/native_id.h"

#include <algorithm>
#include <array>

namespace drives {

// The drive numbers both families name with one meaning, which the features
// above them name too, and those the family-free windows read from any drive
// that has them. Each family takes them over by name where its drive has them.

// The four drive-state words, read as "value". Bit i of error word 1 is
// error i + 1, of error word 2 error i + 32; a warning word's bit concerns
// the same number. A Solvane drive keeps the number of its fault in error
// word 2 instead.
inline constexpr zkx::NativeID kErrorWord1Id = 0x70075;
inline constexpr zkx::NativeID kWarningWord1Id = 0x7008D;
inline constexpr zkx::NativeID kErrorWord2Id = 0x70077;
inline constexpr zkx::NativeID kWarningWord2Id = 0x70076;
// The four in the order a drive's error state lists them.
inline constexpr std::array<zkx::NativeID, 4> kErrorWordIds{kWarningWord1Id, kErrorWord1Id, kWarningWord2Id,
                                                           kErrorWord2Id};

constexpr bool IsErrorWordId(zkx::NativeID id)
{
    return std::ranges::find(kErrorWordIds, id) != kErrorWordIds.end();
}

// The PC-side control values of a document with remote control: the remote
// setpoint, the remote on/off command, and the switch that turns manual
// control off.
inline constexpr zkx::NativeID kRemoteSetpointId = 0xD005D;
inline constexpr zkx::NativeID kRemoteOnOffId = 0xD005E;
inline constexpr zkx::NativeID kSwitchOffId = 0xD005C;
// The setpoint controller carries the switch and the run command;
// kRemoteSetpointId and kRemoteOnOffId may override both.
inline constexpr zkx::NativeID kSetpointId = 0xD005B;

// The type of the communication module fitted (0: none; 21 has a PROFINET
// name) and the drive's MAC address.
inline constexpr zkx::NativeID kModuleTypeId = 0x700C1;
inline constexpr zkx::NativeID kMacAddressId = 0x1D0001;
// The names a user gives the drive: the PROFINET station name, property
// "value"; the Bluetooth name, property "usr_name" (its "value" is not the
// name).
inline constexpr zkx::NativeID kProfinetNameId = 0x160001;
inline constexpr zkx::NativeID kBluetoothNameId = 0x200BD;

// The lookup table header, and its name field.
inline constexpr zkx::NativeID kLutHeaderId = 0x180000;
inline constexpr zkx::NativeID kLutNameId = 0x180006;

// The utilisation records: the temperatures and two sets of loads, and the
// extended record newer drives add.
inline constexpr zkx::NativeID kUtilisationTemperatureRecordId = 0x1E000A;
inline constexpr zkx::NativeID kUtilisationFirstLoadRecordId = 0x1E001E;
inline constexpr zkx::NativeID kUtilisationSecondLoadRecordId = 0x1E0032;
inline constexpr zkx::NativeID kUtilisationExtendedRecordId = 0x1E0046;

} // namespace drives
