/*
 * Plots up to four document values against time and works out their means. RequestCycle asks the
 * drive for the curve values and then for a cycle-end value; the listener on that last value leads
 * to Sample, which either calls TakeSample at once or lets delayTimer_ do so later. TakeSample
 * reads the document, adds one point per curve at the x that track_ gives, and writes changed
 * means back. The flag paused_ halts all three steps, and a change of the time or control
 * parameter enters through OnParameterChanged.
 */
#include "feature_base/items/control_item_time_graph.h"

#include "shell/inverter_document.h"
#include "panels/model/watch_items/watch_item_ids.h"
#include "feature_base/items/xy_graph_with_mean_value.h"
#include "zk/restext/error_texts.h"

#include <string>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTimeGraph, ControlItemWithGraph);

namespace {

constexpr int kDelayTimerId = 6005;

} // namespace

ControlItemTimeGraph::ControlItemTimeGraph(const zk::PropertyMap& attributes, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, const wxString& name, const zk::Clock& clock)
    : ControlItemWithGraph(attributes, document, parent, id, pos, size, style, name),
      track_(clock),
      sampleTimer_(this, kSampleTimerId),
      delayTimer_(this, kDelayTimerId)
{
    // Attribute names count from one while the arrays count from zero: curve 0 reads "id1" and
    // "idmean1", curve 3 reads "id4" and "idmean4". A missing attribute gives 0, which for a mean
    // stands for no target.
    for (size_t curve = 0; curve < ids_.size(); ++curve) {
        const std::wstring number = std::to_wstring(curve + 1);
        ids_[curve] = attributes_.GetULong(L"id" + number, 0);
        meanIds_[curve] = attributes_.GetULong(L"idmean" + number, 0);
    }
    timeId_ = attributes_.GetULong(L"idTime", 0);
    controlId_ = attributes_.GetULong(L"idControl", 0);
    if (document_ == nullptr) {
        SetErrorText(zkx::texts::application::E1007.GetText());
        return;
    }
    zkx::InverterDocumentCore& core = document_->Core();
    auto* self = static_cast<wxEvtHandler*>(this);
    samplingRate_ = panels::EffectiveSamplingRate(attributes_.GetDouble(L"samplingRate", panels::kDefaultSamplingRate));
    // The window already in track_ is the fallback, so a parameter without a value leaves the
    // default window in force.
    if (timeId_ != 0) {
        track_.SetTimeWindow(core.Values().GetDouble(timeId_, zkx::kValueKey, track_.GetTimeWindow()));
        core.Listeners().AddValueListener(self, kParameterChangedId, timeId_);
    }
    // The parameter says "running", hence the negation: a value of true gives paused_ = false.
    // Without a control parameter the member's initial true stays, and the graph waits until
    // TogglePause is called.
    if (controlId_ != 0) {
        paused_ = !core.Values().GetBool(controlId_, zkx::kValueKey, true);
        core.Listeners().AddValueListener(self, kParameterChangedId, controlId_);
    }
    auto* graph = new XYGraphWithMeanValue(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize(), GraphStyle(),
                                           "XYGraphControl");
    AdoptGraph(graph);
    // The number of points kept follows from window and sampling rate together, so both must be
    // read before this call, and it must be repeated when the window changes.
    graph->SetMaxPoints(static_cast<int>(panels::CurvePairsFor(track_.GetTimeWindow(), samplingRate_)));
    for (size_t curve = 0; curve < meanIds_.size(); ++curve)
        if (meanIds_[curve] != 0)
            graph->EnableMeanLine(static_cast<int>(curve));
    // The cycle-end value triggers the sampling, not the curve values, so one cycle gives one
    // sample and not one per curve.
    core.Listeners().AddValueListener(self, kSampleId, panels::kGraphCycleEndId);

    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { Sample(); }, kSampleId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimeGraph::OnParameterChanged, this, kParameterChangedId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RequestCycle(); }, kSampleTimerId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeSample(); }, kDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { TogglePause(); }, kPauseId);
    // samplingRate_ holds a usable rate even without the attribute, because the point count needs
    // it; the presence of the attribute alone decides whether the item has its own timer.
    if (attributes_.Contains(L"samplingRate"))
        sampleTimer_.Start(panels::TimerIntervalMs(samplingRate_));
    SetOk();
}

ControlItemTimeGraph::~ControlItemTimeGraph()
{
    delayTimer_.Stop();
    sampleTimer_.Stop();
}

XYGraphWithMeanValue* ControlItemTimeGraph::GetMeanGraph() const
{
    // The cast holds because the constructor adopts no other kind of graph. An item built without
    // a document has adopted none, so callers test graph_ first.
    return static_cast<XYGraphWithMeanValue*>(graph_);
}

void ControlItemTimeGraph::RequestValue()
{
    if (!sampleTimer_.IsRunning())
        RequestCycle();
}

