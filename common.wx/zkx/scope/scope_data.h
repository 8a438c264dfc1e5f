#pragma once

// The oscilloscope data set a view draws: the recording settings, the time
// base and grid, and the pixel coordinates (plot points) of the held samples
// of a ScopeRawData, with a per-column summary of them. It runs on the GUI
// thread; only the raw data's capture ring is shared with the device thread.

#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_channel_info.h"
#include "zkx/scope/scope_column_envelope.h"

#include <wx/datetime.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zkx {

class ScopeData {
public:
    enum ScopeState : std::int32_t {
        eScopeOff = 0,
        eScopeWaitForMotor = 1,
        eScopeWaitForTrigger = 2,
        eScopeRunning = 3,
        eScopePaused = 4,
        eScopeDataAvailable = 5,
    };

    // Samples read from the raw data per lock; the scratch for them is
    // allocated once, so updates and exports allocate nothing.
    static constexpr std::uint32_t kBlockSamples = 4096;

    // The raw data is not owned and must outlive the data set; the channel
    // and plot arrays are sized by its channel count and capacity (Init).
    explicit ScopeData(zk::ScopeRawData& rawData);

    // Sizes the arrays anew from the raw data and restores the recording
    // defaults; trigger, threshold, prescaler and the stop options keep
    // their values. Called after the raw data was recreated, as a file read
    // does.
    void Init();
    // Starts a new recording: the held samples and the plot go.
    void ClearSamples();

    zk::ScopeRawData& GetRawData() const { return rawData_; }
    std::uint32_t GetNoOfChannels() const { return channelCount_; }
    std::uint32_t GetMaxNoOfSamples() const { return capacity_; }

    // Where roll mode's trim while recording takes "now" from.
    void SetClock(const zk::Clock& clock) { clock_ = &clock; }

    ScopeState GetState() const { return state_; }
    // Entering eScopePaused closes the recording once: the waiting records
    // join the held samples, roll mode trims to the duration, and the
    // duration becomes the recorded length.
    void SetState(ScopeState state);

    double GetTimePerDiv() const { return timePerDiv_; }
    // Time base changes replot every x coordinate.
    void SetTimePerDiv(double seconds);
    double GetTimeOffset() const { return timeOffset_; }
    void SetTimeOffset(double divisions);
    double GetDuration() const { return duration_; }
    void SetDuration(double seconds);
    double GetDurationTolerance() const { return durationTolerance_; }
    void SetDurationTolerance(double seconds);
    double GetSampleInterval() const { return sampleInterval_; }
    void SetSampleInterval(double seconds);
    const std::wstring& GetComment() const { return comment_; }
    void SetComment(std::wstring comment);
    bool GetRollMode() const { return rollMode_; }
    // Taken only while no sample is held.
    void SetRollMode(bool roll);
    bool GetAutoScale() const { return autoScale_; }
    void SetAutoScale(bool autoScale) { autoScale_ = autoScale; }
    bool GetStopOnError() const { return stopOnError_; }
    void SetStopOnError(bool stop) { stopOnError_ = stop; }
    bool GetStopOnVirtualOutput() const { return stopOnVirtualOutput_; }
    void SetStopOnVirtualOutput(bool stop) { stopOnVirtualOutput_ = stop; }

    // The internal oscilloscope's settings; not counted.
    std::int32_t GetTrigger() const { return trigger_; }
    void SetTrigger(std::int32_t trigger) { trigger_ = trigger; }
    double GetThreshold() const { return threshold_; }
    void SetThreshold(double threshold) { threshold_ = threshold; }
    std::int32_t GetPreScaler() const { return preScaler_; }
    void SetPreScaler(std::int32_t preScaler) { preScaler_ = preScaler; }

