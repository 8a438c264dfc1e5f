/*
 * Exercises on a single thread a store that takes records into a capture ring and hands them on to
 * a sample ring, which is what the getters and bulk copies read. A pushed record therefore shows
 * up in an expectation after Flush or TransferCaptured has moved it. A held record keeps its
 * absolute index while older ones are dropped, so stamps are checked together with indices. Push
 * encodes stamp and column in each value, which makes a mixed-up record or column visible in the
 * number. Besides the fixed scenarios, a random sequence of calls is compared with StoreModel, a
 * simple queue that must give the same answers.
 */
#include "zk/scope/scope_raw_data.h"

#include "zk/platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace {

using zk::ScopeRawData;

constexpr std::int32_t kUnused = -1;

// A store whose channels are all used (IDs 1, 2, ...).
void UseAllChannels(ScopeRawData& store)
{
    // Has to come before the IDs: changing the invalid ID leaves no channel used, so IDs set
    // earlier would be lost.
    store.SetInvalidID(kUnused);
    for (std::uint32_t channel = 0; channel < store.GetNoOfChannels(); ++channel)
        store.SetChannelID(channel, static_cast<std::int32_t>(channel) + 1);
}

// Pushes records stamped from..to-1 whose value in column c is stamp * 10 + c.
void Push(ScopeRawData& store, int from, int to)
{
    for (int stamp = from; stamp < to; ++stamp) {
        std::vector<double> values;
        // One value per used channel, not per channel, because unused channels take no place in
        // the pushed list.
        for (std::uint32_t column = 0; column < store.GetNoOfUsedChannels(); ++column)
            values.push_back(stamp * 10.0 + column);
        EXPECT_TRUE(store.PushSampleAt(values, stamp));
    }
}

std::vector<std::int64_t> RawHeldStamps(const ScopeRawData& store)
{
    std::vector<std::int64_t> stamps;
    // On an empty window this is one less than the discarded count and names no record, but the
    // loop below then runs zero times.
    const std::uint32_t first = store.GetFirstSampleIndex();
    for (std::uint32_t n = 0; n < store.GetNoOfSamples(); ++n)
        stamps.push_back(store.GetTimeStamp(first + n));
    return stamps;
}

TEST(ScopeRawData, ZeroSizesGiveNoStorage)
{
    // Either size being zero is enough to leave the store without storage. Adds must then fail and
    // the getters must answer their fallbacks instead of touching a ring.
    for (auto [samples, channels] : {std::pair{0u, 3u}, std::pair{5u, 0u}}) {
        ScopeRawData store(samples, channels, true);
        store.SetInvalidID(kUnused);
        std::vector<double> values{1.0};
        EXPECT_FALSE(store.PushSample(values));
        store.Flush(true);
        EXPECT_EQ(store.GetNoOfSamples(), 0u);
        EXPECT_EQ(store.GetChannelID(0), kUnused);
        EXPECT_FALSE(store.IsChannelUsed(0));
        EXPECT_EQ(store.GetSample(0, 0, -7), -7);
    }
}

TEST(ScopeRawData, OversizedStoreIsRefusedBeforeAllocating)
{
    ScopeRawData store(4, 2, true);
    Push(store, 0, 2);
    // A record is one stamp word plus 8191 values, so 8192 words of 8 bytes or 64 KiB. Times 65536
    // records that is 2^32 bytes, which no longer fits a 32-bit size.
    EXPECT_FALSE(store.Create(65536, 8191, true));
    // The refusal doesn't fall back to the earlier 4 by 2 layout: the store ends up with no sizes
    // at all and takes no records until a later Create succeeds.
    EXPECT_EQ(store.GetNoOfChannels(), 0u);
    EXPECT_EQ(store.GetMaxNoOfSamples(), 0u);
    std::vector<double> values{1.0};
    EXPECT_FALSE(store.PushSampleAt(values, 1));

    EXPECT_TRUE(store.Create(4, 2, true));
    UseAllChannels(store);
    Push(store, 0, 1);
    store.Flush(false);
    EXPECT_EQ(store.GetNoOfSamples(), 1u);
}

