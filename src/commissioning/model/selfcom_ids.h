#pragma once

// The ids the self-commissioning wizard reads, subscribes and shows.

#include "model/native_id.h"

#include <array>

namespace commissioning::selfcom_ids {

using zkx::NativeID;

inline constexpr NativeID kDriveState = 0x70058;
inline constexpr NativeID kErrorCode = 0x70075;
inline constexpr NativeID kErrorWord = 0x70077;
inline constexpr NativeID kActualSpeed = 0x6004A;
inline constexpr NativeID kActualCurrent = 0x6004B;
inline constexpr NativeID kPauseCode = 0x1400D1;
inline constexpr NativeID kProgress = 0x1400DC;
// The Config page's selector: other device types, type M.
inline constexpr NativeID kModeSelector = 0x2016E;
inline constexpr NativeID kModeSelectorM = 0x20170;

// The Config page's basic parameters, in the box's order; their meaning is
// the drive's.
inline constexpr NativeID kBasicA = 0x20144;
inline constexpr NativeID kBasicB = 0x20146;
inline constexpr NativeID kBasicC = 0x200CA;
inline constexpr NativeID kBasicD = 0x20147;
inline constexpr NativeID kBasicE = 0x20148;
inline constexpr NativeID kBasicF = 0x20149;
inline constexpr NativeID kBasicG = 0x2014A;
inline constexpr NativeID kBasicH = 0x201A2;
inline constexpr NativeID kBasicI = 0x2010B;
inline constexpr NativeID kBasicJ = 0x2018F;
inline constexpr std::array<NativeID, 10> kBasicItems = {kBasicA, kBasicB, kBasicC, kBasicD, kBasicE,
                                                         kBasicF, kBasicG, kBasicH, kBasicI, kBasicJ};

// The results: the rating, the saliency ratio and the harmonics, the
// numbers of the identified parameters by slot and their companion entries.
inline constexpr NativeID kRating = 0x1B0001;
inline constexpr NativeID kSaliency = 0x1B0002;
inline constexpr NativeID kHarmonics = 0x1B0003;
inline constexpr NativeID kIdentifiedSlots = 0x210000;
inline constexpr NativeID kIdentifiedCompanions = 0x210010;
// The Error page's error code of a drive that still has usable results.
inline constexpr int32_t kResultsReadyCode = 0x1000000;

// The error word of the one fault the Release page acknowledges itself; with
// error code 0 on the Error page it says the process finished.
inline constexpr int32_t kAutoAcknowledgedWord = 0x4000;

} // namespace commissioning::selfcom_ids
