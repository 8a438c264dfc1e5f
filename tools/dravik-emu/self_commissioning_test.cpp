/*
 * Tests the identification first as a plain calculation on a rating plate, then as a run on an
 * emulated drive built from fixture text. Drive() writes the figures of InductionMotor() into the
 * fixture's records, so a finished run can be compared with a direct IdentifyMotor call on the
 * same plate. Commissioned starts, stops and reads the drive through table requests, while the
 * tests move its clock by hand with AdvanceTo. The fixture's rating and magnetising current differ
 * from the identified ones, which shows whether a run has delivered its results.
 */
#include "drive_model.h"
#include "emu_test_drive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;
namespace p = motor_parameter;

// The default drive's motor: 7.5 kW, 400 V, 15.2 A, cos phi 0.82, 1460 rpm
// at 50 Hz, two pole pairs.
RatingPlate InductionMotor()
{
    RatingPlate plate;
    plate.ratedVolts = 400;
    plate.ratedAmps = 15.2;
    plate.ratedWatts = 7500;
    plate.cosPhi = 0.82;
    plate.ratedRpm = 1460;
    plate.ratedHz = 50;
    plate.polePairs = 2;
    return plate;
}

// Returns the first entry with this number. A missing one marks the test as failed but does not
// stop it, so the caller goes on calculating with 0.
float ValueOf(const Identification& found, uint16_t parameter)
{
    for (const auto& [number, value] : found.parameters)
        if (number == parameter)
            return value;
    ADD_FAILURE() << "parameter " << parameter << " not identified";
    return 0;
}

// What the identification finds agrees with the plate: the magnetising and
// the torque current make up the rated current, the rotor time constant
// carries the torque current at the rated slip, the stator's losses stay
// within the motor's.
TEST(SelfCommissioning, AnInductionMotorIsIdentifiedAsItsPlateSays)
{
    const RatingPlate plate = InductionMotor();
    const Identification found = IdentifyMotor(plate);
    EXPECT_EQ(found.rating, 2);
    EXPECT_FLOAT_EQ(found.saliencyRatio, 1.04f);
    // Another size stops the test here, because the next lines index the first three entries.
    ASSERT_EQ(found.parameters.size(), 3u);
    EXPECT_EQ(found.parameters[0].first, p::kRotorTimeConstant);
    EXPECT_EQ(found.parameters[1].first, p::kMagnetisingCurrent);
    EXPECT_EQ(found.parameters[2].first, p::kStatorResistance);

    const double magnetising = ValueOf(found, p::kMagnetisingCurrent);
    // The two currents stand at right angles: 15.2 A x 0.82 gives 12.46 A of torque current, which
    // leaves about 8.70 A to magnetise the motor.
    const double torqueAmps = plate.ratedAmps * plate.cosPhi;
    EXPECT_NEAR(std::hypot(magnetising, torqueAmps), plate.ratedAmps, 0.01);
    // Two pole pairs at 1460 rpm correspond to 48.67 Hz, so the rated slip is 1.33 Hz.
    const double slipHz = plate.ratedHz - plate.polePairs * plate.ratedRpm / 60;
    // The parameter is in milliseconds. With 8.70 A and 1.33 Hz of slip the next check is met at
    // about 171 ms.
    const double rotorSeconds = ValueOf(found, p::kRotorTimeConstant) / 1000;
    EXPECT_NEAR(rotorSeconds * magnetising * 2 * std::numbers::pi * slipHz, torqueAmps, 0.01);
    EXPECT_TRUE(rotorSeconds > 0.05 && rotorSeconds < 0.5) << rotorSeconds;
    const double copperWatts = 3 * plate.ratedAmps * plate.ratedAmps * ValueOf(found, p::kStatorResistance);
    // Electrical input less shaft power: 8635 W - 7500 W leaves about 1135 W. The copper losses
    // may thus lie between 227 and 681 W, which is a stator resistance of roughly 0.33 to 0.98
    // ohm.
    const double lossWatts = std::sqrt(3) * plate.ratedVolts * plate.ratedAmps * plate.cosPhi - plate.ratedWatts;
    EXPECT_TRUE(copperWatts > 0.2 * lossWatts && copperWatts < 0.6 * lossWatts) << copperWatts << " " << lossWatts;
}