    // Pass-throughs to the raw data.
    std::int32_t GetChannelID(std::uint32_t channel) const { return rawData_.GetChannelID(channel); }
    bool IsChannelUsed(std::uint32_t channel) const { return rawData_.IsChannelUsed(channel); }
    // Changing which channels are used moves the data columns of the others,
    // so every channel is replotted.
    void SetChannelID(std::uint32_t channel, std::int32_t id);
    void SetInvalidID(std::int32_t id);
    double GetSampleScaling(std::uint32_t channel) const { return rawData_.GetChannelScaling(channel, 0.0); }
    double GetSampleOffset(std::uint32_t channel) const { return rawData_.GetChannelOffset(channel, 0.0); }
    void SetSampleScaling(std::uint32_t channel, double scaling);
    void SetSampleOffset(std::uint32_t channel, double offset);
    zk::ScopeConfig GetScopeConfig() const { return rawData_.GetScopeConfig(); }
    void SetScopeConfig(const zk::ScopeConfig& config) { rawData_.SetScopeConfig(config); }
    zk::ScopeStatus GetScopeStatus() const { return rawData_.GetScopeStatus(); }
    void SetScopeStatus(std::int64_t wide, std::int32_t narrow) { rawData_.SetScopeStatus(wide, narrow); }
    zk::ScopeDataPage GetDataPage() const { return rawData_.GetDataPage(); }
    bool AddSampleAt(std::span<double> values, std::int64_t timeStamp) { return rawData_.AddSampleAt(values, timeStamp); }
    std::uint32_t GetFirstSampleIndex() const { return rawData_.GetFirstSampleIndex(); }
    std::uint32_t GetLastSampleIndex() const { return rawData_.GetLastSampleIndex(); }

    // The used channels in channel order, as last taken from the raw data
    // (also on every update); true when they changed.
    bool UpdateUsedChannels();
    const std::vector<std::uint32_t>& GetUsedChannels() const { return usedChannels_; }
    std::uint32_t GetNoOfUsedChannels() const { return static_cast<std::uint32_t>(usedChannels_.size()); }

    // A channel outside the raw data: setters do nothing, getters answer
    // the default record, 0.0, false.
    const ScopeChannelInfo& GetChannelInfo(std::uint32_t channel) const;
    void SetChannelInfo(std::uint32_t channel, const ScopeChannelInfo& info);
    double GetChannelScale(std::uint32_t channel) const;
    // A change replots the channel's y coordinates.
    void SetChannelScale(std::uint32_t channel, double valuePerDivision);
    double GetChannelPosition(std::uint32_t channel) const;
    void SetChannelPosition(std::uint32_t channel, double divisions);
    bool IsChannelVisible(std::uint32_t channel) const;
    void SetChannelVisible(std::uint32_t channel, bool visible);
    // The values at the plot's top and bottom edge.
    double GetChannelTop(std::uint32_t channel) const;
    double GetChannelBottom(std::uint32_t channel) const;
    // The next scale of the 1-2-5 steps above the current one; a scale of 0
    // or below becomes 1.
    void StepUpChannelScale(std::uint32_t channel);
    std::uint32_t GetDivisionsX() const { return divisionsX_; }
    std::uint32_t GetDivisionsY() const { return divisionsY_; }

    std::uint32_t GetSampleCount() const { return rawData_.GetNoOfSamples(); }
    // Seconds from the first held sample; 0.0 for an index after the last
    // and for a stamp below the first.
    double GetSampleTime(std::uint32_t absoluteIndex) const;
    double GetLastSampleTime() const;
    double GetSampleValue(std::uint32_t channel, std::uint32_t absoluteIndex) const;
    // The local date and time of the first held sample; invalid when none.
    wxDateTime GetStartTime() const;

    // Nearest held sample or plotted point; -1 when none fits. Between two
    // equally near ones the later wins.
    std::int64_t FindSampleByTime(double seconds) const;
    std::int64_t FindSampleByTimeStamp(std::int64_t timeStamp) const;
    std::int64_t FindPlotPointByX(std::int32_t x) const;

    // Roll mode keeps the last Duration: measured back from the last sample
    // or, while recording, from now.
    void TrimToDuration();
    void TrimToDurationByClock();

    // Time base geometry in seconds and pixels.
    double GetTimeLeft() const;
    double GetTimeRight() const;
    double GetTimeLastDivision() const;
    double GetZeroX() const;
    double GetZeroY(std::uint32_t channel) const;

    // The plot area in pixels; a change recomputes the affected coordinates
    // on the next update. The column summary grows here only.
    void SetPlotSize(std::int32_t width, std::int32_t height);
    std::int32_t GetPlotWidth() const { return plotWidth_; }
    std::int32_t GetPlotHeight() const { return plotHeight_; }
    // Moves the waiting records into the held samples and converts the
    // samples added since the last call into plot points. Answers the change
    // counter, which the counted setters raise, so a view sees whether
    // settings changed since its last call.
    std::int32_t UpdatePlotPoints();
    // The same counter without an update, for a view that polls it.
    std::int32_t GetChangeCounter() const { return changeCounter_; }
    // The valid points of a channel, the first for the first plotted index;
    // empty for a channel outside the raw data.
    std::span<const PlotPoint> GetPlotPoints(std::uint32_t channel) const;
    std::uint32_t GetPlotPointCount() const { return plotPointCount_; }
    std::uint32_t GetFirstPlottedIndex() const { return firstPlottedIndex_; }
    // The channel's plot points summed up per pixel column; empty for a
    // channel that is not used or outside.
    const ColumnEnvelope& GetColumnEnvelope(std::uint32_t channel) const;
    void ResetPlot();

