/*
 * Drives the error state panel, its frame and its pane against a fake drive document and checks
 * what a user or the drive would notice. A test puts values into the fake core, makes a window,
 * then sends a notification, a reply or a wx event and reads back list cells, recorded hooks,
 * asked confirmations or logged errors. What decides a window's lists and buttons, such as the
 * access level, has to be set before the window is made. Posted replies arrive only while the
 * event loop is pumped, whereas ProcessEvent acts at once.
 */
#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/error_state_frame.h"
#include "diagnostics/error_state_main_panel.h"
#include "diagnostics/error_state_panel.h"
#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/tool_window_test_support.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/named_family_test_support.h"
#include "model/fake_family_document_test_support.h"
#include "feature_base/items/control_item_error.h"
#include "panels/panel_windows.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/standard_error.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;
// Answers as a document of the family it says it is of.
class ErrorStateFakeDocument : public zktest::FakeFamilyDocument {
public:
    using FakeFamilyDocument::FakeFamilyDocument;
    // The flags are read on each call, so a test can set solvane on a live document and the next
    // window made for it sees the other family.
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(dravik, solvane); }
};

// wxView leaves OnDraw pure virtual, so the empty body is what makes a view that can be handed to
// a frame.
class ErrorStateTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// With a port the document counts as a linked drive's; an empty port leaves the connection
// untouched, which the tool bar test uses as a stored file.
std::unique_ptr<InverterDocument> MakeDocument(const std::wstring& port = L"serial.ziv:COM3")
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<ErrorStateFakeDocument>(shell); });
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

// Answers the confirmation as told and keeps what it was asked.
class ConfirmingDialogs : public FrameDialogs {
public:
    bool ConfirmIrreversible(wxWindow*, const wxString& warning, const wxString& caption) override
    {
        // The question is kept even when it is refused, as "caption|warning", so one comparison
        // covers both texts.
        asked.push_back(caption + "|" + warning);
        return confirm;
    }
    // Refusal is the default: a test that expects a deletion has to set this first.
    bool confirm = false;
    std::vector<wxString> asked;
};

bool HasHistoryRequest(const std::vector<std::string>& hooks)
{
    return std::find(hooks.begin(), hooks.end(), "request history") != hooks.end();
}

// Shared ground for the tests: a shown main frame as parent, one document with a port, and
// recorders installed in place of the application's services and dialogs. Windows made here are
// raw pointers owned by their wx parent, so tests destroy them while the document they listen to
// still exists.
struct ErrorStateWindows : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        main = zkx::test::ShowFrame(wxSize(700, 600));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        services.quiet = true;
        document = MakeDocument();
    }
    void TearDown() override
    {
        // A top-level window is only marked by Destroy and deleted later from the event loop,
        // hence the pumping. It must happen here, before the fixture's members and with them the
        // document go.
        main->Destroy();
        zktest::Pump(20ms);
    }
    // The cast holds because MakeDocument always builds the core as an ErrorStateFakeDocument.
    ErrorStateFakeDocument& Core() { return static_cast<ErrorStateFakeDocument&>(document->Core()); }
    // A drive that counts errors, may clear its history and is linked.
    void MakeServiceDrive()
    {
        Core().Put(diagnostics::kErrorCountersId, L"count", int64_t{0});
        Core().featureBlock[2] = 0x18;
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with an unlinked drive.
        ASSERT_TRUE(Core().StartThread());
    }
    void PutEntry(int index, uint32_t number, uint32_t timeStamp)
    {
        // History entries have consecutive ids, so index 0 is the first entry and index 2 lies two
        // ids after it.
        const NativeID id = diagnostics::kFirstHistoryEntryId + static_cast<NativeID>(index);
        Core().Put(id, L"value", int64_t{number});
        Core().Put(id, L"time_stamp", int64_t{timeStamp});
    }
    ErrorStatePanel* MakePanel() { return new ErrorStatePanel(document.get(), main, "panel"); }
    ErrorStateFrame* MakeFrame(InverterDocument* doc)
    {
        auto* frame = new ErrorStateFrame(doc, &view, main, "Error", "frame");
        frame->Show();
        EXPECT_TRUE(zkx::test::WaitShown(frame));
        return frame;
    }
    static void DestroyNow(wxWindow* window)
    {
        // Frames are deleted from the event loop and not inside Destroy, so without the pumping
        // the next step could still meet the old window.
        window->Destroy();
        zktest::Pump(50ms);
    }
    // The cycle's end as the drive reports it.
    void EndCycle()
    {
        Core().Notify(diagnostics::kErrorCycleEndId);
        zktest::Pump(50ms);
    }
    static wxString Cell(wxListCtrl* list, long row, int column) { return list->GetItemText(row, column); }
    // Searches depth first and returns the first match, or null when the tree has none; callers
    // check for null because the item is built only as part of the panel.
    static ControlItemError* FindErrorItem(wxWindow* window)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* item = dynamic_cast<ControlItemError*>(child))
                return item;
            if (ControlItemError* inner = FindErrorItem(child))
                return inner;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so each installation is gone before the recorder it
    // refers to. Keep every recorder declared ahead of its installation.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    ConfirmingDialogs dialogs;
    FrameDialogsInstallation dialogsInstallation{dialogs};
    std::unique_ptr<InverterDocument> document;
    ErrorStateTestView view;
    wxFrame* main = nullptr;
};

