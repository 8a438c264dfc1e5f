#pragma once

#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/native_id.h"

#include <array>

namespace Solvane {

// The Solvane drive's numbers, each named once. Those the family-free layers
// name too are in model/document_ids.h, those both families name in
// drives/common/drive_ids.h; both are taken over here by name.
using drives::kErrorWord2Id;
using drives::kRemoteOnOffId;
using drives::kRemoteSetpointId;
using drives::kSwitchOffId;
using zkx::kDeviceNameId;
using zkx::kDriveStateId;
using zkx::kFirstHistoryEntryId;
using zkx::kSerialNumberId;
using zkx::document_notification::kDriveIdValue;
using zkx::document_notification::kReadEnd;

// The drive's speed, a value of the drive state; a drive's first side bar
// shows it alone.
inline constexpr zkx::NativeID kSolvaneDriveSpeedId = 0x70101;
inline constexpr zkx::NativeID kDefaultSideBarIds[] = {kSolvaneDriveSpeedId};

// What one read brings: all drive information, the drive state
// (kDriveStateId) with the inputs and outputs, and the drive variables.
inline constexpr zkx::NativeID kSolvaneInformationId = 0x50000;
inline constexpr zkx::NativeID kSolvaneVariablesId = 0x170000;
// The drive-state value that comes with the variables.
inline constexpr zkx::NativeID kSolvaneStateVariableId = 0x70102;

// The error history, and the actual values that carry the times of its
// entries (instances 1 to 4 of actual value 13).
inline constexpr zkx::NativeID kSolvaneErrorHistoryId = 0x6000D;
inline constexpr std::array<zkx::NativeID, 4> kSolvaneErrorTimeIds = {0x603F5, 0x607DD, 0x60BC5, 0x60FAD};

// Read from every connected drive, in this order: the information, the drive
// state, the variables, the error history and the time stamps of its four
// entries.
inline constexpr std::array<zkx::NativeID, 8> kSolvaneFixedReadIds = {
    kSolvaneInformationId,   kDriveStateId,           kSolvaneVariablesId,     kSolvaneErrorHistoryId,
    kSolvaneErrorTimeIds[0], kSolvaneErrorTimeIds[1], kSolvaneErrorTimeIds[2], kSolvaneErrorTimeIds[3]};

// What the replies carry besides values: the drive id's text (the serial
// number the document keeps is kSerialNumberId), and the reply to a write of
// the whole list, whose id a Dravik drive's stimulation writes answer under.
inline constexpr zkx::NativeID kSolvaneDriveIdTextId = 0x50032;
inline constexpr zkx::NativeID kSolvaneWholeListWriteId = 0xD0000; // number-check: second meaning
// The ids the library reads, groups 1 to 23: a request outside them is not
// read, a reply outside them is not taken.
inline constexpr zkx::NativeID kSolvaneFirstValueId = 0x10000;
inline constexpr zkx::NativeID kSolvaneLastValueId = 0x17FFFF;

} // namespace Solvane
