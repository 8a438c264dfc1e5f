#include "zk/scope/scope_raw_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <thread>
#include <vector>

namespace {

using zk::ScopeRawData;

constexpr std::uint32_t kChannels = 3;
constexpr int kRecords = 100000;

// Every record carries its stamp in each value, so a torn or mixed record
// shows as a mismatch.
std::vector<double> ValuesFor(std::int64_t stamp)
{
    return {static_cast<double>(stamp), -static_cast<double>(stamp), 2.0 * static_cast<double>(stamp)};
}

void UseAllChannels(ScopeRawData& store)
{
    store.SetInvalidID(-1);
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
        store.SetChannelID(channel, static_cast<std::int32_t>(channel));
}

// The device thread: every record in turn, then done.
void PushAll(ScopeRawData& store, std::atomic<bool>& done)
{
    for (std::int64_t stamp = 0; stamp < kRecords; ++stamp) {
        std::vector<double> values = ValuesFor(stamp);
        store.PushSampleAt(values, stamp);
    }
    done = true;
}

// Reads every held record; answers the newest stamp seen and checks order
// and contents.
std::int64_t CheckHeld(const ScopeRawData& store, std::int64_t newestSeen)
{
    const std::uint32_t first = store.GetFirstSampleIndex();
    const std::uint32_t count = store.GetNoOfSamples();
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::int64_t stamp = store.GetTimeStamp(first + n);
        if (stamp < 0)
            continue;
        const std::vector<double> expected = ValuesFor(stamp);
        for (std::uint32_t channel = 0; channel < kChannels; ++channel)
            EXPECT_EQ(store.GetSample(channel, first + n, -1e300), expected[channel]) << "stamp " << stamp;
        if (stamp > newestSeen)
            newestSeen = stamp;
    }
    return newestSeen;
}

TEST(ScopeRawDataThreads, ProducerAndSlidingConsumer)
{
    ScopeRawData store(64, kChannels, true);
    UseAllChannels(store);
    std::atomic<bool> done{false};

    std::thread producer(PushAll, std::ref(store), std::ref(done));

    std::int64_t newest = -1;
    std::int64_t previousFirst = -1;
    std::uint32_t rounds = 0;
    for (;;) {
        const bool finished = done;
        store.Flush(true);
        // The window only moves forward in time.
        const std::int64_t first = store.GetFirstTimeStamp();
        if (first >= 0) {
            EXPECT_GE(first, previousFirst);
            previousFirst = first;
        }
        newest = CheckHeld(store, newest);
        if (++rounds % 7 == 0 && store.GetNoOfSamples() > 8)
            store.DiscardBefore(store.GetLastSampleIndex() - 4);
        if (finished)
            break;
    }
    producer.join();
    store.Flush(true);
    EXPECT_EQ(CheckHeld(store, newest), kRecords - 1);
}

TEST(ScopeRawDataThreads, ProducerClearsWhileTheGuiReadsAndRenumbers)
{
    ScopeRawData store(32, kChannels, true);
    UseAllChannels(store);
    std::atomic<bool> done{false};

    std::thread producer([&] {
        for (std::int64_t stamp = 0; stamp < kRecords / 4; ++stamp) {
            if (stamp % 1000 == 0) {
                store.Clear();
                EXPECT_EQ(store.GetNoOfUsedChannels(), kChannels);
                EXPECT_EQ(store.GetUsedChannelID(1), 1);
            }
            std::vector<double> values = ValuesFor(stamp);
            store.PushSampleAt(values, stamp);
        }
        done = true;
    });

    // A clear may fall between two getters, so the records are read in one
    // go under the store's lock.
    auto checkRing = [](zk::SampleRingBuffer& ring) {
        for (std::uint64_t i = 0; i < ring.GetStoredCount(); ++i) {
            const std::int64_t stamp = ring.GetTimeStamp(i);
            const std::vector<double> expected = ValuesFor(stamp);
            for (std::uint32_t column = 0; column < kChannels; ++column)
                EXPECT_EQ(ring.GetValue(i, column, -1e300), expected[column]) << "stamp " << stamp;
        }
    };
    for (std::uint32_t round = 0; !done; ++round) {
        // Setting a channel's own ID again renumbers the columns to the
        // same layout while the producer scales by them.
        const std::uint32_t channel = round % kChannels;
        store.SetChannelID(channel, static_cast<std::int32_t>(channel));
        store.SetChannelScaling(channel, 1.0);
        store.Flush(true);
        store.AccessSampleRing(checkRing);
        store.TransferCaptured();
        store.AccessSampleRing(checkRing);
    }
    producer.join();
}

