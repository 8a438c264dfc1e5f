#pragma once

// The inverter and the induction motor behind a drive's actual values: the
// output frequency ramps toward the active source's setpoint, the voltage
// follows the V/f line, and current, slip, speed, powers and temperatures
// follow from the motor's rating plate and the load of a pump. The model is
// stepped on the emulator's clock and knows nothing of tables: the same
// steps with the same settings and commands give the same values.

#include <cstdint>
#include <optional>

namespace dravik_emu {

// The motor's rating plate.
struct MotorPlate {
    double voltage = 400;             // V, line to line
    double current = 15.2;            // A
    double power = 7500;              // W at the shaft
    double speed = 1460;              // rpm
    double frequency = 50;            // Hz
    double polePairs = 2;
    double magnetisingCurrent = 8.86; // A
    double statorResistance = 0.85;   // ohm per phase
};

// What the drive's parameters set.
struct MotorSettings {
    MotorPlate plate;
    double minFrequency = 0;    // Hz while running
    double maxFrequency = 50;   // Hz
    double rampUpS = 5;         // s from 0 to the maximum frequency
    double rampDownS = 5;       // s from the maximum frequency to 0
    double currentLimit = 22.8; // A: a current above it trips the drive
    double mainsVoltage = 400;  // V
};

// What the active sources command.
struct MotorCommand {
    bool released = false; // the enable: without it the drive stops and stays at standstill
    bool run = false;      // the start
    double setpoint = 0;   // Hz, before the frequency limits
};

// The drive states in the codes the program reads from the first byte of
// table 88. A running drive is ready with current flowing.
enum class DriveState : uint8_t { kInit = 0, kStandstill = 2, kReady = 3, kStopping = 4, kFault = 5 };

struct MotorValues {
    DriveState state = DriveState::kInit;
    double setpoint = 0;          // Hz: the active source's, within the limits
    double frequency = 0;         // Hz at the output
    double voltage = 0;           // V at the output, line to line
    double current = 0;           // A
    double fieldCurrent = 0;      // A
    double torqueCurrent = 0;     // A
    double slipFrequency = 0;     // Hz
    double speed = 0;             // rpm
    double speedSetpoint = 0;     // rpm: the setpoint's synchronous speed
    double speedError = 0;        // rpm: the speed below the output's synchronous speed
    double torque = 0;            // Nm
    double torquePercent = 0;     // of the rated torque
    double loadPercent = 0;       // current, of the rated current
    double powerPercent = 0;      // shaft power, of the rated power
    double shaftPower = 0;        // W
    double inputPower = 0;        // W from the mains
    double apparentPower = 0;     // VA at the motor
    double reactivePower = 0;     // var at the motor
    double cosPhi = 0;
    double efficiency = 0;        // percent: shaft power of input power
    double mainsVoltage = 0;      // V
    double dcLinkVoltage = 0;     // V
    double dcLinkCurrent = 0;     // A
    double mainsCurrent = 0;      // A
    double flow = 0;              // m3/h the pump delivers
    double pressure = 0;          // bar it holds
    double heatSinkTemperature = 0; // degrees Celsius
    double insideTemperature = 0;   // degrees Celsius
    double motorTemperature = 0;    // degrees Celsius
};

// The error number of a current above the limit: error 1 of the first
// error word.
inline constexpr uint32_t kOvercurrentError = 1;

class MotorModel {
public:
    // A drive that has been on for long: settled where the command takes it
    // at time 0.
    MotorModel(const MotorSettings& settings, const MotorCommand& command);

    // Moves the drive on to nowMs; an earlier time moves nothing.
    void StepTo(uint64_t nowMs, const MotorSettings& settings, const MotorCommand& command);
    // A fault cuts the output at once and holds it cut until acknowledged;
    // false when the drive is in its fault already.
    bool Trip();
    // Ends a fault: the drive is ready again and runs only after a new start.
    // False without a fault.
    bool Acknowledge();
    // The drive comes up anew: in init with its output cut until readyAtMs.
    // A fault outlasts it.
    void Restart(uint64_t readyAtMs);
    // The error number of a fault the model tripped itself since the last call.
    std::optional<uint32_t> TakeTrip();

    bool IsFaulted() const { return faulted_; }
    const MotorValues& Values() const { return values_; }
    // The values just before the latest fault cut the output.
    const MotorValues& ValuesAtFault() const { return atFault_; }

private:
    // Whether the drive is released, started and free to run.
    bool Runs() const;
    // The active source's setpoint within the frequency limits.
    double Setpoint() const;
    // The frequency the ramp heads for.
    double Target() const;
    DriveState State() const;
    // The values of the present frequency, state and temperatures.
    void Refresh();

    MotorSettings settings_;
    MotorCommand command_;
    uint64_t nowMs_ = 0;
    uint64_t initUntilMs_ = 0;
    double frequency_ = 0;
    // Kelvin above the ambient temperature.
    double heatSinkRise_ = 0;
    double motorRise_ = 0;
    bool faulted_ = false;
    // After a fault a start counts once the start command went off.
    bool awaitsNewStart_ = false;
    std::optional<uint32_t> trip_;
    MotorValues values_;
    MotorValues atFault_;
};

} // namespace dravik_emu