TEST_F(ErrorStateWindows, TheServiceLevelAddsCountersAndTheClearButton)
{
    MakeServiceDrive();
    ErrorStatePanel* user = MakePanel();
    EXPECT_EQ(user->GetCounterList(), nullptr);
    EXPECT_EQ(user->GetClearButton(), nullptr);
    EXPECT_EQ(user->GetChronologyList()->GetName(), "ErrorHistoryList");
    DestroyNow(user);

    // The level is raised between two panels, not on a living one, because the counter list and
    // the clear button are decided during construction.
    services.SetAccessLevel(3);
    ErrorStatePanel* service = MakePanel();
    ASSERT_NE(service->GetCounterList(), nullptr);
    EXPECT_EQ(service->GetCounterList()->GetName(), "ErrorCounterList");
    // An empty list still has one row that says so. The text stands in column 1 of the counters
    // but in column 2 of the chronology.
    EXPECT_EQ(Cell(service->GetCounterList(), 0, 1), "No error");
    ASSERT_NE(service->GetClearButton(), nullptr);
    EXPECT_FALSE(service->GetClearButton()->IsEnabled()) << "nothing to clear";
    EXPECT_EQ(Cell(service->GetChronologyList(), 0, 2), "No error");
    DestroyNow(service);
}

TEST_F(ErrorStateWindows, TheChronologyFollowsTheCycleAndStaysWhenNothingChanged)
{
    MakeServiceDrive();
    services.SetAccessLevel(3);
    ErrorStatePanel* panel = MakePanel();
    // 3725 seconds are 1 h 2 min 5 s and 90061 seconds are 25 h 1 min 1 s, so hours run on past a
    // day. The entries go in with the smaller time first, and the list must show the larger one on
    // top.
    PutEntry(0, 7, 3725);
    PutEntry(1, 9, 90061);
    Core().Put(0x130004, L"value", int64_t{3});
    Core().Put(0x130004, L"count", int64_t{5});
    EndCycle();
    wxListCtrl* list = panel->GetChronologyList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(Cell(list, 0, 1), "25:01:01");
    EXPECT_EQ(Cell(list, 0, 3), "9") << "active time comes before the number";
    EXPECT_EQ(Cell(list, 1, 1), "1:02:05");
    EXPECT_TRUE(panel->GetClearButton()->IsEnabled());
    ASSERT_EQ(panel->GetCounterList()->GetItemCount(), 1);
    EXPECT_EQ(Cell(panel->GetCounterList(), 0, 3), "5");

    // The mark is a text the drive never sent. It survives the next cycle only if the list is not
    // rebuilt, which a comparison of equal contents could not reveal.
    list->SetItem(0, 1, "marked");
    EndCycle();
    EXPECT_EQ(Cell(list, 0, 1), "marked") << "the same entries leave the list alone";
    // A third entry changes what is read, so the rebuild wipes the mark. Its 5 seconds are the
    // smallest time, which leaves 25:01:01 in the first row.
    PutEntry(2, 11, 5);
    EndCycle();
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Cell(list, 0, 1), "25:01:01");

    // The document now holds four entries and still reports the cycle's end; a count that stays at
    // three shows that the panel has left its listeners.
    panel->SetDocument(nullptr);
    PutEntry(3, 12, 6);
    EndCycle();
    EXPECT_EQ(list->GetItemCount(), 3) << "a detached panel hears nothing";
    DestroyNow(panel);
}

