// The oscilloscope store at the size users record, 393,216 records of four
// channels, against plain circular rings holding the same records: handing
// captured records over into a full (and an empty) sample ring, the device
// thread's adds together with the hand-over, and a repaint reading every
// sample out.
#include "interleave.h"
#include "zk/scope/scope_raw_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kCapacity = 393216;
constexpr std::uint32_t kChannels = 4;
constexpr std::size_t kWords = kChannels + 1;
constexpr int kBatch = 1024;  // records between two hand-overs, as a GUI timer would see them

enum SampleRingFill : int { kEmpty, kFull };

// What a repaint reads into arrays of its own.
struct Readout {
    void Take(std::size_t n, const std::uint64_t* record)
    {
        stamps[n] = std::bit_cast<std::int64_t>(record[0]);
        for (std::uint32_t channel = 0; channel < kChannels; ++channel)
            columns[channel][n] = std::bit_cast<double>(record[1 + channel]);
    }

    std::vector<std::int64_t> stamps = std::vector<std::int64_t>(kCapacity);
    std::array<std::vector<double>, kChannels> columns = {
        std::vector<double>(kCapacity), std::vector<double>(kCapacity), std::vector<double>(kCapacity),
        std::vector<double>(kCapacity)};
};

// The store with every channel used.
struct StoreRings {
    StoreRings()
    {
        raw.SetInvalidID(-1);
        for (std::uint32_t channel = 0; channel < kChannels; ++channel)
            raw.SetChannelID(channel, static_cast<std::int32_t>(channel));
    }
    void Add(std::int64_t stamp, std::vector<double>& values) { raw.PushSampleAt(values, stamp); }
    void HandOver() { raw.Flush(true); }
    void EmptySamples() { raw.DiscardBefore(raw.GetLastSampleIndex() + 1); }
    std::uint32_t Held() const { return raw.GetNoOfSamples(); }

    zk::ScopeRawData raw{kCapacity, kChannels, true};
};

// A circular ring of whole records that overwrites its oldest when full.
class PlainRing {
public:
    explicit PlainRing(std::size_t capacity) : words_(capacity * kWords), capacity_(capacity) {}

    void Push(std::int64_t stamp, const std::vector<double>& values)
    {
        std::uint64_t* slot = &words_[WriteSlot() * kWords];
        slot[0] = static_cast<std::uint64_t>(stamp);
        std::memcpy(slot + 1, values.data(), kChannels * sizeof(double));
        if (count_ < capacity_)
            ++count_;
        else
            head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
    }

    // Takes every record of the source in runs, dropping its own oldest to
    // make room.
    void TakeAll(PlainRing& source)
    {
        while (source.count_ > 0) {
            const std::size_t run =
                std::min({source.count_, source.capacity_ - source.head_, capacity_ - WriteSlot()});
            std::memcpy(&words_[WriteSlot() * kWords], &source.words_[source.head_ * kWords],
                        run * kWords * sizeof(std::uint64_t));
            source.head_ = (source.head_ + run) % source.capacity_;
            source.count_ -= run;
            const std::size_t overflow = count_ + run > capacity_ ? count_ + run - capacity_ : 0;
            head_ = (head_ + overflow) % capacity_;
            count_ += run - overflow;
        }
    }

    void Empty() { count_ = 0; }

    // Every record, oldest first, in one pass.
    void CopyOut(Readout& readout) const
    {
        std::size_t n = 0;
        for (std::size_t run = 0; run < 2; ++run) {
            const std::size_t first = run == 0 ? head_ : 0;
            const std::size_t length = run == 0 ? std::min(count_, capacity_ - head_) : count_ - n;
            const std::uint64_t* record = &words_[first * kWords];
            for (std::size_t i = 0; i < length; ++i, ++n, record += kWords)
                readout.Take(n, record);
        }
    }

    std::size_t Count() const { return count_; }

private:
    std::size_t WriteSlot() const
    {
        const std::size_t slot = head_ + count_;
        return slot >= capacity_ ? slot - capacity_ : slot;
    }

    std::vector<std::uint64_t> words_;
    std::size_t capacity_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// The capture ring and the sample ring as plain rings.
struct PlainRings {
    void Add(std::int64_t stamp, const std::vector<double>& values) { capture.Push(stamp, values); }
    void HandOver() { samples.TakeAll(capture); }
    void EmptySamples() { samples.Empty(); }
    std::size_t Held() const { return samples.Count(); }

