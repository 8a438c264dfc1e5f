/*
 * Samples up to four pairs of drive values on a timer and appends them to the plot. Each tick
 * first asks the drive for new values; a fast trace then samples at once, while a slow one starts
 * a second timer and samples when that fires. Both ways end in TakeSample, which reads what the
 * document holds at that moment. The pause flag stops the sampling but not the requests.
 */
#include "feature_base/items/control_item_xy_time_graph.h"

#include "shell/inverter_document.h"
#include "panels/model/watch_items/time_graph_track.h"
#include "panels/model/watch_items/xy_graph_rules.h"
#include "zk/restext/error_texts.h"
#include "zkx/controls/xy_graph_control.h"

#include <limits>
#include <string>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemXYTimeGraph, ControlItemWithGraph);

namespace {

constexpr int kTraceDelayTimerId = 6005;
// A slow trace waits this long for the values it asked for.
constexpr int kTraceDelayMs = 100;
// Above this interval there is time to wait for the answers before the next tick.
constexpr int kSlowTraceIntervalMs = 150;

// A value that is missing or not a number becomes NaN, which cannot be mistaken for a measured 0.
double ValueAsDouble(const zkx::InverterDocumentCore& core, zkx::NativeID id)
{
    const double missing = std::numeric_limits<double>::quiet_NaN();
    return core.Values().GetValue(id, zkx::kValueKey, zk::VariantValue()).ToDouble(missing);
}

} // namespace

ControlItemXYTimeGraph::ControlItemXYTimeGraph(const zk::PropertyMap& attributes, InverterDocument* document,
                                               wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : ControlItemWithGraph(attributes, document, parent, id, pos, size, style, name),
      sampleTimer_(this, kSampleTimerId),
      delayTimer_(this, kTraceDelayTimerId)
{
    for (size_t pair = 0; pair < pairs_.size(); ++pair) {
        const std::wstring number = std::to_wstring(pair + 1);
        // A missing attribute leaves the id 0.
        pairs_[pair].x = attributes_.GetULong(L"x" + number + L"id", 0);
        pairs_[pair].y = attributes_.GetULong(L"y" + number + L"id", 0);
    }
    if (document_ == nullptr) {
        SetErrorText(zkx::texts::application::E1007.GetText());
        return;
    }
    auto* graph =
        new zkx::XYGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize(), GraphStyle(), "XYGraphControl");
    graph->SetMaxPoints(static_cast<int>(panels::BoundedCurvePairs(attributes_.GetULong(L"samples", 0))));
    AdoptGraph(graph);
    // Every pair is plotted with the item's axis ranges.
    for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve)
        graph_->SetCurveRange(curve, attributes_.GetDouble(L"xmin", 0.0), attributes_.GetDouble(L"ymin", 0.0),
                              attributes_.GetDouble(L"xmax", 1.0), attributes_.GetDouble(L"ymax", 1.0));
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSampleTimer(); }, kSampleTimerId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeSample(); }, kTraceDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemXYTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { TogglePause(); }, kPauseId);
    // The rate is checked before the timer starts; an unusable one leaves the item with its plot
    // and an error text, but without ticks.
    const double rate = attributes_.GetDouble(L"samplingRate", -1.0);
    if (!panels::TraceIntervalUsable(rate)) {
        SetErrorText(zkx::texts::application::E1009.Format1(L"samplingRate"));
        return;
    }
    sampleTimer_.Start(panels::TimerIntervalMs(rate));
    SetOk();
}

ControlItemXYTimeGraph::~ControlItemXYTimeGraph()
{
    // Both timers have the item as their owner, so they are stopped before it goes.
    delayTimer_.Stop();
    sampleTimer_.Stop();
}

void ControlItemXYTimeGraph::OnSampleTimer()
{
    if (document_ == nullptr)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    for (const ValuePair& pair : pairs_) {
        core.Drive().RequestValue(pair.x);
        core.Drive().RequestValue(pair.y);
    }
    if (paused_)
        return;
    // At an interval of 200 ms the sample is taken 100 ms after the request. At 100 ms it is taken
    // at once, with the values known so far.
    if (sampleTimer_.GetInterval() > kSlowTraceIntervalMs) {
        // A delay that is still running is not started again, or its sample would be put off
        // further.
        if (!delayTimer_.IsRunning())
            delayTimer_.StartOnce(kTraceDelayMs);
        return;
    }
    TakeSample();
}

void ControlItemXYTimeGraph::TakeSample()
{
    // The pause is tested here again, because the delay timer may have been started before the
    // user paused.
    if (document_ == nullptr || graph_ == nullptr || paused_)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    for (size_t index = 0; index < pairs_.size(); ++index) {
        const ValuePair& pair = pairs_[index];
        // Only x decides whether a pair is plotted; a missing y becomes NaN.
        if (!core.Values().HasParameter(pair.x))
            continue;
        graph_->AddPoint(static_cast<int>(index), ValueAsDouble(core, pair.x), ValueAsDouble(core, pair.y));
    }
    RepaintGraph();
}

void ControlItemXYTimeGraph::TogglePause()
{
    paused_ = !paused_;
    // Resuming starts with empty traces, so no line joins the points before and after the pause.
    if (!paused_ && graph_ != nullptr)
        graph_->ClearCurves();
}

void ControlItemXYTimeGraph::OnContextMenu(wxContextMenuEvent&)
{
    ShowPauseMenu(kPauseId, paused_);
}
