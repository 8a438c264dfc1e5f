// One million records of nine channels pushed into the oscilloscope store and
// moved into its sliding sample ring, against the same hand-over as plain
// memcpy between two rings.
#include "zk/scope/scope_raw_data.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kRecords = 1000000;
constexpr std::uint32_t kChannels = 9;
constexpr std::uint32_t kCapacity = 8192;
constexpr int kFlushEvery = 1024;  // records between two transfers, as a GUI timer would see them

void ScopePushAndTransfer(benchmark::State& state)
{
    zk::ScopeRawData store(kCapacity, kChannels, true);
    store.SetInvalidID(-1);
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
        store.SetChannelID(channel, static_cast<std::int32_t>(channel));
    std::vector<double> values(kChannels);
    for (auto _ : state) {
        store.Clear();
        for (int record = 0; record < kRecords; ++record) {
            for (std::uint32_t channel = 0; channel < kChannels; ++channel)
                values[channel] = record + channel;
            store.PushSampleAt(values, record);
            if (record % kFlushEvery == kFlushEvery - 1)
                store.Flush(true);
        }
        store.Flush(true);
        benchmark::DoNotOptimize(store.GetSample(0, store.GetLastSampleIndex(), 0.0));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void MemcpyRingBaseline(benchmark::State& state)
{
    constexpr size_t words = kChannels + 1;
    std::vector<std::uint64_t> capture(kCapacity * words);
    std::vector<std::uint64_t> samples(kCapacity * words);
    std::vector<double> values(kChannels);
    for (auto _ : state) {
        std::uint64_t written = 0;
        std::uint64_t transferred = 0;
        size_t held = 0;
        auto transfer = [&] {
            while (transferred < written) {
                if (held == kCapacity) {  // slide: drop the oldest half
                    std::memmove(samples.data(), samples.data() + kCapacity / 2 * words, kCapacity / 2 * words * 8);
                    held -= kCapacity / 2;
                }
                std::memcpy(&samples[held * words], &capture[(transferred % kCapacity) * words], words * 8);
                ++held;
                ++transferred;
            }
        };
        for (int record = 0; record < kRecords; ++record) {
            for (std::uint32_t channel = 0; channel < kChannels; ++channel)
                values[channel] = record + channel;
            std::uint64_t* slot = &capture[(written % kCapacity) * words];
            slot[0] = static_cast<std::uint64_t>(record);
            std::memcpy(slot + 1, values.data(), kChannels * 8);
            ++written;
            if (record % kFlushEvery == kFlushEvery - 1)
                transfer();
        }
        transfer();
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(ScopePushAndTransfer)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyRingBaseline)->Unit(benchmark::kMillisecond);

} // namespace
