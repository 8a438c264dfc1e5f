// The "SampleItems" text of a full device recording, 393,216 records of four
// channels (about two million words), built and parsed against the same
// words through snprintf and strtoull loops.
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_data_xml.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kCapacity = 393216;
constexpr std::uint32_t kChannels = 4;
// One record is a time stamp word plus one word per channel, so 393,216 records of 5 words give
// 1,966,080 words.
constexpr std::size_t kWords = std::size_t{kCapacity} * (kChannels + 1);

// A full recording with measured-looking values and 1 ms time stamps.
struct Recording {
    Recording()
    {
        // The channel IDs set below run from 1 to 4, so none of them equals the invalid ID 0.
        raw.SetInvalidID(0);
        for (std::uint32_t channel = 0; channel < kChannels; ++channel)
            raw.SetChannelID(channel, static_cast<std::int32_t>(channel + 1));
        for (std::uint32_t i = 0; i < kCapacity; ++i) {
            // The time stamp advances by 10,000 units of 100 ns per record, which makes the 1 ms
            // step.
            std::array<double, kChannels> values{std::sin(i * 1e-3) * 300.0, std::cos(i * 7e-4) * 12.5, i * 0.25,
                                                 std::sqrt(static_cast<double>(i))};
            raw.AddSampleAt(values, 132'000'000'000'000'000LL + std::int64_t{i} * 10'000);
        }
        // The flush must come before the text and the word copy are taken, so that both describe
        // the same finished recording.
        raw.Flush(false);
        zkx::AppendSampleItems(text, raw);
        narrow.assign(text.begin(), text.end());
        // Copying kWords words relies on the loop above having added exactly kCapacity records,
        // which fills the ring.
        raw.AccessSampleRing([this](const zk::SampleRingBuffer& ring) {
            words.assign(ring.Records(), ring.Records() + kWords);
        });
    }

    zk::ScopeRawData raw{kCapacity, kChannels, true};
    std::wstring text;
    std::string narrow;
    std::vector<std::uint64_t> words;
};

// The recording is built once, on the first call, and then shared. Each benchmark calls this
// before its timed loop, so the setup is not measured, and must leave the recording unchanged for
// the others.
Recording& TheRecording()
{
    static Recording recording;
    return recording;
}

void SampleItemsBuild(benchmark::State& state)
{
    Recording& recording = TheRecording();
    for (auto _ : state) {
        // A fresh string in each iteration keeps the cost of growing the buffer in the
        // measurement.
        std::wstring text;
        zkx::AppendSampleItems(text, recording.raw);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
}

void SnprintfBuild(benchmark::State& state)
{
    Recording& recording = TheRecording();
    for (auto _ : state) {
        std::wstring text;
        // A 64-bit word takes at most 16 hex digits plus the semicolon, so 17 characters per word
        // rule out any reallocation while appending.
        text.reserve(kWords * 17);
        char word[24];
        for (const std::uint64_t value : recording.words) {
            const int length = std::snprintf(word, sizeof word, "%llx;", static_cast<unsigned long long>(value));
            text.append(word, word + length);
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
}

void SampleItemsParse(benchmark::State& state)
{
    Recording& recording = TheRecording();
    std::vector<std::uint64_t> words(kWords);
    for (auto _ : state) {
        if (!zkx::ParseSampleItems(recording.text, words.data(), words.size()))
            state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(words.data());
    }
    // Compared once after the timed loop, so the check costs no measured time and covers what the
    // last iteration wrote.
    if (words != recording.words)
        state.SkipWithError("other words");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
}

void StrtoullParse(benchmark::State& state)
{
    Recording& recording = TheRecording();
    std::vector<std::uint64_t> words(kWords);
    for (auto _ : state) {
        const char* p = recording.narrow.c_str();
        for (std::uint64_t& word : words) {
            char* end = nullptr;
            word = std::strtoull(p, &end, 16);
            // strtoull stops at the first character that is not a hex digit, which has to be the
            // separator. The break leaves only the inner loop; SkipWithError ends the outer one.
            if (*end != ';') {
                state.SkipWithError("not parsed");
                break;
            }
            p = end + 1;
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords));
}

BENCHMARK(SampleItemsBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(SnprintfBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleItemsParse)->Unit(benchmark::kMillisecond);
BENCHMARK(StrtoullParse)->Unit(benchmark::kMillisecond);

} // namespace
