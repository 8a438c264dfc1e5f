#include "zk/scope/sample_ring_buffer.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zk::SampleRingBuffer;
using zk::SampleSpan;

// Adds records stamped from..to-1 with value = stamp * 10 + column.
void AddStamped(SampleRingBuffer& ring, int from, int to)
{
    for (int stamp = from; stamp < to; ++stamp) {
        std::vector<double> values;
        for (std::uint32_t column = 0; column < ring.GetChannels(); ++column)
            values.push_back(stamp * 10.0 + column);
        ring.AddAt(values, stamp);
    }
}

std::vector<std::int64_t> HeldStamps(const SampleRingBuffer& ring)
{
    std::vector<std::int64_t> stamps;
    for (std::uint64_t i = ring.GetFirstIndex(); !ring.IsEmpty() && i <= ring.GetLastIndex(); ++i)
        stamps.push_back(ring.GetTimeStamp(i));
    return stamps;
}

TEST(SampleRingBuffer, StorageSizeStaysBelowFourGigabytes)
{
    struct Case {
        std::uint32_t capacity, channels;
        bool allowed;
    };
    const Case cases[] = {
        {1, 0, true},
        {65536, 8190, true},
        {65536, 8191, false},  // exactly 2^32 bytes
        {0x80000000u, 1, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, false},  // the product overflows 64 bits when multiplied carelessly
        {1, 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SampleRingBuffer::IsStorageSizeAllowed(c.capacity, c.channels), c.allowed)
            << c.capacity << " x " << c.channels;

    SampleRingBuffer ring(4, 2, true);
    EXPECT_FALSE(ring.Create(0xFFFFFFFFu, 0xFFFFFFFFu, true));
    EXPECT_FALSE(ring.HasStorage());
    EXPECT_FALSE(ring.AddAt(std::vector<double>{1.0}, 1));
}

TEST(SampleRingBuffer, WrapRingKeepsTheNewestAndSpansSkipTheLost)
{
    SampleRingBuffer ring(4, 2, true);
    AddStamped(ring, 0, 5);
    EXPECT_EQ(ring.GetFirstIndex(), 1u);
    EXPECT_EQ(ring.GetLastIndex(), 4u);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(ring.GetTimeStamp(0), -1);

    const SampleSpan toEnd = ring.GetSpan(0);
    EXPECT_EQ(toEnd.skipped, 1u);
    EXPECT_EQ(toEnd.firstIndex, 1u);
    EXPECT_EQ(toEnd.count, 3u);
    EXPECT_EQ(toEnd.records, ring.Records() + 3);

    const SampleSpan wrapped = ring.GetSpan(4);
    EXPECT_EQ(wrapped.skipped, 0u);
    EXPECT_EQ(wrapped.count, 1u);
    EXPECT_EQ(wrapped.records, ring.Records());

    EXPECT_EQ(ring.GetSpan(5).count, 0u);
    EXPECT_EQ(ring.GetPendingCount(0), 4u);
    EXPECT_EQ(ring.GetPendingCount(3), 2u);
    EXPECT_EQ(ring.GetPendingCount(5), 0u);

    ring.DropOldest(2);  // a wrap ring ignores it
    EXPECT_EQ(ring.GetStoredCount(), 4u);
}

// A reader beside the adding thread works from a count it read earlier:
// what it gets must be what GetSpan answered at that count.
TEST(SampleRingBuffer, SpansAsOfAnEarlierCountSeeOnlyThatCount)
{
    SampleRingBuffer ring(4, 1, true);
    AddStamped(ring, 0, 6);  // indices 4 and 5 in slots 0 and 1, 2 and 3 in slots 2 and 3
    EXPECT_EQ(ring.GetPublishedCount(), 6u);
    struct Case {
        std::uint64_t position, written;
        std::uint64_t firstIndex, count, skipped, slot;
    };
    const Case cases[] = {
        {0, 3, 0, 3, 0, 0},  // before the ring was full
        {1, 5, 1, 3, 0, 1},  // index 0 already lost, 1 still held at that count
        {0, 6, 2, 2, 2, 2},  // as now: two lost, then up to the end of the storage
        {4, 6, 4, 2, 0, 0},  // the part that wrapped to the start
        {6, 6, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SampleSpan span = ring.GetSpanAsOf(c.position, c.written);
        EXPECT_EQ(span.firstIndex, c.firstIndex) << c.position << " as of " << c.written;
        EXPECT_EQ(span.count, c.count) << c.position << " as of " << c.written;
        EXPECT_EQ(span.skipped, c.skipped) << c.position << " as of " << c.written;
        if (c.count != 0) {
            EXPECT_EQ(span.records, ring.Records() + c.slot * 2) << c.position << " as of " << c.written;
        }
    }

    // Between adds every held record is intact; the next add writes over
    // the oldest.
    EXPECT_EQ(ring.GetFirstIntactIndex(), 2u);
    SampleRingBuffer small(4, 1, true);
    AddStamped(small, 0, 3);
    EXPECT_EQ(small.GetFirstIntactIndex(), 0u);
}

TEST(SampleRingBuffer, ShortValueListsLeaveNaNNotOldValues)
{
    SampleRingBuffer ring(2, 3, true);
    AddStamped(ring, 0, 2);
    ring.AddAt(std::vector<double>{7.0}, 2);  // overwrites slot 0
    EXPECT_EQ(ring.GetValue(2, 0, -1), 7.0);
    EXPECT_TRUE(std::isnan(ring.GetValue(2, 1, -1)));
    EXPECT_TRUE(std::isnan(ring.GetValue(2, 2, -1)));
    EXPECT_EQ(ring.GetValue(2, 3, -1), -1);  // beyond the channels

    ring.AddAt(std::vector<double>{1, 2, 3, 4, 5}, 3);  // extra values are ignored
    EXPECT_EQ(ring.GetValue(3, 2, -1), 3.0);
    EXPECT_EQ(ring.GetValue(2, 0, -1), 7.0);
}

TEST(SampleRingBuffer, LinearRingStopsWhenFullAndDropsFromTheFront)
{
    SampleRingBuffer ring(4, 1, false);
    AddStamped(ring, 0, 6);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_TRUE(ring.IsFull());

    ring.DropOldest(1);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(ring.GetDiscardedCount(), 1u);
    EXPECT_EQ(ring.GetValue(0, 0, -1), 10.0);  // now ring index 0

    ring.EnsureFree(3);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(ring.GetDiscardedCount(), 3u);
    ring.EnsureFree(2);
    EXPECT_EQ(ring.GetStoredCount(), 1u);

    ring.DropOldest(10);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.GetDiscardedCount(), 4u);
    EXPECT_EQ(ring.GetFirstIndex(), SampleRingBuffer::kNoIndex);
    EXPECT_EQ(ring.GetLastTimeStamp(), -1);
}

TEST(SampleRingBuffer, LinearRingTakesBackItsNewestRecords)
{
    SampleRingBuffer ring(4, 1, false);
    AddStamped(ring, 0, 4);
    ring.DropOldest(2);
    AddStamped(ring, 4, 6);  // round the end of the storage
    ring.DropNewest(1);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{2, 3, 4}));
    AddStamped(ring, 7, 8);  // into the slot given back
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{2, 3, 4, 7}));
    EXPECT_EQ(ring.GetDiscardedCount(), 2u);

    ring.DropNewest(9);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.GetDiscardedCount(), 2u) << "taken back, not discarded";

    SampleRingBuffer capture(4, 1, true);
    AddStamped(capture, 0, 3);
    capture.DropNewest(1);  // a wrap ring ignores it
    EXPECT_EQ(capture.GetStoredCount(), 3u);
}

