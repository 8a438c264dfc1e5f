#pragma once

// The emulators' "--wave CHANNEL=sine:AMPL:PERIOD_MS": a signal whose every
// value is known, sampled by the drive's own clock, so that a recording can
// be compared with what the emulator sent. Each emulator reads CHANNEL its
// own way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace emu_host {

struct WaveOption {
    std::string channel;
    double amplitude = 0;
    std::uint32_t periodMs = 1;
};

inline constexpr double kMaxWaveAmplitude = 1e9;
inline constexpr std::uint32_t kMaxWavePeriodMs = 86'400'000;

// Nothing for a missing channel, another shape than sine, an amplitude that
// is no decimal number within ±kMaxWaveAmplitude, or a period outside 1 to
// kMaxWavePeriodMs.
std::optional<WaveOption> ParseWaveOption(std::string_view text);

// amplitude × sin(2π × (ms mod period) / period).
double SineAt(double amplitude, std::uint32_t periodMs, std::uint64_t ms);

} // namespace emu_host
