/*
 * Drives the motor model from outside: a test builds it with settings and a command, moves it on
 * with StepTo and compares the values it reports. A model built on a running command starts
 * settled there, while AtStandstill gives one that has yet to ramp. StepTo takes an absolute time
 * in milliseconds, so a call covers the span since the previous one and times must rise within a
 * test. The expected numbers rest on the default settings, so a test that needs another limit or
 * ramp changes a copy.
 */
#include "motor_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dravik_emu {
namespace {

// The default drive's motor: 7.5 kW, 400 V, 50 Hz, 1460 rpm, 2 pole pairs,
// 5 s ramps over 50 Hz.
const MotorSettings kSettings;

MotorCommand Running(double setpoint)
{
    // The order is released, run, setpoint in hertz; swapping the two flags would still compile.
    return {true, true, setpoint};
}

const MotorCommand kStopped{true, false, 0};

// From standstill, released but not started.
MotorModel AtStandstill()
{
    return MotorModel(kSettings, kStopped);
}

TEST(MotorModel, StartsSettledWhereItsCommandTakesIt)
{
    const MotorModel running(kSettings, Running(40));
    const MotorValues& v = running.Values();
    EXPECT_EQ(v.state, DriveState::kReady);
    EXPECT_DOUBLE_EQ(v.frequency, 40);
    // The straight line alone gives 400 * 40 / 50 = 320 V at 40 Hz, so the boost adds about 0.8 V
    // here.
    EXPECT_NEAR(v.voltage, 320.8, 0.1) << "the V/f line with its boost";
    EXPECT_NEAR(v.current, 11.9, 0.1);
    EXPECT_NEAR(v.speed, 1174, 1);
    EXPECT_NEAR(v.shaftPower, 3860, 10);
    // The speed is 1174 / 1460 = 0.804 of the rated one, and its square is 0.647, so these two
    // figures correspond to a flow of about 40 and a pressure of about 5 at rated speed.
    EXPECT_NEAR(v.flow, 32.2, 0.1) << "the pump's flow with the speed";
    EXPECT_NEAR(v.pressure, 3.2, 0.1) << "its pressure with the square of it";
    EXPECT_NEAR(v.heatSinkTemperature, 41.5, 1.0) << "warm from running";

    const MotorValues idle = AtStandstill().Values();
    EXPECT_EQ(idle.state, DriveState::kReady) << "released, not started";
    EXPECT_EQ(idle.frequency, 0);
    EXPECT_EQ(idle.voltage, 0) << "exactly: the self-commissioning's standstill";
    EXPECT_EQ(idle.current, 0);
    EXPECT_EQ(idle.speed, 0);
    EXPECT_EQ(idle.inputPower, 0);
    EXPECT_EQ(idle.flow, 0);
    EXPECT_EQ(idle.pressure, 0);
    // With no load the DC link sits at the crest of the 400 V mains, about 565.7 V.
    EXPECT_NEAR(idle.dcLinkVoltage, 400 * std::sqrt(2.0), 0.1);
    EXPECT_NEAR(idle.heatSinkTemperature, 24, 0.1) << "cold";

    EXPECT_EQ(MotorModel(kSettings, {false, false, 40}).Values().state, DriveState::kStandstill)
        << "not released";
}

// The values hang together as a drive's would, from a few hertz to above the
// rated frequency.
TEST(MotorModel, ValuesAgreeWithEachOtherAtEveryFrequency)
{
    MotorSettings sixty = kSettings;
    // The default maximum of 50 Hz would hold the 55 Hz case down, and the exact check on the
    // frequency would stop the test.
    sixty.maxFrequency = 60;
    for (const double f : {1.0, 5.0, 12.5, 25.0, 40.0, 50.0, 55.0}) {
        SCOPED_TRACE(f);
        const MotorValues v = MotorModel(sixty, Running(f)).Values();
        ASSERT_DOUBLE_EQ(v.frequency, f);
        const double slip = v.slipFrequency / v.frequency;
        // With two pole pairs the field turns at 60 * f / 2, which is 1500 rpm at 50 Hz; a slip of
        // 2.67 % brings that to the plate's 1460 rpm.
        EXPECT_NEAR(v.speed, 60 * f / 2 * (1 - slip), 0.01 * v.speed);
        EXPECT_GT(slip, 0);
        EXPECT_LT(slip, 0.1);
        // The tolerance grows with the power, because at 1 Hz a pump takes next to nothing; the
        // added 1e-9 keeps it above zero even then.
        EXPECT_NEAR(v.inputPower * v.efficiency / 100, v.shaftPower, 0.02 * v.shaftPower + 1e-9);
        EXPECT_NEAR(v.shaftPower, v.torque * 2 * M_PI * v.speed / 60, 0.01 * v.shaftPower + 1e-9);
        EXPECT_GE(v.dcLinkVoltage, 540);
        EXPECT_LE(v.dcLinkVoltage, 580);
        EXPECT_NEAR(v.dcLinkCurrent * v.dcLinkVoltage, v.inputPower, 0.01 * v.inputPower);
        EXPECT_GT(v.cosPhi, 0);
        EXPECT_LE(v.cosPhi, 1);
        // The two currents stand at right angles, so their squares add up to the square of the
        // motor current.
        EXPECT_NEAR(std::hypot(v.fieldCurrent, v.torqueCurrent), v.current, 1e-9);
        // Above 50 Hz the voltage stays at its 400 V ceiling and the field weakens, so the lower
        // bound on the current is dropped to 0 there.
        EXPECT_GE(v.current, f <= 50 ? 8.86 - 1e-9 : 0) << "magnetised below the rated frequency";
        EXPECT_LE(v.voltage, 400);
        EXPECT_LT(v.efficiency, 100);
    }
    const MotorValues rated = MotorModel(kSettings, Running(50)).Values();
    EXPECT_NEAR(rated.current, 15.2, 0.01) << "the plate's current at the plate's load";
    EXPECT_NEAR(rated.speed, 1460, 5);
    EXPECT_NEAR(rated.shaftPower, 7500, 100);
    EXPECT_NEAR(rated.cosPhi, 0.82, 0.04);
    EXPECT_DOUBLE_EQ(rated.voltage, 400);
}

TEST(MotorModel, RampsAtItsRampTimesWithinItsFrequencyLimits)
{
    MotorModel drive = AtStandstill();
    // The first second passes at 50 Hz / 5 s = 10 Hz per second.
    drive.StepTo(1000, kSettings, Running(25));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 10) << "50 Hz in 5 s";
    EXPECT_EQ(drive.Values().state, DriveState::kReady);
    EXPECT_GT(drive.Values().current, 0) << "running";
    drive.StepTo(2000, kSettings, Running(25));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 20);
    // The ramp alone would reach 30 Hz by now, so this shows that it ends at the setpoint without
    // overshoot.
    drive.StepTo(3000, kSettings, Running(25));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 25) << "stays at the setpoint";
    drive.StepTo(4000, kSettings, Running(80));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 35);
    // Five seconds would allow another 50 Hz from 35 Hz; the limit also shows in the reported
    // setpoint, which reads 50 and not the 80 commanded.
    drive.StepTo(9000, kSettings, Running(80));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 50) << "no faster than the maximum frequency";
    EXPECT_DOUBLE_EQ(drive.Values().setpoint, 50);

    // A stop from 50 Hz reaches 0 Hz in the ramp-down time.
    std::vector<double> down;
    // Each half second takes off 5 Hz, so the drive stands at 14000 ms, and the eleventh step
    // checks that it stays at 0.
    for (uint64_t t = 9500; t <= 14500; t += 500) {
        drive.StepTo(t, kSettings, kStopped);
        down.push_back(drive.Values().frequency);
        // Stopping is the state of the ramp down itself; once the frequency is 0 the drive reads
        // ready again.
        if (drive.Values().frequency > 0) {
            EXPECT_EQ(drive.Values().state, DriveState::kStopping) << t;
        }
    }
    EXPECT_EQ(down, (std::vector<double>{45, 40, 35, 30, 25, 20, 15, 10, 5, 0, 0}));
    EXPECT_EQ(drive.Values().state, DriveState::kReady);
    EXPECT_EQ(drive.Values().current, 0);
    EXPECT_EQ(drive.Values().voltage, 0);

    // The minimum frequency holds a running drive above it.
    MotorSettings minimum = kSettings;
    minimum.minFrequency = 5;
    drive.StepTo(20000, minimum, Running(0));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 5);
    // A lower maximum takes a faster drive down at the ramp-down rate.
    MotorSettings lower = kSettings;
    lower.maxFrequency = 40;
    drive.StepTo(30000, kSettings, Running(50));
    // The ramp time spans zero to the maximum frequency, so lowering the maximum also makes the
    // ramp flatter: 40 Hz in 5 s is 8 Hz per second, and half a second takes 50 Hz to 46 Hz.
    drive.StepTo(30500, lower, Running(50));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 46);
    drive.StepTo(32000, lower, Running(50));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 40);
}