TEST(ScopeRawData, TransferTakesBothPartsOfAWrappedCapture)
{
    ScopeRawData store(4, 2, true);
    UseAllChannels(store);
    // Five records into four capture slots: stamp 4 overwrites stamp 0, so the oldest left is 1
    // and the transfer has to copy up to the end of the ring and then go on from its start.
    Push(store, 0, 5);
    store.TransferCaptured();
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // Index 3 holds stamp 4 and channel 1 owns column 1, so the value is 4 * 10 + 1 = 41.
    EXPECT_EQ(store.GetSample(1, 3, -1), 41.0);
    EXPECT_EQ(store.GetFirstSampleIndex(), 0u);
    EXPECT_EQ(store.GetLastSampleIndex(), 3u);
    EXPECT_EQ(store.GetFirstTimeStamp(), 1);

    // A full sample ring takes nothing; the records wait in the capture ring.
    Push(store, 5, 6);
    store.TransferCaptured();
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // Drops index 0 (stamp 1) and so frees one place, which the waiting stamp 5 takes on the next
    // transfer.
    store.DiscardBefore(1);
    store.TransferCaptured();
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{2, 3, 4, 5}));
}

TEST(ScopeRawData, FlushSlidesOnlyWhenAskedAndKeepsAbsoluteIndices)
{
    ScopeRawData store(3, 1, true);
    UseAllChannels(store);
    Push(store, 0, 3);
    store.Flush(false);
    Push(store, 3, 5);

    // The window is full and dropping is not allowed, so stamps 3 and 4 stay pending in the
    // capture ring.
    store.Flush(false);
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{0, 1, 2}));

    EXPECT_EQ(store.GetTimeStamp(2), 2);
    // Two records are pending and no place is free, so the two oldest go. The window moves from
    // indices 0..2 to 2..4, and stamp 2 is still found at index 2.
    store.Flush(true);
    EXPECT_EQ(store.GetFirstSampleIndex(), 2u);
    EXPECT_EQ(store.GetLastSampleIndex(), 4u);
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_EQ(store.GetTimeStamp(2), 2);
    EXPECT_EQ(store.GetSample(0, 4, -1), 40.0);
    EXPECT_EQ(store.GetTimeStamp(1), -1);
    EXPECT_EQ(store.GetSample(0, 1, -1), -1);
}

// NaN-aware: the bulk copies must hand over exactly the getters' words.
bool SameBits(double a, double b)
{
    // With == a NaN would differ from itself and 0.0 would equal -0.0, so the words are compared
    // instead.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(ScopeRawData, BulkCopiesAnswerWhatTheGettersAnswer)
{
    // Columns {0, 2, 1}; held stamps 3..6 at absolute indices 3..6, which
    // wrap round the end of the sample ring's storage.
    ScopeRawData store(5, 3, true);
    store.SetInvalidID(kUnused);
    store.SetChannelID(0, 5);
    store.SetChannelID(2, 7);
    // Five records fill the window as 0..4. The next two push out 0 and 1 on the sliding flush,
    // and the discard then removes 2, which leaves 3..6.
    Push(store, 0, 5);
    store.Flush(false);
    Push(store, 5, 7);
    store.Flush(true);
    store.DiscardBefore(3);
    ASSERT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{3, 4, 5, 6}));
    ASSERT_EQ(store.GetFirstSampleIndex(), 3u);

    struct Case {
        std::uint32_t first;
        std::vector<std::int64_t> stamps;  // -1 where no record is held
    };
    // The reads start before, inside and after the window, end inside or beyond it, and include an
    // empty destination. For example, a read of three from index 1 meets two dropped indices and
    // then stamp 3.
    const Case cases[] = {
        {0, {-1, -1, -1, 3, 4, 5, 6, -1, -1}},
        {3, {3, 4, 5, 6}},
        {5, {5, 6, -1}},
        {4, {4}},
        {1, {-1, -1, 3}},
        {7, {-1, -1}},
        {3, {}},
    };
    for (const auto& c : cases) {
        const auto held =
            static_cast<std::uint32_t>(std::count_if(c.stamps.begin(), c.stamps.end(), [](auto s) { return s >= 0; }));
        // Filled with 99, which is neither a stamp nor the fallback, so an element the copy leaves
        // unwritten shows up.
        std::vector<std::int64_t> stamps(c.stamps.size(), 99);
        EXPECT_EQ(store.CopyTimeStamps(c.first, stamps), held) << "from " << c.first;
        EXPECT_EQ(stamps, c.stamps) << "from " << c.first;
        // Runs one past the last channel on purpose: a channel that doesn't exist must fill the
        // list with the fallback and count 0 records, whereas an existing but unused one still
        // counts the held records.
        for (std::uint32_t channel = 0; channel <= store.GetNoOfChannels(); ++channel) {
            std::vector<double> values(c.stamps.size(), 99);
            const bool exists = channel < store.GetNoOfChannels();
            EXPECT_EQ(store.CopySamples(channel, c.first, values, -7), exists ? held : 0) << "channel " << channel;
            for (std::uint32_t n = 0; n < values.size(); ++n) {
                EXPECT_TRUE(SameBits(values[n], store.GetSample(channel, c.first + n, -7)))
                    << "from " << c.first << " channel " << channel << " element " << n << ": " << values[n];
            }
        }
    }
    std::vector<double> values(2);
    store.CopySamples(2, 3, values, -7);
    EXPECT_EQ(values, (std::vector<double>{31, 41}));  // channel 2 owns column 1
}

