/*
 * Checks how the time graph, XY time graph and XY graph items ask for values, take samples and set
 * their ranges. Values are put into the core of a made-up watch document, and the tests then
 * toggle pause, take samples by hand or notify listeners, and read back the curve points, requests
 * and writes. A manual clock replaces real time where the position on the time axis matters. Items
 * with unusable attributes are still created, but report that they are not OK and carry an error
 * code.
 */
#include "shell/window_makers.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_time_graph.h"
#include "feature_base/items/control_item_xy_graph.h"
#include "feature_base/items/control_item_xy_time_graph.h"
#include "panels/model/watch_items/watch_item_ids.h"
#include "panels/panel_windows.h"
#include "feature_base/items/watch_items_test_support.h"
#include "feature_base/items/xy_graph_with_mean_value.h"
#include "support/gui_driver.h"
#include "support/manual_clock.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>
#include <map>

namespace {

using namespace std::chrono_literals;
using panels_test::WatchCore;
using zkx::NativeID;

// The XY graph test repeats 0x30005 and 0x30001 inside its attribute strings, so a change to
// kCurrent or kVoltage has to be made there too.
constexpr NativeID kCurrent = 0x30005;
constexpr NativeID kVoltage = 0x30001;
constexpr NativeID kControl = 0x20030;
constexpr NativeID kMean = 0x20031;

zk::PropertyMap GraphAttributes(const std::map<std::wstring, zk::VariantValue>& values)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : values)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

struct GraphItems : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(500, 400));
        ASSERT_TRUE(zkx::test::WaitShown(frame));
        document = panels_test::MakeWatchDocument();
        // The scale from 0 to 10 becomes the y range of the time graph's curve. The mean starts at
        // 0.0, so a first mean of 4.0 differs from it.
        Core().Put(kCurrent, zkx::kValueKey, 4.0);
        Core().Put(kCurrent, L"scale_lo", 0.0);
        Core().Put(kCurrent, L"scale_hi", 10.0);
        Core().Put(kVoltage, zkx::kValueKey, 230.0);
        Core().Put(kMean, zkx::kValueKey, 0.0);
    }
    void TearDown() override
    {
        frame->Destroy();
        // The frame is deleted from the event loop, so the pump lets the items in it go before the
        // fixture's document does.
        zktest::Pump(20ms);
    }

    WatchCore& Core() { return panels_test::WatchCoreOf(*document); }
    // The frame owns the item. If the registry returns another type, the failure is recorded and
    // the result is null.
    template <typename Item>
    Item* Make(const wxString& type, const std::map<std::wstring, zk::VariantValue>& attributes,
               InverterDocument* doc)
    {
        ControlItem* item = CreateControlItem(type, GraphAttributes(attributes), doc, frame, wxID_ANY,
                                              wxDefaultPosition, wxSize(300, 200), 0, "item");
        auto* typed = dynamic_cast<Item*>(item);
        EXPECT_NE(typed, nullptr) << type;
        return typed;
    }
    size_t WritesTo(NativeID id) const
    {
        const auto& writes = panels_test::WatchCoreOf(*document).writes;
        return static_cast<size_t>(
            std::count_if(writes.begin(), writes.end(), [id](const auto& write) { return write.id == id; }));
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
};

