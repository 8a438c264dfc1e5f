/*
 * Simulates the motor of one drive and turns its state into the raw words the drive reports. Step
 * carries speed, output state and warming forward to a given time, while Evaluate derives the
 * electrical quantities from that state and the drive's motor parameters without changing
 * anything. ActualValue looks a key up in the table of the drive's type, picks its quantity from
 * the evaluated point and encodes it; SpeedWord and MotorVoltageWord give their words without a
 * table. Answers describe the moment of the last Step, so Step has to come before them. Parameters
 * are read afresh on each call, so a written value counts from the next one.
 */
#include "motor_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace solvane_emu {
namespace {

// What a driven actual value shows.
enum class Signal {
    kSpeedReference,
    kOutputSpeed,
    kMotorSpeed,
    kMotorSpeedRpm,
    kSlipSpeed,
    kCurrentPercent,
    kCurrent,
    kTorquePercent,
    kOutputPower,
    kDcBusVoltage,
    kOutputVoltage,
    kHeatSinkTemperature,
    kMotorTemperature,
    kFluxCurrent,
    kTorqueCurrent,
};

// How a value becomes its raw word: in speed units, at its decimal places,
// or at its decimal places times 4096 / 1000 (the values the program scales
// back by 1000 / 4096).
enum class Encoding { kSpeedUnits, kDecimals, kPer4096 };

// One row of a table: the parameter key asked for, the quantity it shows and the way that quantity
// is turned into the word.
struct DrivenValue {
    ParameterKey key;
    Signal signal;
    Encoding encoding;
};

// Where a drive of one variant keeps what the motor reads and shows.
struct Layout {
    // The speed limits are taken as raw words in speed units, so their decimal places play no
    // part; the other keys here are read at their decimal places.
    ParameterKey maxSpeed;
    ParameterKey minSpeed;
    ParameterKey accelerationTime;
    ParameterKey decelerationTime;
    ParameterKey ratedVoltage;
    ParameterKey ratedCurrent;
    ParameterKey ratedFrequency;
    ParameterKey ratedSpeed;
    // In percent of the rated voltage; ReadMotorData turns it into a share.
    ParameterKey boost;
    ParameterKey inputVoltage;
    // This key and the next serve twice: their stored values are the starting temperatures, and
    // the value tables also list them as driven values.
    ParameterKey heatSinkTemperature;
    ParameterKey motorTemperature;
    // Views one of the constant tables below, which live as long as the program.
    std::span<const DrivenValue> values;
};

constexpr DrivenValue kStandardValues[] = {
    {{0, 1, 0}, Signal::kCurrentPercent, Encoding::kPer4096},
    {{0, 2, 0}, Signal::kTorquePercent, Encoding::kPer4096},
    {{0, 3, 0}, Signal::kOutputSpeed, Encoding::kSpeedUnits},
    {{0, 4, 0}, Signal::kDcBusVoltage, Encoding::kDecimals},
    {{0, 5, 0}, Signal::kHeatSinkTemperature, Encoding::kDecimals},
    {{0, 8, 0}, Signal::kOutputPower, Encoding::kDecimals},
    {{0, 25, 0}, Signal::kMotorSpeedRpm, Encoding::kDecimals},
    {{0, 28, 0}, Signal::kOutputVoltage, Encoding::kDecimals},
    {{0, 32, 0}, Signal::kMotorTemperature, Encoding::kDecimals},
};

// The same key can mean something else here than in the standard table: {0, 4, 0} is the speed
// reference here and the DC bus voltage there. Two keys may also share a signal, as with the
// output voltage.
constexpr DrivenValue kEValues[] = {
    {{0, 4, 0}, Signal::kSpeedReference, Encoding::kSpeedUnits},
    {{0, 6, 0}, Signal::kOutputSpeed, Encoding::kSpeedUnits},
    {{0, 7, 0}, Signal::kMotorSpeed, Encoding::kSpeedUnits},
    {{0, 8, 0}, Signal::kCurrent, Encoding::kPer4096},
    {{0, 9, 0}, Signal::kTorquePercent, Encoding::kPer4096},
    {{0, 10, 0}, Signal::kOutputPower, Encoding::kDecimals},
    {{0, 11, 0}, Signal::kDcBusVoltage, Encoding::kDecimals},
    {{0, 12, 0}, Signal::kOutputVoltage, Encoding::kDecimals},
    {{0, 14, 0}, Signal::kHeatSinkTemperature, Encoding::kDecimals},
    {{0, 28, 0}, Signal::kOutputVoltage, Encoding::kDecimals},
    {{0, 36, 0}, Signal::kMotorTemperature, Encoding::kDecimals},
    {{0, 59, 0}, Signal::kSlipSpeed, Encoding::kSpeedUnits},
    {{0, 61, 0}, Signal::kFluxCurrent, Encoding::kDecimals},
    {{0, 62, 0}, Signal::kTorqueCurrent, Encoding::kDecimals},
    {{0, 63, 0}, Signal::kMotorSpeed, Encoding::kSpeedUnits},
};

// Filled by position, so the keys must stay in the order of Layout's fields; a swapped pair would
// still compile.
constexpr Layout kStandardLayout{{1, 0, 0},  {2, 0, 0},  {3, 0, 0},  {4, 0, 0}, {7, 0, 0},
                                 {8, 0, 0},  {9, 0, 0},  {10, 0, 0}, {11, 0, 0}, {0, 29, 0},
                                 {0, 5, 0},  {0, 32, 0}, kStandardValues};
constexpr Layout kELayout{{1, 1, 0},  {1, 2, 0},  {1, 3, 0},  {1, 4, 0},  {1, 7, 0},
                          {1, 8, 0},  {1, 9, 0},  {1, 10, 0}, {1, 11, 0}, {0, 29, 0},
                          {0, 14, 0}, {0, 36, 0}, kEValues};

constexpr uint8_t kStandardType = 2;
constexpr uint8_t kEType = 1;

// The motor's magnetising and active current at rated load, as shares of
// its rated current.
const double kMagnetisingShare = 0.5;
// Follows from the share above: 0.5 squared plus 0.75 is 1, so both currents together make exactly
// the rated current at full torque.
const double kActiveShare = std::sqrt(0.75);
// Torque share a speeding-up motor needs beyond its load.
constexpr double kAccelerationTorque = 0.1;
// The DC bus sags this much at rated power.
constexpr double kDcBusSag = 10;
// Rise at rated current and time constant: heat sink in kelvin, motor in percent.
constexpr double kHeatSinkRise = 25;
constexpr double kHeatSinkSeconds = 120;
constexpr double kMotorRise = 65;
constexpr double kMotorSeconds = 600;
constexpr int kMaxPolePairs = 1000;

// An unknown type gives null. TargetSpeed and RampRates accept that and work without limits and
// with the fallback ramp, while Evaluate then yields nothing.
const Layout* LayoutOf(uint8_t driveType)
{
    if (driveType == kStandardType)
        return &kStandardLayout;
    if (driveType == kEType)
        return &kELayout;
    return nullptr;
}

// The bare word without its decimal places, which is what speeds in raw units need.
std::optional<int32_t> Word0(const DriveData& data, const ParameterKey& key)
{
    const auto found = data.parameters.find(key);
    if (found == data.parameters.end())
        return std::nullopt;
    return found->second.words[0];
}

// words[3] comes from the drive's data, so it is held to 0 to 9 before it becomes an exponent.
double Pow10(int32_t decimals)
{
    return std::pow(10.0, std::clamp(decimals, 0, 9));
}

// A parameter's value as the drive shows it: w0 at its decimal places.
std::optional<double> Shown(const DriveData& data, const ParameterKey& key)
{
    const auto found = data.parameters.find(key);
    if (found == data.parameters.end())
        return std::nullopt;
    // A w0 of 50 at one decimal place reads as 5.0.
    return found->second.words[0] / Pow10(found->second.words[3]);
}

// Halves go upwards, so 2.5 gives 3 and -2.5 gives -2. NaN becomes 0 and large values stop at the
// ends of the range, because converting either to int32_t directly would be undefined.
int32_t Rounded(double value)
{
    const double rounded = std::floor(value + 0.5);
    if (std::isnan(rounded))
        return 0;
    return static_cast<int32_t>(std::clamp<double>(rounded, INT32_MIN, INT32_MAX));
}

// The motor's nameplate in plain units: volts, amperes and hertz, with slip and boost as shares
// between 0 and 1.
struct MotorData {
    double ratedVoltage = 0;
    double ratedCurrent = 0;
    double ratedFrequency = 0;
    double ratedSlip = 0;
    int polePairs = 1;
    double boost = 0;
    double mains = 0;
    double unitsPerHz = 0;
};

std::optional<MotorData> ReadMotorData(const DriveData& data, const Layout& layout, uint8_t driveType)
{
    const auto voltage = Shown(data, layout.ratedVoltage);
    const auto current = Shown(data, layout.ratedCurrent);
    const auto frequency = Shown(data, layout.ratedFrequency);
    // Later steps divide by all three, so a missing or non-positive one means there is no motor
    // data at all. The parameters read further down have defaults instead.
    if (!voltage || !current || !frequency || *voltage <= 0 || *current <= 0 || *frequency <= 0)
        return std::nullopt;
    MotorData motor;
    motor.ratedVoltage = *voltage;
    motor.ratedCurrent = *current;
    motor.ratedFrequency = *frequency;
    double ratedSpeed = Shown(data, layout.ratedSpeed).value_or(0);
    // Without a rated speed: a four-pole motor at 3 % slip.
    if (ratedSpeed <= 0)
        ratedSpeed = 0.97 * 30 * motor.ratedFrequency;
    // The rated speed lies a little below the synchronous speed, so the quotient lands just above
    // the pole pairs and rounding finds them: 60 * 50 / 1455 is 2.06, giving 2.
    const double pairs = std::floor(60 * motor.ratedFrequency / ratedSpeed + 0.5);
    motor.polePairs = static_cast<int>(std::clamp<double>(pairs, 1, kMaxPolePairs));
    // With 1455 rpm, 2 pole pairs and 50 Hz this is 1 - 2910 / 3000 = 0.03. A rated speed equal to
    // the synchronous speed gives no slip.
    motor.ratedSlip = std::clamp(1 - ratedSpeed * motor.polePairs / (60 * motor.ratedFrequency), 0.0, 0.5);
    motor.boost = std::clamp(Shown(data, layout.boost).value_or(0) / 100, 0.0, 1.0);
    motor.mains = Shown(data, layout.inputVoltage).value_or(400);
    // The speed scale of an E drive follows its motor's rated frequency.
    motor.unitsPerHz = driveType != kEType ? 60 : motor.ratedFrequency > 200 ? 15 : motor.ratedFrequency > 100 ? 30 : 60;
    return motor;
}

// The defaults apply when RampRates cannot work out rates of its own.
struct Rates {
    double up = kFallbackRampPerSecond;
    double down = kFallbackRampPerSecond;
};

// Speed units a second: the maximum speed over each ramp time, at once for
// a ramp time of 0.
Rates RampRates(const DriveData& data, const Layout* layout)
{
    if (layout == nullptr)
        return {};
    const auto max = Word0(data, layout->maxSpeed);
    const auto up = Shown(data, layout->accelerationTime);
    const auto down = Shown(data, layout->decelerationTime);
    // One missing value sends both directions to the fallback, not just its own.
    if (!max || *max <= 0 || !up || !down)
        return {};
    const auto rate = [&](double seconds) {
        // 3000 units in 5 s make 600 a second. Infinity stands for a jump and is handled
        // separately in StepOf and MoveSpeed.
        return seconds > 0 ? *max / seconds : std::numeric_limits<double>::infinity();
    };
    return {rate(*up), rate(*down)};
}

// The reference within the maximum speed and, running, not below the
// minimum speed, in the reference's direction.
double TargetSpeed(const DriveData& data, const Layout* layout, int32_t state, int32_t reference)
{
    // Stopping is a ramp towards 0 and not a jump; Step deals with a trip before it gets here.
    if (state != kRunning)
        return 0;
    double target = reference;
    if (layout == nullptr)
        return target;
    const auto max = Word0(data, layout->maxSpeed);
    // Without a maximum there is no limit; a negative one counts as 0 and holds the drive at
    // standstill.
    const double highest = max ? std::max(0, *max) : std::numeric_limits<double>::infinity();
    target = std::clamp(target, -highest, highest);
    if (const auto min = Word0(data, layout->minSpeed)) {
        // The minimum is capped at the maximum, so a drive with the two crossed still stays within
        // its maximum.
        const double lowest = std::min<double>(std::max(0, *min), highest);
        if (std::abs(target) < lowest)
            target = reference < 0 ? -lowest : lowest;
    }
    return target;
}

// An infinite rate is passed through because infinity times 0 seconds would be NaN; a jump
// therefore happens even when no time has passed.
double StepOf(double rate, double seconds)
{
    return std::isinf(rate) ? rate : rate * seconds;
}

bool Reverses(double speed, double target)
{
    return (speed > 0 && target < 0) || (speed < 0 && target > 0);
}

// A change of direction brakes to standstill first and speeds up from there.
void MoveSpeed(double& speed, double target, const Rates& rates, double seconds)
{
    // From 3000 to -3000 at 600 units a second over 7.5 s, braking takes 5 s and the remaining 2.5
    // s bring the speed to -1500.
    if (Reverses(speed, target)) {
        const double brake = StepOf(rates.down, seconds);
        if (brake < std::abs(speed)) {
            speed += speed > 0 ? -brake : brake;
            return;
        }
        // Takes off the time spent braking, so one long step ends where several short ones would.
        // Braking at an infinite rate costs no time.
        seconds -= std::isinf(rates.down) ? 0 : std::abs(speed) / rates.down;
        speed = 0;
    }
    // Moving away from standstill uses the ramp-up rate, moving towards it the ramp-down rate, in
    // both directions of rotation.
    const double step = StepOf(std::abs(target) > std::abs(speed) ? rates.up : rates.down, seconds);
    if (std::abs(target - speed) <= step)
        speed = target;
    else
        speed += target > speed ? step : -step;
}

// Still on its way up to the target: not there, not braking for a reversal.
bool IsSpeedingUp(double speed, double target)
{
    return !Reverses(speed, target) && std::abs(target) > std::abs(speed);
}

} // namespace

