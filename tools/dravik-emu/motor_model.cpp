#include "motor_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace dravik_emu {
namespace {

constexpr double kAmbient = 24.0;             // degrees Celsius around drive and motor
constexpr double kBoostShare = 0.01;          // the V/f line at 0 Hz, of the rated voltage
constexpr double kIronLoss = 150.0;           // W of iron and friction at the rated frequency
constexpr double kInverterStandingLoss = 30.0; // W while the output is on
constexpr double kInverterLossShare = 0.02;   // of the power the motor takes
constexpr double kDcLinkResistance = 0.5;     // ohm: the DC link sags with what it gives
constexpr double kMainsPowerFactor = 0.92;
constexpr double kHeatSinkKelvinPerWatt = 0.15;
constexpr double kHeatSinkSeconds = 240.0;    // time constant
constexpr double kMotorKelvinPerWatt = 0.062;
constexpr double kMotorSeconds = 900.0;
constexpr double kInsideShare = 0.4;          // of the heat sink's rise
// The pump at the motor's rated speed: its flow grows with the speed, its
// pressure with the square of it.
constexpr double kRatedFlow = 40.0;    // m3/h
constexpr double kRatedPressure = 5.0; // bar
// Below this share of the rated current the motor still gets a torque current.
constexpr double kLeastTorqueCurrentShare = 0.2;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An operating point of drive and motor at one output frequency, with the
// losses that warm them.
struct Operation {
    MotorValues values;
    double inverterLoss = 0;
    double motorLoss = 0;
};

Operation Operate(const MotorSettings& settings, double frequency)
{
    Operation operation;
    MotorValues& v = operation.values;
    const MotorPlate& plate = settings.plate;
    const double dcLinkUnloaded = std::numbers::sqrt2 * settings.mainsVoltage;
    v.dcLinkVoltage = dcLinkUnloaded;
    if (frequency <= 0)
        return operation;

    const double ratedTorque = plate.power / (kTwoPi * plate.speed / 60.0);
    const double ratedSlip = std::max(0.0, plate.frequency - plate.speed * plate.polePairs / 60.0);
    const double ratedTorqueCurrent =
        std::sqrt(std::max(plate.current * plate.current - plate.magnetisingCurrent * plate.magnetisingCurrent,
                           std::pow(kLeastTorqueCurrentShare * plate.current, 2)));
    // Above the rated frequency the voltage stays and the field weakens.
    const double flux = std::min(1.0, plate.frequency / frequency);
    // A pump: its torque grows with the square of the speed, rated at the
    // rated frequency.
    const double load = std::pow(frequency / plate.frequency, 2);

    v.frequency = frequency;
    v.torque = ratedTorque * load;
    v.fieldCurrent = plate.magnetisingCurrent * flux;
    v.torqueCurrent = ratedTorqueCurrent * load / flux;
    v.current = std::hypot(v.fieldCurrent, v.torqueCurrent);
    v.slipFrequency = std::min(frequency, ratedSlip * load / (flux * flux));
    v.speed = 60.0 * (frequency - v.slipFrequency) / plate.polePairs;
    v.speedError = -60.0 * v.slipFrequency / plate.polePairs;
    const double boost = kBoostShare * plate.voltage;
    v.voltage = std::min({plate.voltage, boost + (plate.voltage - boost) * frequency / plate.frequency,
                          dcLinkUnloaded / std::numbers::sqrt2});

    v.shaftPower = v.torque * kTwoPi * v.speed / 60.0;
    const double copperLoss = 3.0 * v.current * v.current * plate.statorResistance;
    const double rotorLoss = v.torque * kTwoPi * v.slipFrequency / plate.polePairs;
    const double ironLoss = kIronLoss * std::pow(frequency / plate.frequency, 1.5);
    const double motorPower = v.shaftPower + copperLoss + rotorLoss + ironLoss;
    operation.motorLoss = copperLoss + rotorLoss + ironLoss;
    operation.inverterLoss = kInverterStandingLoss + kInverterLossShare * motorPower;
    v.inputPower = motorPower + operation.inverterLoss;
    v.efficiency = 100.0 * v.shaftPower / v.inputPower;
    // At a few hertz the V/f line lies below the winding's drop: the power
    // the motor takes then bounds the apparent power.
    v.apparentPower = std::max(std::numbers::sqrt3 * v.voltage * v.current, motorPower);
    v.cosPhi = motorPower / v.apparentPower;
    v.reactivePower = std::sqrt(v.apparentPower * v.apparentPower - motorPower * motorPower);
    v.dcLinkVoltage = dcLinkUnloaded - kDcLinkResistance * v.inputPower / dcLinkUnloaded;
    v.dcLinkCurrent = v.inputPower / v.dcLinkVoltage;
    v.mainsCurrent = v.inputPower / (std::numbers::sqrt3 * settings.mainsVoltage * kMainsPowerFactor);
    v.flow = kRatedFlow * v.speed / plate.speed;
    v.pressure = kRatedPressure * std::pow(v.speed / plate.speed, 2);
    v.torquePercent = 100.0 * v.torque / ratedTorque;
    v.loadPercent = 100.0 * v.current / plate.current;
    v.powerPercent = 100.0 * v.shaftPower / plate.power;
    return operation;
}

// A temperature rise after seconds toward the rise its losses hold.
double Approach(double rise, double settled, double seconds, double timeConstant)
{
    return settled + (rise - settled) * std::exp(-seconds / timeConstant);
}

} // namespace