    PlainRing capture{kCapacity};
    PlainRing samples{kCapacity};
};

// Adds records numbered from 0 and hands them over.
template <typename Rings>
struct Recorder {
    void Add(int count)
    {
        for (int n = 0; n < count; ++n, ++next) {
            for (std::uint32_t channel = 0; channel < kChannels; ++channel)
                values[channel] = static_cast<double>(next) + channel;
            rings.Add(next, values);
        }
    }
    // A full sample ring whose records wrap round its storage, as after a
    // while of sliding.
    void Fill()
    {
        Add(static_cast<int>(kCapacity));
        rings.HandOver();
        Add(kBatch / 2);
        rings.HandOver();
    }

    Rings rings;
    std::vector<double> values = std::vector<double>(kChannels);
    std::int64_t next = 0;
};

// Hands a batch over, into a sample ring emptied before (full 0, the
// emptying not timed) or kept full; answers the seconds timed, which take in
// the adds of the batch only with adds 1.
template <typename Rings>
double HandOverBatch(Recorder<Rings>& recorder, bool empty, bool timeAdds)
{
    auto start = std::chrono::steady_clock::now();
    recorder.Add(kBatch);
    if (empty)
        recorder.rings.EmptySamples();
    if (!timeAdds)
        start = std::chrono::steady_clock::now();
    recorder.rings.HandOver();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The store's hand-over and the plain rings' in turn in every round.
void HandOver(benchmark::State& state)
{
    const bool empty = state.range(0) == kEmpty;
    const bool timeAdds = state.range(1) != 0;
    Recorder<StoreRings> store;
    Recorder<PlainRings> plain;
    store.Fill();
    plain.Fill();
    bench::InterleaveTimed(state, [&] { return HandOverBatch(store, empty, timeAdds); },
                           [&] { return HandOverBatch(plain, empty, timeAdds); });
    benchmark::DoNotOptimize(store.rings.Held());
    benchmark::DoNotOptimize(plain.rings.Held());
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Bulk copies under one lock each: the stamps, then channel by channel.
void CopyEachChannel(const StoreRings& rings, Readout& readout)
{
    const std::uint32_t first = rings.raw.GetFirstSampleIndex();
    rings.raw.CopyTimeStamps(first, readout.stamps);
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
        rings.raw.CopySamples(channel, first, readout.columns[channel], 0.0);
}

// One pass over the held records in place, under one lock.
void ReadSpans(StoreRings& rings, Readout& readout)
{
    rings.raw.AccessSampleRing([&readout](const zk::SampleRingBuffer& ring) {
        std::uint64_t n = 0;
        for (zk::SampleSpan span = ring.GetSpan(0); span.count != 0; span = ring.GetSpan(n)) {
            for (std::uint64_t i = 0; i < span.count; ++i, ++n)
                readout.Take(n, span.records + i * kWords);
        }
    });
}

// A lock per value, for comparison.
void GetEachValue(const StoreRings& rings, Readout& readout)
{
    const std::uint32_t first = rings.raw.GetFirstSampleIndex();
    for (std::uint32_t n = 0; n < kCapacity; ++n) {
        readout.stamps[n] = rings.raw.GetTimeStamp(first + n);
        for (std::uint32_t channel = 0; channel < kChannels; ++channel)
            readout.columns[channel][n] = rings.raw.GetSample(channel, first + n, 0.0);
    }
}

void CopyOut(const PlainRings& rings, Readout& readout)
{
    rings.samples.CopyOut(readout);
}

template <typename Rings, auto Read>
void ReadAll(benchmark::State& state)
{
    Recorder<Rings> recorder;
    recorder.Fill();
    Readout readout;
    for (auto _ : state) {
        Read(recorder.rings, readout);
        benchmark::DoNotOptimize(readout.columns[kChannels - 1].back());
    }
    state.SetItemsProcessed(state.iterations() * kCapacity);
}

void HandOverCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"full", "adds"})->Args({kEmpty, 0})->Args({kFull, 0})->Args({kFull, 1});
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(HandOver)->Apply(HandOverCases);
BENCHMARK_TEMPLATE(ReadAll, StoreRings, CopyEachChannel)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ReadAll, StoreRings, ReadSpans)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ReadAll, StoreRings, GetEachValue)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ReadAll, PlainRings, CopyOut)->Unit(benchmark::kMillisecond);

} // namespace
