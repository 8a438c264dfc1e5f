#pragma once

#include "feature_base/items/control_item_with_graph.h"

#include <wx/timer.h>

#include <array>

// Type "XYTimeGraph": pairs of drive values (x, y) sampled on the item's
// own timer, drawn as traces that keep their newest "samples" points.
class ControlItemXYTimeGraph : public ControlItemWithGraph {
public:
    static constexpr int kSampleTimerId = 6003;
    static constexpr int kPauseId = 6004;

    ControlItemXYTimeGraph(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItemXYTimeGraph() override;

    // Asks for the eight values, paused or not; samples unless paused.
    void OnSampleTimer();
    // Appends each pair's values now.
    void TakeSample();
    void TogglePause();
    bool IsPaused() const { return paused_; }
    const wxTimer& GetSampleTimer() const { return sampleTimer_; }

private:
    void OnContextMenu(wxContextMenuEvent& event);

    struct ValuePair {
        zkx::NativeID x = 0;
        zkx::NativeID y = 0;
    };
    std::array<ValuePair, 4> pairs_{};
    wxTimer sampleTimer_;
    wxTimer delayTimer_;
    bool paused_ = false;

    wxDECLARE_ABSTRACT_CLASS(ControlItemXYTimeGraph);
};
