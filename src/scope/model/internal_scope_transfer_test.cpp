/*
 * Checks the page-by-page transfer of a recording of 2000 samples, which arrives as a set of times
 * followed by one set per channel, each in blocks of 16 samples. RecordedPage makes pages whose
 * contents tell their set and index, Transfer feeds them in the order the cursor asks for, and
 * Build collects the samples the finished transfer hands out. A transfer needs Begin before it
 * takes pages, and it refuses them again once it has finished or been aborted. Time is passed in
 * as a plain number, so the tests run without a clock.
 */
#include "scope/model/internal_scope_transfer.h"

#include "model/link_result.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using scope::InternalScopeTransfer;
using PageResult = InternalScopeTransfer::PageResult;
using State = InternalScopeTransfer::State;

// Channel id that Begin is told to read as "off"; the tests pass it both in the id list and as the
// separate argument.
constexpr int32_t kOff = 33;
// Seconds between two samples, equal to 1000 ticks of 100 ns in the stamps checked below.
constexpr float kStep = 0.0001f;

// Page (set, block) of a recording whose times rise by kStep from the oldest
// index on and whose channel k holds k * 1000 + index.
zk::ScopeDataPage RecordedPage(uint32_t set, uint32_t block, uint32_t oldest)
{
    // The age counts samples since the oldest one. Adding kSamples before subtracting keeps the
    // unsigned difference from wrapping: with oldest 1500, index 1500 has age 0, index 0 has age
    // 500 and index 1499 has age 1999.
    zk::ScopeDataPage page{};
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t index = block * 16 + i;
        const uint32_t age = (index + InternalScopeTransfer::kSamples - oldest) % InternalScopeTransfer::kSamples;
        const float value = set == 0 ? static_cast<float>(age) * kStep : static_cast<float>(set * 1000 + index);
        // Pages carry raw 32-bit words, so the float's bits are stored unchanged instead of being
        // converted to an integer.
        page[i] = std::bit_cast<uint32_t>(value);
    }
    return page;
}

// One delivered sample: a value for each channel in use, in channel order, and its time in 100-ns
// ticks.
struct Sample {
    std::vector<double> values;
    int64_t stamp;
};

// Feeds the pages the cursor asks for until the transfer ends; counts them.
struct PageRun {
    int stored = 0;
    int dropped = 0;
    // Set and block of every page asked for, dropped ones included, in the order of asking.
    std::vector<std::pair<int, int>> asked;
};

PageRun Transfer(InternalScopeTransfer& transfer, uint32_t oldest)
{
    PageRun run;
    uint64_t now = 0;
    // The limit of 1000 lies above the 625 pages of a full transfer, so a cursor that stopped
    // advancing fails a test instead of hanging it.
    while (transfer.IsRunning() && run.asked.size() < 1000) {
        const auto cursor = transfer.GetCursor();
        run.asked.emplace_back(cursor.set, cursor.block);
        const PageResult result = transfer.TakePage(RecordedPage(cursor.set, cursor.block, oldest), ++now);
        (result == PageResult::kDropped ? run.dropped : run.stored)++;
    }
    return run;
}

// Runs BuildSamples and gathers what its callback receives. The error is handed out only when the
// caller passes a place for it; base is the stamp the first sample should get.
std::vector<Sample> Build(InternalScopeTransfer& transfer, uint32_t oldest, int64_t base = 1000,
                          zkx::ParameterError* error = nullptr)
{
    std::vector<Sample> samples;
    const zkx::ParameterError result =
        transfer.BuildSamples(oldest, base, [&samples](std::span<double> values, int64_t stamp) {
            // The values are copied into a vector of their own, so the samples stay usable after
            // the span's storage is gone.
            samples.push_back({{values.begin(), values.end()}, stamp});
            return true;
        });
    if (error)
        *error = result;
    return samples;
}

