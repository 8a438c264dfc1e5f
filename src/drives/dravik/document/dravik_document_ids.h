#pragma once

#include "model/native_id.h"

namespace dravik {

// Drive numbers and files that several parts of the Dravik document name.
inline constexpr zkx::NativeID kDriveStateId = 0x70058;
inline constexpr zkx::NativeID kActiveDataSetId = 0x700C2;
inline constexpr zkx::NativeID kUserNameId = 0x200BD;
inline constexpr zkx::NativeID kSetpointId = 0xD005B;
inline constexpr zkx::NativeID kRemoteSetpointId = 0xD005D;
inline constexpr zkx::NativeID kRemoteOnOffId = 0xD005E;
inline constexpr const wchar_t* kCustomOverlay = L"resources/customParameter.xml";

} // namespace dravik
