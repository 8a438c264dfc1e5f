// The motor of the shipped drives as the program sees it: the words their
// requests are answered with at given times on the emulator's clock.

#include "drive_model.h"

#include "emu_host.h"
#include "frame/ds_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace solvane_emu {
namespace {

using ds_link::Service;

// These keys carry the standard drive's meanings; the E drive's test spells its keys out, since
// the same numbers show other values there.
constexpr ParameterKey kOutputSpeed{0, 3, 0};
constexpr ParameterKey kCurrentPercent{0, 1, 0};
constexpr ParameterKey kTorquePercent{0, 2, 0};
constexpr ParameterKey kDcBus{0, 4, 0};
constexpr ParameterKey kHeatSink{0, 5, 0};
constexpr ParameterKey kPower{0, 8, 0};
constexpr ParameterKey kMotorRpm{0, 25, 0};
constexpr ParameterKey kOutputVoltage{0, 28, 0};
constexpr ParameterKey kMotorTemperature{0, 32, 0};

// A fixture file of the shipped folder, with more statements after it.
Fixture Shipped(const std::string& name, const std::string& more = "")
{
    Fixture fixture;
    std::string error;
    const std::string text = "include " + name + "\n" + more;
    EXPECT_TRUE(ParseFixture(text, SOLVANE_EMU_FIXTURES "/test.fixture", &emu_host::ReadFileText, fixture, error))
        << error;
    return fixture;
}

// One drive at address 1 asked at given milliseconds.
class Drive {
public:
    explicit Drive(const Fixture& fixture, AnswerFaults faults = {}) : model_(fixture, std::move(faults)) {}

    uint8_t Send(Service service, ds_link::RequestFields fields, std::uint64_t nowMs)
    {
        fields.type = type_;
        return model_.Handle(ds_link::MakeRequest(1, service, fields), nowMs)->code;
    }
    // A failed ASSERT leaves just this helper, not the calling test, which goes on with its next
    // line.
    void Speed(int32_t reference, std::uint64_t nowMs) { ASSERT_EQ(Send(Service::kSpeed, {.value = reference}, nowMs), 0); }
    void Run(std::uint64_t nowMs) { ASSERT_EQ(Send(Service::kRun, {}, nowMs), 0); }
    void Stop(std::uint64_t nowMs) { ASSERT_EQ(Send(Service::kStop, {}, nowMs), 0); }
    // Reading is a request too and moves the motor on to its time, so a test has to ask in rising
    // order of time.
    int32_t Status(std::size_t word, std::uint64_t nowMs) { return Area(Service::kStatus, {}, nowMs, word); }
    int32_t MotorVoltageTenths(std::uint64_t nowMs) { return Area(Service::kVariables, {}, nowMs, 0); }
    int32_t Read(const ParameterKey& key, std::uint64_t nowMs)
    {
        return Area(Service::kRead, {.a = key[0], .b = key[1], .c = key[2]}, nowMs, 0);
    }
    void SetType(uint8_t type) { type_ = type; }

private:
    int32_t Area(Service service, ds_link::RequestFields fields, std::uint64_t nowMs, std::size_t word)
    {
        fields.type = type_;
        const auto answer = model_.Handle(ds_link::MakeRequest(1, service, fields), nowMs);
        EXPECT_EQ(answer->code, 0) << ds_link::ServiceLogName(static_cast<uint8_t>(service));
        // The word is taken from the first 44 bytes of the payload, which must be there.
        return ds_link::AreaWord32(std::span<const uint8_t, 44>(answer->payload.data(), 44), word);
    }