MotorModel::MotorModel(const MotorSettings& settings, const MotorCommand& command)
    : settings_(settings), command_(command)
{
    frequency_ = Target();
    const Operation operation = Operate(settings_, frequency_);
    heatSinkRise_ = kHeatSinkKelvinPerWatt * operation.inverterLoss;
    motorRise_ = kMotorKelvinPerWatt * operation.motorLoss;
    Refresh();
    atFault_ = values_;
}

void MotorModel::StepTo(uint64_t nowMs, const MotorSettings& settings, const MotorCommand& command)
{
    if (nowMs < nowMs_)
        return;
    const double seconds = static_cast<double>(nowMs - nowMs_) / 1000.0;
    // The ramp starts when init is over.
    const double rampSeconds = static_cast<double>(nowMs - std::clamp(initUntilMs_, nowMs_, nowMs)) / 1000.0;
    nowMs_ = nowMs;
    settings_ = settings;
    command_ = command;
    if (!command_.run)
        awaitsNewStart_ = false;
    if (faulted_ || nowMs_ < initUntilMs_) {
        frequency_ = 0;
    } else {
        const double target = Target();
        if (frequency_ < target)
            frequency_ = std::min(target, frequency_ + settings_.maxFrequency / settings_.rampUpS * rampSeconds);
        else
            frequency_ = std::max(target, frequency_ - settings_.maxFrequency / settings_.rampDownS * rampSeconds);
    }
    const Operation operation = Operate(settings_, frequency_);
    heatSinkRise_ =
        Approach(heatSinkRise_, kHeatSinkKelvinPerWatt * operation.inverterLoss, seconds, kHeatSinkSeconds);
    motorRise_ = Approach(motorRise_, kMotorKelvinPerWatt * operation.motorLoss, seconds, kMotorSeconds);
    Refresh();
    if (!faulted_ && values_.current > settings_.currentLimit) {
        trip_ = kOvercurrentError;
        Trip();
    }
}

bool MotorModel::Trip()
{
    if (faulted_)
        return false;
    atFault_ = values_;
    faulted_ = true;
    frequency_ = 0;
    Refresh();
    return true;
}

bool MotorModel::Acknowledge()
{
    if (!faulted_)
        return false;
    faulted_ = false;
    awaitsNewStart_ = true;
    Refresh();
    return true;
}

void MotorModel::Restart(uint64_t readyAtMs)
{
    initUntilMs_ = readyAtMs;
    frequency_ = 0;
    Refresh();
}

std::optional<uint32_t> MotorModel::TakeTrip()
{
    return std::exchange(trip_, std::nullopt);
}

bool MotorModel::Runs() const
{
    return command_.released && command_.run && !awaitsNewStart_ && !faulted_ && nowMs_ >= initUntilMs_;
}

double MotorModel::Setpoint() const
{
    return std::clamp(command_.setpoint, std::min(settings_.minFrequency, settings_.maxFrequency),
                      settings_.maxFrequency);
}

double MotorModel::Target() const
{
    return Runs() ? Setpoint() : 0.0;
}

DriveState MotorModel::State() const
{
    if (faulted_)
        return DriveState::kFault;
    if (nowMs_ < initUntilMs_)
        return DriveState::kInit;
    if (Runs())
        return DriveState::kReady;
    if (frequency_ > 0)
        return DriveState::kStopping;
    return command_.released ? DriveState::kReady : DriveState::kStandstill;
}

void MotorModel::Refresh()
{
    values_ = Operate(settings_, frequency_).values;
    values_.state = State();
    values_.setpoint = Setpoint();
    values_.speedSetpoint = 60.0 * values_.setpoint / settings_.plate.polePairs;
    values_.mainsVoltage = settings_.mainsVoltage;
    values_.heatSinkTemperature = kAmbient + heatSinkRise_;
    values_.insideTemperature = kAmbient + kInsideShare * heatSinkRise_;
    values_.motorTemperature = kAmbient + motorRise_;
}

} // namespace dravik_emu
