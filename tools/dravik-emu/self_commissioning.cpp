/*
 * Simulates the drive's self-commissioning as a timed run that ends with motor figures worked out
 * from the rating plate. Start sets an end time, Command can call the run off, and AdvanceTo, once
 * that time has come, writes the results into the parameter records and into two result tables.
 * The end time is the run's whole state: while it is empty, AdvanceTo does nothing.
 */
#include "self_commissioning.h"

#include "drive_model.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace dravik_emu {
namespace {

constexpr uint32_t kStopCommand = 12;
constexpr std::size_t kListedParameters = 16;
// An induction motor rates average for sensorless control: nearly round,
// with little slot harmonics.
constexpr int32_t kInductionRating = 2;
constexpr float kInductionSaliency = 1.04f;
constexpr float kInductionHarmonics = 0.018f;
constexpr int32_t kPermanentMagnetNotice = -1;
constexpr int32_t kReluctanceNotice = -2;
// The stator copper's share of a motor's losses at its rated point.
constexpr double kStatorLossShare = 0.35;

void AppendLittleEndian(Bytes& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The rating, saliency ratio and harmonics (table 40).
Bytes RatingBytes(const Identification& found)
{
    Bytes bytes;
    AppendLittleEndian(bytes, static_cast<uint32_t>(found.rating), 4);
    // A negative rating is a notice about the kind of motor, so the ratio and harmonics are then
    // sent as 0.
    const bool figures = found.rating > 0;
    AppendLittleEndian(bytes, std::bit_cast<uint32_t>(figures ? found.saliencyRatio : 0.0f), 4);
    AppendLittleEndian(bytes, std::bit_cast<uint32_t>(figures ? found.harmonics : 0.0f), 4);
    return bytes;
}

// Sixteen parameter numbers, then the sixteen values found (table 42).
Bytes ResultBytes(const Identification& found)
{
    // The block always has 96 bytes, with the numbers in the first 32 and the floats after them;
    // unused places hold 0 in both halves.
    Bytes bytes;
    for (std::size_t i = 0; i < kListedParameters; ++i)
        AppendLittleEndian(bytes, i < found.parameters.size() ? found.parameters[i].first : 0, 2);
    for (std::size_t i = 0; i < kListedParameters; ++i) {
        const float value = i < found.parameters.size() ? found.parameters[i].second : 0.0f;
        AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value), 4);
    }
    return bytes;
}

std::optional<float> StatorResistance(const RatingPlate& plate)
{
    const double inputWatts = std::numbers::sqrt3 * plate.ratedVolts * plate.ratedAmps * plate.cosPhi;
    const double losses = inputWatts - plate.ratedWatts;
    // The first test prevents a division by zero; the second drops plates whose input power does
    // not exceed the shaft power, as with a missing voltage.
    if (plate.ratedAmps <= 0 || losses <= 0)
        return std::nullopt;
    return static_cast<float>(kStatorLossShare * losses / (3 * plate.ratedAmps * plate.ratedAmps));
}

} // namespace

Identification IdentifyMotor(const RatingPlate& plate)
{
    namespace p = motor_parameter;
    Identification found;
    const std::optional<float> resistance = StatorResistance(plate);
    // The other kinds have no slip to work from, so they get a notice and at most the stator
    // resistance.
    if (plate.kind != MotorKind::kAsynchronous) {
        found.rating = plate.kind == MotorKind::kSynchronous ? kPermanentMagnetNotice : kReluctanceNotice;
        if (resistance)
            found.parameters.emplace_back(p::kStatorResistance, *resistance);
        return found;
    }
    found.rating = kInductionRating;
    found.saliencyRatio = kInductionSaliency;
    found.harmonics = kInductionHarmonics;
    const bool rated = plate.ratedAmps > 0 && plate.cosPhi > 0 && plate.cosPhi < 1;
    // The part of the rated current that does no work: 15.2 A at a cos phi of 0.82 gives 8.7 A. A
    // cos phi of 1 would make it 0 and the division below impossible, hence the strict bound.
    const double magnetisingAmps = rated ? plate.ratedAmps * std::sqrt(1 - plate.cosPhi * plate.cosPhi) : 0;
    const double slipHz = plate.ratedHz - plate.polePairs * plate.ratedRpm / 60;
    // The rotor flux's time constant sets the slip at which the torque
    // current is carried: slip = torque current / (magnetising current x time constant).
    if (rated && plate.polePairs > 0 && slipHz > 0) {
        // For 1460 rpm and two pole pairs the slip is 50 - 48.67 = 1.33 Hz, which gives about
        // 0.171 s; the record takes it in milliseconds, so 171.
        const double seconds =
            plate.ratedAmps * plate.cosPhi / (magnetisingAmps * 2 * std::numbers::pi * slipHz);
        found.parameters.emplace_back(p::kRotorTimeConstant, static_cast<float>(seconds * 1000));
    }
    if (rated)
        found.parameters.emplace_back(p::kMagnetisingCurrent, static_cast<float>(magnetisingAmps));
    if (resistance)
        found.parameters.emplace_back(p::kStatorResistance, *resistance);
    return found;
}

uint8_t SelfCommissioning::Start(uint64_t nowMs, bool ready, const DriveSignals& now)
{
    // Refused unless the drive is ready and the motor stands still; a refusal leaves a run already
    // under way untouched.
    if (!ready || now.IsTurning())
        return kInvalidRequest;
    endMs_ = nowMs + setup_.ms;
    return kDriveOk;
}

void SelfCommissioning::Command(uint32_t word)
{
    // Dropping the end time means that no results are written; other words have no effect here.
    if (word == kStopCommand)
        endMs_.reset();
}

void SelfCommissioning::AdvanceTo(uint64_t nowMs, DriveData& drive)
{
    if (!endMs_ || nowMs < *endMs_)
        return;
    // Cleared before the results are written, so a run delivers them once. The plate is read now
    // and not at the start, so changes made during the run count.
    endMs_.reset();
    const Identification found = IdentifyMotor(PlateOfRecords(drive.records9));
    // A record the drive lacks is skipped here, yet its value still appears in the results table.
    for (const auto& [parameter, value] : found.parameters)
        SetRecordValue(drive.records9, parameter, value);
    drive.tables[kRatingTable] = {{1, RatingBytes(found)}};
    drive.tables[kResultsTable] = {{1, ResultBytes(found)}};
}

} // namespace dravik_emu