// The program closes a drive's document before the error window it leaves
// behind is destroyed: detached, the panel's items keep no document.
TEST_F(ErrorStateWindows, ADetachedPanelOutlivesItsDocument)
{
    Core().Put(diagnostics::kOperatingDataId, L"value", 3600.0);
    ErrorStatePanel* panel = MakePanel();
    ASSERT_NE(panel->GetOperatingDataItem(), nullptr);
    panel->SetDocument(nullptr);
    EXPECT_EQ(panel->GetOperatingDataItem()->GetDocument(), nullptr);
    // The order is the point: detach, drop the document, then destroy the panel. An item that kept
    // its pointer would reach into a deleted document during destruction.
    document.reset();
    DestroyNow(panel);
}

TEST_F(ErrorStateWindows, ClearingAsksFirstAndOnlyYesDeletes)
{
    MakeServiceDrive();
    services.SetAccessLevel(3);
    // The entry exists before the panel is made, so the button is enabled from the start without a
    // cycle's end.
    PutEntry(0, 7, 100);
    ErrorStatePanel* panel = MakePanel();
    ASSERT_TRUE(panel->GetClearButton()->IsEnabled());
    // Discards what construction recorded, so that the hooks checked below stem from the click
    // alone.
    Core().TakeHooks();
    wxCommandEvent click(wxEVT_BUTTON, ErrorStatePanel::kClearButtonId);

    panel->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(Core().TakeHooks().empty()) << "refused";
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              "Inverter|This deletes the entire error history.\nThis process cannot be undone.");

    dialogs.confirm = true;
    panel->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Core().TakeHooks(), (std::vector<std::string>{"delete history 0"}));
    // The request carries the panel's own token, which is how the drive's answer finds its way
    // back to this panel.
    EXPECT_EQ(Core().lastReplyTarget, panel->GetReplyToken());
    DestroyNow(panel);
}

TEST_F(ErrorStateWindows, AFailedDeletionIsReportedAndALateReplyGoesNowhere)
{
    MakeServiceDrive();
    services.SetAccessLevel(3);
    ErrorStatePanel* panel = MakePanel();
    // Copied while the panel lives, since the token is needed again after the panel has been
    // destroyed.
    const zkx::ReplyToken token = panel->GetReplyToken();
    ASSERT_TRUE(zkx::PostToReplyTarget(token, ZIV::DravikDeleteErrorHistoryReplyWxEvent(0)));
    zktest::Pump(50ms);
    EXPECT_TRUE(services.loggedErrors.empty()) << "success says nothing";
    ASSERT_TRUE(zkx::PostToReplyTarget(token, ZIV::DravikDeleteErrorHistoryReplyWxEvent(3)));
    // The reply is queued, so the error appears only after the event loop has run. Result 0 logged
    // nothing above; result 3 must log E261.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !services.loggedErrors.empty(); }));
    EXPECT_NE(services.loggedErrors.front().find(L"E261"), std::wstring::npos);

    DestroyNow(panel);
    // Posting reports false once the panel is gone, and the log stays at its single entry, so
    // nothing was delivered late.
    EXPECT_FALSE(zkx::PostToReplyTarget(token, ZIV::DravikDeleteErrorHistoryReplyWxEvent(3)));
    zktest::Pump(50ms);
    EXPECT_EQ(services.loggedErrors.size(), 1u);
}

