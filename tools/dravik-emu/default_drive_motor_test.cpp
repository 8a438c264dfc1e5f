// The default drive's actual values through the requests the program sends:
// its motor follows the PC's manual control, its own inputs, the parameters
// written and its faults, on a clock the test steps.

#include "drive_model.h"
#include "model_request_test_support.h"
#include "motor_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;

constexpr uint16_t kFrequency = 73;
constexpr uint16_t kVoltage = 74;
constexpr uint16_t kCurrent = 75;
constexpr uint16_t kDcLink = 77;
constexpr uint16_t kInputPower = 97;
constexpr uint16_t kShaftPower = 100;
constexpr uint16_t kEfficiency = 129;
constexpr uint16_t kSlip = 184;
constexpr uint16_t kSpeed = 228;
constexpr uint16_t kErrorWord1 = 117;
constexpr uint16_t kErrorWord2 = 119;
constexpr uint16_t kPcSetpoint = 108;
constexpr uint16_t kPcOnOff = 186;
constexpr uint32_t kManualStopped = 1118;
constexpr uint32_t kManualStarted = 1119;
constexpr uint16_t kSelfCommissioningStart = 121;
constexpr uint16_t kSelfCommissioningRating = 40;
constexpr uint16_t kRampUpRecord = 2;
constexpr uint16_t kCurrentLimitRecord = 42;
constexpr std::size_t kRecordValueOffset = 56;

Fixture DefaultDrive(const std::string& more = {})
{
    Fixture fixture;
    std::string error;
    EXPECT_TRUE(LoadFixtureFile(DRAVIK_EMU_FIXTURES "/default.fixture", fixture, error)) << error;
    EXPECT_TRUE(ParseFixture(more, "more.fixture", [](const std::string&) { return std::nullopt; }, fixture, error))
        << error;
    return fixture;
}

std::vector<uint8_t> Word(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

std::vector<uint8_t> Float(float value)
{
    return Word(std::bit_cast<uint32_t>(value));
}

// The drive at bus address 0 as the program's requests find it.
class Drive {
public:
    explicit Drive(const Fixture& fixture) : model_(fixture, {}) {}

    void At(uint64_t ms) { model_.AdvanceTo(ms); }

    std::vector<uint8_t> Read(uint16_t table)
    {
        return Exchange(Service::kReadTable, table, {}, 0);
    }
    float Value(uint16_t table)
    {
        const std::vector<uint8_t> bytes = Read(table);
        return bytes.size() >= 4 ? std::bit_cast<float>(WordOf(bytes, 0)) : NAN;
    }
    uint32_t State() { return Read(kDriveStateTable).at(0); }
    uint32_t ErrorWord(uint16_t table) { return WordOf(Read(table), 0); }
    void Write(uint16_t table, std::vector<uint8_t> bytes) { Exchange(Service::kWriteTable, table, bytes, 0); }
    // The drive's result for the self-commissioning's start, as the program sends it.
    uint8_t StartSelfCommissioning()
    {
        return model_.Handle(MakeRequest(Service::kWriteReadTable, kSelfCommissioningStart, {0xAB}, 0))->result;
    }
    // A parameter's value written as the program writes a record: read,
    // changed, sent back with the writer's access level.
    void WriteParameter(uint16_t index, float value)
    {
        std::vector<uint8_t> record =
            Exchange(Service::kWriteReadTable, 9, {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), 5}, 1);
        ASSERT_EQ(record.size(), 60u);
        const std::vector<uint8_t> bytes = Float(value);
        std::copy(bytes.begin(), bytes.end(), record.begin() + kRecordValueOffset);
        record.push_back(5);
        Exchange(Service::kWriteReadTable, 9, record, 0);
    }
    std::vector<uint8_t> HistoryEntry(uint8_t index) { return Exchange(Service::kWriteReadTable, 116, {index}, 1); }
    DriveModel& Model() { return model_; }

    static uint32_t WordOf(const std::vector<uint8_t>& bytes, std::size_t offset)
    {
        uint32_t word = 0;
        std::memcpy(&word, bytes.data() + offset, sizeof word);
        return word;
    }

private:
    std::vector<uint8_t> Exchange(Service service, uint16_t table, const std::vector<uint8_t>& payload, uint8_t mode)
    {
        const std::optional<ziv_link::Answer> answer = model_.Handle(MakeRequest(service, table, payload, mode));
        EXPECT_TRUE(answer && answer->result == 0) << "table " << table;
        return answer ? std::vector<uint8_t>(answer->Payload().begin(), answer->Payload().end())
                      : std::vector<uint8_t>();
    }

    DriveModel model_;
};

