/*
 * Reads and writes the float values inside parameter records and gathers the motor's rating plate
 * from them. A missing record or a value that is not finite reads 0, so users of the plate must
 * check a figure before dividing by it.
 */
#include "motor_plate.h"

#include <bit>
#include <cmath>

namespace dravik_emu {
namespace {

float RecordFloatAt(const Record& record, std::size_t offset)
{
    // Built up from the lowest byte, so the host's byte order does not matter: 00 00 80 3F reads
    // as 1.0. The four bytes must lie within the record.
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= uint32_t{record[offset + i]} << (8 * i);
    return std::bit_cast<float>(bits);
}

void PutFloat(Record& record, std::size_t offset, float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace

double RecordValue(const std::map<uint16_t, Record>& records, uint16_t parameter)
{
    const auto it = records.find(parameter);
    if (it == records.end())
        return 0;
    const float value = RecordFloatAt(it->second, kRecordValueOffset);
    return std::isfinite(value) ? value : 0;
}

void SetRecordValue(std::map<uint16_t, Record>& records, uint16_t parameter, float value)
{
    const auto it = records.find(parameter);
    if (it == records.end())
        return;
    // Both data sets get the value, so it holds whichever of them is active.
    PutFloat(it->second, kRecordSecondValueOffset, value);
    PutFloat(it->second, kRecordValueOffset, value);
}

RatingPlate PlateOfRecords(const std::map<uint16_t, Record>& records)
{
    namespace p = motor_parameter;
    RatingPlate plate;
    plate.ratedVolts = RecordValue(records, p::kRatedVoltage);
    plate.ratedAmps = RecordValue(records, p::kRatedCurrent);
    plate.ratedWatts = RecordValue(records, p::kRatedPower);
    plate.cosPhi = RecordValue(records, p::kCosPhi);
    plate.ratedRpm = RecordValue(records, p::kRatedSpeed);
    plate.ratedHz = RecordValue(records, p::kRatedFrequency);
    plate.polePairs = static_cast<int>(std::lround(RecordValue(records, p::kPolePairs)));
    // A missing record would read 0 and so mean synchronous; the check keeps the default,
    // asynchronous.
    if (records.contains(p::kMotorKind)) {
        const long kind = std::lround(RecordValue(records, p::kMotorKind));
        plate.kind = kind == 0 ? MotorKind::kSynchronous : kind == 2 ? MotorKind::kReluctance : MotorKind::kAsynchronous;
    }
    return plate;
}

} // namespace dravik_emu
