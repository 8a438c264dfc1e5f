/*
 * Drives a simulated drive through its public calls and checks what it reports: states, table
 * values, analog answers, scope blocks and the values written back into a document's vector. The
 * fixture owns a manual clock and a simulator built on it, loads motor data through a parameter
 * vector, and steps clock and simulator together, so timings are exact and no real time passes.
 * Tests then compare results with figures worked out from the motor data and the ramp. Since many
 * values carry noise, those comparisons use bands rather than equality. The last test instead lets
 * the simulator's own timer tick, which needs a running wx event loop.
 */
#include "drives/dravik/simulator/dravik_simulator.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "support/manual_clock.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using dravik::DravikSimulator;
using zkx::NativeID;

// Table numbers as the simulator takes them. For the operating values a table number is the low
// part of the parameter id: 0x60049 ends in 0x49, which is 73.
constexpr uint16_t kSpeed = 73;
constexpr uint16_t kVoltage = 74;
constexpr uint16_t kCurrent = 75;
constexpr uint16_t kTemperature1 = 76;
constexpr uint16_t kTarget = 78;
constexpr uint16_t kElectricalPower = 97;
constexpr uint16_t kDcLinkCurrent = 98;
constexpr uint16_t kMechanicalPower = 100;
constexpr uint16_t kTorque = 101;
constexpr uint16_t kDcLinkVoltage = 77;
constexpr uint16_t kMainsVoltage = 96;
constexpr uint16_t kTemperature2 = 102;
constexpr uint16_t kRampOutput = 104;
constexpr uint16_t kMotorSpeed = 228;
constexpr uint16_t kSpeedSetpoint = 229;
constexpr uint16_t kTorquePercent = 150;
constexpr uint16_t kLoadPercent = 151;
constexpr uint16_t kSlip = 184;
constexpr uint16_t kMainsCurrent = 120;
constexpr uint16_t kBrakePower = 126;
constexpr uint16_t kApparentPower = 128;
constexpr uint16_t kEfficiency = 129;
constexpr uint16_t kCosPhi = 158;

// The motor data of a document, as its parameters hold them.
struct Motor {
    // The order matters, because the motors below are filled by position. Frequencies are in Hz,
    // speed in rpm and power in W.
    double fN, nN, uN, iN, pN, cosPhi, type;
};
// At 50 Hz and 1450 rpm the nearest synchronous speed above is 1500 rpm, so this motor has two
// pole pairs and a rated slip of 50 rpm.
constexpr Motor kInductionMotor{50, 1450, 400, 10, 4000, 0.8, 1};

void PutValue(zkx::ParameterObjectVector& vector, NativeID id, const zk::VariantValue& value,
              std::wstring_view key = L"value")
{
    vector.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
}

// The default maximum frequency equals the rated frequency of the motors used here, so a setpoint
// in percent and the ramp both refer to 50 Hz unless a test passes something else.
void PutMotor(zkx::ParameterObjectVector& vector, const Motor& motor, double maxFrequency = 50)
{
    PutValue(vector, 0x2014A, motor.fN);
    PutValue(vector, 0x20149, motor.nN);
    PutValue(vector, 0x20144, motor.uN);
    PutValue(vector, 0x20146, motor.iN);
    PutValue(vector, 0x20147, motor.pN);
    PutValue(vector, 0x20148, motor.cosPhi);
    PutValue(vector, 0x20170, motor.type);
    PutValue(vector, 0x20001, maxFrequency);
}

// A simulator on a clock that moves only when the test steps it, ticked
// every 50 ms as the timer would.
class SimulatorTest : public testing::Test {
protected:
    // The reset puts the start of the cycle at the clock's present time, which is what lets RunTo
    // count from 0.
    SimulatorTest() { simulator.Reset(); }

    // The vector lives only for this call, so the exchange has to take the motor data out of it;
    // the values the simulator writes back are dropped with it.
    void Load(const Motor& motor, double maxFrequency = 50)
    {
        dravik::DravikParameterObjectVector vector;
        PutMotor(vector, motor, maxFrequency);
        simulator.ExchangeWithVector(vector);
    }