TEST_F(ErrorStateWindows, AFailedAcknowledgeOfTheErrorItemIsReportedByThePanel)
{
    MakeServiceDrive();
    Core().Put(diagnostics::kErrorWord2Id, L"value", int64_t{0});
    ErrorStatePanel* panel = MakePanel();
    ControlItemError* item = FindErrorItem(panel);
    ASSERT_NE(item, nullptr);
    ZIV::DravikErrorAckReplyWxEvent done(0);
    // The reply is handed to the item, not to the panel, so the report relies on the event
    // travelling up to the parent. Being processed directly, it needs no pumping before the log is
    // read.
    item->GetEventHandler()->ProcessEvent(done);
    EXPECT_TRUE(services.loggedErrors.empty()) << "success says nothing";
    ZIV::DravikErrorAckReplyWxEvent refused(3);
    item->GetEventHandler()->ProcessEvent(refused);
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_NE(services.loggedErrors.front().find(L"E260"), std::wstring::npos);
    DestroyNow(panel);
}

// The window once said "Number of errors: 2" over a list as tall as its
// header. It opens on the errors the drive has and grows with new ones,
// within the screen, up to ten rows.
TEST_F(ErrorStateWindows, TheErrorListShowsEveryPresentErrorWholeUpToTen)
{
    Core().Put(diagnostics::kErrorWord2Id, L"value", int64_t{0});
    Core().Put(drives::kErrorWord1Id, L"value", int64_t{0x3});
    ErrorStateFrame* frame = MakeFrame(document.get());
    ASSERT_TRUE(frame->IsHistoryShown());
    ControlItemError* item = FindErrorItem(frame);
    ASSERT_NE(item, nullptr);
    wxListCtrl& list = *item->GetList();
    struct Step {
        int64_t word;
        const char* count;
        int whole;
    };
    // Each set bit is one error: 0x3 has two bits and shows two rows, 0xFFF has twelve, which the
    // label counts in full while the list stops at ten visible rows. The first step repeats the
    // word the frame was opened on.
    for (const Step step : {Step{0x3, "Number of errors: 2", 2}, Step{0xFFF, "Number of errors: 12", 10}}) {
        Core().Put(drives::kErrorWord1Id, L"value", step.word);
        Core().Notify(drives::kErrorWord1Id);
        // The label is awaited first, so the rows are measured for the new word and not for the
        // one before it.
        ASSERT_TRUE(zktest::PumpUntil([&] { return item->GetCountText()->GetLabel() == step.count; }));
        EXPECT_TRUE(zktest::PumpUntil([&] { return zktest::WholeRowsShown(list) == step.whole; }))
            << step.count << ": " << zktest::WholeRowsShown(list) << " rows whole";
        EXPECT_LE(frame->GetSize().y, wxGetClientDisplayRect().height) << "the frame fits the screen";
    }
    DestroyNow(frame);

    // Opened on twelve errors, the list is as tall as ten rows too.
    ErrorStateFrame* reopened = MakeFrame(document.get());
    // The document still holds 0xFFF from the last step, so this frame meets twelve errors while
    // it is being built instead of growing to them.
    wxListCtrl& rows = *FindErrorItem(reopened)->GetList();
    EXPECT_TRUE(zktest::PumpUntil([&] { return zktest::WholeRowsShown(rows) == 10; }))
        << zktest::WholeRowsShown(rows) << " rows whole";
    DestroyNow(reopened);
}