// The range is 125 pages for the times plus 125 for each channel in use. A channel that is off
// still costs one page, which is dropped and left out of the range: with one channel on, 250 + 3 =
// 253 pages are asked for.
TEST(InternalScopeTransfer, PagesPerChannelsInUse)
{
    const struct {
        const char* what;
        std::array<int32_t, 4> ids;
        int range;
        int stored;
        int dropped;
    } cases[] = {
        {"all off: set 0 and four dropped pages", {kOff, kOff, kOff, kOff}, 125, 125, 4},
        {"one channel: three dropped", {9, kOff, kOff, kOff}, 250, 250, 3},
        {"last channel only", {kOff, kOff, kOff, 8}, 250, 250, 3},
        {"all four", {1, 2, 3, 4}, 625, 625, 0},
    };
    for (const auto& c : cases) {
        InternalScopeTransfer transfer;
        transfer.Begin(c.ids, kOff, 0);
        EXPECT_EQ(transfer.GetGaugeRange(), c.range) << c.what;
        // The pages planned at the start for the drive's thread are the
        // ones the cursor asks for, in its order.
        std::vector<std::pair<int, int>> planned;
        // The plan has to be read before Transfer runs, because the list starts at the cursor and
        // is empty once the transfer has ended.
        for (const InternalScopeTransfer::Cursor cursor : transfer.PagesFromCursor())
            planned.emplace_back(cursor.set, cursor.block);
        const PageRun run = Transfer(transfer, 0);
        EXPECT_EQ(planned, run.asked) << c.what;
        EXPECT_TRUE(transfer.PagesFromCursor().empty()) << c.what;
        EXPECT_EQ(transfer.GetState(), State::kFinished) << c.what;
        EXPECT_EQ(run.stored, c.stored) << c.what;
        EXPECT_EQ(run.dropped, c.dropped) << c.what;
        // The gauge counts dropped pages too but never passes its range.
        EXPECT_EQ(transfer.GetGaugeValue(), c.range) << c.what;
    }
}

TEST(InternalScopeTransfer, CursorWalksBlocksThenSetsAndSkipsChannelsOff)
{
    InternalScopeTransfer transfer;
    transfer.Begin({kOff, 9, kOff, kOff}, kOff, 0);
    const PageRun run = Transfer(transfer, 0);
    // 125 pages of times, one for channel 0, 125 for channel 1 and one each for channels 2 and 3.
    ASSERT_EQ(run.asked.size(), 253u);
    EXPECT_EQ(run.asked[124], std::make_pair(0, 124));
    EXPECT_EQ(run.asked[125], std::make_pair(1, 0)); // dropped: channel 0 off
    EXPECT_EQ(run.asked[126], std::make_pair(2, 0));
    EXPECT_EQ(run.asked[250], std::make_pair(2, 124));
    EXPECT_EQ(run.asked[251], std::make_pair(3, 0));
    EXPECT_EQ(run.asked[252], std::make_pair(4, 0));
}

TEST(InternalScopeTransfer, PagesStillNeededStartAtTheCursor)
{
    InternalScopeTransfer transfer;
    transfer.Begin({9, kOff, kOff, kOff}, kOff, 0);
    // 130 pages are the 125 of set 0 and blocks 0 to 4 of set 1, which leaves the cursor at set 1,
    // block 5. The contents of the pages do not matter here.
    for (uint64_t now = 1; now <= 130; ++now)
        transfer.TakePage({}, now);
    const std::vector<InternalScopeTransfer::Cursor> left = transfer.PagesFromCursor();
    ASSERT_EQ(left.size(), 253u - 130u);
    EXPECT_EQ(left.front(), transfer.GetCursor());
    EXPECT_EQ(left.front(), (InternalScopeTransfer::Cursor{1, 5}));
    EXPECT_EQ(left.back(), (InternalScopeTransfer::Cursor{4, 0}));
    // An abort empties the list although the cursor has not reached the end.
    transfer.Abort();
    EXPECT_TRUE(transfer.PagesFromCursor().empty());
}

TEST(InternalScopeTransfer, SamplesStartAtTheOldestIndex)
{
    // Index 0 is a recording that did not wrap. With 1500 the order is 1500 to 1999, then 0 to
    // 1499, so sample 500 comes from index 0.
    for (const uint32_t oldest : {0u, 1500u}) {
        InternalScopeTransfer transfer;
        // Channels 0 and 2 are on, which are sets 1 and 3. The values are therefore 1000 + index
        // and 3000 + index, with no gap for the channel between them.
        transfer.Begin({9, kOff, 8, kOff}, kOff, 0);
        Transfer(transfer, oldest);
        const std::vector<Sample> samples = Build(transfer, oldest);
        ASSERT_EQ(samples.size(), 2000u) << oldest;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const uint32_t index = static_cast<uint32_t>((oldest + k) % 2000);
            ASSERT_EQ(samples[k].values.size(), 2u);
            EXPECT_EQ(samples[k].values[0], 1000.0 + index) << oldest << " " << k;
            EXPECT_EQ(samples[k].values[1], 3000.0 + index) << oldest << " " << k;
        }
        // Times count from set 0 at the oldest index.
        EXPECT_EQ(samples.front().stamp, 1000);
        // One step of 0.0001 s is 1000 ticks after the base of 1000. The tolerance allows for the
        // times being floats.
        EXPECT_NEAR(samples[1].stamp, 1000 + 1000, 1);
        EXPECT_GT(samples.back().stamp, samples[1998].stamp);
        EXPECT_NEAR(transfer.GetDuration(), 1999 * 0.0001, 1e-5) << oldest;
        // The duration is only near 0.1999 s, yet the interval matches because it is rounded to
        // whole 10 ns.
        EXPECT_DOUBLE_EQ(transfer.GetSampleInterval(), 0.0001);
    }
}

