/*
 * Translates in both directions between a drive's raw records and tables and the motor model.
 * Settings come first, because the command needs their maximum frequency to turn percentages into
 * hertz; the model's values then go back into tables as little-endian floats. Reads pass through
 * helpers that check the length and answer with nothing for absent or non-finite data, which the
 * callers replace by a default. Nothing is kept here between calls: the state is in the drive's
 * data.
 */
#include "motor_tables.h"

#include "motor_plate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <span>

namespace dravik_emu {
namespace {

// The parameter records (table 9) the model follows.
constexpr uint16_t kMinFrequencyRecord = 0;
constexpr uint16_t kMaxFrequencyRecord = 1;
constexpr uint16_t kRampUpRecord = 2;
constexpr uint16_t kRampDownRecord = 3;
constexpr uint16_t kSetpointSourceRecord = 5;
constexpr uint16_t kKeypadSetpointRecord = 6; // percent of the maximum frequency
constexpr uint16_t kEnableSourceRecord = 7;
constexpr uint16_t kFixedSpeedRecord = 8; // Hz
constexpr uint16_t kCurrentLimitRecord = 42; // percent of the rated current
// A record's limits.
constexpr std::size_t kLowerLimitOffset = 44;
constexpr std::size_t kUpperLimitOffset = 48;

constexpr uint16_t kDigitalInputTable = 66;
constexpr uint16_t kVoltagesTable = 84; // mains, DC link and control voltage
constexpr std::size_t kDcLinkOffset = 4;
constexpr uint16_t kRemoteSetpointTable = 108; // percent of the maximum frequency
constexpr uint16_t kAnalogTable = 115;
constexpr uint16_t kRemoteOnOffTable = 186;
constexpr uint16_t kActiveDataSetTable = 194;
// The PC's on/off word while it has manual control: this plus the run state.
constexpr uint32_t kRemoteChannelBase = 1118;
// Table 194 selects the second data set with this value; another value, or no table, means the
// first.
constexpr uint32_t kSecondDataSet = 2;
// A floor for the ramp times, so that a record holding 0 does not give a ramp without duration.
constexpr double kShortestRampS = 0.01;

// Setpoint sources (parameter 5) and their analog inputs: the reading's
// place in table 115 and the record of its input type (none: 0-10 V).
enum SetpointSource : int { kKeypad = 0, kAnalogIn1, kAnalogIn2, kAnalogIn3, kFieldbus, kFixedSpeeds };
struct AnalogInput {
    std::size_t offset;
    std::optional<uint16_t> typeRecord;
};
// Indexed by the source minus kAnalogIn1, so the entries must stay in the order of the analog
// sources in the enum.
constexpr AnalogInput kAnalogInputs[] = {{0, 25}, {4, 34}, {16, std::nullopt}};
// Analog input types: 0-10 V, -10..10 V, 0-20 mA, 4-20 mA.
enum AnalogType : int { kVolts = 0, kSignedVolts, kMilliamps, kLiveZeroMilliamps };

// The bits of digital inputs 1 to 6 in table 66; enable source n names input n, 0 is "always".
constexpr unsigned kDigitalInputBits[] = {0, 1, 2, 3, 14, 15};

// The tables that answer the model's values, with the share of the value
// they read (the phases of a balanced motor differ a little).
struct PublishedValue {
    uint16_t table;
    double MotorValues::*value;
    // A factor on the value: at 400 V the three phase voltages read 400, 398.8 and 401.2 V.
    double share = 1.0;
};
// A value may answer in several tables, as the frequency does in 73 and 104. To publish another
// one, an entry here is enough.
constexpr PublishedValue kPublishedValues[] = {
    {25, &MotorValues::fieldCurrent},
    {26, &MotorValues::torqueCurrent},
    {73, &MotorValues::frequency},
    {74, &MotorValues::voltage},
    {75, &MotorValues::current},
    {76, &MotorValues::insideTemperature},
    {77, &MotorValues::dcLinkVoltage},
    {78, &MotorValues::setpoint},
    {97, &MotorValues::inputPower},
    {98, &MotorValues::dcLinkCurrent},
    {100, &MotorValues::shaftPower},
    {101, &MotorValues::torque},
    {102, &MotorValues::heatSinkTemperature},
    {104, &MotorValues::frequency},
    {107, &MotorValues::speedError},
    {120, &MotorValues::mainsCurrent},
    {127, &MotorValues::reactivePower},
    {128, &MotorValues::apparentPower},
    {129, &MotorValues::efficiency},
    {130, &MotorValues::flow},
    {131, &MotorValues::pressure},
    {137, &MotorValues::fieldCurrent},
    {139, &MotorValues::motorTemperature},
    {140, &MotorValues::torqueCurrent},
    {150, &MotorValues::torquePercent},
    {151, &MotorValues::loadPercent},
    {158, &MotorValues::cosPhi},
    {166, &MotorValues::voltage},
    {167, &MotorValues::voltage, 0.997},
    {168, &MotorValues::voltage, 1.003},
    {170, &MotorValues::current, 1.002},
    {171, &MotorValues::current, 0.996},
    {172, &MotorValues::current, 1.005},
    {184, &MotorValues::slipFrequency},
    {198, &MotorValues::powerPercent},
    {228, &MotorValues::speed},
    {229, &MotorValues::speedSetpoint},
};

// A table's contents; empty when the drive lacks the table.
std::span<const uint8_t> Contents(const DriveData& drive, uint16_t table)
{
    const auto it = drive.tables.find(table);
    if (it == drive.tables.end() || it->second.empty())
        return {};
    // Takes the table's first entry. The span looks into the drive's own bytes, so it must not be
    // used once the table has been replaced.
    return it->second.begin()->second;
}

std::optional<uint32_t> WordAt(std::span<const uint8_t> bytes, std::size_t offset)
{
    // A table shorter than expected counts as having no word, so callers need no length check of
    // their own.
    if (bytes.size() < offset + 4)
        return std::nullopt;
    uint32_t word = 0;
    // Goes from the last byte to the first, as the lowest byte is stored first: 5F 04 00 00 gives
    // 1119. The decrement inside the condition ends the loop at 0 without wrapping the unsigned
    // index.
    for (std::size_t i = 4; i-- > 0;)
        word = word << 8 | bytes[offset + i];
    return word;
}

// A float that is a number; none for NaN and infinity.
std::optional<double> FloatAt(std::span<const uint8_t> bytes, std::size_t offset)
{
    const std::optional<uint32_t> word = WordAt(bytes, offset);
    if (!word)
        return std::nullopt;
    const double value = std::bit_cast<float>(*word);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The parameter's value in the active data set, held within the record's
// limits as the drive holds it; the fallback when the record is missing or
// holds no number.
double ParameterValue(const DriveData& drive, uint16_t index, double fallback)
{
    const auto it = drive.records9.find(index);
    if (it == drive.records9.end())
        return fallback;
    // Without the table the optional is empty and compares unequal, which selects the first data
    // set.
    const bool second = WordAt(Contents(drive, kActiveDataSetTable), 0) == kSecondDataSet;
    const std::optional<double> value = FloatAt(it->second, second ? kRecordSecondValueOffset : kRecordValueOffset);
    if (!value)
        return fallback;
    const std::optional<double> lower = FloatAt(it->second, kLowerLimitOffset);
    const std::optional<double> upper = FloatAt(it->second, kUpperLimitOffset);
    // Limits count only as a pair in the right order, since std::clamp is undefined when the lower
    // one exceeds the upper. A value of 60 with limits of 0 and 50 gives 50; the fallback returned
    // above is not held within them.
    return lower && upper && *lower <= *upper ? std::clamp(*value, *lower, *upper) : *value;
}

double PositiveParameter(const DriveData& drive, uint16_t index, double fallback)
{
    const double value = ParameterValue(drive, index, fallback);
    // Zero and negative values are treated like a missing record, so figures such as the rated
    // voltage or frequency stay positive given a positive fallback.
    return value > 0 ? value : fallback;
}

int ChoiceParameter(const DriveData& drive, uint16_t index, int fallback)
{
    // Records hold choices as floats too, so the number is rounded to the nearest whole one.
    return static_cast<int>(std::lround(ParameterValue(drive, index, fallback)));
}

double Percent(std::optional<double> value)
{
    // No reading counts as 0 percent, so a lost signal commands no speed; readings beyond the
    // range are held at its ends.
    return std::clamp(value.value_or(0.0), 0.0, 100.0);
}

// An analog input's reading as a percentage of its range.
double AnalogPercent(const DriveData& drive, const AnalogInput& input)
{
    const std::optional<double> reading = FloatAt(Contents(drive, kAnalogTable), input.offset);
    if (!reading)
        return 0;
    const int type = input.typeRecord ? ChoiceParameter(drive, *input.typeRecord, kVolts) : kVolts;
    // At 4-20 mA a reading of 12 mA gives (12 - 4) * 100 / 16 = 50 percent, and 2 mA, below the
    // live zero, gives 0. The signed voltage type shares the default, so its negative half also
    // reads 0.
    switch (type) {
    case kMilliamps: return Percent(*reading * 100.0 / 20.0);
    case kLiveZeroMilliamps: return Percent((*reading - 4.0) * 100.0 / 16.0);
    default: return Percent(*reading * 100.0 / 10.0);
    }
}

double SourceSetpoint(const DriveData& drive, double maxFrequency)
{
    const int source = ChoiceParameter(drive, kSetpointSourceRecord, kAnalogIn1);
    switch (source) {
    case kKeypad: return Percent(ParameterValue(drive, kKeypadSetpointRecord, 0)) * maxFrequency / 100.0;
    case kAnalogIn1:
    case kAnalogIn2:
    // With a maximum of 50 Hz, 5 V on a 0-10 V input gives 50 percent and so 25 Hz.
    case kAnalogIn3: return AnalogPercent(drive, kAnalogInputs[source - kAnalogIn1]) * maxFrequency / 100.0;
    case kFieldbus: return Percent(FloatAt(Contents(drive, kRemoteSetpointTable), 0)) * maxFrequency / 100.0;
    // Already in hertz, so it is not scaled; the maximum frequency is not applied here but by the
    // model, which holds the setpoint to it.
    case kFixedSpeeds: return std::max(0.0, ParameterValue(drive, kFixedSpeedRecord, 0));
    default: return 0;
    }
}

bool EnableInputOn(const DriveData& drive)
{
    const int source = ChoiceParameter(drive, kEnableSourceRecord, 1);
    if (source == 0)
        return true;
    // A source beyond the six inputs leaves the drive unreleased, and the check keeps the index
    // below within the array.
    if (source < 1 || source > static_cast<int>(std::size(kDigitalInputBits)))
        return false;
    const uint32_t inputs = WordAt(Contents(drive, kDigitalInputTable), 0).value_or(0);
    // The inputs do not lie in a row: source 5 is bit 14, not bit 4.
    return (inputs >> kDigitalInputBits[source - 1] & 1) != 0;
}

Bytes FloatBytes(double value)
{
    // The counterpart of FloatAt: narrows to a float and stores the lowest byte first.
    const auto word = std::bit_cast<uint32_t>(static_cast<float>(value));
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

} // namespace

MotorSettings MotorSettingsOf(const DriveData& drive)
{
    namespace p = motor_parameter;
    // Starts from the default motor and hands each default on as the fallback, so a drive that
    // lacks a record keeps that figure.
    MotorSettings settings;
    MotorPlate& plate = settings.plate;
    plate.voltage = PositiveParameter(drive, p::kRatedVoltage, plate.voltage);
    plate.current = PositiveParameter(drive, p::kRatedCurrent, plate.current);
    plate.power = PositiveParameter(drive, p::kRatedPower, plate.power);
    plate.speed = PositiveParameter(drive, p::kRatedSpeed, plate.speed);
    plate.frequency = PositiveParameter(drive, p::kRatedFrequency, plate.frequency);
    // Rounded to a whole number and at least 1, so that a missing or zero count cannot reach a
    // division: 1.6 becomes 2, and 0 becomes 1.
    plate.polePairs = std::max(1.0, std::round(ParameterValue(drive, p::kPolePairs, plate.polePairs)));
    // Needs the rated current read before it, as that is the upper bound here; being positive, it
    // keeps the bounds in order.
    plate.magnetisingCurrent =
        std::clamp(ParameterValue(drive, p::kMagnetisingCurrent, plate.magnetisingCurrent), 0.0, plate.current);
    plate.statorResistance = std::max(0.0, ParameterValue(drive, p::kStatorResistance, plate.statorResistance));
    settings.maxFrequency = PositiveParameter(drive, kMaxFrequencyRecord, settings.maxFrequency);
    // The maximum must be set before this line: a minimum of 60 with a maximum of 50 becomes 50.
    settings.minFrequency =
        std::clamp(ParameterValue(drive, kMinFrequencyRecord, settings.minFrequency), 0.0, settings.maxFrequency);
    settings.rampUpS = std::max(kShortestRampS, ParameterValue(drive, kRampUpRecord, settings.rampUpS));
    settings.rampDownS = std::max(kShortestRampS, ParameterValue(drive, kRampDownRecord, settings.rampDownS));
    // The record holds a percentage, the model wants amperes: 150 percent of 15.2 A is 22.8 A.
    settings.currentLimit = plate.current * std::max(0.0, ParameterValue(drive, kCurrentLimitRecord, 150.0)) / 100.0;
    const std::optional<double> mains = FloatAt(Contents(drive, kMainsVoltageTable), 0);
    settings.mainsVoltage = mains && *mains > 0 ? *mains : settings.mainsVoltage;
    return settings;
}

MotorCommand MotorCommandOf(const DriveData& drive, const MotorSettings& settings)
{
    MotorCommand command;
    // A missing table reads 0 and so means that the PC has no control.
    const uint32_t remote = WordAt(Contents(drive, kRemoteOnOffTable), 0).value_or(0);
    if (remote != 0) {
        // The PC has manual control: its on/off releases and starts the drive.
        command.released = true;
        // Only 1119 runs the drive. Another nonzero word leaves it released but stopped, and the
        // digital inputs and the setpoint source are then ignored.
        command.run = remote == kRemoteChannelBase + 1;
        command.setpoint = Percent(FloatAt(Contents(drive, kRemoteSetpointTable), 0)) * settings.maxFrequency / 100.0;
        return command;
    }
    // One input does both jobs, so switching it off withdraws the release as well as the start.
    command.released = command.run = EnableInputOn(drive);
    command.setpoint = SourceSetpoint(drive, settings.maxFrequency);
    return command;
}

void PublishMotorValues(const MotorValues& values, DriveData& drive)
{
    const auto fixtureKeeps = [&](uint16_t table) {
        // Without a motor statement there is nothing to keep, and the tables are written freely.
        return drive.motor && drive.motor->fixtureTables.contains(table);
    };
    // Replaces the whole table with a single entry, so what should survive of the old contents
    // must be copied into the bytes beforehand.
    const auto set = [&](uint16_t table, Bytes bytes) {
        if (!fixtureKeeps(table))
            drive.tables[table] = {{1, std::move(bytes)}};
    };
    for (const PublishedValue& published : kPublishedValues)
        set(published.table, FloatBytes(values.*published.value * published.share));
    // The state is the first byte; the others stay the drive's.
    const std::span<const uint8_t> before = Contents(drive, kDriveStateTable);
    // A copy, because set replaces the very bytes that the span looks at.
    Bytes state(before.begin(), before.end());
    // A missing or short table is filled up with zeros to a full word, so that there is a first
    // byte to write.
    state.resize(std::max<std::size_t>(state.size(), 4));
    state[0] = static_cast<uint8_t>(values.state);
    set(kDriveStateTable, std::move(state));
    // The DC link takes bytes 4 to 7 between the mains and the control voltage, which are kept. A
    // table too short for it is left alone, and a missing one is not created.
    if (const std::span<const uint8_t> voltages = Contents(drive, kVoltagesTable);
        voltages.size() >= kDcLinkOffset + 4) {
        Bytes bytes(voltages.begin(), voltages.end());
        const Bytes dcLink = FloatBytes(values.dcLinkVoltage);
        std::copy(dcLink.begin(), dcLink.end(), bytes.begin() + kDcLinkOffset);
        set(kVoltagesTable, std::move(bytes));
    }
}

std::array<float, kRecordedValueCount> RecordedValues(const MotorValues& values)
{
    // The position alone tells a reader which value it is, so the order must not change; the
    // frequency stands twice, third and tenth.
    const double recorded[kRecordedValueCount] = {
        values.heatSinkTemperature, values.setpoint,   values.frequency,         values.dcLinkVoltage,
        values.mainsVoltage,        values.current,    values.voltage,           values.inputPower,
        values.insideTemperature,   values.frequency,  values.speed,             values.torque};
    std::array<float, kRecordedValueCount> floats{};
    std::transform(std::begin(recorded), std::end(recorded), floats.begin(),
                   [](double value) { return static_cast<float>(value); });
    return floats;
}

} // namespace dravik_emu