TEST_F(ErrorStateWindows, HidingTheHistoryHalvesTheFrameAndDropsItsRequestsAlsoInTheNextFrame)
{
    ErrorStateFrame* frame = MakeFrame(document.get());
    ASSERT_TRUE(frame->IsHistoryShown());
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ErrorStateFrame::kHistoryItemId));
    Core().TakeHooks();
    frame->GetPanel()->RequestValues();
    EXPECT_TRUE(HasHistoryRequest(Core().TakeHooks()));

    // Tall enough that half of it stays above the frame's minimum.
    frame->SetSize(frame->GetSize().x, 2 * frame->GetMinSize().y + 2);
    // With a minimum height of 300, for example, the frame is 602 high and halves to 301, so the
    // minimum does not distort the result.
    const int height = frame->GetSize().y;
    // Check sets the tick without sending an event, so the menu command has to follow by hand. The
    // tick comes first because the event itself carries no checked state.
    frame->GetMenuBar()->Check(ErrorStateFrame::kHistoryItemId, false);
    wxCommandEvent uncheck(wxEVT_MENU, ErrorStateFrame::kHistoryItemId);
    frame->GetEventHandler()->ProcessEvent(uncheck);
    EXPECT_EQ(frame->GetSize().y, height / 2);
    wxCommandEvent tick(zkxEVT_REFRESH_TIMER, ErrorStateFrame::kRefreshTimerId);
    frame->GetEventHandler()->ProcessEvent(tick);
    // Covers both the hiding and the refresh tick. The hooks must not be empty, or the missing
    // history request would prove nothing.
    const auto hooks = Core().TakeHooks();
    EXPECT_FALSE(HasHistoryRequest(hooks));
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.back(), "request 0x10003");
    DestroyNow(frame);

    // A new frame on the same document starts hidden: the choice outlives the frame, and menu tick
    // and panel have to agree with it.
    ErrorStateFrame* next = MakeFrame(document.get());
    EXPECT_FALSE(next->IsHistoryShown());
    EXPECT_FALSE(next->GetMenuBar()->IsChecked(ErrorStateFrame::kHistoryItemId));
    EXPECT_FALSE(next->GetPanel()->IsHistoryShown());
    DestroyNow(next);
}

TEST_F(ErrorStateWindows, ADriveFrameShowsAndTogglesItsHistoryWithoutAToolkitComplaint)
{
    // The frame's least size must leave the history's notebook the toolkit's
    // minimum: its tabs included, with the tool bar, with the history shown
    // and after it is hidden and shown again.
    Core().connected = true;
    // The frame is also destroyed inside the captured stretch, so complaints raised while it
    // closes count too.
    const std::string complaints = zktest::StandardErrorOf([&] {
        ErrorStateFrame* frame = MakeFrame(document.get());
        frame->SetSize(frame->GetMinSize());
        zktest::Pump(100ms);
        for (const bool shown : {false, true}) {
            frame->GetMenuBar()->Check(ErrorStateFrame::kHistoryItemId, shown);
            wxCommandEvent toggle(wxEVT_MENU, ErrorStateFrame::kHistoryItemId);
            frame->GetEventHandler()->ProcessEvent(toggle);
            zktest::Pump(100ms);
        }
        DestroyNow(frame);
    });
    // GTK marks its failed checks with this word on standard error; other output is tolerated.
    EXPECT_EQ(complaints.find("CRITICAL"), std::string::npos) << complaints;
}