// What a commissioning engineer checks of a running drive's values.
void ExpectPlausible(Drive& drive)
{
    const float f = drive.Value(kFrequency);
    SCOPED_TRACE(f);
    if (f > 0) {
        const double slip = drive.Value(kSlip) / f;
        EXPECT_NEAR(drive.Value(kSpeed), 60 * f / 2 * (1 - slip), 0.01 * drive.Value(kSpeed));
        EXPECT_NEAR(drive.Value(kInputPower) * drive.Value(kEfficiency) / 100, drive.Value(kShaftPower),
                    0.02 * drive.Value(kShaftPower));
    } else {
        EXPECT_EQ(drive.Value(kSpeed), 0);
        EXPECT_EQ(drive.Value(kCurrent), 0);
        EXPECT_EQ(drive.Value(kVoltage), 0);
    }
    EXPECT_GE(drive.Value(kDcLink), 540);
    EXPECT_LE(drive.Value(kDcLink), 580);
}

// The drive runs on its enable input and its analog input at 40 Hz; the PC
// takes it over, stops it, starts it at half the maximum frequency and
// gives it back.
TEST(DefaultDriveMotor, FollowsThePcsManualControlAndItsOwnSourcesAgain)
{
    Drive drive(DefaultDrive());
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 40) << "digital input 1 and 8 V at analog input 1";
    EXPECT_EQ(drive.State(), 3u);
    EXPECT_NEAR(drive.Value(kCurrent), 11.9, 0.1);
    ExpectPlausible(drive);

    drive.At(1000);
    drive.Write(kPcSetpoint, Float(50));
    drive.Write(kPcOnOff, Word(kManualStopped));
    drive.At(2000);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 30) << "50 Hz in the ramp-down time of 5 s";
    EXPECT_EQ(drive.State(), 4u) << "stopping";
    ExpectPlausible(drive);
    drive.At(5000);
    EXPECT_EQ(drive.Value(kFrequency), 0);
    EXPECT_EQ(drive.State(), 3u) << "ready";
    ExpectPlausible(drive);

    drive.Write(kPcOnOff, Word(kManualStarted));
    drive.At(6000);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 10) << "50 Hz in the ramp-up time of 5 s";
    EXPECT_EQ(drive.State(), 3u);
    ExpectPlausible(drive);
    drive.At(7500);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 25);
    drive.At(60000);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 25) << "half the maximum frequency";
    ExpectPlausible(drive);

    drive.Write(kPcSetpoint, Float(0));
    drive.Write(kPcOnOff, Word(0));
    drive.At(61500);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 40) << "its own sources again";
}

TEST(DefaultDriveMotor, AScheduledFaultCutsTheOutputAndHoldsUntilAcknowledged)
{
    Drive drive(DefaultDrive("fault-at-ms 3000:3\n"));
    drive.At(2999);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 40);
    drive.At(3000);
    EXPECT_EQ(drive.Model().TakeEvents(), std::vector<std::string>{"fault 3 @0"});
    EXPECT_EQ(drive.State(), 5u);
    EXPECT_EQ(drive.Value(kFrequency), 0);
    EXPECT_EQ(drive.Value(kCurrent), 0);
    EXPECT_EQ(drive.ErrorWord(kErrorWord1), 1u << 2) << "error 3, an undervoltage";
    EXPECT_EQ(drive.ErrorWord(kErrorWord2), 0u);
    // The history entry keeps what the drive did: its output frequency,
    // current and speed.
    const std::vector<uint8_t> entry = drive.HistoryEntry(0);
    ASSERT_EQ(entry.size(), 64u);
    EXPECT_EQ(Drive::WordOf(entry, 0), 3u);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(Drive::WordOf(entry, 20)), 40);
    EXPECT_NEAR(std::bit_cast<float>(Drive::WordOf(entry, 32)), 11.9, 0.1);
    EXPECT_NEAR(std::bit_cast<float>(Drive::WordOf(entry, 52)), 1174, 1);

    drive.At(60000);
    EXPECT_EQ(drive.State(), 5u) << "held";
    EXPECT_EQ(drive.Value(kFrequency), 0);
    drive.Write(133, {1});
    EXPECT_EQ(drive.State(), 3u) << "ready again";
    EXPECT_EQ(drive.ErrorWord(kErrorWord1), 0u);
    drive.At(70000);
    EXPECT_EQ(drive.Value(kFrequency), 0) << "its enable input, on all along, is no new start";
    drive.Write(kPcOnOff, Word(kManualStopped));
    drive.At(70100);
    drive.Write(kPcSetpoint, Float(100));
    drive.Write(kPcOnOff, Word(kManualStarted));
    drive.At(71100);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 10) << "the PC's start";
}

