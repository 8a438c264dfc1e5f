#pragma once

#include "feature_base/items/control_item_with_graph.h"
#include "panels/model/watch_items/time_graph_track.h"

#include <wx/timer.h>

#include <array>

class XYGraphWithMeanValue;

// Type "TimeGraph": up to four values plotted over a window of time that
// slides with the clock, with a dashed line at each chosen curve's mean,
// which it can write to parameters. It samples on its own timer when
// "samplingRate" is given, else whenever its host asks for values; a
// control parameter, or without one the context menu, pauses it.
class ControlItemTimeGraph : public ControlItemWithGraph {
public:
    static constexpr int kSampleId = 6001;
    static constexpr int kParameterChangedId = 6002;
    static constexpr int kSampleTimerId = 6003;
    static constexpr int kPauseId = 6004;

    ControlItemTimeGraph(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                         const zk::Clock& clock = zk::SystemClock());
    ~ControlItemTimeGraph() override;

    // A host's refresh runs a request cycle unless the own timer does.
    void RequestValue() override;

    XYGraphWithMeanValue* GetMeanGraph() const;
    bool IsPaused() const { return paused_; }
    double GetTimeWindow() const { return track_.GetTimeWindow(); }
    const wxTimer& GetSampleTimer() const { return sampleTimer_; }
    // Sets the pause as the context menu's check item does.
    void TogglePause();
    // Takes the sample at once; the delay of a slow timer is the caller's.
    void TakeSample();

private:
    void RequestCycle();
    void Sample();
    void OnParameterChanged(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    std::array<zkx::NativeID, 4> ids_{};
    std::array<zkx::NativeID, 4> meanIds_{};
    std::array<panels::MeanWriteFilter, 4> meanWrites_;
    zkx::NativeID timeId_ = 0;
    zkx::NativeID controlId_ = 0;
    double samplingRate_ = -1.0;
    panels::TimeGraphTrack track_;
    wxTimer sampleTimer_;
    // The wait of a slow timer for the values it asked for, without
    // blocking the window.
    wxTimer delayTimer_;
    bool paused_ = true;

    wxDECLARE_ABSTRACT_CLASS(ControlItemTimeGraph);
};
