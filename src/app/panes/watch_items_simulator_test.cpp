// The actual-values frame and the side bar's error list over the
// simulator's parameter file that the build makes, with the simulator
// running: every value the frame shows is a real item with a label and a
// plausible value, and the error list in the real side bar hides and shows
// its rows as the drive's words change.

#include "app/panes/pane_test_support.h"
#include "app/panes/side_bar_panel.h"
#include "shell/dravik_device_document.h"
#include "model/description_sources.h"
#include "panels/actual_values/actual_values_frame.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "feature_base/items/control_item_error.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_time_graph.h"
#include "panels/model/watch_items/watch_item_ids.h"
#include "support/gui_driver.h"
#include "support/manual_clock.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;

// Two actual values of the simulator for the time graph's picture.
constexpr NativeID kPictureValue1 = 0x60049;
constexpr NativeID kPictureValue2 = 0x6004A;

// wxView leaves OnDraw pure virtual, so this empty override is what makes a view that the frame's
// constructor can be given.
class SimulatorSheetView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// Gives each test its own document, opened from a copy of the simulator's file and connected
// before the test body starts. The services are declared before their installation, so they
// outlive it.
class WatchItemsSimulatorTest : public testing::Test {
protected:
    // A failed ASSERT here skips the test body but not TearDown, which therefore has to cope with
    // a half-made fixture.
    void SetUp() override
    {
        services_.SetAccessLevel(3);
        // The description sources are shared beyond this fixture: the old ones are kept here and
        // put back in TearDown, so that later tests don't read this test's.
        previousSources_ = zkx::GetDescriptionSources();
        // The empty wide literal joins the macro's string literal and makes the whole of it wide,
        // even if the build defines it as a narrow one.
        zkx::SetDescriptionSources({L"" ZK_SOURCE_RESOURCES, L"", L"en_US"});
        const std::filesystem::path file = folder_.Path() / "@SIMULATOR@.inv";
        // The document works on the copy, so nothing it stores reaches the file the build made.
        // copy_file throws if the target exists, so the folder must not hold that name yet.
        std::filesystem::copy_file(SIMULATOR_FILE, file);
        document_ = std::make_unique<DravikDeviceDocument>();
        ASSERT_TRUE(document_->OnOpenDocument(file.wstring()));
        // The link comes up while events are handled, so the test pumps them until it is connected
        // and gives up after 20 seconds.
        ASSERT_TRUE(zktest::PumpUntil([&] { return document_->Core().Link().IsConnected(); }, 20s));
    }
    void TearDown() override
    {
        zktest::Pump(100ms);
        // The document is null if SetUp stopped before making it. Otherwise the connection is
        // closed while the document still exists, and the pumping before and after lets events
        // already posted be handled.
        if (document_)
            document_->Core().Connection().Disconnect();
        document_.reset();
        zktest::Pump(100ms);
        zkx::SetDescriptionSources(previousSources_);
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zkx::DescriptionSources previousSources_;
    zktest::TempFolder folder_;
    std::unique_ptr<DravikDocument> document_;
    panes_test::HostFrame host_{wxSize(420, 560)};
};

TEST_F(WatchItemsSimulatorTest, EveryActualValueShownHasALabelAndAPlausibleValue)
{
    SimulatorSheetView view;
    auto* frame = new ActualValuesFrame(document_.get(), &view, host_.Get(), "Actual Values", "frame");
    frame->Show();
    // Declared after the view, so it runs first, also when an ASSERT leaves the test early: the
    // frame goes while its view and document still exist. Destroy may put off deleting a top-level
    // window until idle time, which the pump provides.
    const std::unique_ptr<wxWindow, void (*)(wxWindow*)> closing(frame, [](wxWindow* window) {
        window->Destroy();
        zktest::Pump(100ms);
    });
    // Without items the loop below would pass without having checked anything.
    ASSERT_FALSE(frame->GetItems().empty());
    // The first idle time refreshes every item from the running simulator.
    zktest::Pump(1s);
    const zkx::InverterDocumentCore& core = document_->Core();
    for (ControlItem* item : frame->GetItems()) {
        const NativeID id = item->GetValueId();
        // Adds the item's ID in hex to each failure message of this pass, since the expectations
        // alone don't tell which item failed.
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        EXPECT_TRUE(item->IsOk());
        EXPECT_FALSE(core.Values().GetLabel(id).empty());
        // NaN as the default makes a missing value fail the finite check below, where a default of
        // 0 would pass for a real reading.
        const double value = core.Values().GetDouble(id, zkx::kValueKey, std::nan(""));
        EXPECT_TRUE(std::isfinite(value));
        // The range is tested only for items that have both limits. With limits 0 and 100, a value
        // of 120 passes the first check and fails the second.
        if (core.Values().HasProperty(id, L"limit_lo") && core.Values().HasProperty(id, L"limit_hi")) {
            EXPECT_GE(value, core.Values().GetDouble(id, L"limit_lo", value));
            EXPECT_LE(value, core.Values().GetDouble(id, L"limit_hi", value));
        }
    }
}

TEST_F(WatchItemsSimulatorTest, TheSideBarsErrorListHidesAndShowsItsRows)
{
    // Must come before the panel is made, so that settings saved by an earlier run cannot affect
    // what it shows.
    wxConfigBase::Get(true)->DeleteGroup("/LastRun/Wnd/SideBar");
    auto* sideBar = new SideBarPanel(document_.get(), host_.Get());
    host_.Get()->Show();
    auto* item = dynamic_cast<ControlItemError*>(sideBar->GetErrorItem());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsSideBarLayout());
    // Stores the word and then calls its value listeners explicitly. The list follows only while
    // events are handled, so each call is followed by a PumpUntil.
    auto put = [&](uint32_t error1) {
        document_->Core().GetParameters()->SetProperty(panels::kErrorWord1Id, zkx::kValueKey,
                                                        zk::VariantValue(error1),
                                                        zk::PropertySetMode::kCreateOrStore, nullptr);
        document_->Core().Listeners().NotifyValueListeners(panels::kErrorWord1Id);
    };
    // Starts from a known state: with the list seen hidden at 0, its showing later must come from
    // the new word.
    put(0);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !item->GetList()->IsShown(); }));
    // 0x5 is binary 101: two bits are set, so two rows are expected.
    put(0x5);
    ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetList()->IsShown(); }));
    EXPECT_EQ(item->GetList()->GetItemCount(), 2);
    EXPECT_TRUE(item->GetResetButton()->IsShown());
    put(0);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !item->GetList()->IsShown(); }));
    // The panel lets go of the document before it is destroyed, and both happen before TearDown
    // deletes the document.
    sideBar->ReleaseDocument();
    sideBar->Destroy();
}