// The observable behaviour as plain bookkeeping: stamps equal capture ring
// indices, the held window is a queue of stamps.
struct StoreModel {
    // At most capacity stamps are held, and held[n] has the absolute index discarded + n.
    explicit StoreModel(std::int64_t slots) : capacity(slots) {}

    std::int64_t capacity;
    std::int64_t pushed = 0;
    // The next stamp to hand over. It may fall more than capacity behind pushed until Transfer
    // moves it up, e.g. from 0 to 3 with 7 slots and 10 pushed.
    std::int64_t transferPosition = 0;
    std::deque<std::int64_t> held;
    // Counts what left the front of the window. Records overwritten in the capture ring before a
    // transfer never had an index and are not counted here.
    std::uint32_t discarded = 0;

    void Transfer()
    {
        transferPosition = std::max(transferPosition, pushed - capacity);  // overwritten ones are skipped
        while (static_cast<std::int64_t>(held.size()) < capacity && transferPosition < pushed)
            held.push_back(transferPosition++);
    }
    void Flush(bool dropOldest)
    {
        // Capped at capacity because older ones are already overwritten. The cap also keeps the
        // drop loop from popping an empty queue: an empty window has room for everything pending.
        const std::int64_t pending = std::min(pushed - transferPosition, capacity);
        if (pending <= 0)
            return;
        // With 7 slots, 5 held and 4 pending, only 2 places are free, so two stamps are dropped.
        for (; dropOldest && capacity - static_cast<std::int64_t>(held.size()) < pending; ++discarded)
            held.pop_front();
        if (static_cast<std::int64_t>(held.size()) < capacity)
            Transfer();
    }
    void DiscardBefore(std::uint32_t index)
    {
        // Stops when the window is empty, so discarded grows by no more than the held count
        // however large the index is.
        for (; index > discarded && !held.empty(); ++discarded)
            held.pop_front();
    }
};