TEST(MotorModel, ANewRampTimeChangesTheNextRamp)
{
    MotorModel drive = AtStandstill();
    MotorSettings slow = kSettings;
    // Up and down get different times so that a mix-up would show: 50 Hz in 10 s is 5 Hz per
    // second up, 50 Hz in 2 s is 25 Hz per second down.
    slow.rampUpS = 10;
    slow.rampDownS = 2;
    drive.StepTo(5000, slow, Running(50));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 25);
    drive.StepTo(10000, slow, Running(50));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 50);
    drive.StepTo(11000, slow, kStopped);
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 25);
    drive.StepTo(12000, slow, kStopped);
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 0);
}

TEST(MotorModel, AFaultCutsTheOutputAndHoldsUntilAcknowledgedThenWaitsForANewStart)
{
    MotorModel drive(kSettings, Running(40));
    ASSERT_TRUE(drive.Trip());
    EXPECT_FALSE(drive.Trip()) << "in its fault already";
    // The list is built from left to right and holds copies, so the first element is the state
    // right after the trip and the second that of a minute with the start still commanded.
    for (const MotorValues& v : {drive.Values(), [&] {
             drive.StepTo(60000, kSettings, Running(40));
             return drive.Values();
         }()}) {
        EXPECT_EQ(v.state, DriveState::kFault);
        EXPECT_EQ(v.frequency, 0);
        EXPECT_EQ(v.current, 0);
        EXPECT_EQ(v.speed, 0);
    }
    EXPECT_DOUBLE_EQ(drive.ValuesAtFault().frequency, 40) << "what it did when the fault came";
    EXPECT_FALSE(drive.TakeTrip()) << "not one of its own";

    ASSERT_TRUE(drive.Acknowledge());
    EXPECT_FALSE(drive.Acknowledge());
    EXPECT_EQ(drive.Values().state, DriveState::kReady);
    // Acknowledging clears the fault but does not restart the pump: the model must first see a
    // command with the start off, which the step to 71000 ms gives it.
    drive.StepTo(70000, kSettings, Running(40));
    EXPECT_EQ(drive.Values().frequency, 0) << "the start still on from before the fault";
    EXPECT_EQ(drive.Values().state, DriveState::kReady);
    // A step runs on the command given since the step before.
    drive.StepTo(71000, kSettings, kStopped);
    drive.StepTo(72000, kSettings, Running(40));
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 10) << "started anew";
}

