#pragma once

// The drive's motor identification. A start written to its table while the
// drive is ready and its motor stands still runs for the identification's
// time, the drive reporting its self-commissioning state meanwhile; then the
// drive takes in what it measured, rates the motor for sensorless control
// and lists the parameters it identified, and is ready again. A stop ends a
// run without results. What it finds follows the motor's rating plate: the
// magnetising current from the rated current and cos phi, the rotor time
// constant from the rated slip, the stator resistance from the losses; a
// synchronous or reluctance motor gets its self-start notice instead of a
// rating.

#include "drive_job_setups.h"
#include "drive_signals.h"
#include "fixture.h"
#include "motor_plate.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dravik_emu {

// What an identification finds for a motor.
struct Identification {
    // 1 (very good) to 5 for sensorless control; -1 a permanent-magnet and
    // -2 a reluctance motor with a damper winding.
    int32_t rating = 0;
    float saliencyRatio = 0;
    float harmonics = 0;
    // The parameters identified and their values, in the order the drive lists them.
    std::vector<std::pair<uint16_t, float>> parameters;
};

Identification IdentifyMotor(const RatingPlate& plate);

class SelfCommissioning {
public:
    static constexpr uint16_t kStartTable = 121;
    static constexpr uint16_t kCommandWordTable = 83;
    static constexpr uint16_t kRatingTable = 40;
    static constexpr uint16_t kResultsTable = 42;
    static constexpr uint32_t kActiveState = 4;

    explicit SelfCommissioning(SelfCommissioningSetup setup) : setup_(setup) {}

    bool IsRunning() const { return endMs_.has_value(); }
    // The drive result of a start at nowMs.
    uint8_t Start(uint64_t nowMs, bool ready, const DriveSignals& now);
    // A command word written: the stop ends a run.
    void Command(uint32_t word);
    // Ends a run whose time is up: the drive's records take the values found
    // and the result tables say what it found.
    void AdvanceTo(uint64_t nowMs, DriveData& drive);

private:
    SelfCommissioningSetup setup_;
    std::optional<uint64_t> endMs_;
};

} // namespace dravik_emu