// Only a synchronous motor gets the self-start notices; it is not rated.
TEST(SelfCommissioning, OnlySynchronousMotorsGetTheSelfStartNotice)
{
    const struct {
        MotorKind kind;
        int32_t rating;
        std::vector<uint16_t> parameters;
    } cases[] = {
        {MotorKind::kAsynchronous, 2, {p::kRotorTimeConstant, p::kMagnetisingCurrent, p::kStatorResistance}},
        {MotorKind::kSynchronous, -1, {p::kStatorResistance}},
        {MotorKind::kReluctance, -2, {p::kStatorResistance}},
    };
    for (const auto& c : cases) {
        RatingPlate plate = InductionMotor();
        // The rest of the plate stays the same, so a different rating or list can come from the
        // motor kind alone.
        plate.kind = c.kind;
        const Identification found = IdentifyMotor(plate);
        EXPECT_EQ(found.rating, c.rating) << static_cast<int>(c.kind);
        std::vector<uint16_t> numbers;
        for (const auto& entry : found.parameters)
            numbers.push_back(entry.first);
        EXPECT_EQ(numbers, c.parameters) << static_cast<int>(c.kind);
    }
    // A plate the drive lacks yields no figures it cannot know.
    EXPECT_TRUE(IdentifyMotor(RatingPlate{}).parameters.empty());
}

std::string PlateRecord(uint16_t parameter, double value)
{
    // The value stands twice, at byte offsets 52 and 56 of the record; Parameter() reads the one
    // at 56.
    return "record 9 " + std::to_string(parameter) + " = zeros:52 f32:" + std::to_string(value) +
           " f32:" + std::to_string(value) + "\n";
}

std::string Drive(const std::string& state, double hertz)
{
    // Tables 88 and 73 hold the two conditions for a start, the drive's state and its output
    // frequency. The rating and result tables get contents that a finished run visibly replaces.
    std::string text = "table 88 = " + state + "\ntable 73 = f32:" + std::to_string(hertz) +
                       "\ntable 121 = 00\ntable 83 = u32:0\ntable 40 = i32:-15 f32:1.5 f32:2.5\n"
                       "table 42 = zeros:96\nself-commissioning ms=6000\n";
    const RatingPlate plate = InductionMotor();
    // The last three entries are the values before a run: 8.86 A here against about 8.70 A
    // identified.
    for (const auto& [parameter, value] :
         {std::pair{p::kRatedVoltage, plate.ratedVolts}, {p::kRatedCurrent, plate.ratedAmps},
          {p::kRatedPower, plate.ratedWatts}, {p::kCosPhi, plate.cosPhi}, {p::kRatedSpeed, plate.ratedRpm},
          {p::kRatedFrequency, plate.ratedHz}, {p::kPolePairs, 2.0}, {p::kMotorKind, 1.0},
          {p::kRotorTimeConstant, 120.0}, {p::kMagnetisingCurrent, 8.86}, {p::kStatorResistance, 0.85}})
        text += PlateRecord(parameter, value);
    return text;
}

class Commissioned : public TestDrive {
public:
    using TestDrive::TestDrive;

    uint8_t Start() { return Request(Service::kWriteReadTable, SelfCommissioning::kStartTable, 0, {0xAB}).result; }
    void Stop() { Request(Service::kWriteReadTable, SelfCommissioning::kCommandWordTable, 0, {12, 0, 0, 0}); }
    // The low byte is enough for the states used here: 0x10003 reads as 3.
    uint8_t State() { return Table(88)[0]; }
    float Parameter(uint16_t parameter)
    {
        // The parameter number is sent low byte first.
        const ziv_link::Answer answer =
            Request(Service::kWriteReadTable, 9, 1, {static_cast<uint8_t>(parameter), static_cast<uint8_t>(parameter >> 8), 5});
        uint32_t bits = 0;
        // Puts the four bytes together low byte first, whatever the byte order of the host, before
        // they are taken as a float.
        for (int i = 0; i < 4; ++i)
            bits |= uint32_t{answer.payload[56 + static_cast<std::size_t>(i)]} << (8 * i);
        return std::bit_cast<float>(bits);
    }
};