TEST_F(ErrorStateWindows, ADriveGetsItsToolBarAndStateFieldAFileNeither)
{
    // Set before the frame is made, because the expected connection state of 2 is checked without
    // any further event.
    Core().connected = true;
    ErrorStateFrame* drive = MakeFrame(document.get());
    ASSERT_NE(drive->GetToolBar(), nullptr);
    auto* timer = dynamic_cast<zkx::RefreshTimerCtrl*>(drive->FindWindow(ErrorStateFrame::kRefreshTimerId));
    ASSERT_NE(timer, nullptr);
    EXPECT_DOUBLE_EQ(timer->GetMinimumInterval(), 1.0);
    EXPECT_NE(drive->GetFrameStatusBar()->FindFieldTextCtrl(DiagnosticsToolFrame::kDriveStateFieldId), nullptr);
    EXPECT_EQ(drive->GetFrameStatusBar()->GetConnectionState(), 2);
    wxCommandEvent cycleEnd(wxEVT_COMMAND_ENTER, ErrorStateFrame::kCycleEndEvent);
    drive->GetEventHandler()->ProcessEvent(cycleEnd);
    EXPECT_EQ(drive->GetFrameStatusBar()->GetShownState(), 3) << "the lamp blinks";
    DestroyNow(drive);

    // Same document, other family: only the refresh timer's lower limit is compared, which rises
    // from 1.0 to 2.0.
    Core().solvane = true;
    ErrorStateFrame* solvane = MakeFrame(document.get());
    auto* solvaneTimer = dynamic_cast<zkx::RefreshTimerCtrl*>(solvane->FindWindow(ErrorStateFrame::kRefreshTimerId));
    ASSERT_NE(solvaneTimer, nullptr);
    EXPECT_DOUBLE_EQ(solvaneTimer->GetMinimumInterval(), 2.0);
    DestroyNow(solvane);

    // A second document with its own core, so the flags set above do not apply to it. It is
    // declared before its frame and outlives it.
    auto file = MakeDocument(L"");
    ErrorStateFrame* stored = MakeFrame(file.get());
    EXPECT_EQ(stored->GetToolBar(), nullptr);
    EXPECT_EQ(stored->GetFrameStatusBar()->FindFieldTextCtrl(DiagnosticsToolFrame::kDriveStateFieldId), nullptr);
    EXPECT_EQ(stored->GetFrameStatusBar()->GetConnectionState(), 0);
    EXPECT_EQ(stored->GetMenuBar()->FindMenu("&Help"), wxNOT_FOUND) << "no manuals beside the tests";
    DestroyNow(stored);
}

TEST_F(ErrorStateWindows, ExitDetachesAndCloses)
{
    // Without a view, closing destroys the frame.
    auto* frame = new ErrorStateFrame(document.get(), nullptr, main, "Error", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    ASSERT_TRUE(zktest::ChooseExitUntilDestroyed(frame));
    // The document is still alive and now notifies after the frame is gone; a listener left behind
    // would be called on a destroyed window.
    Core().Notify(diagnostics::kErrorCycleEndId);
    zktest::Pump(50ms);
}

TEST_F(ErrorStateWindows, ThePaneRefreshesItsPanelAndTheTableMakesBothWindows)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    // The table returns the base class, so the cast checks that the key leads to the right kind of
    // pane.
    MainPanel* made = makers.MakePane(WindowKey::ErrorStateMainPanel, request);
    auto* pane = dynamic_cast<ErrorStateMainPanel*>(made);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetPanel(), nullptr);
    EXPECT_NE(pane->FindWindow("staticText"), nullptr);
    Core().TakeHooks();
    pane->RefreshValues();
    EXPECT_TRUE(HasHistoryRequest(Core().TakeHooks())) << "the pane always shows the history";
    pane->SetDocument(nullptr);
    pane->RefreshValues();
    // The hooks were emptied by the check before, so an empty result means the detached pane asked
    // for nothing.
    EXPECT_TRUE(Core().TakeHooks().empty());
    DestroyNow(pane);

    request.view = &view;
    InverterDocViewFrame* frame = makers.MakeFrame(WindowKey::ErrorStateFrame, request);
    EXPECT_NE(dynamic_cast<ErrorStateFrame*>(frame), nullptr);
    DestroyNow(frame);

    // Made by class name, the pane is only default constructed: it has no parent, no window and no
    // inner panel, so refreshing must cope with a null panel. With no parent to own it, it is
    // deleted directly.
    auto* empty = dynamic_cast<ErrorStateMainPanel*>(wxCreateDynamicObject("ErrorStateMainPanel"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPanel(), nullptr);
    empty->RefreshValues();
    delete empty;
}

} // namespace