    // Ticks until the simulator's time is ms after the reset.
    void RunTo(uint64_t ms)
    {
        // The clock moves before the tick, so the tick sees the new time. A target between two
        // ticks runs on to the next multiple of the tick, and a time already reached ticks
        // nothing, so successive targets have to rise.
        while (elapsedMs_ < ms) {
            elapsedMs_ += DravikSimulator::kTickMs;
            clock.AdvanceMs(DravikSimulator::kTickMs);
            simulator.OnTick(clock.Monotonic());
        }
    }

    // Noisy tables draw afresh on each read, even without a tick between. A test that compares a
    // noisy value more than once should keep it in a variable.
    float Value(uint16_t table) { return simulator.GetSimulatedValue(table); }

    // Declared before the simulator because members are built in this order and the simulator's
    // constructor takes the clock.
    zktest::ManualClock clock;
    // The second argument seeds the noise; a fixed seed makes a run repeatable.
    DravikSimulator simulator{clock, 1};

private:
    uint64_t elapsedMs_ = 0;
};

// The times follow from a 3 s ramp: wait until 2 s, state 2 until 3 s, state 3 from there, forward
// from 4 s, reverse from 8 s, stop from 15 s, state 2 again at 19 s. The sequence therefore
// repeats every 17 s, without the initial wait.
TEST_F(SimulatorTest, TheDemonstrationCycle)
{
    Load(kInductionMotor);
    EXPECT_EQ(simulator.GetState(), 0u);
    for (uint16_t table : {kSpeed, kVoltage, kCurrent, kElectricalPower, kDcLinkCurrent, kTorque})
        EXPECT_EQ(Value(table), 0.0f) << table;

    // One tick before the change and then the tick of the change itself, which pins the boundary
    // to 50 ms. The same pair is used at 18950 and 19000.
    RunTo(1950);
    EXPECT_EQ(simulator.GetState(), 0u);
    RunTo(2000);
    EXPECT_EQ(simulator.GetState(), 2u);
    RunTo(3000);
    EXPECT_EQ(simulator.GetState(), 3u);
    EXPECT_EQ(Value(kTarget), 0.0f);
    EXPECT_EQ(Value(kSpeed), 0.0f);

    // From 4 s forward to f_N at f_max per ramp time (50 Hz in 3 s).
    RunTo(4000);
    EXPECT_EQ(Value(kTarget), 50.0f);
    RunTo(5500);
    // 50 Hz in 3 s for 1.5 s gives 25 Hz.
    EXPECT_NEAR(Value(kSpeed), 25.0, 1e-3);
    EXPECT_GT(Value(kVoltage), 4.0f);
    EXPECT_GT(Value(kCurrent), 0.0f);
    RunTo(7000);
    EXPECT_NEAR(Value(kSpeed), 50.0, 1e-3);
    EXPECT_NEAR(Value(kVoltage), 400.0, 1e-3);

    // Reverse after the ramp time and a second, for run time and ramp time
    // and a second; then stop, and standstill again.
    RunTo(8000);
    EXPECT_EQ(Value(kTarget), -50.0f);
    // From 50 to -50 Hz is twice the ramp, 6 s, so the reversal begun at 8 s ends at 14 s.
    RunTo(14000);
    EXPECT_NEAR(Value(kSpeed), -50.0, 1e-3);
    RunTo(15000);
    EXPECT_EQ(Value(kTarget), 0.0f);
    RunTo(18950);
    // The speed reached 0 at 18 s, 3 s after the stop, yet the state stays at 3 for one more
    // second.
    EXPECT_EQ(simulator.GetState(), 3u);
    EXPECT_EQ(Value(kSpeed), 0.0f);
    RunTo(19000);
    EXPECT_EQ(simulator.GetState(), 2u);
    RunTo(20000);
    EXPECT_EQ(simulator.GetState(), 3u);
}

