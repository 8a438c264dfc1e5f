#pragma once

// The motor behind an emulated Solvane drive. Its speed ramps towards the
// drive's speed reference, within the drive's maximum and minimum speed, at
// the drive's ramp times; a trip stops it at once. When the drive names its
// motor (rated voltage, current and frequency), the actual values the model
// drives follow that speed as a V/f drive with a pump or fan load would:
// frequency, motor speed with slip, voltage, current, torque, power, DC bus
// and slowly warming temperatures. Stepped on the emulator's clock by each
// request, so the same requests at the same times give the same answers.
// The formulas are those of docs/drive-support-link.md.

#include "fixture.h"

#include <cstdint>
#include <optional>

namespace solvane_emu {

enum DriveState : int32_t { kStopped = 0, kRunning = 1, kTripped = 2 };

// Raw speed units a second the speed moves when the drive has no maximum
// speed or no ramp times.
inline constexpr double kFallbackRampPerSecond = 5000;

class MotorModel {
public:
    // driveType as DriveTypeOf gives it; startSpeed the status' s8.
    MotorModel(uint8_t driveType, int32_t startSpeed);

    // Moves the motor on to nowMs under the drive's parameters as they are
    // now, the drive's state and its speed reference.
    void Step(const DriveData& data, int32_t state, int32_t reference, std::uint64_t nowMs);

    // The status' s8: the speed in raw speed units.
    int32_t SpeedWord() const;
    // w0 of an actual value the motor drives, at the decimal places of its
    // fixture words; nothing for any other parameter, or without motor data.
    std::optional<int32_t> ActualValue(const DriveData& data, const ParameterKey& key) const;
    // The variables' d0: the motor voltage in tenths of a volt; nothing
    // without motor data.
    std::optional<int32_t> MotorVoltageWord(const DriveData& data) const;

private:
    struct Point;
    std::optional<Point> Evaluate(const DriveData& data) const;
    void Warm(const DriveData& data, double seconds);

    uint8_t driveType_;
    double speed_;
    int32_t reference_ = 0;
    bool outputOn_;
    bool accelerating_ = false;
    // Kelvin above the fixture's heat sink temperature, percent above its
    // motor temperature.
    double heatSinkRise_ = 0;
    double motorRise_ = 0;
    std::uint64_t steppedAt_ = 0;
};

} // namespace solvane_emu
