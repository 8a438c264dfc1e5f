#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace dravik {

// Drive numbers and files that several parts of the Dravik document name.
inline constexpr zkx::NativeID kDriveStateId = 0x70058;
inline constexpr zkx::NativeID kActiveDataSetId = 0x700C2;
inline constexpr zkx::NativeID kUserNameId = 0x200BD;
inline constexpr zkx::NativeID kSetpointId = 0xD005B;
inline constexpr zkx::NativeID kRemoteSetpointId = 0xD005D;
inline constexpr zkx::NativeID kRemoteOnOffId = 0xD005E;
// The raw floats of the three analog inputs.
inline constexpr zkx::NativeID kAnalogInput1RawId = 0x60090;
inline constexpr zkx::NativeID kAnalogInput2RawId = 0x60091;
inline constexpr zkx::NativeID kAnalogInput3RawId = 0x600EB;
// Its "def_name" holds the language of the names the drive keeps.
inline constexpr zkx::NativeID kTextLanguageId = 0x20101;
inline constexpr zkx::NativeID kDataSetSelectionId = 0x2008A;
// The selector whose value and "value_2" tell which parameters the drive has.
inline constexpr zkx::NativeID kDriveTypeId = 0x2016E;
inline constexpr zkx::NativeID kStatusWordId = 0x70075;
// The status word's bit that says the manual override is switched off.
inline constexpr uint32_t kManualOverrideOffBit = 0x100000;
// The empty object that stands for the lookup-table data in the panels.
inline constexpr zkx::NativeID kLutPanelId = 0x192710;
// The id a stimulation write and a simulation write answer under.
inline constexpr zkx::NativeID kStimulationReplyId = 0xD0000;
inline constexpr zkx::NativeID kSimulationReplyId = 0x220000;
// The lookup-table headers and the values that depend on them.
inline constexpr zkx::NativeID kLutHeader1Id = 0x190000;
inline constexpr zkx::NativeID kLutHeader1DependentId = 0x190008;
inline constexpr zkx::NativeID kLutHeader2Id = 0x19000A;
inline constexpr zkx::NativeID kLutHeader2DependentId = 0x190012;
// The parameters that bound the analog inputs' driven values.
inline constexpr zkx::NativeID kAnalogInput1BoundId = 0x20067;
inline constexpr zkx::NativeID kAnalogInput2BoundId = 0x2006A;
inline constexpr zkx::NativeID kAnalogInput3BoundId = 0x200F5;
inline constexpr const wchar_t* kCustomOverlay = L"resources/customParameter.xml";

} // namespace dravik