// A 7.5 kW four-pole motor through two demonstration cycles: at every step
// the values the drive shows belong to one motor.
TEST_F(SimulatorTest, EveryStepOfTheCycleShowsOneConsistentMotor)
{
    constexpr Motor kMotor{50, 1460, 400, 15.2, 7500, 0.82, 1};
    Load(kMotor);
    constexpr double kPolePairs = 2;
    // The factor turns rpm into rad/s (2 pi / 60): 7500 W / (1460 * 0.10472) is about 49 Nm.
    constexpr double kRatedTorque = 7500 / (1460 * 0.10471975511965978);
    constexpr double kRatedSlipRpm = 1500 - 1460;
    // The voltage at zero frequency; the rest of the rated 400 V rises in proportion to the
    // frequency.
    constexpr double kBoost = 4;
    // 40 s takes in two cycles of 17 s after the 2 s wait. The step equals the tick, so RunTo
    // ticks at most once per pass and no state is skipped.
    for (uint64_t ms = 0; ms <= 40000; ms += DravikSimulator::kTickMs) {
        RunTo(ms);
        SCOPED_TRACE(testing::Message() << ms << " ms, state " << simulator.GetState());
        const double f = Value(kSpeed);
        const double u = Value(kVoltage);
        const double i = Value(kCurrent);
        const double t = Value(kTorque);
        const double n = Value(kMotorSpeed);
        const double electrical = Value(kElectricalPower);
        const double mechanical = Value(kMechanicalPower);
        ASSERT_EQ(Value(kRampOutput), f);
        // The setpoint is shown as synchronous speed: 50 Hz * 60 / 2 pole pairs is 1500 rpm.
        ASSERT_EQ(Value(kSpeedSetpoint), Value(kTarget) * 60 / kPolePairs);
        // These supply and temperature values stand before the check of the state because they
        // hold for a drive at rest as well.
        ASSERT_NEAR(Value(kDcLinkVoltage), 581.5, 0.8);
        ASSERT_NEAR(Value(kMainsVoltage), 413.5, 0.8);
        ASSERT_NEAR(Value(kTemperature2), 32.5, 0.11);
        ASSERT_LE(std::fabs(f), 50.0);
        // At rest the values must be exactly 0, so no noise may be added to them. Standing still
        // in the running state is a different case: there the motor is fed, and the checks below
        // apply.
        if (simulator.GetState() != DravikSimulator::kRunning) {
            for (uint16_t table : {kSpeed, kVoltage, kCurrent, kTorque, kMotorSpeed, kElectricalPower,
                                   kMechanicalPower, kDcLinkCurrent, kTorquePercent, kLoadPercent, kSlip,
                                   kMainsCurrent, kBrakePower, kApparentPower, kEfficiency, kCosPhi})
                ASSERT_EQ(Value(table), 0.0f) << "table " << table << " of a drive at rest";
            continue;
        }
        // At 25 Hz this is 396 * 0.5 + 4 = 202 V, at 50 Hz 400 V. The absolute value makes reverse
        // running need the same voltage as forward.
        ASSERT_NEAR(u, (400 - kBoost) * std::fabs(f) / 50 + kBoost, 1e-3);
        // The magnetising current always, up to the rated current and the
        // tenth more that a ramp asks, with the noise of a measurement.
        ASSERT_GE(i, 8.8);
        ASSERT_LE(i, 15.2 * 1.1 + 0.25);
        // The rotor turns with the field, behind it by the slip of the load.
        ASSERT_GE(n * f, 0.0);
        // The slip grows with the torque, and a ramp asks a tenth more than rated, so the rotor
        // may lag by 40 * 1.1 = 44 rpm; the last hundredth is slack.
        ASSERT_NEAR(n, f * 60 / kPolePairs, kRatedSlipRpm * 1.11);
        // The same slip in Hz of the field: at rated load 50 - 1460 * 2 / 60 is about 1.33 Hz.
        ASSERT_NEAR(Value(kSlip), f - n * kPolePairs / 60, 1e-3);
        // Both sides are noisy, hence a tolerance in percentage points. For the current below,
        // 0.25 A of noise on 15.2 A is already 1.6 %.
        ASSERT_NEAR(Value(kTorquePercent), t / kRatedTorque * 100, 1.6);
        ASSERT_NEAR(Value(kLoadPercent), i / 15.2 * 100, 1.6);
        // The drive takes more than the shaft gives, whichever way power flows.
        ASSERT_GT(electrical, mechanical);
        ASSERT_GT(Value(kCosPhi), 0.0f);
        ASSERT_LE(Value(kCosPhi), 1.0f);
        ASSERT_GE(Value(kEfficiency), 0.0f);
        ASSERT_LE(Value(kEfficiency), 100.0f);
        ASSERT_GE(Value(kMainsCurrent), 0.0f);
        ASSERT_GE(Value(kBrakePower), 0.0f);
        // Half a second after the ramps to rated frequency, either way.
        if (ms == 7500 || ms == 14500) {
            // The ramps end at 7 s and 14 s, and the next changes come at 8 s and 15 s, so both
            // moments show steady rated running.
            const double way = ms == 7500 ? 1 : -1;
            EXPECT_EQ(f, 50 * way);
            EXPECT_NEAR(n, 1460 * way, 1e-3);
            EXPECT_NEAR(t, kRatedTorque * way, kRatedTorque * 0.016);
            EXPECT_NEAR(i, 15.2, 0.25);
            // Not multiplied by the direction: in reverse both torque and speed change sign, so
            // their product stays positive.
            EXPECT_NEAR(mechanical, 7500, 7500 * 0.016);
            EXPECT_GT(mechanical / electrical, 0.8);
            // The rating plate gives 7500 / (sqrt(3) * 400 * 15.2 * 0.82) = 7500 / 8635, about 87
            // %.
            EXPECT_NEAR(Value(kEfficiency), 87, 5);
            EXPECT_NEAR(Value(kCosPhi), 0.82, 0.05);
            // About 10531 VA. The 0.25 A allowed on the current alone moves this by 173 VA, hence
            // the width of 200.
            EXPECT_NEAR(Value(kApparentPower), std::sqrt(3.0) * 400 * 15.2, 200);
            EXPECT_NEAR(Value(kMainsCurrent), 12, 1);
            EXPECT_EQ(Value(kBrakePower), 0.0f);
        }
    }
}