// Started on a ready drive at standstill, the identification reports its
// state for its time, then the drive is ready again with what it found.
TEST(SelfCommissioning, AStartRunsForItsTimeThenTheDriveKeepsWhatItFound)
{
    Commissioned drive(Drive("u32:0x10003", 0));
    // The start counts from the model's clock: 1000 + 6000 ms ends the run at 7000, so at 6999 it
    // must still be active.
    drive.Model().AdvanceTo(1000);
    ASSERT_EQ(drive.Start(), kDriveOk);
    EXPECT_EQ(drive.State(), SelfCommissioning::kActiveState);
    drive.Model().AdvanceTo(6999);
    EXPECT_EQ(drive.State(), SelfCommissioning::kActiveState);
    // The old value must stay readable until the run ends.
    EXPECT_FLOAT_EQ(drive.Parameter(p::kMagnetisingCurrent), 8.86f);
    drive.Model().AdvanceTo(7000);
    EXPECT_EQ(drive.State(), 3);

    const Identification found = IdentifyMotor(InductionMotor());
    const std::vector<uint8_t> rating = drive.Table(SelfCommissioning::kRatingTable);
    ASSERT_EQ(rating.size(), 12u);
    EXPECT_EQ(rating[0], 2);
    const std::vector<uint8_t> results = drive.Table(SelfCommissioning::kResultsTable);
    ASSERT_EQ(results.size(), 96u);
    // The table lists 16-bit parameter numbers, low byte first: 369, 370 and 371, then a zero
    // entry.
    EXPECT_EQ((std::vector<uint8_t>(results.begin(), results.begin() + 8)),
              (std::vector<uint8_t>{0x71, 0x01, 0x72, 0x01, 0x73, 0x01, 0, 0}));
    // The drive worked from the plate in its records, so its values must match those calculated
    // directly from InductionMotor().
    for (const auto& [parameter, value] : found.parameters)
        EXPECT_FLOAT_EQ(drive.Parameter(parameter), value) << parameter;
}

// A stop ends the run at once and leaves the results as they were; a drive
// that is not ready, or whose motor turns, refuses the start.
TEST(SelfCommissioning, AStopEndsItAndABusyDriveRefusesIt)
{
    Commissioned stopped(Drive("u32:3", 0));
    ASSERT_EQ(stopped.Start(), kDriveOk);
    stopped.Stop();
    EXPECT_EQ(stopped.State(), 3);
    // Far beyond the 6000 ms of a run, so a stop that merely changed the state would still deliver
    // results here and fail the checks below.
    stopped.Model().AdvanceTo(60000);
    // The fixture's -15 as a 32-bit integer begins with the byte 0xF1; a finished run would have
    // put 2 here.
    EXPECT_EQ(stopped.Table(SelfCommissioning::kRatingTable)[0], 0xF1) << "the fixture's rating";
    EXPECT_FLOAT_EQ(stopped.Parameter(p::kMagnetisingCurrent), 8.86f);

    // Each case breaks one condition: the first drive is ready but its motor turns at 40 Hz, the
    // second stands still in another state.
    for (const auto& [state, hertz] : {std::pair{"u32:3", 40.0}, {"u32:2", 0.0}}) {
        Commissioned busy(Drive(state, hertz));
        EXPECT_EQ(busy.Start(), kInvalidRequest) << state << " " << hertz;
        EXPECT_NE(busy.State(), SelfCommissioning::kActiveState);
    }
}

TEST(SelfCommissioning, SetupParsing)
{
    const struct {
        std::string text;
        bool good;
    } cases[] = {{"ms=6000", true}, {"ms=1", true}, {"ms=0", false}, {"ms=600001", false},
                 {"", false},       {"s=6", false}, {"ms=6 ms=7", false}, {"ms=x", false}};
    // The time must be given once, under its own key and as a number; 0 and 600001, one past ten
    // minutes in milliseconds, are out of range.
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(ParseSelfCommissioningSetup(c.text, reason).has_value(), c.good) << c.text << " " << reason;
    }
}

} // namespace

} // namespace dravik_emu
