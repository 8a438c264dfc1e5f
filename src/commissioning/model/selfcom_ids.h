#pragma once

// The ids the self-commissioning wizard reads, subscribes and shows: the
// family's and the shared ones by their own names, and those only the
// wizard names.

#include "drives/common/drive_ids.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/document_ids.h"
#include "model/native_id.h"

#include <array>

namespace commissioning::selfcom_ids {

using zkx::NativeID;

// The drive state, the two error words, and the motor's voltage (0: the
// motor stands still) and current.
using dravik::kMotorCurrentId;
using dravik::kMotorVoltageId;
using drives::kErrorWord1Id;
using drives::kErrorWord2Id;
using zkx::kDriveStateId;
inline constexpr NativeID kPauseCode = 0x1400D1;
inline constexpr NativeID kProgress = 0x1400DC;
// The Config page's selector: the drive type, for devices of type M the
// motor type.
using zkx::kDriveTypeId;
using zkx::kMotorTypeId;

// The Config page's basic parameters, in the box's order; the last three
// only the wizard names, and their meaning is the drive's.
inline constexpr NativeID kBasicH = 0x201A2;
inline constexpr NativeID kBasicI = 0x2010B;
inline constexpr NativeID kBasicJ = 0x2018F;
inline constexpr std::array<NativeID, 10> kBasicItems = {
    dravik::kRatedVoltageId, dravik::kRatedCurrentId, zkx::kExtraMotorParameterId, dravik::kRatedPowerId,
    dravik::kCosPhiId,       dravik::kRatedSpeedId,   dravik::kRatedFrequencyId,   kBasicH,
    kBasicI,                 kBasicJ};

// The results: the rating, the saliency ratio and the harmonics, the
// numbers of the identified parameters by slot and their companion entries.
using dravik::kCommissioningRatingId;
inline constexpr NativeID kSaliency = 0x1B0002;
inline constexpr NativeID kHarmonics = 0x1B0003;
using dravik::kIdentifiedParameterTableId;
inline constexpr NativeID kIdentifiedCompanions = 0x210010;
// The Error page's error code (error word 1) of a drive that still has
// usable results.
inline constexpr int32_t kResultsReadyCode = 0x1000000;

// The error word of the one fault the Release page acknowledges itself; with
// error code 0 on the Error page it says the process finished.
inline constexpr int32_t kAutoAcknowledgedWord = 0x4000;

} // namespace commissioning::selfcom_ids