// A current limit written below the magnetising current trips the running
// drive with an overcurrent, error 1 of the first error word.
TEST(DefaultDriveMotor, AWrittenCurrentLimitTheMotorExceedsTripsIt)
{
    Drive drive(DefaultDrive());
    drive.At(1000);
    drive.WriteParameter(kCurrentLimitRecord, 40);
    drive.At(1001);
    EXPECT_EQ(drive.Model().TakeEvents(), std::vector<std::string>{"fault 1 @0"});
    EXPECT_EQ(drive.State(), 5u);
    EXPECT_EQ(drive.Value(kCurrent), 0);
    EXPECT_EQ(drive.ErrorWord(kErrorWord1), 1u);
    EXPECT_EQ(Drive::WordOf(drive.HistoryEntry(0), 0), 1u);
    drive.Write(133, {1});
    EXPECT_EQ(drive.ErrorWord(kErrorWord1), 0u);
    EXPECT_EQ(drive.State(), 3u);
}

TEST(DefaultDriveMotor, AWrittenRampTimeChangesTheNextRamp)
{
    Drive drive(DefaultDrive());
    drive.Write(kPcSetpoint, Float(100));
    drive.Write(kPcOnOff, Word(kManualStopped));
    drive.At(5000);
    ASSERT_EQ(drive.Value(kFrequency), 0);
    drive.WriteParameter(kRampUpRecord, 10);
    drive.Write(kPcOnOff, Word(kManualStarted));
    drive.At(10000);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 25) << "50 Hz in 10 s";
}

// A restart cuts the output; the drive comes up through init and runs on
// its enable input again.
TEST(DefaultDriveMotor, ARestartComesUpThroughInit)
{
    Drive drive(DefaultDrive());
    drive.At(1000);
    drive.Write(3, {0x80});
    EXPECT_TRUE(drive.Model().TakeRestart());
    EXPECT_EQ(drive.State(), 0u);
    EXPECT_EQ(drive.Value(kFrequency), 0);
    drive.At(2500);
    EXPECT_EQ(drive.State(), 3u);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 10);
}

// Tables a fixture states after its motor line stay the fixture's, as the
// pressures of a pump group's master in the motor temperature's table.
TEST(DefaultDriveMotor, TablesTheFixtureSetsAfterItsMotorStayTheFixtures)
{
    Drive drive(DefaultDrive("table 139 = f32:62.5\n"));
    drive.At(1000);
    EXPECT_FLOAT_EQ(drive.Value(139), 62.5);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 40);
}

// The self-commissioning as a user runs it on the default drive: refused
// while the drive runs on its own sources or still ramps down; once the
// PC's manual control has stopped it, taken, and the motor stands while it
// runs, whatever start comes meanwhile; then the drive is ready and runs
// on its start again.
TEST(DefaultDriveMotor, SelfCommissioningRunsOnceThePcStoppedItAndTheMotorStandsMeanwhile)
{
    Drive drive(DefaultDrive());
    EXPECT_EQ(drive.StartSelfCommissioning(), kInvalidRequest) << "running at 40 Hz";
    drive.Write(kPcSetpoint, Float(100));
    drive.Write(kPcOnOff, Word(kManualStopped));
    drive.At(1000);
    EXPECT_EQ(drive.StartSelfCommissioning(), kInvalidRequest) << "ramping down";
    drive.At(5000);
    ASSERT_EQ(drive.Value(kFrequency), 0);
    ASSERT_EQ(drive.State(), 3u);
    ASSERT_EQ(drive.StartSelfCommissioning(), kDriveOk);

    drive.Write(kPcOnOff, Word(kManualStarted));
    for (const uint64_t ms : {6000u, 8000u, 10999u}) {
        drive.At(ms);
        EXPECT_EQ(drive.Value(kFrequency), 0) << ms;
        EXPECT_EQ(drive.Value(kVoltage), 0) << ms;
        EXPECT_EQ(drive.State(), 4u) << "self-commissioning at " << ms;
    }
    drive.At(11000);
    EXPECT_EQ(drive.State(), 3u);
    EXPECT_EQ(Drive::WordOf(drive.Read(kSelfCommissioningRating), 0), 2u) << "an induction motor's rating";
    drive.At(12000);
    EXPECT_FLOAT_EQ(drive.Value(kFrequency), 10) << "the PC's start, once it is over";
    ExpectPlausible(drive);
}

// A wave over the output frequency and voltage changes what they answer,
// not what the motor does: the drive refuses to identify a turning motor.
TEST(DefaultDriveMotor, SelfCommissioningGoesByTheMotorNotByAWave)
{
    Fixture fixture = DefaultDrive();
    fixture.drives[0].waves[kFrequency] = {0.0, 1000};
    fixture.drives[0].waves[kVoltage] = {0.0, 1000};
    Drive drive(fixture);
    drive.At(1000);
    ASSERT_EQ(drive.Value(kFrequency), 0);
    EXPECT_EQ(drive.StartSelfCommissioning(), kInvalidRequest);
}

} // namespace

} // namespace dravik_emu