TEST(SampleRingBuffer, LinearRingDropsWithoutMovingAndWrapsRoundTheStorage)
{
    SampleRingBuffer ring(4, 2, false);
    AddStamped(ring, 0, 2);
    const std::uint64_t* second = ring.GetSpan(1).records;
    ring.DropOldest(1);
    EXPECT_EQ(ring.GetSpan(0).records, second);  // the kept record stays where it was
    EXPECT_EQ(ring.GetDiscardedCount(), 1u);

    // New records go to the free slots after it, round the end of the storage.
    SampleRingBuffer capture(8, 2, true);
    AddStamped(capture, 4, 8);
    EXPECT_EQ(ring.AppendSpan(0, capture.GetSpan(0)), 3u);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{1, 4, 5, 6}));
    EXPECT_EQ(ring.GetValue(3, 1, -1), 61.0);
    EXPECT_FALSE(ring.AddAt(std::vector<double>{1, 2}, 9));

    const SampleSpan toEnd = ring.GetSpan(0);
    EXPECT_EQ(toEnd.records, second);
    EXPECT_EQ(toEnd.count, 3u);
    const SampleSpan wrapped = ring.GetSpan(3);
    EXPECT_EQ(wrapped.records, ring.Records());
    EXPECT_EQ(wrapped.count, 1u);

    ring.DropOldest(2);
    ring.AddAt(std::vector<double>{70, 71}, 7);
    EXPECT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{5, 6, 7}));
    EXPECT_EQ(ring.GetValue(2, 0, -1), 70.0);
}

