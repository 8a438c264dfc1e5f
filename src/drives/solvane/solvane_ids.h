#pragma once

#include "model/native_id.h"

#include <array>

namespace Solvane {

// The device name of the identification, which also keeps the settings of
// the drive's windows apart.
inline constexpr zkx::NativeID kDeviceNameId = 0x50020;
// The values a drive's first side bar shows.
inline constexpr zkx::NativeID kDefaultSideBarIds[] = {0x70101};

// What one read brings: all drive information, the drive state with the
// inputs and outputs, and the drive variables.
inline constexpr zkx::NativeID kSolvaneInformationId = 0x50000;
inline constexpr zkx::NativeID kSolvaneDriveStateId = 0x70058;
inline constexpr zkx::NativeID kSolvaneVariablesId = 0x170000;
// The drive-state value that comes with the variables.
inline constexpr zkx::NativeID kSolvaneStateVariableId = 0x70102;

// The PC-side control values of a Solvane document.
inline constexpr zkx::NativeID kSolvanePcSetpointId = 0xD005D;
inline constexpr zkx::NativeID kSolvaneRunCommandId = 0xD005E;
inline constexpr zkx::NativeID kSolvaneManualStopId = 0xD005C;

// Read from every connected drive, in this order: the information, the drive
// state, the variables, the error history and the time stamps of its four
// entries (instances 1 to 4 of actual value 13).
inline constexpr std::array<zkx::NativeID, 8> kSolvaneFixedReadIds = {
    kSolvaneInformationId, kSolvaneDriveStateId, kSolvaneVariablesId, 0x6000D, 0x603F5, 0x607DD, 0x60BC5, 0x60FAD};

// What the replies carry besides values: the drive id's text and the serial
// number the document keeps, the end of the initial read that the read
// dialog posts, the reply to a write of the whole list, and the ids a value
// reply may answer under.
inline constexpr zkx::NativeID kSolvaneDriveIdTextId = 0x50032;
inline constexpr zkx::NativeID kSolvaneSerialNumberTextId = 0x50006;
inline constexpr zkx::NativeID kSolvaneReadCompleteId = 0x10001;
inline constexpr zkx::NativeID kSolvaneWholeListWriteId = 0xD0000;
inline constexpr zkx::NativeID kSolvaneFirstReplyId = 0x10000;
inline constexpr zkx::NativeID kSolvaneLastReplyId = 0x17FFFF;

} // namespace Solvane