// The motor at one moment, in volts, amperes, watts and hertz. Frequency keeps the sign of the
// speed, the rest are magnitudes. Fields that Evaluate leaves alone while the output is off stay
// 0.
struct MotorModel::Point {
    double ratedCurrent = 0;
    int polePairs = 1;
    double frequency = 0;
    double torqueShare = 0;
    double slipShare = 0;
    double voltage = 0;
    double activeCurrent = 0;
    double magnetisingCurrent = 0;
    double current = 0;
    double power = 0;
    double dcBus = 0;
};

// A drive that starts with a speed is already fed, and its reference matches until the first Step
// brings another.
MotorModel::MotorModel(uint8_t driveType, int32_t startSpeed)
    : driveType_(driveType), speed_(startSpeed), reference_(startSpeed), outputOn_(startSpeed != 0)
{
}

void MotorModel::Step(const DriveData& data, int32_t state, int32_t reference, std::uint64_t nowMs)
{
    // Time that stands still or runs backwards counts as 0 seconds; the plain unsigned difference
    // would wrap to a huge span. The first step counts from 0 on the clock.
    const double seconds = nowMs > steppedAt_ ? static_cast<double>(nowMs - steppedAt_) / 1000 : 0.0;
    steppedAt_ = std::max(steppedAt_, nowMs);
    reference_ = reference;
    if (state == kTripped) {
        // A trip cuts the output at once.
        speed_ = 0;
        outputOn_ = false;
        accelerating_ = false;
    } else {
        const Layout* layout = LayoutOf(driveType_);
        const double target = TargetSpeed(data, layout, state, reference);
        MoveSpeed(speed_, target, RampRates(data, layout), seconds);
        accelerating_ = IsSpeedingUp(speed_, target);
        // A running drive feeds its motor even at speed 0, a stopped one until it has ramped down
        // to exactly 0.
        outputOn_ = state == kRunning || speed_ != 0;
    }
    // Comes last because it evaluates the new speed and output state, and runs after a trip as
    // well so that the motor cools.
    Warm(data, seconds);
}

