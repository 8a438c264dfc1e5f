#pragma once

// The read-back of an internal-oscilloscope recording from the drive's
// memory, without a window: five sets of 125 pages of sixteen floats (set 0
// the sample times, set k channel k - 1), the page cursor, the gauge, and the
// samples built from the oldest index on. The panel asks for the page at the
// cursor, hands each page that arrives to TakePage and, when the transfer
// finished, builds the samples. Pages reach only a running transfer: a page
// after an abort or after the end is refused.

#include "model/inverter_document_core.h"
#include "zk/scope/scope_raw_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace scope {

class InternalScopeTransfer {
public:
    static constexpr uint32_t kChannels = 4;
    static constexpr uint32_t kSets = kChannels + 1;
    static constexpr uint32_t kBlocks = 125;
    static constexpr uint32_t kPageValues = 16;
    static constexpr uint32_t kSamples = kBlocks * kPageValues;
    // No page for this long ends the transfer as an abort.
    static constexpr uint64_t kPageWatchdogMs = 3000;

    enum class State { kIdle, kWaiting, kFinished, kAborted };
    enum class PageResult { kRefused, kStored, kDropped };

    struct Cursor {
        uint8_t set = 0;
        uint8_t block = 0;
        bool operator==(const Cursor&) const = default;
    };

    // Sample values of the channels in use, in channel order, and the time
    // stamp in 100-ns units.
    using SampleSink = std::function<bool(std::span<double> values, int64_t timeStamp)>;

    // Starts at set 0, block 0 with zeroed arrays; channelIds[c] equal to
    // offId marks channel c off, its set is skipped with one dropped page.
    void Begin(const std::array<int32_t, kChannels>& channelIds, int32_t offId, uint64_t nowMs);
    void Abort();
    // Stores or drops the page at the cursor and moves the cursor on.
    PageResult TakePage(const zk::ScopeDataPage& page, uint64_t nowMs);
    // The pages a running transfer still needs, the cursor's first, in the
    // order TakePage wants them; none when it does not run.
    std::vector<Cursor> PagesFromCursor() const;
    // A page was asked for at nowMs: the watchdog counts from there.
    void PageRequested(uint64_t nowMs);
    // True when a running transfer waited the watchdog time for its page.
    bool IsOverdue(uint64_t nowMs) const;
    // Tests that play the drive on a busy machine wait longer than a drive
    // may take.
    void SetPageWatchdogMs(uint64_t ms) { pageWatchdogMs_ = ms; }
    uint64_t GetPageWatchdogMs() const { return pageWatchdogMs_; }

    State GetState() const { return state_; }
    bool IsRunning() const { return state_ == State::kWaiting; }
    Cursor GetCursor() const { return cursor_; }
    int GetGaugeValue() const { return gaugeValue_; }
    int GetGaugeRange() const { return gaugeRange_; }
    uint32_t UsedChannels() const;

    // Adds the finished recording's samples from the oldest index on, then
    // works out duration and interval. An oldest index beyond the arrays
    // adds nothing and answers kWrongValueCount.
    zkx::ParameterError BuildSamples(uint32_t oldestIndex, int64_t baseTimeStamp, const SampleSink& sink);
    double GetDuration() const { return duration_; }
    double GetSampleInterval() const { return interval_; }

    float Value(uint32_t set, uint32_t index) const { return sets_[set][index]; }

private:
    bool IsDropped(Cursor cursor) const;
    // The page after the cursor; none after the last.
    std::optional<Cursor> After(Cursor cursor) const;
    void Finish();

    std::array<std::array<float, kSamples>, kSets> sets_{};
    std::array<bool, kChannels> used_{};
    Cursor cursor_;
    State state_ = State::kIdle;
    int gaugeValue_ = 0;
    int gaugeRange_ = 0;
    uint64_t lastPageMs_ = 0;
    uint64_t pageWatchdogMs_ = kPageWatchdogMs;
    double duration_ = 0;
    double interval_ = 0;
};

// The time of a sample after the first in 100-ns units; a time before the
// first or one that is not a number counts 0.
uint64_t InternalSampleOffsetTicks(float time, float firstTime);

// The interval of 1999 steps over duration, a whole number of 10-ns steps.
double InternalSampleInterval(double duration);

} // namespace scope