// With ZK_WATCH_SCREENSHOTS naming a folder, pictures of the frame, the
// pane, both error-list layouts and the graphs for a person to look at;
// skipped without it.
TEST_F(WatchItemsSimulatorTest, Pictures)
{
    const char* folder = std::getenv("ZK_WATCH_SCREENSHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "ZK_WATCH_SCREENSHOTS names no folder";
    const std::string out(folder);
    SimulatorSheetView view;
    auto* frame = new ActualValuesFrame(document_.get(), &view, nullptr, "Actual Values", "frame");
    frame->Move(0, 0);
    frame->Show();
    zktest::Pump(1500ms);
    EXPECT_TRUE(zktest::TakeScreenshot(out + "/actual_values_frame.png"));
    // The pump lets a deletion put off to idle time happen now, before the next picture is set up
    // and while the local view still exists.
    frame->Destroy();
    zktest::Pump(200ms);

    host_.Get()->SetClientSize(1200, 900);
    host_.Get()->Move(0, 0);
    auto* pane = new ActualValuesMainPanel(document_.get(), host_.Get());
    host_.Dock(pane);
    pane->RefreshValues();
    zktest::Pump(1500ms);
    EXPECT_TRUE(zktest::TakeScreenshot(out + "/actual_values_pane.png"));
    // The document lives on for the next picture, so the pane is detached from it first. The
    // window destroyed is the pane's host window.
    pane->SetDocument(nullptr);
    pane->GetHostWindow()->Destroy();
    zktest::Pump(200ms);

    // 0x15 has three bits set (1 + 4 + 16) and 0x14 two (4 + 16). No listener is notified, because
    // the lists that show these words are made only afterwards.
    document_->Core().GetParameters()->SetProperty(panels::kErrorWord1Id, zkx::kValueKey, zk::VariantValue(0x15u),
                                                    zk::PropertySetMode::kCreateOrStore, nullptr);
    document_->Core().GetParameters()->SetProperty(panels::kWarningWord1Id, zkx::kValueKey, zk::VariantValue(0x14u),
                                                    zk::PropertySetMode::kCreateOrStore, nullptr);
    auto* shelf = new wxPanel(host_.Get());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    zk::PropertyMap left;
    left.SetULong(L"paramobjid", panels::kErrorWord2Id);
    // A copy of the first list's properties plus the layout, so the two lists in the picture
    // differ in their layout setting and size, not in the parameter they name.
    zk::PropertyMap sideBar(left);
    sideBar.SetString(L"layout", L"sidebar");
    row->Add(CreateControlItem("ListCtrlError", left, document_.get(), shelf, wxID_ANY, wxDefaultPosition,
                               wxSize(360, 220), 0, "item"),
             1, wxEXPAND | wxALL, 10);
    row->Add(CreateControlItem("ListCtrlError", sideBar, document_.get(), shelf, wxID_ANY, wxDefaultPosition,
                               wxDefaultSize, 0, "item"),
             0, wxALL, 10);
    zk::PropertyMap timeGraph;
    timeGraph.SetULong(L"id1", kPictureValue1);
    timeGraph.SetULong(L"id2", kPictureValue2);
    timeGraph.SetULong(L"idmean1", kPictureValue1);
    timeGraph.SetULong(L"idmean2", kPictureValue2);
    zktest::ManualClock clock;
    // Made directly rather than through CreateControlItem, because it takes the manual clock and
    // the loop below calls its own methods. The clock is declared first and so outlives the graph,
    // which goes with the shelf.
    auto* graph = new ControlItemTimeGraph(timeGraph, document_.get(), shelf, wxID_ANY, wxDefaultPosition,
                                           wxSize(300, 220), 0, "item", clock);
    row->Add(graph, 0, wxALL, 10);
    zk::PropertyMap curve;
    curve.SetULong(L"samples", 50);
    curve.SetDouble(L"xmax", 10.0);
    curve.SetDouble(L"ymax", 100.0);
    curve.SetString(L"formula1", L"pushreg|sqr");
    curve.SetString(L"formula2", L"pushreg|push 10|*");
    row->Add(CreateControlItem("XYGraph", curve, document_.get(), shelf, wxID_ANY, wxDefaultPosition,
                               wxSize(300, 220), 0, "item"),
             0, wxALL, 10);
    shelf->SetSizer(row);
    // Drops any sizer the host still has, so that the size given to the shelf by hand stays.
    host_.Get()->SetSizer(nullptr);
    shelf->SetSize(host_.Get()->GetClientSize());
    shelf->Layout();
    host_.Get()->Show();
    ASSERT_NE(graph, nullptr);
    graph->TogglePause();
    zkx::InverterParameterObjectVector& values = *document_->Core().GetParameters();
    // 400 samples at 100 ms make 40 seconds of curve on the manual clock, without waiting for
    // them.
    for (int sample = 0; sample < 400; ++sample) {
        for (const auto& [id, offset] : {std::pair{kPictureValue1, 0.0}, std::pair{kPictureValue2, 2.0}}) {
            const double lo = document_->Core().Values().GetDouble(id, L"scale_lo", 0.0);
            const double hi = document_->Core().Values().GetDouble(id, L"scale_hi", 100.0);
            // The wave stays between 0.1 and 0.9 (0.5 ± 0.3 ± 0.1), so the curves keep clear of
            // the scale's ends. On the default scale of 0 to 100, the first value's sample 0 gives
            // 0.5 and stores 50. The offset shifts the second curve against the first.
            const double wave = 0.5 + 0.3 * std::sin(sample * 0.07 + offset) + 0.1 * std::sin(sample * 0.5);
            values.SetProperty(id, zkx::kValueKey, zk::VariantValue(lo + (hi - lo) * wave),
                               zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        // The time moves on before the sample is taken, so no two samples share a time.
        clock.AdvanceMs(100);
        graph->TakeSample();
    }
    zktest::Pump(500ms);
    EXPECT_TRUE(zktest::TakeScreenshot(out + "/error_list_and_graphs.png"));
    // Items among the shelf's children let go of the document before the shelf deletes them;
    // children of other types are passed over.
    for (wxWindow* child : shelf->GetChildren())
        if (auto* item = dynamic_cast<ControlItem*>(child))
            item->SetDocument(nullptr);
    shelf->Destroy();
}

} // namespace