TEST(ScopeRawData, SlidingWindowMatchesPlainBookkeeping)
{
    constexpr std::uint32_t kCapacity = 7;
    ScopeRawData store(kCapacity, 2, true);
    UseAllChannels(store);
    StoreModel model{kCapacity};
    // The fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(12345);
    for (int step = 0; step < 3000; ++step) {
        const unsigned action = random() % 8;
        if (action < 3) {
            // Up to 11 records at once against 7 slots, so the capture ring is also lapped between
            // two transfers.
            const int count = static_cast<int>(random() % 12);
            Push(store, static_cast<int>(model.pushed), static_cast<int>(model.pushed) + count);
            model.pushed += count;
        } else if (action < 6) {
            store.Flush(action != 5);
            model.Flush(action != 5);
        } else if (action == 6) {
            store.TransferCaptured();
            model.Transfer();
        } else {
            // Ranges from one below the first held index to eight above it. With nothing discarded
            // yet, the -1 wraps to 0xFFFFFFFF, which store and model both take as beyond the last
            // record.
            const std::uint32_t index = model.discarded + static_cast<std::uint32_t>(random() % 10) - 1;
            store.DiscardBefore(index);
            if (index >= model.discarded)
                model.DiscardBefore(index);
        }

        const auto heldCount = static_cast<std::uint32_t>(model.held.size());
        ASSERT_EQ(store.GetNoOfSamples(), heldCount) << "step " << step;
        // Adding 0xFFFFFFFF subtracts one in unsigned arithmetic, so an empty window answers
        // discarded - 1 as its first index, the same as its last.
        ASSERT_EQ(store.GetFirstSampleIndex(), model.discarded + (heldCount == 0 ? 0xFFFFFFFFu : 0u));
        ASSERT_EQ(store.GetLastSampleIndex(), model.discarded + heldCount - 1);
        // Read from two before the window to three past it, in bulk and one by one.
        const std::uint32_t from = model.discarded - std::min<std::uint32_t>(model.discarded, 2);
        // With 5 discarded and 4 held, from is 3 and size is 2 + 4 + 3 = 9: indices 3..11, of
        // which 5..8 are held.
        const std::uint32_t size = model.discarded - from + heldCount + 3;
        std::vector<std::int64_t> stamps(size);
        std::vector<double> values(size);
        store.CopyTimeStamps(from, stamps);
        store.CopySamples(1, from, values, -1);
        for (std::uint32_t n = 0; n < size; ++n) {
            const std::uint32_t index = from + n;
            // The first comparison guards the subtraction, which would wrap for an index below the
            // window.
            const bool isHeld = index >= model.discarded && index - model.discarded < heldCount;
            const std::int64_t stamp = isHeld ? model.held[index - model.discarded] : -1;
            ASSERT_EQ(stamps[n], stamp) << "step " << step << " index " << index;
            ASSERT_EQ(store.GetTimeStamp(index), stamp) << "step " << step << " index " << index;
            ASSERT_EQ(values[n], isHeld ? stamp * 10.0 + 1 : -1) << "step " << step << " index " << index;
        }
    }
}

TEST(ScopeRawData, DiscardBefore)
{
    ScopeRawData store(5, 1, true);
    UseAllChannels(store);
    Push(store, 0, 5);
    store.Flush(false);
    store.DiscardBefore(2);
    EXPECT_EQ(store.GetFirstSampleIndex(), 2u);

    store.DiscardBefore(1);  // below the first: nothing
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{2, 3, 4}));

    store.DiscardBefore(100);  // beyond the last: empties, discarded moves by the held count
    EXPECT_EQ(store.GetNoOfSamples(), 0u);
    // Five are discarded and none held, so first and last both answer 5 - 1 = 4.
    EXPECT_EQ(store.GetFirstSampleIndex(), 4u);
    EXPECT_EQ(store.GetLastSampleIndex(), 4u);
    EXPECT_EQ(store.GetFirstTimeStamp(), -1);
}

TEST(ScopeRawData, ClearStartsANewRecording)
{
    ScopeRawData store(4, 2, true);
    UseAllChannels(store);
    Push(store, 0, 3);
    store.Flush(true);
    // Gives Clear a discarded count other than zero to reset. If it stayed at 1, the empty store
    // would answer 0 as its first index instead of 0xFFFFFFFF.
    store.DiscardBefore(1);
    store.Clear();
    EXPECT_EQ(store.GetFirstSampleIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetLastSampleIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(store.GetFirstTimeStamp(), -1);
    EXPECT_EQ(store.GetChannelID(1), 2);  // channels survive a clear

    Push(store, 10, 11);
    store.Flush(true);
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{10}));
}

