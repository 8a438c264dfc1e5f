#pragma once

// The oscilloscope data set a view draws: the recording settings, the time
// base and grid, and the pixel coordinates (plot points) of the held samples
// of a ScopeRawData. It runs on the GUI thread; only the raw data's capture
// ring is shared with the device thread.

#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_channel_info.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zkx {

struct PlotPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PlotPoint&) const = default;
};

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

    // The raw data is not owned and must outlive the data set; the channel
    // and plot arrays are sized by its channel count and capacity (Init).
    explicit ScopeData(zk::ScopeRawData& rawData);

    // Sizes the arrays anew from the raw data and restores the recording
    // defaults; trigger, threshold and prescaler keep their values. Called
    // after the raw data was recreated, as a file read does.
    void Init();

    zk::ScopeRawData& GetRawData() const { return rawData_; }
    std::uint32_t GetNoOfChannels() const { return channelCount_; }
    std::uint32_t GetMaxNoOfSamples() const { return capacity_; }

    ScopeState GetState() const { return state_; }
    // Entering eScopePaused closes the recording: the waiting records join
    // the held samples and the duration becomes the recorded length.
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

    // The internal oscilloscope's settings; not counted.
    std::int32_t GetTrigger() const { return trigger_; }
    void SetTrigger(std::int32_t trigger) { trigger_ = trigger; }
    double GetThreshold() const { return threshold_; }
    void SetThreshold(double threshold) { threshold_ = threshold; }
    std::int32_t GetPreScaler() const { return preScaler_; }
    void SetPreScaler(std::int32_t preScaler) { preScaler_ = preScaler; }

    // A channel outside the raw data: setters do nothing, getters answer
    // the default record, 0.0.
    const ScopeChannelInfo& GetChannelInfo(std::uint32_t channel) const;
    void SetChannelInfo(std::uint32_t channel, const ScopeChannelInfo& info);
    double GetChannelScale(std::uint32_t channel) const;
    // A change replots the channel's y coordinates.
    void SetChannelScale(std::uint32_t channel, double valuePerDivision);
    double GetChannelPosition(std::uint32_t channel) const;
    void SetChannelPosition(std::uint32_t channel, double divisions);
    std::uint32_t GetDivisionsX() const { return divisionsX_; }
    std::uint32_t GetDivisionsY() const { return divisionsY_; }

    std::uint32_t GetSampleCount() const { return rawData_.GetNoOfSamples(); }
    // Seconds from the first held sample; 0.0 for an index after the last.
    double GetSampleTime(std::uint32_t absoluteIndex) const;
    double GetLastSampleTime() const;

    // The plot area in pixels; a change recomputes the affected coordinates
    // on the next update.
    void SetPlotSize(std::int32_t width, std::int32_t height);
    // Moves the waiting records into the held samples and converts the
    // samples added since the last call into plot points. Answers the change
    // counter, which the counted setters raise, so a view sees whether
    // settings changed since its last call.
    std::int32_t UpdatePlotPoints();
    // The valid points of a channel, the first for the first plotted index;
    // empty for a channel outside the raw data.
    std::span<const PlotPoint> GetPlotPoints(std::uint32_t channel) const;
    std::uint32_t GetPlotPointCount() const { return plotPointCount_; }
    std::uint32_t GetFirstPlottedIndex() const { return firstPlottedIndex_; }
    void ResetPlot();

private:
    void DropPlotPointsBefore(std::uint32_t absoluteIndex);
    double GetZeroX() const;
    double GetZeroY(std::uint32_t channel) const;
    void ComputeX(std::uint32_t from, std::uint32_t last);
    void ComputeY(std::uint32_t channel, std::uint32_t from, std::uint32_t last);
    PlotPoint* ChannelPoints(std::uint32_t channel) { return plotPoints_.data() + std::size_t{channel} * capacity_; }

    zk::ScopeRawData& rawData_;
    std::uint32_t channelCount_ = 0;
    std::uint32_t capacity_ = 0;
    std::vector<ScopeChannelInfo> channelInfos_;
    std::vector<bool> channelReplot_;
    bool replotAll_ = true;
    std::vector<double> channelScale_;
    std::vector<double> channelPosition_;
    double timePerDiv_ = 0.1;
    std::vector<PlotPoint> plotPoints_;
    std::uint32_t plotPointCount_ = 0;
    std::uint32_t firstPlottedIndex_ = 0;
    std::uint32_t lastPlottedIndex_ = 0;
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
};

} // namespace zkx