TEST_F(GraphItems, TimeGraphWithoutControlStaysEmptyUntilPauseIsUnchecked)
{
    auto* graph = Make<ControlItemTimeGraph>("TimeGraph", {{L"id1", kCurrent}}, document.get());
    ASSERT_TRUE(graph->IsOk());
    EXPECT_FALSE(graph->GetSampleTimer().IsRunning()) << "without samplingRate only the host asks";
    EXPECT_EQ(graph->GetMeanGraph()->GetCurve(0).points.GetMaxCount(), 600u);
    // The graph starts paused: neither the request nor the end of a cycle has any effect, so no id
    // is asked for and no point is added.
    graph->RequestValue();
    Core().Listeners().NotifyValueListeners(panels::kGraphCycleEndId);
    zktest::Pump(30ms);
    EXPECT_TRUE(Core().requests.empty());
    EXPECT_EQ(graph->GetMeanGraph()->GetCurve(0).points.GetCount(), 0u);

    graph->TogglePause();
    graph->RequestValue();
    // The four curve ids are asked for in order, with 0 for those not set. The marker goes last
    // because its notification, sent below, is what makes the graph take its sample.
    EXPECT_EQ(Core().requests, (std::vector<NativeID>{kCurrent, 0, 0, 0, panels::kGraphCycleEndId}))
        << "the cycle ends with its marker";
    Core().Listeners().NotifyValueListeners(panels::kGraphCycleEndId);
    ASSERT_TRUE(zktest::PumpUntil([&] { return graph->GetMeanGraph()->GetCurve(0).points.GetCount() == 1; }));
    const zkx::XYGraphCurve& curve = graph->GetMeanGraph()->GetCurve(0);
    EXPECT_EQ(curve.range.yMinimum, 0.0);
    EXPECT_EQ(curve.range.yMaximum, 10.0);
}

TEST_F(GraphItems, TimeGraphFollowsItsControlParameterAndWritesChangedMeansOnly)
{
    Core().Put(kControl, zkx::kValueKey, false);
    zktest::ManualClock clock;
    // Built directly because the registry call takes no clock. As a local it is destroyed before
    // TearDown and leaves its parent's child list then, so the frame does not delete it again. The
    // clock is declared first and outlives it.
    ControlItemTimeGraph graph(
        GraphAttributes({{L"id1", kCurrent}, {L"idControl", kControl}, {L"idmean1", kMean}}), document.get(), frame,
        wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0, "item", clock);
    ASSERT_TRUE(graph.IsOk());
    EXPECT_TRUE(graph.IsPaused());
    Core().Put(kControl, zkx::kValueKey, true);
    Core().Listeners().NotifyValueListeners(kControl);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !graph.IsPaused(); }));
    // No sample is taken by hand yet: this first point comes from switching the control parameter
    // on.
    ASSERT_TRUE(zktest::PumpUntil([&] { return graph.GetMeanGraph()->GetCurve(0).points.GetCount() == 1; }));
    double x = -1.0;
    double y = 0.0;
    ASSERT_TRUE(graph.GetMeanGraph()->GetCurve(0).points.GetPairValues(0, x, y));
    EXPECT_EQ(x, 0.0) << "switching on starts the axis";
    EXPECT_EQ(WritesTo(kMean), 1u);

    // Without samplingRate no timer adds samples, so the counts are exact. Three more values of
    // 4.0 leave the mean at 4.0.
    for (int sample = 0; sample < 3; ++sample) {
        clock.AdvanceMs(1000);
        graph.TakeSample();
    }
    EXPECT_EQ(WritesTo(kMean), 1u) << "an unchanged mean is not sent again";
    Core().Put(kCurrent, zkx::kValueKey, 8.0);
    clock.AdvanceMs(1000);
    graph.TakeSample();
    EXPECT_EQ(WritesTo(kMean), 2u);
    // Four samples of 4.0 and one of 8.0 give 24 / 5 = 4.8, which differs from the last mean and
    // is therefore written.
    EXPECT_DOUBLE_EQ(Core().Values().GetDouble(kMean, zkx::kValueKey, 0.0), (4.0 * 4 + 8.0) / 5);
}

TEST_F(GraphItems, UnusableSamplingValuesFallBackToBoundedDefaults)
{
    auto* zero = Make<ControlItemTimeGraph>("TimeGraph", {{L"id1", kCurrent}, {L"samplingRate", 0.0}},
                                            document.get());
    ASSERT_TRUE(zero->IsOk());
    // A rate of zero gives no usable interval, so the timer falls back to 50 and the curve keeps
    // its room for 600 points.
    EXPECT_EQ(zero->GetSampleTimer().GetInterval(), 50);
    EXPECT_EQ(zero->GetMeanGraph()->GetCurve(0).points.GetMaxCount(), 600u);

    auto* none = Make<ControlItemTimeGraph>("TimeGraph", {}, nullptr);
    EXPECT_FALSE(none->IsOk());
    EXPECT_TRUE(none->GetErrorText().StartsWith("E1007"));
}