void ControlItemTimeGraph::RequestCycle()
{
    if (document_ == nullptr || paused_)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    for (zkx::NativeID id : ids_)
        core.Drive().RequestValue(id);
    // Asked for last, so that its change marks the end of the cycle that the loop above has begun.
    core.Drive().RequestValue(panels::kGraphCycleEndId);
}

void ControlItemTimeGraph::Sample()
{
    if (document_ == nullptr || paused_ || graph_ == nullptr)
        return;
    // A delay applies only to the item's own timer. When the host sets the pace, the sample is
    // taken as soon as the cycle ends.
    const int delay = sampleTimer_.IsRunning() ? panels::SampleDelayMs(sampleTimer_.GetInterval()) : 0;
    if (delay == 0) {
        TakeSample();
        return;
    }
    // A wait already under way is left alone: a second cycle end during it neither postpones the
    // sample nor adds another.
    if (!delayTimer_.IsRunning())
        delayTimer_.StartOnce(delay);
}

void ControlItemTimeGraph::TakeSample()
{
    // Checked again although Sample has done so, since the graph may have been paused while
    // delayTimer_ ran, and outside callers come here directly.
    if (document_ == nullptr || paused_ || graph_ == nullptr)
        return;
    XYGraphWithMeanValue* graph = GetMeanGraph();
    zkx::InverterDocumentCore& core = document_->Core();
    const panels::TimeGraphTrack::Position position = track_.NextSample();
    // The first sample of a run drops the ranges of the run before it; the loop below then sets
    // new ones for the curves that have a parameter.
    if (position.started)
        for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve)
            graph->SetCurveRange(curve, 0.0, 0.0, 1.0, 1.0);
    const double x = position.x;
    const auto xRange = panels::TimeGraphTrack::XRangeAt(x);
    for (size_t index = 0; index < ids_.size(); ++index) {
        const zkx::NativeID id = ids_[index];
        // A skipped curve keeps its index, so curve numbers go on matching the numbered attributes
        // and meanIds_.
        if (!core.Values().HasParameter(id))
            continue;
        const int curve = static_cast<int>(index);
        graph->AddPoint(curve, x, core.Values().GetDouble(id, zkx::kValueKey, 0.0));
        // The scale limits are read anew at each sample, so a change to them shows with the next
        // point.
        const panels::AxisRange y =
            panels::CurveYRange(core.Values().GetDouble(id, L"scale_lo", 0.0), core.Values().GetDouble(id, L"scale_hi", 0.0));
        graph->SetCurveYRange(curve, y.minimum, y.maximum);
        if (xRange)
            graph->SetCurveXRange(curve, xRange->minimum, xRange->maximum);
    }
    // Must follow the loop above, so that the newest point counts. The start is found from the
    // points of curve 0 and then used for all four curves.
    const uint32_t meanStart = track_.MoveMeanStart(x, graph->GetCurve(0).points);
    for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve)
        graph->SetMeanRange(curve, meanStart, panels::kToNewestPair);
    for (size_t index = 0; index < meanIds_.size(); ++index) {
        if (meanIds_[index] == 0)
            continue;
        const double mean = graph->GetMean(static_cast<int>(index), 0.0);
        // Each curve has its own filter, which decides whether this mean is worth a write. The
        // write names no result handler, so no answer comes back to the item.
        if (meanWrites_[index].ShouldWrite(mean))
            core.Editing().SetParameterValue(meanIds_[index], zkx::kValueKey, zk::VariantValue(mean), true, nullptr, -1);
    }
    RepaintGraph();
}

void ControlItemTimeGraph::OnParameterChanged(wxCommandEvent& event)
{
    if (document_ == nullptr || graph_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    // The two tests are independent and not an else-if, so one parameter used for both roles gets
    // both treatments.
    if (id == timeId_) {
        track_.SetTimeWindow(core.Values().GetDouble(timeId_, zkx::kValueKey, track_.GetTimeWindow()));
        graph_->SetMaxPoints(static_cast<int>(panels::CurvePairsFor(track_.GetTimeWindow(), samplingRate_)));
        track_.Restart();
    }
    if (id == controlId_) {
        paused_ = !core.Values().GetBool(controlId_, zkx::kValueKey, false);
        graph_->SetShowEndMarker(paused_ ? 0 : 1);
        // Going on starts with empty curves and a new time origin. Pausing leaves the curves
        // standing, so they can still be read.
        if (!paused_) {
            graph_->ClearCurves();
            track_.Restart();
        }
        RepaintGraph();
    }
    Sample();
}

void ControlItemTimeGraph::TogglePause()
{
    paused_ = !paused_;
    // The time axis goes on from the old origin.
    if (!paused_ && graph_ != nullptr)
        graph_->ClearCurves();
}

void ControlItemTimeGraph::OnContextMenu(wxContextMenuEvent& event)
{
    // With a control parameter the pause belongs to that parameter, so the event is passed on and
    // no pause menu is offered.
    if (controlId_ != 0) {
        event.Skip();
        return;
    }
    ShowPauseMenu(kPauseId, paused_);
}