    DriveModel model_;
    // The drive type sent with the requests: 2 for the standard drive, 1 for the E drive.
    uint8_t type_ = 2;
};

// Shares of rated current and torque reach the program as 4096 to the
// 100 %, the E drive's current as 4096 to the 10 A.
double Percent(int32_t word)
{
    return word / 40.96;
}

// The standard drive: 50 Hz maximum (3000 units, 60 to the Hz), 25 Hz
// minimum, 5 s ramps, a 400 V 14.5 A 50 Hz motor with 3 % boost on 401 V
// mains; 60 rpm to the Hz of a four-pole motor less its slip.
TEST(SolvaneMotor, StartRampsToTheReferenceAtTheRampTimeAndStopRampsDown)
{
    Drive drive(Shipped("standard.fixture"));
    EXPECT_EQ(drive.Status(8, 0), 0);
    for (const ParameterKey& key : {kOutputSpeed, kCurrentPercent, kTorquePercent, kPower, kMotorRpm, kOutputVoltage})
        EXPECT_EQ(drive.Read(key, 0), 0) << key[1] << ": a stopped drive feeds nothing";
    EXPECT_EQ(drive.MotorVoltageTenths(0), 0);
    EXPECT_EQ(drive.Read(kDcBus, 0), 567) << "the square root of 2 times the mains";

    drive.Speed(3000, 0);
    // This request also brings the model's clock to 1000 ms at standstill, so the ramp that
    // follows starts from there.
    EXPECT_EQ(drive.Status(8, 1000), 0) << "not before it runs";
    drive.Run(1000);
    EXPECT_EQ(drive.Status(0, 1000), kRunning);
    // 3000 units in 5 s are 600 a second, and 2.5 s have passed since the start.
    EXPECT_EQ(drive.Status(8, 3500), 1500) << "half the maximum speed in half the ramp time";
    // The load alone would give 0.25 * 4096 = 1024; with the extra 0.1 for speeding up it is about
    // 1434, clear of the bound of 1229.
    EXPECT_GT(drive.Read(kTorquePercent, 3500), 0.3 * 4096) << "a quarter for the load at half speed, more to speed up";
    EXPECT_EQ(drive.Status(8, 6000), 3000);
    EXPECT_EQ(drive.Status(8, 7000), 3000) << "and no further";

    // At rated frequency under the rated load.
    EXPECT_EQ(drive.Read(kOutputSpeed, 7000), 3000);
    // 1455 rpm, with 15 rpm either way for the rated speed in the fixture.
    EXPECT_NEAR(drive.Read(kMotorRpm, 7000), 60.0 * 50 / 2 * 0.97, 1500 * 0.01);
    EXPECT_EQ(drive.Read(kOutputVoltage, 7000), 400);
    EXPECT_EQ(drive.MotorVoltageTenths(7000), 4000);
    EXPECT_NEAR(Percent(drive.Read(kCurrentPercent, 7000)), 100, 0.1);
    EXPECT_NEAR(Percent(drive.Read(kTorquePercent, 7000)), 100, 0.1);
    // The word has two decimal places: 8.70 kW arrives as 870.
    EXPECT_NEAR(drive.Read(kPower, 7000) / 100.0, std::sqrt(3.0) * 400 * 14.5 * std::sqrt(0.75) / 1000, 0.01)
        << "kW: the voltage times the active current";
    // The sag at rated power is 10 V, so about 557 is expected.
    const int32_t dcBus = drive.Read(kDcBus, 7000);
    EXPECT_TRUE(dcBus >= 540 && dcBus < 567) << dcBus << ": loaded, a little below its idle value";

    drive.Stop(7000);
    EXPECT_EQ(drive.Status(0, 7000), kStopped);
    EXPECT_EQ(drive.Status(8, 9500), 1500);
    // The output is switched off when the speed reaches 0, not when the stop arrives.
    EXPECT_GT(drive.Read(kOutputVoltage, 9500), 0) << "fed while it ramps down";
    EXPECT_EQ(drive.Status(8, 12000), 0) << "standstill within the ramp-down time";
    for (const ParameterKey& key : {kCurrentPercent, kTorquePercent, kPower, kMotorRpm, kOutputVoltage})
        EXPECT_EQ(drive.Read(key, 12000), 0) << key[1];
}

TEST(SolvaneMotor, TheSpeedStaysBetweenTheMinimumAndTheMaximumSpeed)
{
    // A reference below the minimum is raised to it in its own direction, 0 counting as forwards,
    // and one beyond the maximum is cut back.
    const struct {
        int32_t reference;
        int32_t speed;
    } cases[] = {
        {2400, 2400}, {600, 1500}, {0, 1500}, {-600, -1500}, {6000, 3000}, {-32768, -3000},
    };
    for (const auto& c : cases) {
        // A fresh drive per case, so that each ramp starts from standstill; 20 s leave ample time
        // for the 5 s ramp.
        Drive drive(Shipped("standard.fixture"));
        drive.Speed(c.reference, 0);
        drive.Run(0);
        EXPECT_EQ(drive.Status(8, 20000), c.speed) << c.reference;
    }
}

TEST(SolvaneMotor, AReversalBrakesThroughStandstillAndAWrittenRampTimeTakesEffect)
{
    Drive drive(Shipped("standard.fixture"));
    drive.Speed(3000, 0);
    drive.Run(0);
    ASSERT_EQ(drive.Status(8, 10000), 3000);
    drive.Speed(-3000, 10000);
    EXPECT_EQ(drive.Status(8, 12500), 1500);
    EXPECT_EQ(drive.Status(8, 15000), 0);
    // Braking used up the first 5 s, so 2.5 s of speeding up in the other direction remain: 600 *
    // 2.5 = 1500.
    EXPECT_EQ(drive.Status(8, 17500), -1500);
    EXPECT_EQ(drive.Status(8, 20000), -3000);
    EXPECT_LT(drive.Read(kMotorRpm, 20000), -1400) << "the motor turns the other way";
    EXPECT_EQ(drive.Read(kOutputVoltage, 20000), 400);

    // A ramp-down time of 10 s: the stop takes twice as long.
    ASSERT_EQ(drive.Send(Service::kWrite, {.a = 4, .value = 100}, 20000), 0);
    drive.Stop(20000);
    EXPECT_EQ(drive.Status(8, 25000), -1500);
    EXPECT_EQ(drive.Status(8, 30000), 0);
}

TEST(SolvaneMotor, ATripCutsTheOutputAtOnce)
{
    // Word 0 of the status is the running state and word 8 the speed, so this drive begins at its
    // full 3000 units.
    const Fixture running = Shipped("standard.fixture", "status = 1 0 0 0 0 0 0 0 3000\n");
    Drive healthy(running);
    EXPECT_EQ(healthy.Status(8, 0), 3000) << "a drive that starts running keeps its speed";
    // No time has passed at 0 ms; the current follows from the start speed alone, without a ramp.
    EXPECT_NEAR(Percent(healthy.Read(kCurrentPercent, 0)), 100, 0.1);

    AnswerFaults faults;
    faults.trips[1] = 9;
    Drive tripped(running, faults);
    EXPECT_EQ(tripped.Status(0, 0), kTripped);
    EXPECT_EQ(tripped.Status(8, 0), 0);
    EXPECT_EQ(tripped.Read(kCurrentPercent, 0), 0);
    EXPECT_EQ(tripped.Read(kOutputVoltage, 0), 0);
    ASSERT_EQ(tripped.Send(Service::kReset, {}, 100), 0);
    EXPECT_EQ(tripped.Status(0, 200), kStopped);
    // The reset leaves the drive stopped, and a stopped drive's target is 0, so the speed lost in
    // the trip does not come back.
    EXPECT_EQ(tripped.Status(8, 5000), 0) << "acknowledged, it stays at rest until started";
}

TEST(SolvaneMotor, TheTemperaturesRiseSlowlyWithTheCurrentAndFallAtRest)
{
    Drive drive(Shipped("standard.fixture"));
    EXPECT_EQ(drive.Read(kHeatSink, 0), 41);
    EXPECT_EQ(drive.Read(kMotorTemperature, 0), 350) << "35.0 %";
    drive.Speed(3000, 0);
    drive.Run(0);
    // 25 * (1 - exp(-10 / 120)) is about 2 K on top of the 41 at the start.
    EXPECT_LE(drive.Read(kHeatSink, 10000), 43) << "little in ten seconds";
    // After 610 s, five time constants, nearly the full 25 K are there: 41 + 24.8, shown as 66.
    const int32_t heatSink = drive.Read(kHeatSink, 610000);
    EXPECT_TRUE(heatSink >= 64 && heatSink <= 66) << heatSink << ": towards 25 K more at rated current";
    // One time constant of 600 s brings about 41.5 of the 65 %, so 35.0 % grows to roughly 76.5 %,
    // or 765 in tenths.
    const int32_t motor = drive.Read(kMotorTemperature, 610000);
    EXPECT_TRUE(motor > 700 && motor < 800) << motor << ": towards 65 % more, more slowly";
    // The next request comes 600 s later and takes the ramp-down and the cooling in a single step.
    drive.Stop(610000);
    EXPECT_LT(drive.Read(kHeatSink, 1210000), 45) << "cooled down at rest";
}

// The E drive counts its speeds as the standard one; its motor speed and
// slip add up to the output speed and its current is in ampere.
TEST(SolvaneMotor, TheEDrivesValuesFollowTheSameMotor)
{
    Drive drive(Shipped("default-e.fixture"));
    drive.SetType(1);
    drive.Speed(1500, 0);
    drive.Run(0);
    // Long enough for the ramp to end; while speeding up, the extra torque would show in the
    // current and the slip.
    const std::uint64_t steady = 10000;
    EXPECT_EQ(drive.Read({0, 4, 0}, steady), 1500) << "the speed reference";
    const int32_t output = drive.Read({0, 6, 0}, steady);
    const int32_t motor = drive.Read({0, 7, 0}, steady);
    const int32_t slip = drive.Read({0, 59, 0}, steady);
    EXPECT_EQ(output, 1500);
    EXPECT_LT(motor, output);
    // Motor speed and slip are rounded separately, so their sum may miss the output speed by one
    // unit.
    EXPECT_NEAR(motor + slip, output, 1);
    EXPECT_EQ(drive.Read({0, 63, 0}, steady), motor) << "the estimated speed";
    // A quarter of the rated torque: the current between magnetising and rated.
    const double amperes = Percent(drive.Read({0, 8, 0}, steady));
    // Half speed asks for a quarter of the torque, so the active part is 0.75 / 16 of the rated
    // current squared and the magnetising part 0.25, which makes about 7.90 A.
    EXPECT_NEAR(amperes, 14.5 * std::sqrt(0.25 + 0.75 / 16), 0.05);
    // 25 of 50 Hz on a line that starts at the 3 % boost: 206 V.
    EXPECT_NEAR(drive.Read({0, 12, 0}, steady), 400 * (0.03 + 0.97 / 2), 1) << "the voltage on its V/f line";
}

} // namespace

} // namespace solvane_emu