std::optional<MotorModel::Point> MotorModel::Evaluate(const DriveData& data) const
{
    const Layout* layout = LayoutOf(driveType_);
    if (layout == nullptr)
        return std::nullopt;
    const std::optional<MotorData> motor = ReadMotorData(data, *layout, driveType_);
    if (!motor)
        return std::nullopt;
    Point point;
    point.ratedCurrent = motor->ratedCurrent;
    point.polePairs = motor->polePairs;
    point.frequency = speed_ / motor->unitsPerHz;
    const double share = std::abs(point.frequency) / motor->ratedFrequency;
    // At half the rated frequency, with 3 % boost on 400 V, the torque share is 0.25 and the
    // voltage 400 * (0.03 + 0.97 * 0.5) = 206 V. Speeding up raises the torque share to 0.35.
    // Above rated frequency both the load and the voltage stay at their rated values.
    if (outputOn_) {
        // A pump or fan load: torque with the square of the speed.
        point.torqueShare = std::min(1.0, share * share) + (accelerating_ ? kAccelerationTorque : 0);
        point.voltage =
            motor->ratedVoltage * std::min(1.0, motor->boost + (1 - motor->boost) * share);
        point.magnetisingCurrent = kMagnetisingShare * motor->ratedCurrent;
    }
    point.slipShare = motor->ratedSlip * point.torqueShare;
    point.activeCurrent = motor->ratedCurrent * kActiveShare * point.torqueShare;
    // The two currents stand at right angles, so they add as squares; at no torque the magnetising
    // current remains.
    point.current = std::sqrt(point.activeCurrent * point.activeCurrent +
                              point.magnetisingCurrent * point.magnetisingCurrent);
    point.power = std::sqrt(3.0) * point.voltage * point.activeCurrent;
    const double ratedPower = std::sqrt(3.0) * motor->ratedVoltage * motor->ratedCurrent * kActiveShare;
    // The peak of the mains voltage less the sag: 401 V gives 567 V idle and 557 V at rated power.
    point.dcBus = std::sqrt(2.0) * motor->mains - kDcBusSag * point.power / ratedPower;
    return point;
}

