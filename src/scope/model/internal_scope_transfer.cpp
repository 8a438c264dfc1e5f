/*
 * Collects a recording page by page into one array of times and four arrays of channel values,
 * then replays it in time order as samples. Begin sets the channels in use and starts the wait,
 * TakePage fills the arrays and moves the cursor, and the last page ends the transfer.
 * BuildSamples is meant to follow that end, since it reads whatever the arrays hold. The class
 * keeps no clock: callers pass the time in, ask IsOverdue and call Abort themselves.
 */
#include "scope/model/internal_scope_transfer.h"

#include "model/link_result.h"

#include <bit>
#include <cmath>
#include <limits>

namespace scope {
namespace {

constexpr double kSampleTicksPerSecond = 10'000'000;
constexpr double kIntervalStepsPerSecond = 100'000'000;
// Stamps stay within the signed range the sample store keeps.
constexpr double kMaxOffsetTicks = 9.0e18;

} // namespace

uint64_t InternalSampleOffsetTicks(float time, float firstTime)
{
    // Both times are in seconds: a difference of 0.5 becomes 5,000,000 ticks. The negated test
    // below also sends a value that is not a number to 0.
    const float difference = time - firstTime;
    if (!(difference >= 0))
        return 0;
    const double ticks = static_cast<double>(difference) * kSampleTicksPerSecond;
    // The limit is applied before the cast, because converting a double too large for the integer
    // type is undefined.
    return ticks >= kMaxOffsetTicks ? static_cast<uint64_t>(kMaxOffsetTicks) : static_cast<uint64_t>(ticks);
}

double InternalSampleInterval(double duration)
{
    // For 2 s, 2 / 1999 is about 0.00100050025, which is 100050.025 steps of 10 ns and rounds to
    // 0.0010005.
    return std::round(duration / (InternalScopeTransfer::kSamples - 1) * kIntervalStepsPerSecond) /
           kIntervalStepsPerSecond;
}

void InternalScopeTransfer::Begin(const std::array<int32_t, kChannels>& channelIds, int32_t offId, uint64_t nowMs)
{
    for (auto& set : sets_)
        set.fill(0);
    for (uint32_t c = 0; c < kChannels; ++c)
        used_[c] = channelIds[c] != offId;
    cursor_ = {};
    gaugeValue_ = 0;
    // Needs used_ to be filled first. With two channels in use the range is 125 * 3 = 375,
    // although 377 pages arrive, because an off channel still takes one page.
    gaugeRange_ = static_cast<int>(kBlocks * (1 + UsedChannels()));
    duration_ = 0;
    interval_ = 0;
    lastPageMs_ = nowMs;
    state_ = State::kWaiting;
}

uint32_t InternalScopeTransfer::UsedChannels() const
{
    uint32_t used = 0;
    for (const bool inUse : used_)
        used += inUse ? 1 : 0;
    return used;
}

void InternalScopeTransfer::Abort()
{
    // A finished or idle transfer keeps its state, so a late abort does not discard a complete
    // recording.
    if (state_ == State::kWaiting)
        state_ = State::kAborted;
}

void InternalScopeTransfer::PageRequested(uint64_t nowMs)
{
    lastPageMs_ = nowMs;
}

bool InternalScopeTransfer::IsOverdue(uint64_t nowMs) const
{
    // The order test prevents the unsigned subtraction from wrapping when nowMs lies before the
    // last stamp.
    return state_ == State::kWaiting && nowMs >= lastPageMs_ && nowMs - lastPageMs_ >= pageWatchdogMs_;
}

bool InternalScopeTransfer::IsDropped(Cursor cursor) const
{
    // Set 0 holds the times and is never dropped; testing it first also keeps the index from
    // wrapping below 0.
    return cursor.set > 0 && !used_[cursor.set - 1u];
}

std::optional<InternalScopeTransfer::Cursor> InternalScopeTransfer::After(Cursor cursor) const
{
    // A dropped set is one page long.
    const bool dropped = IsDropped(cursor);
    if (!dropped && cursor.block + 1u < kBlocks)
        return Cursor{cursor.set, static_cast<uint8_t>(cursor.block + 1u)};
    if (cursor.set + 1u >= kSets)
        return std::nullopt;
    // Sets are entered at block 0, so a dropped set passes on 0 as well. With channel 0 off, the
    // path runs from set 0 block 124 to set 1 block 0 and then to set 2 block 0.
    return Cursor{static_cast<uint8_t>(cursor.set + 1u), dropped ? cursor.block : uint8_t{0}};
}

std::vector<InternalScopeTransfer::Cursor> InternalScopeTransfer::PagesFromCursor() const
{
    std::vector<Cursor> pages;
    if (state_ != State::kWaiting)
        return pages;
    // Walks with the same After as TakePage, so the requested order and the storing order cannot
    // drift apart.
    for (std::optional<Cursor> page = cursor_; page; page = After(*page))
        pages.push_back(*page);
    return pages;
}

InternalScopeTransfer::PageResult InternalScopeTransfer::TakePage(const zk::ScopeDataPage& page, uint64_t nowMs)
{
    // A refused page changes nothing, not even the watchdog's start time.
    if (state_ != State::kWaiting || cursor_.set >= kSets || cursor_.block >= kBlocks)
        return PageResult::kRefused;
    lastPageMs_ = nowMs;
    const bool dropped = IsDropped(cursor_);
    if (!dropped) {
        auto& target = sets_[cursor_.set];
        // Page words carry the bits of a float, so they are reinterpreted and not converted. Block
        // 2 fills the positions 32 to 47.
        for (uint32_t i = 0; i < kPageValues; ++i)
            target[cursor_.block * kPageValues + i] = std::bit_cast<float>(page[i]);
    }
    if (const std::optional<Cursor> next = After(cursor_))
        cursor_ = *next;
    else
        Finish();
    // The gauge never passes its range, whatever arrives.
    if (gaugeValue_ < gaugeRange_)
        ++gaugeValue_;
    return dropped ? PageResult::kDropped : PageResult::kStored;
}

void InternalScopeTransfer::Finish()
{
    state_ = State::kFinished;
}

zkx::ParameterError InternalScopeTransfer::BuildSamples(uint32_t oldestIndex, int64_t baseTimeStamp,
                                                        const SampleSink& sink)
{
    if (oldestIndex >= kSamples)
        return zkx::kWrongValueCount;
    const auto& times = sets_[0];
    const float first = times[oldestIndex];
    std::array<double, kChannels> values{};
    for (uint32_t k = 0; k < kSamples; ++k) {
        // The arrays are read as a ring: with oldest index 1500, k = 499 reads position 1999 and k
        // = 500 reads position 0.
        const uint32_t i = (oldestIndex + k) % kSamples;
        uint32_t column = 0;
        for (uint32_t c = 0; c < kChannels; ++c)
            if (used_[c])
                values[column++] = static_cast<double>(sets_[c + 1][i]);
        // The sum is formed unsigned, where overflow wraps, while signed overflow would be
        // undefined.
        const auto stamp = static_cast<int64_t>(static_cast<uint64_t>(baseTimeStamp) +
                                                InternalSampleOffsetTicks(times[i], first));
        // The span points into a local buffer that the next sample overwrites, so the sink must
        // copy what it keeps.
        sink(std::span<double>(values.data(), column), stamp);
    }
    // The newest sample sits just before the oldest in the ring, which for oldest index 0 is
    // position 1999.
    const uint32_t newest = oldestIndex == 0 ? kSamples - 1 : oldestIndex - 1;
    duration_ = static_cast<double>(times[newest] - first);
    interval_ = InternalSampleInterval(duration_);
    return 0;
}

} // namespace scope
