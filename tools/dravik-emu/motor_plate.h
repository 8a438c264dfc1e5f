#pragma once

// The motor's rating plate as the drive's parameter records hold it, and the
// values the drive keeps in a parameter record: the parameters the drive's
// own functions read and the self-commissioning writes.

#include "fixture.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace dravik_emu {

enum class MotorKind { kSynchronous = 0, kAsynchronous = 1, kReluctance = 2 };

// The parameter numbers of the default drive's list (the records of table 9).
namespace motor_parameter {
inline constexpr uint16_t kRatedVoltage = 324;
inline constexpr uint16_t kRatedCurrent = 326;
inline constexpr uint16_t kRatedPower = 327;
inline constexpr uint16_t kCosPhi = 328;
inline constexpr uint16_t kRatedSpeed = 329;
inline constexpr uint16_t kRatedFrequency = 330;
inline constexpr uint16_t kPolePairs = 366;
inline constexpr uint16_t kMotorKind = 368;
inline constexpr uint16_t kRotorTimeConstant = 369;
inline constexpr uint16_t kMagnetisingCurrent = 370;
inline constexpr uint16_t kStatorResistance = 371;
} // namespace motor_parameter

// Where a parameter record keeps its values: the second data set's, then
// the first's.
inline constexpr std::size_t kRecordSecondValueOffset = 52;
inline constexpr std::size_t kRecordValueOffset = 56;

// The rating plate as the records hold it; a value the drive lacks reads 0.
struct RatingPlate {
    double ratedVolts = 0;
    double ratedAmps = 0;
    double ratedWatts = 0;
    double cosPhi = 0;
    double ratedRpm = 0;
    double ratedHz = 0;
    int polePairs = 0;
    MotorKind kind = MotorKind::kAsynchronous;
};

RatingPlate PlateOfRecords(const std::map<uint16_t, Record>& records);

// The value of a parameter record (its "value" as a float); 0 without the record.
double RecordValue(const std::map<uint16_t, Record>& records, uint16_t parameter);
// Sets the record's value and its second data set's value; a record the
// drive lacks stays missing.
void SetRecordValue(std::map<uint16_t, Record>& records, uint16_t parameter, float value);

} // namespace dravik_emu