    // The CSV rows of the held samples: the time in seconds and every used
    // channel's value per row, each as "%f" writes it in the "C" locale,
    // each row ending with a line feed.
    std::wstring GetCsvText(const std::wstring& separator, const std::wstring& quote) const;
    // The same rows block by block, for a file written as it goes; the
    // sink answers false to stop, and so does this.
    bool ForEachCsvBlock(const std::wstring& separator, const std::wstring& quote,
                         const std::function<bool(const std::wstring&)>& sink) const;

private:
    void DropPlotPointsBefore(std::uint32_t absoluteIndex);
    // The absolute indices of one update: first held, first new, first to
    // get x, first to count in the extremes, last held.
    struct PlotSpan {
        std::uint32_t first;
        std::uint32_t start;
        std::uint32_t xFrom;
        std::uint32_t extremesFrom;
        std::uint32_t last;
    };
    bool RebuildsColumns(std::uint32_t channel, const PlotSpan& span) const;
    // The first index whose point a channel's column summary takes.
    std::uint32_t FoldFrom(std::uint32_t channel, const PlotSpan& span) const;
    // Where each run of points sharing x begins in [from, count) of a block,
    // into runStarts_ with count after the last; answers the number of runs.
    std::uint32_t FindRuns(const PlotPoint* points, std::uint32_t from, std::uint32_t count);
    void PlotRange(const PlotSpan& span);
    void PlotBlock(const std::uint64_t* records, std::size_t recordWords, std::uint32_t blockStart,
                   std::uint32_t count, const PlotSpan& span, std::int64_t firstStamp);
    void TakeExtremes(std::uint32_t channel, std::uint32_t from, std::uint32_t last);
    void AutoScale(std::uint32_t channel);
    void TrimBefore(std::int64_t found, bool beyond);
    PlotPoint* ChannelPoints(std::uint32_t channel) { return plotPoints_.data() + std::size_t{channel} * capacity_; }
    const PlotPoint* ChannelPoints(std::uint32_t channel) const
    {
        return plotPoints_.data() + std::size_t{channel} * capacity_;
    }

    zk::ScopeRawData& rawData_;
    const zk::Clock* clock_ = &zk::SystemClock();
    std::uint32_t channelCount_ = 0;
    std::uint32_t capacity_ = 0;
    std::vector<ScopeChannelInfo> channelInfos_;
    bool stopOnError_ = false;
    bool stopOnVirtualOutput_ = false;
    bool rollMode_ = false;
    bool autoScale_ = false;
    std::vector<bool> channelShown_;
    std::vector<double> channelMaximum_;
    std::vector<double> channelMinimum_;
    std::vector<bool> channelReplot_;
    bool replotAll_ = true;
    std::vector<double> channelScale_;
    std::vector<double> channelPosition_;
    double timePerDiv_ = 0.1;
    std::vector<PlotPoint> plotPoints_;
    std::uint32_t plotPointCount_ = 0;
    std::uint32_t firstPlottedIndex_ = 0;
    std::uint32_t lastPlottedIndex_ = 0;
    std::uint64_t plottedClearCount_ = 0;
    std::int32_t plotWidth_ = 0;
    std::int32_t plotHeight_ = 0;
    std::uint32_t divisionsX_ = 10;
    std::uint32_t divisionsY_ = 10;
    double timeOffset_ = 0.0;
    double duration_ = 1.0;
    double durationTolerance_ = 0.05;
    double sampleInterval_ = 0.02;
    ScopeState state_ = eScopeWaitForMotor;
    std::wstring comment_;
    std::int32_t changeCounter_ = 0;
    std::int32_t trigger_ = 0;
    double threshold_ = 0.0;
    std::int32_t preScaler_ = 1;
    std::vector<std::uint32_t> usedChannels_;
    std::vector<std::uint32_t> usedScratch_;
    std::vector<ColumnEnvelope> envelopes_;
    std::vector<std::int32_t> xBlock_;
    std::vector<std::uint32_t> runStarts_;
    // Scratch of one block of reads; mutable so that the const readers share it.
    mutable std::vector<std::int64_t> stampBlock_;
    mutable std::vector<double> valueBlock_;
};

} // namespace zkx