TEST(MotorModel, ACurrentAboveTheLimitTripsTheDriveOnce)
{
    MotorModel drive = AtStandstill();
    MotorSettings low = kSettings;
    // That is 7.6 A against at least 8.86 A drawn at low frequency, so the very first short step
    // trips whatever the load.
    low.currentLimit = 0.5 * 15.2; // below the magnetising current
    drive.StepTo(100, low, Running(40));
    // Taking the trip also clears it, which is why the next call finds none although the drive is
    // still in its fault.
    EXPECT_EQ(drive.TakeTrip(), kOvercurrentError);
    EXPECT_FALSE(drive.TakeTrip());
    EXPECT_EQ(drive.Values().state, DriveState::kFault);
    EXPECT_EQ(drive.Values().current, 0);
    // The current that crossed the limit survives only in the values at the fault, as the output
    // is cut in the same step.
    EXPECT_GT(drive.ValuesAtFault().current, low.currentLimit);

    // The plate's limit holds a pump up to its maximum frequency.
    MotorModel pump = AtStandstill();
    pump.StepTo(10000, kSettings, Running(50));
    EXPECT_FALSE(pump.TakeTrip());
    EXPECT_EQ(pump.Values().state, DriveState::kReady);
}

TEST(MotorModel, ARestartComesUpThroughInitAndStartsAgain)
{
    MotorModel drive(kSettings, Running(40));
    drive.StepTo(1000, kSettings, Running(40));
    // The argument is the time at which the drive is up again, not a duration. The step to 3500 ms
    // therefore holds one second of ramp after 2500 ms, which gives 10 Hz; unlike after a fault, a
    // start that stayed on is taken up again.
    drive.Restart(2500);
    EXPECT_EQ(drive.Values().state, DriveState::kInit);
    EXPECT_EQ(drive.Values().frequency, 0);
    drive.StepTo(2000, kSettings, Running(40));
    EXPECT_EQ(drive.Values().state, DriveState::kInit);
    EXPECT_EQ(drive.Values().current, 0);
    drive.StepTo(3500, kSettings, Running(40));
    EXPECT_EQ(drive.Values().state, DriveState::kReady);
    EXPECT_DOUBLE_EQ(drive.Values().frequency, 10);
}