TEST(InternalScopeTransfer, IntervalIsAWholeNumberOfTenNanoseconds)
{
    // The duration is divided by the 1999 gaps between 2000 samples: 0.1999 / 1999 is 0.0001, and
    // 1.0 / 1999 = 0.000500250125 is rounded to 0.00050025.
    EXPECT_DOUBLE_EQ(scope::InternalSampleInterval(0.19990), 0.0001);
    EXPECT_DOUBLE_EQ(scope::InternalSampleInterval(1.0), 0.00050025);
    EXPECT_DOUBLE_EQ(scope::InternalSampleInterval(0), 0);
}

TEST(InternalScopeTransfer, OldestIndexBeyondTheArraysStoresNothing)
{
    InternalScopeTransfer transfer;
    transfer.Begin({9, kOff, kOff, kOff}, kOff, 0);
    Transfer(transfer, 0);
    // 2000 is the first index past the arrays, and 0xFFFFFFFF is one where a further 32-bit
    // addition would wrap around to a small index.
    for (const uint32_t oldest : {2000u, 0xFFFFFFFFu}) {
        zkx::ParameterError error = 0;
        EXPECT_TRUE(Build(transfer, oldest, 0, &error).empty());
        EXPECT_EQ(error, zkx::kWrongValueCount);
    }
}

TEST(InternalScopeTransfer, TimesBeforeTheFirstOrNotANumberCountZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 - 0.25 s gives 2,500,000 ticks of 100 ns. A negative difference or a NaN on either side
    // gives 0, and infinity is held at 9e18, which still fits a 64-bit integer.
    const struct {
        float time;
        float first;
        uint64_t ticks;
    } cases[] = {
        {0.5f, 0.25f, 2'500'000}, {0.25f, 0.5f, 0}, {nan, 0, 0}, {1, nan, 0},
        {std::numeric_limits<float>::infinity(), 0, 9'000'000'000'000'000'000ULL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scope::InternalSampleOffsetTicks(c.time, c.first), c.ticks) << c.time << " " << c.first;
}

TEST(InternalScopeTransfer, PagesReachOnlyARunningTransfer)
{
    InternalScopeTransfer transfer;
    const zk::ScopeDataPage page{};
    EXPECT_EQ(transfer.TakePage(page, 0), PageResult::kRefused);
    transfer.Begin({9, kOff, kOff, kOff}, kOff, 0);
    EXPECT_EQ(transfer.TakePage(page, 1), PageResult::kStored);
    transfer.Abort();
    EXPECT_EQ(transfer.GetState(), State::kAborted);
    // A late page after the abort is neither stored nor counted.
    EXPECT_EQ(transfer.TakePage(page, 2), PageResult::kRefused);
    // The abort keeps the progress made so far: one page counted and the cursor on the block after
    // it.
    EXPECT_EQ(transfer.GetGaugeValue(), 1);
    EXPECT_EQ(transfer.GetCursor().block, 1);

    // Begin starts an aborted transfer afresh. With all channels off it runs to its end, after
    // which a further page is refused and the gauge stays put.
    transfer.Begin({kOff, kOff, kOff, kOff}, kOff, 0);
    Transfer(transfer, 0);
    EXPECT_EQ(transfer.TakePage(page, 3), PageResult::kRefused);
    EXPECT_EQ(transfer.GetGaugeValue(), transfer.GetGaugeRange());
}

TEST(InternalScopeTransfer, WatchdogFiresThreeSecondsAfterTheLastPageOrRequest)
{
    InternalScopeTransfer transfer;
    // A transfer that was never begun cannot be overdue, however late it is.
    EXPECT_FALSE(transfer.IsOverdue(1'000'000));
    transfer.Begin({9, kOff, kOff, kOff}, kOff, 10'000);
    // The limit is inclusive: begun at 10,000, the transfer is overdue from exactly 13,000 on.
    EXPECT_FALSE(transfer.IsOverdue(12'999));
    EXPECT_TRUE(transfer.IsOverdue(13'000));
    // The page moves the limit to 15,500, and the request at 16,000 moves it to 19,000.
    transfer.TakePage({}, 12'500);
    EXPECT_FALSE(transfer.IsOverdue(15'000));
    transfer.PageRequested(16'000);
    EXPECT_FALSE(transfer.IsOverdue(18'999));
    EXPECT_TRUE(transfer.IsOverdue(19'000));
    transfer.Abort();
    EXPECT_FALSE(transfer.IsOverdue(100'000));
}

} // namespace
