/*
 * Tests the actual values as a frame of their own and as a pane of a main window, both built from
 * a fake document whose core records each id it is asked for. The tests put values into the core
 * first, then make the window, because its items are chosen from what the document holds at that
 * moment. They then compare the recorded ids, the sizers' contents and the posted commands with
 * what is expected. Windows have to be gone before the document they show, so each test destroys
 * its own and lets the event loop run.
 */
#include "shell/window_makers.h"
#include "panels/actual_values/actual_values_frame.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "feature_base/items/control_item.h"
#include "panels/model/watch_items/watch_item_ids.h"
#include "panels/panel_windows.h"
#include "feature_base/items/watch_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <gtest/gtest.h>

#include <wx/confbase.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using panels_test::WatchCore;
using zkx::NativeID;

// wxView leaves OnDraw pure virtual, so even a view that draws nothing has to define it.
class SheetTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// Gives each test a shown main frame and a document with a current, a voltage and a pump value.
// Tests may replace the document, or add values, before they make a window.
struct ActualValues : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        main = zkx::test::ShowFrame(wxSize(600, 400));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        document = panels_test::MakeWatchDocument();
        PutValue(0x30005, L"Current", L"A", 4.5);
        PutValue(0x30001, L"Voltage", L"V", 230.0);
        PutValue(panels::kPumpValueId, L"Pumps", L"", int32_t{2});
    }
    void TearDown() override
    {
        main->Destroy();
        // Destroy only marks a top-level window for deletion; the event loop has to run for the
        // frame really to go.
        zktest::Pump(20ms);
    }
    WatchCore& Core() { return panels_test::WatchCoreOf(*document); }
    void PutValue(NativeID id, const wchar_t* label, const wchar_t* unit, const zk::VariantValue& value)
    {
        Core().Put(id, zkx::kLabelKey, label);
        Core().Put(id, zkx::kUnitKey, unit);
        Core().Put(id, zkx::kValueKey, value);
    }
    // Actual values of group 6, as many as asked.
    void PutActualValues(int count)
    {
        // The ids run on from 0x60200, so 300 values end at 0x6032B and the upper 16 bits stay 6,
        // which the column test counts by.
        for (int i = 0; i < count; ++i)
            PutValue(0x60200 + static_cast<NativeID>(i), L"Value", L"Hz", 1.0 * i);
    }
    // A frame goes at the next idle time: before its document does.
    static void DestroyNow(wxWindow* frame)
    {
        frame->Destroy();
        zktest::Pump(50ms);
    }
    ActualValuesFrame* MakeFrame(InverterDocument* doc)
    {
        auto* frame = new ActualValuesFrame(doc, &view, main, "Actual Values", "frame");
        frame->Show();
        EXPECT_TRUE(zkx::test::WaitShown(frame));
        return frame;
    }

    // The order matters: members are destroyed from the last to the first, so the document goes
    // while the services are still installed, and the installation goes before the services it
    // refers to.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    SheetTestView view;
    wxFrame* main = nullptr;
};

TEST_F(ActualValues, RefreshAsksEveryItemThenTheCycleEndAndBlinks)
{
    Core().connected = true;
    ActualValuesFrame* frame = MakeFrame(document.get());
    ASSERT_GE(frame->GetItems().size(), 3u);
    // Waits for the frame's own first refresh before clearing the list; otherwise its requests
    // could mix with those of the call under test.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !Core().requests.empty(); })) << "the first idle refreshes";
    Core().requests.clear();
    frame->RefreshValues();
    ASSERT_FALSE(Core().requests.empty());
    EXPECT_EQ(Core().requests.back(), panels::kActualValuesCycleEndId);
    EXPECT_EQ(std::count(Core().requests.begin(), Core().requests.end(), panels::kPumpValueId), 1);
    EXPECT_EQ(Core().requests.front(), 0x30005u) << "column 1 begins with the current";

    // With several pumps the pump value is asked for once as an item and once more by itself,
    // hence a count of 2 instead of 1.
    Core().mpm = true;
    Core().requests.clear();
    frame->RefreshValues();
    EXPECT_EQ(std::count(Core().requests.begin(), Core().requests.end(), panels::kPumpValueId), 2);

    ASSERT_EQ(frame->GetFrameStatusBar()->GetConnectionState(), 2);
    // The event is handed straight to the frame, as if the cycle's end had been answered, so the
    // test needs no real reply. The connection state is 2 before it, and the lamp then shows 3.
    wxCommandEvent cycleEnd(wxEVT_COMMAND_ENTER, ActualValuesFrame::kActivityId);
    frame->GetEventHandler()->ProcessEvent(cycleEnd);
    EXPECT_EQ(frame->GetFrameStatusBar()->GetShownState(), 3) << "the lamp blinks";

    auto* timer = dynamic_cast<zkx::RefreshTimerCtrl*>(frame->FindWindow(ActualValuesFrame::kRefreshTimerId));
    ASSERT_NE(timer, nullptr);
    EXPECT_GE(frame->GetSize().x, 400);
    EXPECT_GE(frame->GetSize().y, 300);
    DestroyNow(frame);
}