TEST(ScopeRawData, UsedChannelsTakeDenseColumns)
{
    ScopeRawData store(4, 3, true);
    store.SetInvalidID(kUnused);
    store.SetChannelID(0, 5);
    store.SetChannelID(2, 7);
    EXPECT_EQ(store.GetNoOfUsedChannels(), 2u);
    EXPECT_EQ(store.GetUsedChannelID(0), 5);
    EXPECT_EQ(store.GetUsedChannelID(1), 7);
    EXPECT_EQ(store.GetUsedChannelID(2), kUnused);
    EXPECT_FALSE(store.IsChannelUsed(1));
    EXPECT_EQ(store.GetChannelID(3), kUnused);

    // Two values for three channels: they belong to channels 0 and 2, and channel 1 is passed
    // over.
    std::vector<double> values{100, 200};
    store.PushSampleAt(values, 1);
    store.Flush(true);
    EXPECT_EQ(store.GetSample(0, 0, -1), 100);
    EXPECT_EQ(store.GetSample(2, 0, -1), 200);  // the second value
    EXPECT_EQ(store.GetSample(3, 0, -1), -1);

    // A new invalid ID resets the channels too: the former IDs 5 and 7 do not survive it.
    store.SetInvalidID(-2);
    EXPECT_EQ(store.GetNoOfUsedChannels(), 0u);
    EXPECT_EQ(store.GetChannelID(0), -2);
}

TEST(ScopeRawData, ScalingFollowsTheChannelNotThePosition)
{
    // ids, scaling and offset are listed per channel, values and stored per position in the pushed
    // list.
    struct Case {
        const char* name;
        std::vector<std::int32_t> ids;
        std::vector<double> scaling, offset;
        std::vector<double> values, stored;
    };
    // A stored value is value * scaling + offset of the used channel it belongs to. With the first
    // channel unused, 10 becomes 10 * 2 + 1 = 21; going by position would give 10 * 100 + 50 =
    // 1050. A value beyond the used channels, like the 30, stays as it is.
    const Case cases[] = {
        {"all used", {1, 2}, {2, 0.5}, {1, 0}, {10, 20}, {21, 10}},
        {"first unused", {kUnused, 5, 7}, {100, 2, 3}, {50, 1, -1}, {10, 20}, {21, 59}},
        {"middle unused", {5, kUnused, 7}, {2, 100, 3}, {1, 50, -1}, {10, 20}, {21, 59}},
        {"more values than used channels", {kUnused, 5, kUnused}, {100, 2, 100}, {0, 0, 0}, {10, 20, 30}, {20, 20, 30}},
    };
    for (const auto& c : cases) {
        const auto channels = static_cast<std::uint32_t>(c.ids.size());
        ScopeRawData store(2, channels, true);
        store.SetInvalidID(kUnused);
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            store.SetChannelID(channel, c.ids[channel]);
            store.SetChannelScaling(channel, c.scaling[channel]);
            store.SetChannelOffset(channel, c.offset[channel]);
        }
        // A copy, because the push scales the list it is given in place.
        std::vector<double> values = c.values;
        EXPECT_TRUE(store.PushSampleAt(values, 1)) << c.name;
        EXPECT_EQ(values, c.stored) << c.name << ": the caller's list is scaled";
        store.Flush(true);
        // Advances on used channels only, and so follows the dense columns.
        std::uint32_t column = 0;
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            if (c.ids[channel] != kUnused) {
                EXPECT_EQ(store.GetSample(channel, 0, -1), c.stored[column++]) << c.name << " channel " << channel;
            }
        }
    }
}

TEST(ScopeRawData, ChannelSettingsOutsideTheChannels)
{
    ScopeRawData store(2, 2, true);
    // Channel 2 is the first index outside a store of two, so these three calls must change
    // nothing.
    store.SetChannelScaling(2, 5);
    store.SetChannelOffset(2, 5);
    store.SetChannelID(2, 5);
    EXPECT_EQ(store.GetChannelScaling(0, -1), 1.0);
    EXPECT_EQ(store.GetChannelOffset(0, -1), 0.0);
    EXPECT_EQ(store.GetChannelScaling(2, -1), -1);
    EXPECT_EQ(store.GetChannelOffset(2, -1), -1);
    EXPECT_EQ(store.GetInvalidID(), 0);
    EXPECT_EQ(store.GetChannelID(2), 0);
}