TEST(SampleRingBuffer, BulkCopiesFollowTheHeldRecordsRoundTheStorage)
{
    // Held stamps 3..7 in slots 3, 4, 0, 1, 2 of a linear ring.
    SampleRingBuffer ring(5, 2, false);
    AddStamped(ring, 0, 5);
    ring.DropOldest(3);
    SampleRingBuffer capture(5, 2, true);
    AddStamped(capture, 5, 8);
    ring.AppendSpan(0, capture.GetSpan(0));
    ASSERT_EQ(HeldStamps(ring), (std::vector<std::int64_t>{3, 4, 5, 6, 7}));

    struct Case {
        std::uint64_t position;
        std::size_t size;
        std::uint32_t column;
        std::vector<std::int64_t> stamps;  // expected; unreached elements keep -9
    };
    const Case cases[] = {
        {0, 5, 0, {3, 4, 5, 6, 7}},
        {1, 3, 1, {4, 5, 6}},
        {2, 6, 0, {5, 6, 7, -9, -9, -9}},
        {4, 1, 1, {7}},
        {5, 2, 0, {-9, -9}},  // beyond the last record
        {0, 0, 0, {}},
        {0, 2, 2, {3, 4}},  // a column beyond the channels copies no value
    };
    for (const auto& c : cases) {
        std::vector<std::int64_t> stamps(c.size, -9);
        std::vector<double> values(c.size, -9);
        const std::uint64_t held = std::count_if(c.stamps.begin(), c.stamps.end(), [](auto s) { return s != -9; });
        EXPECT_EQ(ring.CopyTimeStamps(c.position, stamps), held) << c.position << "+" << c.size;
        EXPECT_EQ(stamps, c.stamps) << c.position << "+" << c.size;
        const bool columnExists = c.column < ring.GetChannels();
        EXPECT_EQ(ring.CopyColumn(c.position, c.column, values), columnExists ? held : 0)
            << c.position << "+" << c.size;
        for (std::size_t n = 0; n < c.size; ++n) {
            const double expected = c.stamps[n] == -9 || !columnExists ? -9.0 : c.stamps[n] * 10.0 + c.column;
            EXPECT_EQ(values[n], expected) << c.position << "+" << c.size << " element " << n;
        }
    }

    // A wrap ring copies only from a record it still holds.
    AddStamped(capture, 8, 11);
    std::vector<std::int64_t> stamps(8, -9);
    EXPECT_EQ(capture.CopyTimeStamps(0, stamps), 0u);
    EXPECT_EQ(capture.CopyTimeStamps(1, stamps), 5u);
    EXPECT_EQ(stamps, (std::vector<std::int64_t>{6, 7, 8, 9, 10, -9, -9, -9}));
}

TEST(SampleRingBuffer, AppendSpanTakesWhatFits)
{
    SampleRingBuffer capture(4, 2, true);
    SampleRingBuffer samples(3, 2, false);
    AddStamped(capture, 0, 4);
    samples.AddAt(std::vector<double>{0, 0}, -5);

    const SampleSpan span = capture.GetSpan(0);
    EXPECT_EQ(samples.AppendSpan(0, span), 2u);  // two free slots
    EXPECT_EQ(HeldStamps(samples), (std::vector<std::int64_t>{-5, 0, 1}));
    EXPECT_EQ(samples.GetValue(2, 1, -1), 11.0);
    EXPECT_EQ(samples.AppendSpan(2, capture.GetSpan(2)), 2u);  // full: nothing taken

    SampleSpan empty;
    EXPECT_EQ(samples.AppendSpan(7, empty), 7u);
    EXPECT_EQ(capture.AppendSpan(7, span), 7u);  // never onto a wrap ring

    SampleRingBuffer wider(4, 3, false);
    EXPECT_EQ(wider.AppendSpan(0, span), 0u);  // records of another width
    EXPECT_TRUE(wider.IsEmpty());
}

TEST(SampleRingBuffer, SetWrittenCountForFileReaders)
{
    SampleRingBuffer ring(3, 1, false);
    AddStamped(ring, 0, 3);
    ring.DropOldest(1);
    EXPECT_TRUE(ring.SetWrittenCount(3));
    EXPECT_EQ(ring.GetDiscardedCount(), 0u);
    EXPECT_EQ(ring.GetStoredCount(), 3u);
    EXPECT_FALSE(ring.SetWrittenCount(4));
    EXPECT_TRUE(ring.IsEmpty());
}

// The system time set back an hour, then forward a day, mid-recording: the
// stamps keep rising with the monotonic clock; a new recording takes the
// wall clock afresh.
TEST(SampleRingBuffer, LiveStampsFollowTheMonotonicClockFromOneAnchor)
{
    zktest::ManualClock clock;
    SampleRingBuffer ring(8, 1, true);
    ring.SetClock(clock);
    const std::vector<double> value{1.0};
    const auto start = static_cast<std::int64_t>(clock.Wall());
    ring.AddAt(value, ring.StampNow());
    clock.AdvanceMs(10);
    clock.SetWall(clock.Wall() - 3'600'000 * zk::kTicksPerMillisecond);
    ring.AddAt(value, ring.StampNow());
    clock.AdvanceMs(10);
    clock.SetWall(clock.Wall() + 24 * 3'600'000 * zk::kTicksPerMillisecond);
    ring.AddAt(value, ring.StampNow());
    EXPECT_EQ(ring.GetTimeStamp(0), start);
    EXPECT_EQ(ring.GetTimeStamp(1), start + 100'000);
    EXPECT_EQ(ring.GetTimeStamp(2), start + 200'000);

    ring.Clear();
    ring.AddAt(value, ring.StampNow());
    EXPECT_EQ(ring.GetTimeStamp(0), static_cast<std::int64_t>(clock.Wall()));
}

} // namespace
