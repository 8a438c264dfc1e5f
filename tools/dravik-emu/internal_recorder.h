#pragma once

// The drive's internal oscilloscope: a configuration written to its table
// starts or stops it, state reads walk it through the recording, and its
// memory (selector 64) holds five sets of 125 pages of sixteen floats: set 0
// the sample times from the oldest index on, set k channel k - 1's signal.
// The signals are either known waves, whose formula a script can repeat, or
// what the drive did when the recording started.

#include "drive_signals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravik_emu {

// "internal-scope base=ADDR oldest=N step=SECONDS [signals=waves|drive]" of a fixture.
struct InternalRecorderSetup {
    uint32_t base = 0;
    uint32_t oldest = 0;
    double step = 0.0001;
    // The drive's own signals rather than the known waves.
    bool driveSignals = false;
    bool operator==(const InternalRecorderSetup&) const = default;
};

// The recorder the statement's text sets up; none with the reason when malformed.
std::optional<InternalRecorderSetup> ParseInternalRecorderSetup(std::string_view text, std::string& reason);

class InternalRecorder {
public:
    static constexpr uint16_t kTable = 197;
    static constexpr uint16_t kTableKind2 = 80;
    static constexpr uint32_t kConfigWords = 9;
    static constexpr uint32_t kSets = 5;
    static constexpr uint32_t kBlocks = 125;
    static constexpr uint32_t kPageBytes = 64;
    static constexpr uint32_t kSamples = 2000;
    static constexpr int32_t kSignalOff = 33;
    static constexpr uint32_t kMemoryBytes = kSets * kBlocks * kPageBytes;

    explicit InternalRecorder(const InternalRecorderSetup& setup) : setup_(setup) {}

    static bool IsRecorderTable(uint16_t table) { return table == kTable || table == kTableKind2; }
    // A configuration: word 0 = 1 starts, words 0 and 1 both 0 stop. A
    // start records what the drive does now.
    void Configure(const uint8_t* bytes, std::size_t size, const DriveSignals& now);
    // The state answer of twelve words; advances a running recording.
    std::vector<uint8_t> ReadState();
    // The byte at address when the recording's memory holds it.
    std::optional<uint8_t> MemoryByte(uint32_t address) const;
    uint32_t State() const { return state_; }

    // The formulas, by age from the oldest sample.
    static float SampleTime(double step, uint32_t prescaler, uint32_t age);
    static float SignalWave(int32_t signal, uint32_t age);

private:
    float PageValue(uint32_t set, uint32_t index) const;

    InternalRecorderSetup setup_;
    DriveSignals snapshot_;
    std::array<uint32_t, kConfigWords> config_{};
    uint32_t state_ = 0;
    uint32_t readsSinceStart_ = 0;
    bool recorded_ = false;
    bool running_ = false;
};

} // namespace dravik_emu