TEST_F(SimulatorTest, RemoteControlFollowsTheSetpoint)
{
    Load(kInductionMotor);
    // The setpoint is a percentage of the maximum frequency: 50 % of 50 Hz is the 25 Hz expected
    // below. It can be given before remote control is switched on and is kept until the run
    // command.
    simulator.SetSetpoint(50);
    simulator.SetRemote(true);
    // No tick lies between the call and the check: switching to remote control and giving the run
    // command both act at once, on the state as on the target.
    EXPECT_EQ(simulator.GetState(), 2u);
    EXPECT_EQ(Value(kTarget), 0.0f) << "no run command yet";
    simulator.SetRun(true);
    EXPECT_EQ(simulator.GetState(), 3u);
    EXPECT_EQ(Value(kTarget), 25.0f);
    // A motor turned by remote control runs as in the cycle: the drive
    // reports it running and feeds it.
    RunTo(3500);
    EXPECT_EQ(simulator.GetState(), 3u);
    EXPECT_NEAR(Value(kSpeed), 25.0, 1e-3);
    for (uint16_t table : {kVoltage, kCurrent, kTorque, kElectricalPower, kDcLinkCurrent, kMechanicalPower})
        EXPECT_GT(Value(table), 0.0f) << table;

    simulator.SetSetpoint(20);
    EXPECT_EQ(Value(kTarget), 10.0f);
    // From 25 down to 10 Hz takes 0.9 s of the ramp, so the speed has long settled.
    RunTo(7000);
    EXPECT_NEAR(Value(kSpeed), 10.0, 1e-3);

    simulator.SetRun(false);
    // One tick takes off about 0.83 Hz of the 10 Hz, so the motor still turns and the drive may
    // not yet leave the running state.
    RunTo(7050);
    EXPECT_EQ(simulator.GetState(), 3u) << "still turning";
    RunTo(10000);
    EXPECT_EQ(simulator.GetState(), 2u);
    for (uint16_t table : {kSpeed, kVoltage, kCurrent, kTorque, kElectricalPower, kMechanicalPower})
        EXPECT_EQ(Value(table), 0.0f) << table;

    // The cycle is entered at state 2, not at the initial 2 s wait, and goes on to state 3 a
    // second later.
    simulator.SetRemote(false);
    RunTo(10050);
    EXPECT_EQ(simulator.GetState(), 2u);
    RunTo(11050);
    EXPECT_EQ(simulator.GetState(), 3u) << "the cycle again";
}

