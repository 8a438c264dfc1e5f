#include "zk/scope/scope_raw_data.h"

#include <gtest/gtest.h>

#include <atomic>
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

    std::thread producer([&] {
        for (std::int64_t stamp = 0; stamp < kRecords; ++stamp) {
            std::vector<double> values = ValuesFor(stamp);
            store.PushSampleAt(values, stamp);
        }
        done = true;
    });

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

} // namespace