TEST_F(ActualValues, SolvaneShowsTheBannerAndNoTimer)
{
    Core().solvane = true;
    ActualValuesFrame* frame = MakeFrame(document.get());
    EXPECT_EQ(frame->FindWindow(ActualValuesFrame::kRefreshTimerId), nullptr);
    ASSERT_NE(frame->GetToolBar(), nullptr);
    // The search starts at the panel, so a text elsewhere in the frame cannot be taken for the
    // banner.
    wxWindow* banner = frame->GetPanel()->FindWindow("staticText");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetLabel(), "Drag values to My Controls for cyclic update!");
    EXPECT_EQ(banner->GetBackgroundColour(), wxColour(255, 255, 0));
    DestroyNow(frame);

    auto file = panels_test::MakeWatchDocument(L"");
    ActualValuesFrame* stored = MakeFrame(file.get());
    EXPECT_EQ(stored->GetToolBar(), nullptr) << "a file has no refresh";
    DestroyNow(stored);
}

TEST_F(ActualValues, RightClickOnAnItemPostsAddToSideBar)
{
    ActualValuesFrame* frame = MakeFrame(document.get());
    ControlItem* current = frame->GetItems().front();
    ASSERT_EQ(current->GetValueId(), 0x30005u);
    wxString posted;
    main->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { posted = event.GetString(); });
    // FindItemAt takes the frame's client coordinates, while an item's own position is relative to
    // its parent. Going through the screen avoids mixing the two, and the 3 pixels put the point
    // inside the item.
    const wxPoint inside = frame->ScreenToClient(current->GetScreenRect().GetPosition() + wxPoint(3, 3));
    EXPECT_EQ(frame->FindItemAt(inside), 0);
    EXPECT_EQ(frame->FindItemAt(wxPoint(1, 1)), -1) << "the border holds no item";
    frame->SetContextItem(frame->FindItemAt(inside));
    frame->AddContextItemToSideBar();
    // The command is posted, not sent, so it arrives only once the event loop runs.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !posted.empty(); }));
    // The id is written in decimal: 0x30005 is 3 * 65536 + 5 = 196613.
    EXPECT_EQ(posted, "add2sidebar(196613)");
    DestroyNow(frame);
}

TEST_F(ActualValues, AFrameTallerThanTheScreenStaysOnItAndScrolls)
{
    PutActualValues(300);
    // Left low on the screen last time, when the frame was small.
    wxConfigBase::Get(true)->Write("/LastRun/Wnd/ActualValuesFrame/XPosition", 300L);
    wxConfigBase::Get()->Write("/LastRun/Wnd/ActualValuesFrame/YPosition", 400L);
    ActualValuesFrame* frame = MakeFrame(document.get());
    EXPECT_TRUE(zkx::WorkAreaOf(*frame).Contains(frame->GetRect()))
        << frame->GetRect().y << " + " << frame->GetRect().height;
    // A virtual height above the client height means that part of the sheet is out of view; a
    // scroll step of 0 would leave it out of reach, so the step is checked too.
    EXPECT_GT(frame->GetPanel()->GetVirtualSize().y, frame->GetPanel()->GetClientSize().y);
    int stepX = 0;
    int stepY = 0;
    frame->GetPanel()->GetScrollPixelsPerUnit(&stepX, &stepY);
    EXPECT_GT(stepY, 0);
    DestroyNow(frame);
}

