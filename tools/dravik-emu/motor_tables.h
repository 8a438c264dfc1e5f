#pragma once

// Between a drive's data and its motor model: what the drive's parameter
// records and input tables set and command, and the tables in which the
// program reads the model's values.

#include "fixture.h"
#include "motor_model.h"

#include <array>
#include <cstdint>

namespace dravik_emu {

// The table whose first byte reads as the drive state.
inline constexpr uint16_t kDriveStateTable = 88;
// The table of the mains voltage (V, a float).
inline constexpr uint16_t kMainsVoltageTable = 96;

// The parameters the model follows, in the active data set: frequency
// limits, ramp times, current limit and the motor's rating plate.
MotorSettings MotorSettingsOf(const DriveData& drive);
// What the active source commands: the PC's setpoint and on/off (tables 108
// and 186) while the PC has manual control, otherwise the enable source's
// digital input and the setpoint source (keypad, analog input, fieldbus or
// fixed speed). Percentages are of the settings' maximum frequency.
MotorCommand MotorCommandOf(const DriveData& drive, const MotorSettings& settings);
// Writes the values into the tables that answer them, except the tables
// the fixture set after its motor statement.
void PublishMotorValues(const MotorValues& values, DriveData& drive);

// The twelve values an error history entry records, in its order.
inline constexpr std::size_t kRecordedValueCount = 12;
std::array<float, kRecordedValueCount> RecordedValues(const MotorValues& values);

} // namespace dravik_emu
