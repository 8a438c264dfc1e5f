#pragma once

#include "model/native_id.h"

namespace zkx {

// Drive numbers that several parts of the document core name.
inline constexpr NativeID kUserAccessStampId = 0xF0001;
// How a file's device type is checked before a transfer writes it.
inline constexpr NativeID kDeviceCheckModeId = 0xF0002;
inline constexpr NativeID kDeviceTypeTextId = 0x5000C;
// Its "def_name" holds the language of the names the drive keeps.
inline constexpr NativeID kTextLanguageId = 0x20101;
inline constexpr NativeID kDataSetSelectionId = 0x2008A;
// The selector whose "value" and "value_2" tell which parameters the drive
// has; its write level guards the lookup table and the pulse map too.
inline constexpr NativeID kDriveTypeId = 0x2016E;
inline constexpr NativeID kActiveDataSetId = 0x700C2;
// The lookup table and the pulse map, each written as one block.
inline constexpr NativeID kLutId = 0x180001;
inline constexpr NativeID kPulseMapId = 0x1C0001;
// The empty object that stands for the lookup-table data in the panels.
inline constexpr NativeID kLutPanelId = 0x192710;
// The feature information the drive reports, and its 512-character text.
inline constexpr NativeID kFeatureInfoId = 0x230001;
inline constexpr NativeID kFeatureTextId = 0x230002;
// The program version a file was written by.
inline constexpr NativeID kFileVersionId = 0x1F0001;
// The drive's software version text, "01.23".
inline constexpr NativeID kSoftwareVersionId = 0xC0001;
// The panel record the check of the labels' language passes over.
inline constexpr NativeID kNoLanguageCheckId = 0xE0029;

} // namespace zkx