// Reads the window and a little around it in bulk; answers how many held
// records the reads saw. An absolute index keeps its record while held, so
// whatever two reads see at one index must agree.
std::uint64_t CheckBulkRead(const ScopeRawData& store, std::vector<std::int64_t>& stampAt)
{
    const std::uint32_t first = store.GetFirstSampleIndex();
    const std::uint32_t from = first - std::min<std::uint32_t>(first, 2);
    std::vector<std::int64_t> stamps(store.GetMaxNoOfSamples() + 4);
    const std::uint32_t held = store.CopyTimeStamps(from, stamps);
    std::int64_t previous = -1;
    std::uint32_t seen = 0;
    for (std::uint32_t n = 0; n < stamps.size(); ++n) {
        if (stamps[n] < 0)
            continue;
        ++seen;
        EXPECT_GT(stamps[n], previous) << "index " << from + n;
        previous = stamps[n];
        const std::uint32_t index = from + n;
        if (index >= stampAt.size())
            continue;
        if (stampAt[index] < 0)
            stampAt[index] = stamps[n];
        EXPECT_EQ(stampAt[index], stamps[n]) << "index " << index;
    }
    EXPECT_EQ(seen, held);

    // Each channel in its own call: the window may have moved since, but a
    // record still held at an index is the one the stamps showed there.
    std::vector<double> values(stamps.size());
    for (std::uint32_t channel = 0; channel < kChannels; ++channel) {
        store.CopySamples(channel, from, values, -1e300);
        for (std::size_t n = 0; n < values.size(); ++n) {
            if (stamps[n] >= 0 && values[n] != -1e300) {
                EXPECT_EQ(values[n], ValuesFor(stamps[n])[channel]) << "index " << from + n;
            }
        }
    }
    return held;
}

TEST(ScopeRawDataThreads, BulkReadsWhileTheWindowSlides)
{
    ScopeRawData store(256, kChannels, true);
    UseAllChannels(store);
    std::atomic<bool> produced{false};
    std::atomic<bool> flushed{false};

    std::thread producer(PushAll, std::ref(store), std::ref(produced));

    // A second reader besides the thread that slides the window: bulk
    // copies and spans read in place, each under one lock.
    std::thread reader([&] {
        std::vector<std::int64_t> stampAt(kRecords, -1);
        auto checkSpans = [](zk::SampleRingBuffer& ring) {
            std::uint64_t position = 0;
            for (zk::SampleSpan span = ring.GetSpan(position); span.count != 0; span = ring.GetSpan(position)) {
                for (std::uint64_t n = 0; n < span.count; ++n) {
                    const std::uint64_t* record = span.records + n * span.recordWords;
                    const auto stamp = std::bit_cast<std::int64_t>(record[0]);
                    for (std::uint32_t column = 0; column < kChannels; ++column)
                        EXPECT_EQ(std::bit_cast<double>(record[1 + column]), ValuesFor(stamp)[column]);
                }
                position += span.count;
            }
            EXPECT_EQ(position, ring.GetStoredCount());
        };
        for (bool last = false; !last;) {
            last = flushed;
            CheckBulkRead(store, stampAt);
            store.AccessSampleRing(checkSpans);
        }
    });

    std::uint32_t rounds = 0;
    for (bool last = false; !last;) {
        last = produced;
        store.Flush(true);
        if (++rounds % 5 == 0 && store.GetNoOfSamples() > 16)
            store.DiscardBefore(store.GetLastSampleIndex() - 8);
    }
    flushed = true;
    producer.join();
    reader.join();
    std::vector<std::int64_t> newest(1);
    store.CopyTimeStamps(store.GetLastSampleIndex(), newest);
    EXPECT_EQ(newest[0], kRecords - 1);
}

// Scales the GUI side sets: after a Create, the used channels get their
// scaling one after the other, so an add may see a first few scaled.
constexpr std::array<double, kChannels> kScales = {3.0, 0.5, -2.0};

void UseScaledChannels(ScopeRawData& store)
{
    UseAllChannels(store);
    for (std::uint32_t channel = 0; channel < kChannels; ++channel)
        store.SetChannelScaling(channel, kScales[channel]);
}

// A record added while the GUI side reset and set up the channels has its
// first few values scaled and the rest not; anything else is a record
// scaled by settings half changed, or torn.
bool IsWholeRecord(const std::uint64_t* record)
{
    const auto stamp = std::bit_cast<std::int64_t>(record[0]);
    if (stamp < 0)
        return false;
    const std::vector<double> plain = ValuesFor(stamp);
    std::uint32_t scaled = 0;
    while (scaled < kChannels && std::bit_cast<double>(record[1 + scaled]) == plain[scaled] * kScales[scaled])
        ++scaled;
    for (std::uint32_t channel = scaled; channel < kChannels; ++channel) {
        if (std::bit_cast<double>(record[1 + channel]) != plain[channel])
            return false;
    }
    return true;
}