// The maximum frequency (1.002 as the document held it at the exchange)
// scales the remote setpoint and the ramp; the cycle runs to f_N whatever it is.
TEST_F(SimulatorTest, TheMaximumFrequencyScalesTheSetpointButNotTheCycle)
{
    Load(kInductionMotor, 45);
    RunTo(4000);
    EXPECT_EQ(Value(kTarget), 50.0f) << "the cycle's target is the rated frequency";
    RunTo(5500);
    // The ramp is 45 / 3 = 15 Hz per second, so 1.5 s give 22.5 Hz although the target is 50 Hz.
    EXPECT_NEAR(Value(kSpeed), 22.5, 1e-3) << "45 Hz per 3 s ramp time";

    simulator.SetSetpoint(100);
    simulator.SetRemote(true);
    simulator.SetRun(true);
    EXPECT_EQ(Value(kTarget), 45.0f);
}

// Every simulated value of every table, the analog answer and the scope
// values, at every step of a whole cycle, stay finite.
void ExpectAllFinite(DravikSimulator& simulator, const std::string& what)
{
    // The counter is wider than a byte so that the loop can pass 255 and end; the cast to a
    // channel number loses nothing. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    for (uint16_t table = 0; table < 256; ++table) {
        ASSERT_TRUE(std::isfinite(simulator.GetSimulatedValue(table))) << what << " table " << table;
        ASSERT_TRUE(std::isfinite(simulator.GetScopeValue(static_cast<uint8_t>(table)))) << what << " channel " << table;
    }
    const auto info = simulator.GetAnalogInfo();
    for (size_t i = 0; i < info.size(); i += 4)
        ASSERT_TRUE(std::isfinite(drives::LoadFloat(&info[i]))) << what << " analog byte " << i;
}

TEST_F(SimulatorTest, EveryValueStaysFiniteWhateverTheMotorData)
{
    // Just below the largest float, about 3.4e38: doubling it no longer fits a float, though it is
    // harmless in a double.
    constexpr double kHuge = 3e38;
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Each row aims at a different division or range. With 1e-30 rpm at 50 Hz, for example, the
    // pole pairs would come to 3e33, more than a search counting upwards could ever reach.
    const struct {
        const char* what;
        Motor motor;
        double maxFrequency;
    } cases[] = {
        {"no motor data", {0, 0, 0, 0, 0, 0, 1}, 50},
        {"f_N 0", {0, 1450, 400, 10, 4000, 0.8, 1}, 50},
        {"n_N 0", {50, 0, 400, 10, 4000, 0.8, 1}, 50},
        {"n_N tiny: the pole-pair search ends", {50, 1e-30, 400, 10, 4000, 0.8, 1}, 50},
        {"n_N negative", {-50, -1450, 400, 10, 4000, 0.8, 1}, 50},
        {"U_N 0, active current above rated", {50, 1450, 0, 10, 4000, 2, 1}, 50},
        {"huge", {kHuge, 1e-38, kHuge, kHuge, kHuge, kHuge, 1}, kHuge},
        {"not numbers", {kNan, kInf, -kInf, kNan, kInf, kNan, kNan}, kInf},
        {"other motor type", {50, 1450, 400, 10, 4000, 0.8, 0}, 0},
    };
    for (const auto& c : cases) {
        simulator.Reset();
        Load(c.motor, c.maxFrequency);
        ExpectAllFinite(simulator, c.what);
        for (uint64_t ms = 0; ms < 20000; ms += 500) {
            RunTo(ms);
            ExpectAllFinite(simulator, std::string(c.what) + " at " + std::to_string(ms));
        }
    }
}