TEST(ScopeRawData, DeviceBlocksAreKeptAsGiven)
{
    ScopeRawData store(2, 1, true);
    EXPECT_EQ(store.GetScopeStatus().wide, 0);
    EXPECT_EQ(store.GetScopeConfig(), zk::ScopeConfig{});

    const zk::ScopeConfig config{1, 2, 3, 4, 5, 6, 7, 8, 0xFFFFFFFF};
    zk::ScopeDataPage page{};
    page[15] = 0xDEADBEEF;
    store.SetScopeStatus(-5, 7);
    store.SetScopeConfig(config);
    store.SetDataPage(page);
    // Creating anew and clearing affect records and channels, but the device blocks have to
    // outlive both.
    store.Create(3, 2, true);
    store.Clear();
    EXPECT_EQ(store.GetScopeStatus().wide, -5);
    EXPECT_EQ(store.GetScopeStatus().narrow, 7);
    EXPECT_EQ(store.GetScopeConfig(), config);
    EXPECT_EQ(store.GetDataPage(), page);
}

TEST(ScopeRawData, AddSampleStampsWithTheClock)
{
    ScopeRawData store(2, 1, true);
    UseAllChannels(store);
    const auto before = static_cast<std::int64_t>(zk::WallClockTicks());
    std::vector<double> values{1.0};
    EXPECT_TRUE(store.PushSample(values));
    // The stamp must lie between the two readings. Equality is allowed, since the clock need not
    // advance between calls.
    const auto after = static_cast<std::int64_t>(zk::WallClockTicks());
    store.Flush(true);
    EXPECT_GE(store.GetFirstTimeStamp(), before);
    EXPECT_LE(store.GetFirstTimeStamp(), after);
}

TEST(ScopeRawData, RecreatingWithoutCaptureNeverMixesRecordWidths)
{
    ScopeRawData store(8, 4, true);
    UseAllChannels(store);
    Push(store, 0, 3);
    // Records shrink from 5 words (stamp and four values) to 2, so records of the old ring read at
    // the new width would come out mixed.
    EXPECT_TRUE(store.Create(8, 1, false));  // the old capture ring stays, emptied
    UseAllChannels(store);
    // These adds still succeed, but the flush must not carry them into the sample ring.
    Push(store, 0, 3);
    store.Flush(true);
    EXPECT_EQ(store.GetNoOfSamples(), 0u);
}

TEST(ScopeRawData, FileReaderFillsTheSampleRingDirectly)
{
    // Starts without sizes, so the Clear that follows has to work before any storage exists.
    ScopeRawData store(0, 0, false);
    store.Clear();
    ASSERT_TRUE(store.Create(3, 2, false));
    store.SetInvalidID(kUnused);
    store.SetChannelID(0, 11);
    store.SetChannelID(1, 12);
    const bool filled = store.AccessSampleRing([](zk::SampleRingBuffer& ring) {
        if (!ring.SetWrittenCount(2))
            return false;
        const double values[] = {1.5, 2.5, 3.5, 4.5};
        for (std::uint64_t record = 0; record < 2; ++record) {
            // A record takes 3 words here, the stamp and two values, so record 1 starts at word 3.
            std::uint64_t* words = ring.Records() + record * ring.GetRecordWords();
            words[0] = 1000 + record;
            // Copies the bit patterns of the doubles into the integer words; assigning them would
            // convert the numbers, turning 1.5 into 1.
            std::memcpy(words + 1, values + 2 * record, 2 * sizeof(double));
        }
        return true;
    });
    ASSERT_TRUE(filled);
    EXPECT_EQ(RawHeldStamps(store), (std::vector<std::int64_t>{1000, 1001}));
    EXPECT_EQ(store.GetSample(1, 1, -1), 4.5);
    // Four records don't fit three slots. The refused count also leaves the ring empty, so the two
    // records from before are gone.
    EXPECT_FALSE(store.AccessSampleRing([](zk::SampleRingBuffer& ring) { return ring.SetWrittenCount(4); }));
    EXPECT_EQ(store.GetNoOfSamples(), 0u);
}

} // namespace