// Every held record whole; answers how many.
std::uint64_t CheckWholeRecords(ScopeRawData& store)
{
    return store.AccessSampleRing([](const zk::SampleRingBuffer& ring) {
        std::uint64_t position = 0;
        for (zk::SampleSpan span = ring.GetSpan(0); span.count != 0; span = ring.GetSpan(position)) {
            for (std::uint64_t n = 0; n < span.count; ++n) {
                const std::uint64_t* record = span.records + n * span.recordWords;
                EXPECT_TRUE(IsWholeRecord(record)) << "stamp " << std::bit_cast<std::int64_t>(record[0]);
            }
            position += span.count;
        }
        return position;
    });
}

// The changes that the adds read (sizes, columns, scaling, the rings
// themselves) made while records keep coming without a lock.
TEST(ScopeRawDataThreads, ProducerAddsWhileTheGuiRecreatesRenumbersAndRescales)
{
    ScopeRawData store(16, kChannels, true);
    UseScaledChannels(store);
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> added{0};

    std::thread producer([&] {
        for (std::int64_t stamp = 0; !stop; ++stamp) {
            std::vector<double> values = ValuesFor(stamp);
            store.PushSampleAt(values, stamp);
            added.store(stamp + 1, std::memory_order_relaxed);
        }
    });

    const std::function<void()> changes[] = {
        [&] { store.Clear(); },
        [&] {
            EXPECT_TRUE(store.Create(16, kChannels, true));
            UseScaledChannels(store);
        },
        [&] { store.SetChannelID(1, 1); },  // renumbers to the same columns
        [&] { store.SetChannelScaling(2, kScales[2]); },
        [&] { store.SetChannelOffset(0, 0.0); },
        [&] { UseScaledChannels(store); },  // through the invalid ID
    };
    std::uint64_t seen = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each change meets the producer at work.
        for (const std::int64_t before = added.load(); added.load() < before + 2;)
            std::this_thread::yield();
        changes[round % std::size(changes)]();
        store.Flush(true);
        seen += CheckWholeRecords(store);
    }
    stop = true;
    producer.join();
    EXPECT_GT(seen, 0u);
}

// A capture ring of four records, lapped by the producer again and again
// while the GUI side hands over: a record overwritten while it was copied
// must never reach the sample ring.
TEST(ScopeRawDataThreads, TransfersNeverTakeARecordOverwrittenDuringTheCopy)
{
    // Wide records keep an add busy long enough to be caught in the act.
    constexpr std::uint32_t kWide = 64;
    ScopeRawData store(4, kWide, true);
    store.SetInvalidID(-1);
    for (std::uint32_t channel = 0; channel < kWide; ++channel)
        store.SetChannelID(channel, static_cast<std::int32_t>(channel));
    std::atomic<bool> stop{false};

    std::thread producer([&] {
        std::vector<double> values(kWide);
        for (std::int64_t stamp = 0; !stop; ++stamp) {
            for (std::uint32_t channel = 0; channel < kWide; ++channel)
                values[channel] = static_cast<double>(stamp + channel);
            store.PushSampleAt(values, stamp);
        }
    });

    auto checkRing = [](const zk::SampleRingBuffer& ring) {
        std::int64_t previous = -1;
        for (std::uint64_t i = 0; i < ring.GetStoredCount(); ++i) {
            const std::int64_t stamp = ring.GetTimeStamp(i);
            EXPECT_GT(stamp, previous);
            previous = stamp;
            for (std::uint32_t column = 0; column < kWide; ++column) {
                if (ring.GetValue(i, column, -1) != static_cast<double>(stamp + column)) {
                    ADD_FAILURE() << "stamp " << stamp << " column " << column;
                    return;
                }
            }
        }
    };
    for (int round = 0; round < 200000; ++round) {
        store.Flush(true);
        store.AccessSampleRing(checkRing);
    }
    stop = true;
    producer.join();
}

// What a setter changed applies to every add that starts after it returned.
TEST(ScopeRawDataThreads, AddsAfterAScaleChangeUseTheNewScale)
{
    ScopeRawData store(4, 1, true);
    store.SetInvalidID(-1);
    store.SetChannelID(0, 0);
    constexpr int kRounds = 2000;
    std::atomic<int> scaled{0};
    std::atomic<int> added{0};

    std::thread producer([&] {
        for (int round = 1; round <= kRounds; ++round) {
            while (scaled.load(std::memory_order_acquire) != round)
                std::this_thread::yield();
            std::vector<double> values{1.0};
            store.PushSampleAt(values, round);
            added.store(round, std::memory_order_release);
        }
    });
    for (int round = 1; round <= kRounds; ++round) {
        store.SetChannelScaling(0, round);
        store.SetChannelOffset(0, -round);
        scaled.store(round, std::memory_order_release);
        while (added.load(std::memory_order_acquire) != round)
            std::this_thread::yield();
        store.Flush(true);
        const std::uint32_t last = store.GetLastSampleIndex();
        ASSERT_EQ(store.GetTimeStamp(last), round);
        ASSERT_EQ(store.GetSample(0, last, -1.0), 0.0) << "round " << round;
    }
    producer.join();
}

} // namespace
