/*
 * Simulates a recording without storing any samples. The fixture text becomes a checked setup. A
 * written configuration is kept word for word, and a start also takes a snapshot of the drive.
 * While a recording runs, each state read moves the reported state on. Memory bytes are computed
 * on request from the address, the setup, the stored configuration and, for drive signals, the
 * snapshot.
 */
#include "internal_recorder.h"

#include "emu_numbers.h"
#include "fixture_lines.h"
#include "internal_signals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace dravik_emu {
namespace {

// The states a started recording answers, one per read; the last repeats.
constexpr std::array<uint32_t, 4> kRecordingStates{1, 2, 3, 5};
constexpr uint32_t kPausedState = 4;
constexpr std::size_t kConfigPrescalerWord = 8;
constexpr std::size_t kConfigFirstChannelWord = 2;
constexpr double kWavePeriodSamples = 250;

void AppendWord(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

std::optional<InternalRecorderSetup> ParseInternalRecorderSetup(std::string_view text, std::string& reason)
{
    InternalRecorderSetup setup;
    bool haveBase = false;
    for (std::string_view word = emu_host::NextWord(text); !word.empty(); word = emu_host::NextWord(text)) {
        const auto equals = word.find('=');
        const std::string_view key = word.substr(0, equals);
        // A word without '=' is taken whole as the key with an empty value.
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
        if (key == "base" || key == "oldest") {
            const std::optional<uint64_t> number = emu_host::ParseUnsigned(value);
            // The number is parsed as 64 bits, so the range is checked before the narrowing below
            // can cut it.
            if (!number || *number > UINT32_MAX) {
                reason = "bad " + std::string(key) + " '" + std::string(value) + "'";
                return std::nullopt;
            }
            (key == "base" ? setup.base : setup.oldest) = static_cast<uint32_t>(*number);
            haveBase = haveBase || key == "base";
        } else if (key == "step") {
            const std::optional<double> step = emu_host::ParseDecimal(value);
            // Written as !(x > 0), the test refuses NaN as well as zero and negative steps.
            if (!step || !(*step > 0) || *step > 1e6) {
                reason = "bad step '" + std::string(value) + "'";
                return std::nullopt;
            }
            setup.step = *step;
        } else if (key == "signals" && (value == "waves" || value == "drive")) {
            setup.driveSignals = value == "drive";
        } else {
            reason = "expected 'internal-scope base=ADDR oldest=N step=SECONDS [signals=waves|drive]'";
            return std::nullopt;
        }
    }
    if (!haveBase) {
        reason = "internal-scope needs base=ADDR";
        return std::nullopt;
    }
    // The whole recording lies in the address space.
    if (setup.base > UINT32_MAX - InternalRecorder::kMemoryBytes) {
        // Subtracting from the maximum avoids a sum that could wrap. The memory takes 5 * 125 * 64
        // = 40000 bytes, so base=0xFFFFFFF0 ends here.
        reason = "the recording runs past the end of memory";
        return std::nullopt;
    }
    return setup;
}

float InternalRecorder::SampleTime(double step, uint32_t prescaler, uint32_t age)
{
    // The product starts with the double, so prescaler and age are not multiplied as integers.
    // Step 0.0001, prescaler 2 and age 1999 give 0.3998 s.
    return static_cast<float>(step * prescaler * age);
}

float InternalRecorder::SignalWave(int32_t signal, uint32_t age)
{
    // Amplitude and offset both depend on the number, which tells channels apart: signal 9 at age
    // 1 gives 10 * sin(2 * pi / 250) + 9, about 9.25.
    const double s = signal;
    return static_cast<float>((s + 1) * std::sin(2 * std::numbers::pi * age / kWavePeriodSamples) + s);
}

void InternalRecorder::Configure(const uint8_t* bytes, std::size_t size, const DriveSignals& now)
{
    // Only complete words are taken; a shorter write leaves the later words as they were.
    for (std::size_t w = 0; w < kConfigWords && (w + 1) * 4 <= size; ++w) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t{bytes[w * 4 + static_cast<std::size_t>(i)]} << (8 * i);
        config_[w] = value;
    }
    if (config_[0] == 1) {
        snapshot_ = now;
        running_ = true;
        recorded_ = true;
        readsSinceStart_ = 0;
        state_ = kRecordingStates[0];
    } else if (config_[0] == 0 && config_[1] == 0) {
        running_ = false;
        // A stop pauses only when something was recorded before; otherwise the state returns to 0.
        state_ = recorded_ ? kPausedState : 0;
    }
}

std::vector<uint8_t> InternalRecorder::ReadState()
{
    if (running_) {
        // The index is clamped, so the fourth and later reads after a start answer 5.
        state_ = kRecordingStates[std::min<std::size_t>(readsSinceStart_, kRecordingStates.size() - 1)];
        ++readsSinceStart_;
    }
    std::vector<uint8_t> bytes;
    AppendWord(bytes, state_);
    AppendWord(bytes, setup_.base);
    AppendWord(bytes, setup_.oldest);
    for (const uint32_t word : config_)
        AppendWord(bytes, word);
    return bytes;
}

float InternalRecorder::PageValue(uint32_t set, uint32_t index) const
{
    // Adding kSamples first keeps the unsigned subtraction from wrapping. With oldest 1500, index
    // 1500 has age 0, index 0 has age 500 and index 1499 has age 1999.
    const uint32_t age = (index + kSamples - setup_.oldest % kSamples) % kSamples;
    // A prescaler of 0 counts as 1, so the times still advance.
    const float time = SampleTime(setup_.step, std::max<uint32_t>(config_[kConfigPrescalerWord], 1), age);
    if (set == 0)
        return time;
    // The configuration carries each channel's signal as a signed 16-bit number.
    const auto signal = static_cast<int16_t>(config_[kConfigFirstChannelWord + set - 1]);
    if (signal < 0 || signal >= kSignalOff)
        return 0.0f;
    return setup_.driveSignals ? InternalSignalValue(snapshot_, signal, time) : SignalWave(signal, age);
}

std::optional<uint8_t> InternalRecorder::MemoryByte(uint32_t address) const
{
    // The first comparison guards the subtraction in the second against wrapping.
    if (address < setup_.base || address - setup_.base >= kMemoryBytes)
        return std::nullopt;
    const uint32_t offset = address - setup_.base;
    // A set spans 8000 bytes. Offset 8005 falls in set 1, index 1, byte 1 of that float, lowest
    // byte first.
    const uint32_t set = offset / (kBlocks * kPageBytes);
    const uint32_t index = offset % (kBlocks * kPageBytes) / 4;
    const auto bits = std::bit_cast<uint32_t>(PageValue(set, index));
    return static_cast<uint8_t>(bits >> (8 * (offset % 4)));
}

} // namespace dravik_emu