TEST(MotorModel, TemperaturesRiseSlowlyWithTheLoad)
{
    MotorModel drive = AtStandstill();
    drive.StepTo(10000, kSettings, Running(50));
    const MotorValues& early = drive.Values();
    EXPECT_LT(early.heatSinkTemperature, 26) << "ten seconds warm a heat sink little";
    EXPECT_LT(early.motorTemperature, 25);
    // Kept as a plain number, so that the comparison after the next step still has the ten-second
    // reading whatever the reference shows by then.
    const double heatSink = early.heatSinkTemperature;
    drive.StepTo(600000, kSettings, Running(50));
    EXPECT_GT(drive.Values().heatSinkTemperature, heatSink + 10);
    // One step covers nearly ten hours, so the temperatures have to come out right for long steps
    // as well as short ones.
    drive.StepTo(10 * 3600 * 1000, kSettings, Running(50));
    const MotorValues rated = drive.Values();
    EXPECT_GT(rated.motorTemperature, MotorModel(kSettings, Running(40)).Values().motorTemperature)
        << "more current, warmer";
    EXPECT_LT(rated.motorTemperature, 100);
    EXPECT_LT(rated.insideTemperature, rated.heatSinkTemperature);
    drive.StepTo(10 * 3600 * 1000 + 60000, kSettings, kStopped);
    EXPECT_LT(drive.Values().motorTemperature, rated.motorTemperature) << "cools once stopped";
    EXPECT_GT(drive.Values().motorTemperature, 50) << "slowly";
}

TEST(MotorModel, TheSameStepsGiveTheSameValues)
{
    const auto run = [] {
        MotorModel drive = AtStandstill();
        std::vector<double> seen;
        uint64_t t = 0;
        // Seven steps of 333 ms move the frequency by at most 23.31 Hz. The first command is thus
        // cut off short of 30 Hz, the second reaches 45 Hz, the stop breaks off near 21.7 Hz and
        // the last ramps down to 10 Hz.
        for (const MotorCommand& command : {Running(30), Running(45), kStopped, Running(10)}) {
            for (int i = 0; i < 7; ++i) {
                t += 333;
                drive.StepTo(t, kSettings, command);
                const MotorValues& v = drive.Values();
                seen.insert(seen.end(), {v.frequency, v.current, v.speed, v.inputPower, v.heatSinkTemperature,
                                         static_cast<double>(v.state)});
            }
        }
        return seen;
    };
    // The doubles are compared without a tolerance, so a model that used the wall clock or random
    // numbers would fail here.
    EXPECT_EQ(run(), run());
}

} // namespace

} // namespace dravik_emu