TEST_F(ActualValues, APaneAsksTheDocumentItFollowsAndShowsHeldValuesWhenNoReadIsQueued)
{
    PutActualValues(3);
    auto* pane = new ActualValuesMainPanel(document.get(), main);
    pane->RefreshValues();
    // A copy, because the core's list is cleared below and this one is what the second document is
    // compared with.
    const std::vector<NativeID> asked = Core().requests;
    ASSERT_FALSE(asked.empty());

    std::unique_ptr<InverterDocument> other = panels_test::MakeWatchDocument();
    WatchCore& otherCore = panels_test::WatchCoreOf(*other);
    otherCore.Put(0x60201, zkx::kLabelKey, L"Value");
    otherCore.Put(0x60201, zkx::kValueKey, 7.0);
    pane->SetDocument(other.get());
    Core().requests.clear();
    // The core still records what it is asked for but queues no read, so a value can reach the
    // items only from what the document already holds.
    otherCore.refuseReads = true;
    pane->RefreshValues();
    EXPECT_TRUE(Core().requests.empty()) << "the old document is left alone";
    // The same ids in the same order: the pane keeps the items built from the first document,
    // though the second holds just one of the values.
    EXPECT_EQ(otherCore.requests, asked);

    const std::vector<ControlItem*>& items = pane->GetControlItems();
    auto shown =
        std::find_if(items.begin(), items.end(), [](ControlItem* item) { return item->GetValueId() == 0x60201; });
    ASSERT_NE(shown, items.end());
    // Changes the held value from 7.0 to 8.5 without telling the pane, so the new text can come
    // only from the refresh that follows.
    otherCore.Put(0x60201, zkx::kValueKey, 8.5);
    pane->RefreshValues();
    EXPECT_TRUE((*shown)->GetValueText().Contains("8.5")) << (*shown)->GetValueText();

    // The second document is a local and goes at the end of the test, so the items let go of it
    // first.
    pane->SetDocument(nullptr);
    pane->Destroy();
    zktest::Pump(10ms);
}

TEST_F(ActualValues, FrameAndPaneSplitTheActualValuesIntoColumns)
{
    struct Case {
        int count;
        std::vector<size_t> frameColumns;
        std::vector<size_t> paneColumns;
    };
    // The frame spreads 31 values over three columns, 11 + 11 + 9, and the pane puts them in one.
    // With no values the frame still has its three-column shape only in part, two empty columns,
    // while the pane has none.
    const Case cases[] = {
        {0, {0, 0}, {}},
        {31, {11, 11, 9}, {31}},
    };
    for (const Case& c : cases) {
        document = panels_test::MakeWatchDocument();
        PutValue(0x30005, L"Current", L"A", 4.5);
        PutActualValues(c.count);
        ActualValuesFrame* frame = MakeFrame(document.get());
        wxSizer* row = frame->GetPanel()->GetSizer()->GetItem(static_cast<size_t>(0))->GetSizer();
        ASSERT_NE(row, nullptr);
        std::vector<size_t> columns;
        // The first two entries of the row are the fixed columns, so the values start at index 2.
        for (size_t i = 2; i < row->GetItemCount(); ++i)
            columns.push_back(row->GetItem(i)->GetSizer()->GetItemCount());
        EXPECT_EQ(columns, c.frameColumns) << c.count;
        DestroyNow(frame);

        auto* pane = new ActualValuesMainPanel(document.get(), main);
        EXPECT_TRUE(pane->UsesRefreshTimer());
        const std::vector<ControlItem*>& items = pane->GetControlItems();
        EXPECT_EQ(static_cast<int>(std::count_if(items.begin(), items.end(), [](ControlItem* item) {
                      return (item->GetValueId() >> 16) == 6;
                  })),
                  c.count);
        size_t valueColumns = 0;
        // The row is the one child that is itself a sizer with two or more entries; for the title
        // and the spacers GetSizer gives null. One value column makes three entries, and 3 - 2 =
        // 1.
        for (wxSizerItem* item : pane->GetSizer()->GetChildren())
            if (wxSizer* valueRow = item->GetSizer(); valueRow != nullptr && valueRow->GetItemCount() >= 2)
                valueColumns = valueRow->GetItemCount() - 2;
        EXPECT_EQ(valueColumns, c.paneColumns.size()) << c.count;
        pane->Destroy();
        zktest::Pump(10ms);
    }
}

} // namespace
