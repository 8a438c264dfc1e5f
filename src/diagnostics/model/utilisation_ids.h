#pragma once

// The drive values the utilisation statistics read: group 30, durations in
// seconds, each class labelled by the device description.

#include "drives/common/drive_ids.h"
#include "model/native_id.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace diagnostics {

using zkx::NativeID;

// Records: reading one stores its classes and reports the record's id.
using drives::kUtilisationExtendedRecordId;
using drives::kUtilisationFirstLoadRecordId;
using drives::kUtilisationSecondLoadRecordId;
using drives::kUtilisationTemperatureRecordId;

// Four internal-temperature classes, then four IGBT-temperature classes.
inline constexpr NativeID kFirstInternalTemperatureId = 0x1E000B;
inline constexpr NativeID kFirstIgbtTemperatureId = 0x1E000F;
inline constexpr size_t kTemperatureClasses = 4;
inline constexpr size_t kTemperatureRows = 2 * kTemperatureClasses;

// Seven load classes referred to each of four ratings, in id order: rated
// motor current, inverter rated current, rated motor power, rated motor
// frequency. The first set's labels name the classes of every set.
inline constexpr size_t kLoadClasses = 7;
inline constexpr std::array<NativeID, 4> kFirstLoadClassIds = {0x1E001F, 0x1E0029, 0x1E0033, 0x1E003D};

inline constexpr NativeID kFirstExtendedId = 0x1E0047;
inline constexpr size_t kExtendedRows = 15;

// Feature byte 6 bit 0x20: the drive keeps the extended record.
inline constexpr size_t kExtensionFeatureByte = 6;
inline constexpr uint8_t kExtensionFeatureBit = 0x20;

} // namespace diagnostics