void MotorModel::Warm(const DriveData& data, double seconds)
{
    const std::optional<Point> point = Evaluate(data);
    if (!point || seconds <= 0)
        return;
    // Heating goes with the square of the current, so half the rated current leads to a quarter of
    // the rise.
    const double load = point->current / point->ratedCurrent;
    // Closes in on the final rise exponentially, never overshooting however long the step is. The
    // whole step counts at the load reached at its end. At rated load the first 120 s bring 25 *
    // (1 - 1/e) = 15.8 K.
    heatSinkRise_ += (kHeatSinkRise * load * load - heatSinkRise_) * (1 - std::exp(-seconds / kHeatSinkSeconds));
    motorRise_ += (kMotorRise * load * load - motorRise_) * (1 - std::exp(-seconds / kMotorSeconds));
}

int32_t MotorModel::SpeedWord() const
{
    return Rounded(speed_);
}

std::optional<int32_t> MotorModel::ActualValue(const DriveData& data, const ParameterKey& key) const
{
    const Layout* layout = LayoutOf(driveType_);
    const auto parameter = data.parameters.find(key);
    if (layout == nullptr || parameter == data.parameters.end())
        return std::nullopt;
    const auto driven = std::find_if(layout->values.begin(), layout->values.end(),
                                     [&](const DrivenValue& value) { return value.key == key; });
    if (driven == layout->values.end())
        return std::nullopt;
    const std::optional<Point> point = Evaluate(data);
    if (!point)
        return std::nullopt;
    double value = 0;
    switch (driven->signal) {
    case Signal::kSpeedReference: value = reference_; break;
    case Signal::kOutputSpeed: value = speed_; break;
    case Signal::kMotorSpeed: value = speed_ * (1 - point->slipShare); break;
    case Signal::kSlipSpeed: value = speed_ * point->slipShare; break;
    case Signal::kMotorSpeedRpm:
        // 50 Hz on 2 pole pairs at 3 % slip gives 60 * 50 * 0.97 / 2 = 1455 rpm, negative when
        // turning backwards.
        value = 60 * point->frequency * (1 - point->slipShare) / point->polePairs;
        break;
    case Signal::kCurrentPercent: value = 100 * point->current / point->ratedCurrent; break;
    case Signal::kCurrent: value = point->current; break;
    case Signal::kTorquePercent: value = 100 * point->torqueShare; break;
    case Signal::kOutputPower: value = point->power / 1000; break;
    case Signal::kDcBusVoltage: value = point->dcBus; break;
    case Signal::kOutputVoltage: value = point->voltage; break;
    case Signal::kHeatSinkTemperature:
        // The base is the value stored in data, so the answer must not be written back there, or
        // the rise would be added again on the next read.
        value = Shown(data, layout->heatSinkTemperature).value_or(0) + heatSinkRise_;
        break;
    case Signal::kMotorTemperature: value = Shown(data, layout->motorTemperature).value_or(0) + motorRise_; break;
    case Signal::kFluxCurrent: value = point->magnetisingCurrent; break;
    case Signal::kTorqueCurrent: value = point->activeCurrent; break;
    }
    switch (driven->encoding) {
    case Encoding::kSpeedUnits: return Rounded(value);
    case Encoding::kDecimals: return Rounded(value * Pow10(parameter->second.words[3]));
    // 100 % at one decimal place is 1000, times 4.096 gives 4096.
    case Encoding::kPer4096: return Rounded(value * Pow10(parameter->second.words[3]) * 4.096);
    }
    return std::nullopt;
}

std::optional<int32_t> MotorModel::MotorVoltageWord(const DriveData& data) const
{
    const std::optional<Point> point = Evaluate(data);
    if (!point)
        return std::nullopt;
    // Fixed at tenths of a volt, whatever decimal places the drive's own voltage parameter has.
    return Rounded(point->voltage * 10);
}

} // namespace solvane_emu
