#pragma once

// The drive's utilisation statistics as they grow. The fixture's tables are
// the history so far; while the emulator runs, the time the drive is on and
// the time its motor turns are added to its operating data (table 85), and
// each second of turning to the class it falls in: of the motor current, the
// inverter current, the motor power and the motor frequency, each referred
// to its rating (tables 205 and 206), and of the internal and heat-sink
// temperature (table 204); starts and stops are counted and the mean run
// time follows them.

#include "drive_job_setups.h"
#include "drive_signals.h"
#include "fixture.h"
#include "motor_plate.h"

#include <array>
#include <cstdint>

namespace dravik_emu {

class UtilisationHistory {
public:
    static constexpr uint16_t kOperatingDataTable = 85;
    static constexpr uint16_t kTemperatureTable = 204;
    static constexpr uint16_t kCurrentLoadTable = 205;
    static constexpr uint16_t kPowerLoadTable = 206;
    static constexpr std::size_t kLoadClasses = 7;
    // The classes above the lowest; the lowest is the rest of the running time.
    static constexpr std::size_t kCountedTemperatureClasses = 3;

    explicit UtilisationHistory(UtilisationSetup setup) : setup_(setup) {}

    // The time since the last step, spent as the drive was then.
    void Step(uint64_t nowMs, const DriveSignals& now, const RatingPlate& plate);
    // A read of one of its tables: the history's words with the time added.
    void AddTo(uint16_t table, Bytes& bytes) const;

private:
    using LoadClasses = std::array<uint64_t, kLoadClasses>;
    using TemperatureClasses = std::array<uint64_t, kCountedTemperatureClasses>;

    UtilisationSetup setup_;
    uint64_t lastMs_ = 0;
    bool wasTurning_ = false;
    uint64_t onMs_ = 0;
    uint64_t turningMs_ = 0;
    // Motor current, inverter current, motor power, motor frequency.
    std::array<LoadClasses, 4> loads_{};
    TemperatureClasses inside_{};
    TemperatureClasses heatSink_{};
    uint32_t starts_ = 0;
    uint32_t stops_ = 0;
};

} // namespace dravik_emu