TEST_F(GraphItems, XYTimeGraphNeedsAMillisecondAndAsksEvenWhilePaused)
{
    auto* fast = Make<ControlItemXYTimeGraph>("XYTimeGraph", {{L"samplingRate", 0.0005}}, document.get());
    EXPECT_FALSE(fast->IsOk());
    EXPECT_TRUE(fast->GetErrorText().StartsWith("E1009")) << fast->GetErrorText();
    EXPECT_FALSE(fast->GetSampleTimer().IsRunning());

    auto* trace = Make<ControlItemXYTimeGraph>(
        "XYTimeGraph",
        {{L"x1id", kVoltage}, {L"y1id", kCurrent}, {L"x3id", kCurrent}, {L"y3id", kVoltage}, {L"samples", 100u},
         {L"samplingRate", 100.0}},
        document.get());
    ASSERT_TRUE(trace->IsOk());
    trace->TogglePause();
    trace->OnSampleTimer();
    // Four x, y pairs are asked for in order, and the second and fourth, which were not given,
    // appear as 0, 0.
    EXPECT_EQ(Core().requests, (std::vector<NativeID>{kVoltage, kCurrent, 0, 0, kCurrent, kVoltage, 0, 0}));
    trace->TogglePause();
    trace->TakeSample();
    auto* plot = trace->GetGraph();
    // One point in total shows that the timer tick during the pause asked for values without
    // storing any.
    ASSERT_EQ(plot->GetCurve(0).points.GetCount(), 1u);
    ASSERT_EQ(plot->GetCurve(2).points.GetCount(), 1u) << "the third pair is plotted too";
    // The x value of this pair is kCurrent, whose scale ends at 10.0, yet the range ends at 1.0,
    // so the parameter's scale is not used here.
    EXPECT_EQ(plot->GetCurve(2).range.xMaximum, 1.0);
}

TEST_F(GraphItems, XYGraphDrawsItsFormulaWithYMaxFromAParameter)
{
    Core().Put(kCurrent, zkx::kValueKey, 40.0);
    // Two samples put x at 0 and 10. The formula is in postfix order and multiplies x by parameter
    // 0x30001, so the second point is 10 * 230 = 2300. The upper y limit is the value of 0x30005,
    // here 40, and does not grow to fit the curve.
    auto* curve = Make<ControlItemXYGraph>(
        "XYGraph",
        {{L"samples", 2u}, {L"xmin", 0.0}, {L"xmax", 10.0}, {L"ymax", std::wstring(L"parameter:0x30005")},
         {L"formula1", std::wstring(L"pushreg|pushvar 0x30001|*")}},
        document.get());
    ASSERT_TRUE(curve->IsOk()) << curve->GetErrorText();
    const zkx::XYGraphCurve& points = curve->GetGraph()->GetCurve(0);
    ASSERT_EQ(points.points.GetCount(), 2u);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(points.points.GetPairValues(1, x, y));
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 2300.0);
    EXPECT_EQ(points.range.yMaximum, 40.0);

    Core().Put(kVoltage, zkx::kValueKey, 1.0);
    Core().Put(kCurrent, zkx::kValueKey, 50.0);
    // Only the formula's variable is notified. The new limit of 50 checked below shows that
    // drawing again also reads the ymax parameter afresh.
    Core().Listeners().NotifyValueListeners(kVoltage);
    ASSERT_TRUE(zktest::PumpUntil([&] {
        // The point is read again on each pass, and a failed read just keeps the wait going. The
        // awaited y is 10 * 1 = 10.
        return points.points.GetPairValues(1, x, y) && y == 10.0;
    })) << "a variable's change draws the curve again";
    EXPECT_EQ(curve->GetGraph()->GetCurve(0).range.yMaximum, 50.0);

    // The text after "parameter:" is not a number, so the item refuses it with an error instead of
    // using a default limit.
    auto* bad = Make<ControlItemXYGraph>("XYGraph", {{L"ymax", std::wstring(L"parameter:abc")}}, document.get());
    EXPECT_FALSE(bad->IsOk());
    EXPECT_TRUE(bad->GetErrorText().StartsWith("E1006")) << bad->GetErrorText();
}

} // namespace