TEST_F(SimulatorTest, NoiseStaysWithinHalfAndOneAndAHalfTimesItsAmplitude)
{
    float lowest = 100;
    float highest = 0;
    // No tick happens here, so the spread comes from the reads alone. With a base of 22.5 and an
    // amplitude of 0.2, the values lie between 22.6 and 22.8; the 1e-5 below allows for float
    // rounding.
    for (int i = 0; i < 2000; ++i) {
        const float value = Value(kTemperature1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 22.5f + 0.1f - 1e-5f);
    EXPECT_LE(highest, 22.5f + 0.3f + 1e-5f);
    EXPECT_LT(lowest, 22.62f) << "the range is used";
    EXPECT_GT(highest, 22.78f) << "the range is used";

    // The same seed, the same sequence.
    DravikSimulator again(clock, 1);
    DravikSimulator replay(clock, 1);
    DravikSimulator other(clock, 2);
    std::vector<float> first, second, third;
    // The reads are interleaved on purpose: equal sequences also show that each simulator has a
    // generator of its own, since a shared one would hand the draws out in turn.
    for (int i = 0; i < 10; ++i) {
        first.push_back(again.GetSimulatedValue(kTemperature1));
        second.push_back(replay.GetSimulatedValue(kTemperature1));
        third.push_back(other.GetSimulatedValue(kTemperature1));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

std::array<uint8_t, 4> FloatBytes(float value)
{
    std::array<uint8_t, 4> bytes;
    drives::StoreFloat(bytes.data(), value);
    return bytes;
}

TEST_F(SimulatorTest, AnalogInfoTakesTheStimulationWhereTheMaskSaysSo)
{
    // The band of a noisy value, half to one and a half times the spread above its base: 2.1 with
    // 0.05 gives 2.125 to 2.175.
    const auto near = [](const std::array<uint8_t, 24>& info, size_t offset, float value, float spread) {
        const float got = drives::LoadFloat(&info[offset]);
        return got >= value + spread * 0.5f - 1e-5f && got <= value + spread * 1.5f + 1e-5f;
    };
    auto info = simulator.GetAnalogInfo();
    EXPECT_TRUE(near(info, 0, 2.1f, 0.05f));
    EXPECT_TRUE(near(info, 4, 4.7f, 0.05f));
    EXPECT_TRUE(near(info, 16, 3.5f, 0.05f));
    for (size_t offset : {8, 12, 20})
        EXPECT_EQ(drives::LoadDword(&info[offset]), 0u) << offset;

    // The blocks are laid out as raw bytes, so the offsets matter. The 7.25 of block B comes back
    // unchanged at offset 8, while the 1 at offset 8 of block A shows as 6 at offset 0.
    std::array<uint8_t, 24> blockA{};
    std::memcpy(&blockA[8], FloatBytes(1).data(), 4);
    std::memcpy(&blockA[12], FloatBytes(2).data(), 4);
    std::memcpy(&blockA[16], FloatBytes(0.5f).data(), 4);
    std::array<uint8_t, 12> blockB{};
    std::memcpy(&blockB[4], FloatBytes(7.25f).data(), 4);
    simulator.SetStimulationBlockA(blockA);
    simulator.SetStimulationBlockB(blockB);

    // A -1 stands for "not overridden, expect the noisy default". Offset 8 has no such default and
    // reads exactly 0 unless bit 20 is set.
    const struct {
        uint32_t mask;
        float at0, at4, at8, at16;
    } cases[] = {
        {1u << 5, 6, -1, 0, -1},
        {1u << 6, -1, 2, 0, -1},
        {1u << 7, -1, -1, 0, 8},
        {1u << 20, -1, -1, 7.25f, -1},
        {1u << 5 | 1u << 6 | 1u << 7 | 1u << 20, 6, 2, 7.25f, 8},
    };
    for (const auto& c : cases) {
        // A new mask replaces the previous one; otherwise the second row would still see the 6 of
        // the first.
        simulator.SetOverrideMask(c.mask);
        info = simulator.GetAnalogInfo();
        EXPECT_TRUE(c.at0 < 0 ? near(info, 0, 2.1f, 0.05f) : drives::LoadFloat(&info[0]) == c.at0) << c.mask;
        EXPECT_TRUE(c.at4 < 0 ? near(info, 4, 4.7f, 0.05f) : drives::LoadFloat(&info[4]) == c.at4) << c.mask;
        EXPECT_EQ(drives::LoadFloat(&info[8]), c.at8) << c.mask;
        EXPECT_TRUE(c.at16 < 0 ? near(info, 16, 3.5f, 0.05f) : drives::LoadFloat(&info[16]) == c.at16) << c.mask;
    }
    simulator.Reset();
    EXPECT_EQ(drives::LoadFloat(&simulator.GetAnalogInfo()[8]), 7.25f) << "the reset keeps mask and blocks";

    // A stimulation that is no number reads as 0.
    std::memcpy(&blockA[8], FloatBytes(std::numeric_limits<float>::quiet_NaN()).data(), 4);
    std::memcpy(&blockB[4], FloatBytes(std::numeric_limits<float>::infinity()).data(), 4);
    simulator.SetStimulationBlockA(blockA);
    simulator.SetStimulationBlockB(blockB);
    simulator.SetOverrideMask(1u << 5 | 1u << 20);
    info = simulator.GetAnalogInfo();
    EXPECT_EQ(drives::LoadFloat(&info[0]), 0.0f);
    // For the infinity only a finite answer is asked, not a particular one.
    EXPECT_TRUE(std::isfinite(drives::LoadFloat(&info[8])));
}

TEST_F(SimulatorTest, ScopeBlocksHoldOneFloatPerChannel)
{
    // One byte per channel, and zeros take no place in the answer: the two channels 135 and 73
    // fill 8 bytes. Channel 73 is the speed, which is 0 at rest.
    const std::vector<uint8_t> request{135, 0, 73, 0, 0};
    simulator.SetScopeChannels(request);
    std::array<uint8_t, 250> area{};
    ASSERT_EQ(simulator.ReadScopeBlock(area), 8u);
    const float curve1 = drives::LoadFloat(&area[0]);
    EXPECT_GE(curve1, 2.1f + 0.025f - 1e-5f);
    EXPECT_LE(curve1, 2.1f + 0.075f + 1e-5f);
    EXPECT_EQ(drives::LoadFloat(&area[4]), 0.0f);

    // No more channels than the area holds floats.
    simulator.SetScopeChannels(std::vector<uint8_t>(100, 76));
    // 250 bytes hold 62 whole floats, 248 bytes; the other 38 of the 100 channels are left out.
    EXPECT_EQ(simulator.ReadScopeBlock(area), 248u);

    // Unlike the override mask and the stimulation blocks, the channel list does not survive a
    // reset.
    simulator.Reset();
    EXPECT_EQ(simulator.ReadScopeBlock(area), 0u);
}

TEST_F(SimulatorTest, TheExchangeReadsMotorCurvesAndSetpointAndWritesTheValuesBack)
{
    dravik::DravikParameterObjectVector vector;
    PutMotor(vector, kInductionMotor);
    PutValue(vector, 0x120001, std::wstring(L"-1;0|0;5|1;10"), L"spline_data_points");
    PutValue(vector, 0x120002, std::wstring(L"0;1|x"), L"spline_data_points");
    // The two flags put the simulator under remote control with the run command given, which is
    // why it is in state 3 right after the exchange, without a tick.
    PutValue(vector, 0xD005B, true, L"manual override");
    PutValue(vector, 0xD005B, true, L"spc is started");
    PutValue(vector, 0xD005D, 30.0);
    PutValue(vector, 0xD005D, 60.0, L"limit_hi");
    // Values the exchange must replace, chosen to differ from what a freshly started simulator
    // shows.
    PutValue(vector, 0x60049, 99.0f);
    PutValue(vector, 0x70058, uint32_t{0});
    PutValue(vector, 0x70076, uint32_t{5});
    for (NativeID id : {NativeID{0x60049}, NativeID{0x70058}, NativeID{0x70076}, NativeID{0xD005D}})
        vector.SetObjectModified(id);

    // This locale writes decimals with a comma; the exchange has to read the curve texts the same
    // way under it.
    zktest::UserLocale german("de_DE.UTF-8");
    simulator.ExchangeWithVector(vector);

    EXPECT_EQ(simulator.GetState(), 3u);
    EXPECT_EQ(Value(kTarget), 25.0f) << "30 of 60 is half the maximum frequency";
    EXPECT_EQ(vector.GetULong(0x70058, L"value", 99), 3u);
    EXPECT_EQ(vector.GetULong(0x70076, L"value", 99), 0u);
    EXPECT_EQ(vector.GetFloat(0x60049, L"value", 99), 0.0f);
    EXPECT_FALSE(vector.Contains(0x6004A)) << "only present values are written";
    for (NativeID id : {NativeID{0x60049}, NativeID{0x70058}, NativeID{0x70076}, NativeID{0xD005D}})
        EXPECT_EQ(vector.GetPropertyMap(id).GetState(L"value"), zk::PropertyState::kMarked) << std::hex << id;

    // The analog curve 1 from the document: at half the rated frequency 7.5.
    RunTo(1600);
    const float curve1 = simulator.GetScopeValue(135);
    EXPECT_NEAR(curve1, 7.5 + 0.05, 0.026);
    // Curve 2's text does not parse: its default stays.
    const float curve2 = simulator.GetScopeValue(136);
    EXPECT_NEAR(curve2, 4.7 + 0.05, 0.026);
}

TEST_F(SimulatorTest, TheTimerRunsWhileTheSimulatorHasUsers)
{
    EXPECT_FALSE(simulator.IsTimerRunning());
    // The ticks are given by hand while no timer runs; they only bring the state away from 0, so
    // that the reset by the first user shows.
    RunTo(2000);
    ASSERT_EQ(simulator.GetState(), 2u);
    simulator.AddUser();
    EXPECT_EQ(simulator.GetState(), 0u) << "the first user resets";
    simulator.AddUser();
    EXPECT_TRUE(simulator.IsTimerRunning());
    EXPECT_EQ(simulator.GetUserCount(), 2);
    simulator.RemoveUser();
    EXPECT_TRUE(simulator.IsTimerRunning());
    simulator.RemoveUser();
    EXPECT_FALSE(simulator.IsTimerRunning());
    // One removal too many leaves the count at 0 instead of taking it below, so a later first user
    // still starts the timer.
    simulator.RemoveUser();
    EXPECT_EQ(simulator.GetUserCount(), 0);
}

// The timer ticks with the simulator's clock: 2 s on it end the initial wait,
// however little real time passed.
TEST_F(SimulatorTest, TheTimerTicksWithTheGivenClock)
{
    simulator.AddUser();
    // The clock moves after the user is added, because adding the first user resets the simulator
    // and starts its wait at the clock's time then.
    clock.AdvanceMs(2000);
    std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    // Measured in real time, so that the loop ends even if the timer never ticks. In that case the
    // state is still 0 and the check after the loop fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (simulator.GetState() != 0 || std::chrono::steady_clock::now() > deadline)
            loop->Exit();
    });
    watch.Start(10);
    loop->Run();
    watch.Stop();
    EXPECT_EQ(simulator.GetState(), 2u);
    // Removing the only user stops the timer before the fixture destroys the simulator.
    simulator.RemoveUser();
}

} // namespace
