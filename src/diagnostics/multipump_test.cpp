// The multi-pump windows over a test document: the line or the grid by the
// drive's mode, the grid filled from value reports in the model's cells and
// colours, the one-second requests only while the grid shows, the
// acknowledge through the document, the frame's menus and status bar and
// the pane made by the window table.

#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/multipump_ids.h"
#include "diagnostics/model/multipump_test_support.h"
#include "diagnostics/multipump_frame.h"
#include "diagnostics/multipump_main_panel.h"
#include "diagnostics/multipump_panel.h"
#include "diagnostics/tool_window_test_support.h"
#include "documents/program_folders.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/display_fit.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sstream.h>
#include <wx/stattext.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using zktest::FakeFamilyDocument;

// The frame needs a view, and OnDraw is pure virtual in wxView, so an empty one is enough to make
// an object.
class PumpTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// Records what would be opened instead of starting a viewer, so a test can compare the path.
class OpenedManuals : public FrameDialogs {
public:
    void OpenInDefaultApplication(const wxString& pathOrUrl) override { opened.push_back(pathOrUrl); }
    std::vector<wxString> opened;
};

bool Has(const std::vector<std::string>& hooks, const std::string& hook)
{
    return std::find(hooks.begin(), hooks.end(), hook) != hooks.end();
}

// Gives each test a shown main window, a document around a fake drive family and a configuration
// of its own. Tests store values with Set, announce them with Report, and read the fake's hooks to
// see what was asked of the drive.
struct MultiPumpWindows : ::testing::Test {
    void SetUp() override
    {
        wxStringInputStream empty("");
        // Read from an empty stream, the configuration has no file behind it, so saved widths and
        // positions last for one test. Set returns the previous object, which the caller has to
        // delete.
        delete wxConfigBase::Set(new wxFileConfig(empty));
        main = zkx::test::ShowFrame(wxSize(900, 600));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        services.quiet = true;
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<FakeFamilyDocument>(shell); });
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        Core().Templates().SetTemplates(std::make_unique<zktest::NumberedStateTemplates>());
        Core().requestsSucceed = true;
    }
    void TearDown() override
    {
        // A top-level window is deleted later, from the event loop, so the pump lets that happen
        // while the document and the configuration still exist. Panel destructors use both: they
        // leave the listeners and save column widths.
        main->Destroy();
        zktest::Pump(20ms);
        delete wxConfigBase::Set(nullptr);
    }
    // The cast holds because the factory passed in SetUp makes exactly this type.
    FakeFamilyDocument& Core() { return static_cast<FakeFamilyDocument&>(document->Core()); }
    // Stores the value without telling the listeners; a panel sees it at the next report or when
    // it is built.
    void Set(zkx::NativeID id, uint32_t value) { Core().Put(id, zkx::kValueKey, int64_t{value}); }
    void SetMode(uint32_t mode, uint32_t function, uint32_t secondMaster)
    {
        Set(diagnostics::kOperatingModeId, mode);
        Set(diagnostics::kPumpFunctionId, function);
        Set(diagnostics::kSecondMasterSettingId, secondMaster);
    }
    // The report as the drive's reading makes it.
    void Report(zkx::NativeID id)
    {
        // Pumping gives the event loop time to deliver the notice before the test looks at the
        // windows.
        Core().Notify(id);
        zktest::Pump(50ms);
    }
    // Compares plain addresses, so the caller must pass the pointer as it was registered. The
    // panel registers itself as wxEvtHandler*, and another base's address could differ from that.
    bool Listens(void* handle)
    {
        const auto& listeners = Core().Listeners().GetValueListeners();
        return std::any_of(listeners.begin(), listeners.end(), [&](const auto& entry) { return entry.handler == handle; });
    }
    // The main window owns the panel, so the raw pointer is no leak; a test destroys it earlier to
    // run its destructor.
    MultiPumpPanel* MakePanel() { return new MultiPumpPanel(document.get(), main, "panel"); }
    static void DestroyNow(wxWindow* window)
    {
        // Frames are deleted from the event loop, so the pump is needed before the test can count
        // on the destructor having run.
        window->Destroy();
        zktest::Pump(50ms);
    }

    // The order of these members matters: an installation refers to the object above it and, as
    // members are destroyed in reverse, is gone before that object.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    OpenedManuals dialogs;
    FrameDialogsInstallation dialogsInstalled{dialogs};
    wxFrame* main = nullptr;
    std::unique_ptr<InverterDocument> document;
    PumpTestView view;
};

// Checks the grid as CreateGrid leaves it: its size, labels and fixed cells come from the model
// without a report.
TEST_F(MultiPumpWindows, TheGridIsBuiltWithItsFixedCellsBeforeAnyReport)
{
    SetMode(4, 1, 0);
    MultiPumpPanel* panel = MakePanel();
    wxGrid* grid = panel->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 8);
    ASSERT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetId(), MultiPumpPanel::kGridId);
    EXPECT_EQ(grid->GetName(), "grid");
    EXPECT_EQ(grid->GetColLabelSize(), 0);
    EXPECT_FALSE(grid->IsEditable());
    // Row 2 is the status row, the one given a height of its own.
    EXPECT_EQ(grid->GetRowSize(2), 100);
    // Same text and same font as CreateGrid measures with. The fresh configuration holds no stored
    // widths that could replace the result.
    const int width = panel->GetTextExtent("MMMMMMMMMMMMMMMMMMMM").x;
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid->GetColSize(column), width) << column;
    EXPECT_EQ(grid->GetRowLabelValue(0), "Function");
    EXPECT_EQ(grid->GetRowLabelValue(7), "Actual pressure");
    EXPECT_EQ(grid->GetCellValue(0, 0), "Master");
    EXPECT_EQ(grid->GetCellValue(1, 5), "6");
    EXPECT_EQ(grid->GetCellValue(2, 0), "") << "no fill before the first report";
    EXPECT_EQ(grid->GetCellValue(6, 2), "-");
    EXPECT_EQ(panel->GetAcknowledgeButton()->GetLabel(), "&Acknowledge slave errores");
    EXPECT_EQ(panel->GetAcknowledgeButton()->GetId(), MultiPumpPanel::kAcknowledgeId);
    DestroyNow(panel);
}

// Walks one panel through three settings: 3, 1, 0 shows the line; 4, 1, 0 shows the grid; 4, 2, 2
// brings the line back with another text. The timer must run in the middle state and in neither of
// the others.
TEST_F(MultiPumpWindows, TheModeReportsSwitchBetweenLineAndGridAndTheRequestsFollow)
{
    SetMode(3, 1, 0);
    MultiPumpPanel* panel = MakePanel();
    EXPECT_TRUE(panel->GetModeText()->IsShown());
    EXPECT_EQ(panel->GetModeText()->GetLabel(), "Not in multipump mode.");
    EXPECT_FALSE(panel->GetGrid()->IsShown());
    EXPECT_FALSE(panel->GetAcknowledgeButton()->IsShown());
    EXPECT_FALSE(panel->IsRefreshing());

    // The new values are stored but not announced. The first report names an id that does not bear
    // on the mode, so the line must stay until the operating mode itself is reported.
    SetMode(4, 1, 0);
    Report(diagnostics::kPumpTableId);
    EXPECT_FALSE(panel->IsRefreshing()) << "the table's report does not decide the mode";
    Report(diagnostics::kOperatingModeId);
    EXPECT_FALSE(panel->GetModeText()->IsShown());
    EXPECT_TRUE(panel->GetGrid()->IsShown());
    EXPECT_TRUE(panel->GetAcknowledgeButton()->IsShown());
    ASSERT_TRUE(panel->IsRefreshing());
    // Drops the hooks recorded so far, so that the list compared below holds timer requests alone.
    Core().TakeHooks();
    // Waits for the last request of a round. The next tick is about a second away, so the list
    // then holds one whole round, and its order is compared too. The long limit is for slow
    // machines; the wait ends as soon as the request is seen.
    ASSERT_TRUE(zktest::PumpUntil([&] { return Has(Core().hooks, "request 0x200000"); }, 10s));
    EXPECT_EQ(Core().TakeHooks(), (std::vector<std::string>{"request 0x90005", "request 0x90006", "request 0x6008B",
                                                            "request 0x6008A", "request 0x6004E",
                                                            "request 0x200000"}));

    // Function 2 with second master setting 2 makes the drive a slave with emergency mode, for
    // which no grid is shown.
    SetMode(4, 2, 2);
    Report(diagnostics::kSecondMasterSettingId);
    EXPECT_EQ(panel->GetModeText()->GetLabel(), "Configured as slave with emergency mode.");
    EXPECT_TRUE(panel->GetModeText()->IsShown());
    EXPECT_FALSE(panel->GetGrid()->IsShown());
    EXPECT_FALSE(panel->IsRefreshing());
    DestroyNow(panel);
}

// Sets up four kinds of column. With a pump count of 3, columns 0 to 2 are filled from the values
// and column 3 must read as inactive. Offsets from the first ids select the pump, so + 2 belongs
// to column 2.
TEST_F(MultiPumpWindows, AReportFillsTheGridInTheModelsColoursAndTheButtonFollowsTheErrorWords)
{
    SetMode(4, 1, 1);
    Set(diagnostics::kPumpCountId, 3);
    Set(diagnostics::kMasterLeadsId, 1);
    Set(diagnostics::kFirstPumpStateId, 2);
    Set(diagnostics::kFirstPumpStateId + 1, 4);
    Set(diagnostics::kFirstPumpStateId + 2, 2);
    // The flag outweighs the stored state: column 2 has state 2 but is shown with state 5. The
    // word 0x4 has bit 2 set, and errors are numbered from one, so it is listed as error 3.
    Set(diagnostics::kFirstErrorFlagId + 2, 1);
    Set(diagnostics::kFirstErrorWordId + 2, 0x4);
    MultiPumpPanel* panel = MakePanel();
    EXPECT_TRUE(panel->GetAcknowledgeButton()->IsEnabled()) << "pump 2's error word at construction";
    Report(diagnostics::kPumpTableId);
    wxGrid* grid = panel->GetGrid();
    EXPECT_EQ(grid->GetCellValue(0, 1), "Secound Master");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(0, 176, 80));
    EXPECT_EQ(grid->GetCellValue(2, 1), "state 4");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), wxColour(0, 255, 255));
    EXPECT_EQ(grid->GetCellValue(2, 2), "state 5 (1):\n3: error 3");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), wxColour(255, 64, 64));
    EXPECT_EQ(grid->GetCellValue(2, 3), "Inactive");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 3), wxColour(192, 192, 192));

    // The error flag stays set while the word is cleared, which shows that the button depends on
    // the words and not on the flags.
    Set(diagnostics::kFirstErrorWordId + 2, 0);
    Report(diagnostics::kPumpTableId);
    EXPECT_FALSE(panel->GetAcknowledgeButton()->IsEnabled());
    DestroyNow(panel);
}

// Follows an acknowledge from the button to the fake drive, then plays the drive's part by posting
// replies to the panel's token.
TEST_F(MultiPumpWindows, AcknowledgeGoesThroughTheDocumentAndOnlyAFailedReplyIsReported)
{
    SetMode(4, 1, 0);
    MultiPumpPanel* panel = MakePanel();
    Core().TakeHooks();
    // The event is made by hand and sent to the button. As a command event it travels up to the
    // panel, where the handler is bound, whether or not the button is enabled.
    wxCommandEvent press(wxEVT_BUTTON, MultiPumpPanel::kAcknowledgeId);
    press.SetEventObject(panel->GetAcknowledgeButton());
    panel->GetAcknowledgeButton()->ProcessWindowEvent(press);
    EXPECT_EQ(Core().TakeHooks(), std::vector<std::string>{"acknowledge multipump"});
    // Taken now because it is needed after the panel is gone. It must equal the target the fake
    // was given, or real replies would go elsewhere.
    const zkx::ReplyToken token = panel->GetReplyToken();
    EXPECT_EQ(Core().lastReplyTarget, token);

    // Zero is success and must leave the error log empty; the later 3 stands for any nonzero
    // result and must be logged.
    ASSERT_TRUE(zkx::PostToReplyTarget(token, ZIV::DravikAckMultipumpErrorsReplyWxEvent(0)));
    zktest::Pump(50ms);
    EXPECT_TRUE(services.loggedErrors.empty()) << "success says nothing";
    ASSERT_TRUE(zkx::PostToReplyTarget(token, ZIV::DravikAckMultipumpErrorsReplyWxEvent(3)));
    ASSERT_TRUE(zktest::PumpUntil([&] { return !services.loggedErrors.empty(); }));
    EXPECT_EQ(services.loggedErrors.front(), L"E262 Sending acknowledge multipump errors failed!");

    DestroyNow(panel);
    // With the panel destroyed the token has no receiver, so posting returns false and the log
    // keeps its single entry.
    EXPECT_FALSE(zkx::PostToReplyTarget(token, ZIV::DravikAckMultipumpErrorsReplyWxEvent(3)));
    zktest::Pump(50ms);
    EXPECT_EQ(services.loggedErrors.size(), 1u);
}

TEST_F(MultiPumpWindows, ColumnWidthsAreKeptForTheNextPanel)
{
    MultiPumpPanel* panel = MakePanel();
    // The width is stored by the destructor, not at the change, so the first panel has to be
    // destroyed before the next is made. The grid exists though the line is shown, so no mode is
    // needed.
    panel->GetGrid()->SetColSize(2, 77);
    DestroyNow(panel);
    MultiPumpPanel* next = MakePanel();
    EXPECT_EQ(next->GetGrid()->GetColSize(2), 77);
    // A neighbouring column must keep its own width, which shows that widths are stored column by
    // column.
    EXPECT_NE(next->GetGrid()->GetColSize(1), 77);
    DestroyNow(next);
}

TEST_F(MultiPumpWindows, TheFrameOpensOnePixelTallerWithItsMenuAndTheDrivesStateField)
{
    // Set before the frame is built, so that its status bar finds the drive connected from the
    // start.
    Core().connected = true;
    auto* frame = new MultiPumpFrame(document.get(), &view, main, "MultiPump", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 201));
    ASSERT_NE(frame->GetPanel(), nullptr);
    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_EQ(menus->GetMenuLabel(0), "&MultiPump");
    EXPECT_EQ(menus->FindMenu("&Help"), wxNOT_FOUND) << "no manuals beside the tests";
    EXPECT_NE(menus->FindItem(DiagnosticsToolFrame::kExitId), nullptr);
    zkx::StatusBar* status = frame->GetFrameStatusBar();
    EXPECT_NE(status->FindFieldTextCtrl(DiagnosticsToolFrame::kDriveStateFieldId), nullptr);
    EXPECT_EQ(status->GetConnectionState(), 2);
    // Sent straight to the frame's handler, which runs at once, so the shown state can be checked
    // without pumping. The connection state was 2, and the shown state becomes 3.
    wxCommandEvent cycleEnd(wxEVT_COMMAND_ENTER, MultiPumpFrame::kCycleEndEvent);
    frame->GetEventHandler()->ProcessEvent(cycleEnd);
    EXPECT_EQ(status->GetShownState(), 3) << "the lamp blinks";
    DestroyNow(frame);
}

TEST_F(MultiPumpWindows, ManualsAreListedByTheirFullPaths)
{
    zktest::TempFolder folder{"pump-manuals"};
    // Created in the reverse of alphabetical order; the checks below expect "b pumps.pdf" second,
    // so the list has to be sorted.
    for (const char* name : {"b pumps.pdf", "a.pdf"})
        std::ofstream(folder.Path() / name) << "x";
    wxArrayString manuals;
    ListManualsIn(folder.Path(), manuals);
    auto* frame = new MultiPumpFrame(document.get(), &view, main, "MultiPump", "frame");
    frame->SetManuals(manuals);
    wxMenuBar* menus = frame->GetMenuBar();
    const int help = menus->FindMenu("&Help");
    ASSERT_NE(help, wxNOT_FOUND);
    wxMenuItem* submenu = menus->GetMenu(static_cast<size_t>(help))->FindItem(MultiPumpFrame::kManualsId);
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(submenu->GetSubMenu()->GetMenuItemCount(), 2u);
    // Menu ids count up from 6004 in list order, so 6004 is manuals[0] and 6005 is manuals[1].
    EXPECT_EQ(menus->FindItem(6004)->GetItemLabelText(), manuals[0]);
    EXPECT_EQ(menus->FindItem(6005)->GetItemLabelText(), manuals[1]);
    EXPECT_TRUE(manuals[1].EndsWith("/b pumps.pdf"));
    // Choosing the second entry must open the second path in full, not just its file name.
    wxCommandEvent choose(wxEVT_MENU, 6005);
    frame->ProcessWindowEvent(choose);
    EXPECT_EQ(dialogs.opened, std::vector<wxString>{manuals[1]});
    // An empty list takes the whole Help menu away again, so the menu follows later changes as
    // well as the first list.
    frame->SetManuals(wxArrayString());
    EXPECT_EQ(menus->FindMenu("&Help"), wxNOT_FOUND);
    DestroyNow(frame);
}

// Closes a frame whose timer is running and checks that nothing in it still depends on the
// document, which lives on.
TEST_F(MultiPumpWindows, ExitDetachesFrameAndPanelSoTheTimerAsksNoMore)
{
    SetMode(4, 1, 0);
    auto* frame = new MultiPumpFrame(document.get(), nullptr, main, "MultiPump", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    MultiPumpPanel* panel = frame->GetPanel();
    ASSERT_TRUE(panel->IsRefreshing());
    EXPECT_TRUE(Listens(frame->GetListenerHandle()));
    // The checks use the panel, so they have to run during the exit, before the frame and its
    // children are deleted. After this call the pointers must not be used.
    ASSERT_TRUE(zktest::ChooseExitUntilDestroyed(frame, [&] {
        EXPECT_EQ(panel->GetDocument(), nullptr);
        EXPECT_FALSE(Listens(static_cast<wxEvtHandler*>(panel)));
    }));
    // Reports made after the exit must cause no requests. A listener entry left behind would send
    // them to a deleted window.
    Core().TakeHooks();
    Report(diagnostics::kPumpTableId);
    Report(diagnostics::kErrorCycleEndId);
    EXPECT_TRUE(Core().TakeHooks().empty());
}

// Makes both windows through the table, as the program does, and checks that the pane leaves
// asking for values to its panel.
TEST_F(MultiPumpWindows, ThePaneScrollsRefreshesNothingAndTheTableMakesBothWindows)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    auto* pane = dynamic_cast<MultiPumpMainPanel*>(makers.MakePane(WindowKey::MultiPumpMainPanel, request));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetPanel(), nullptr);
    EXPECT_TRUE(pane->IsScrolled());
    EXPECT_FALSE(pane->UsesRefreshTimer());
    Core().TakeHooks();
    pane->RefreshValues();
    EXPECT_TRUE(Core().TakeHooks().empty()) << "a tick asks for nothing";
    // The pane has to pass the null document on, or its panel would keep using the old one.
    pane->SetDocument(nullptr);
    EXPECT_EQ(pane->GetPanel()->GetDocument(), nullptr);
    DestroyNow(pane);

    // No window is created behind this object, so it may live on the stack. Setting a document on
    // it exercises the test for a null panel.
    MultiPumpMainPanel bare;
    EXPECT_EQ(bare.GetPanel(), nullptr);
    bare.SetDocument(nullptr);

    // The pane was made without a view; the frame's request carries one.
    request.view = &view;
    InverterDocViewFrame* frame = makers.MakeFrame(WindowKey::MultiPumpFrame, request);
    EXPECT_NE(dynamic_cast<MultiPumpFrame*>(frame), nullptr);
    DestroyNow(frame);
}

// The grid lies whole inside its panel, and the scrolled window around
// reaches all of that panel: by its size or by scrolling.
void ExpectGridReachable(const MultiPumpPanel& panel, const wxWindow& scrolled)
{
    // The grid's rectangle is relative to the panel, so it can be compared with the panel's client
    // area as it is.
    const wxGrid* grid = panel.GetGrid();
    EXPECT_TRUE(wxRect(panel.GetClientSize()).Contains(grid->GetRect()))
        << "grid " << grid->GetRect().GetRight() << " x " << grid->GetRect().GetBottom() << " in panel "
        << panel.GetClientSize().x << " x " << panel.GetClientSize().y;
    // Goes through screen coordinates because other windows may lie between the panel and the
    // scrolled one. The result matches the virtual size as long as the window is not scrolled away
    // from its origin.
    const wxRect inScrolled(scrolled.ScreenToClient(panel.GetScreenPosition()), panel.GetSize());
    const wxSize reach = scrolled.GetVirtualSize();
    // GetRight and GetBottom give the last pixel inside: a rectangle at 0 with width 300 ends at
    // 299, so one is added to compare with a size.
    EXPECT_LE(inScrolled.GetRight() + 1, reach.x);
    EXPECT_LE(inScrolled.GetBottom() + 1, reach.y);
}

// Both windows start with the short line and are laid out for it. The mode then changes, and the
// much larger grid has to be reachable in each without the frame leaving the screen.
TEST_F(MultiPumpWindows, AGridReportedAfterTheLineIsReachedInPaneAndFrameWhichStayOnTheScreen)
{
    SetMode(3, 1, 0);
    auto* pane = new MultiPumpMainPanel(document.get(), main, "panel");
    // Docked as the main window docks it, in less room than the grid needs.
    wxWindow* host = pane->GetHostWindow();
    main->SetClientSize(wxSize(500, 300));
    pane->Show();
    zktest::Pump(50ms);

    // Kept from a larger screen.
    const wxRect area = zkx::WorkAreaOf(*main);
    wxConfigBase* settings = wxConfigBase::Get();
    // Written before the frame is made, since it takes its stored place while opening. The height
    // is 150 more than the work area, so the frame has to be cut down to fit.
    settings->Write("/LastRun/Wnd/MultiPumpFrame/XPosition", long{area.x});
    settings->Write("/LastRun/Wnd/MultiPumpFrame/YPosition", long{area.y});
    settings->Write("/LastRun/Wnd/MultiPumpFrame/Width", long{area.width});
    settings->Write("/LastRun/Wnd/MultiPumpFrame/Height", long{area.height + 150});
    auto* frame = new MultiPumpFrame(document.get(), &view, main, "MultiPump", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    EXPECT_TRUE(area.Contains(frame->GetRect())) << frame->GetRect().height;

    SetMode(4, 1, 0);
    // Both panels listen to the same document, so one report switches the pane and the frame
    // together.
    Report(diagnostics::kOperatingModeId);
    ASSERT_TRUE(pane->GetPanel()->GetGrid()->IsShown());
    ExpectGridReachable(*pane->GetPanel(), *host);
    EXPECT_GT(host->GetVirtualSize().x, host->GetClientSize().x) << "the grid is wider than the pane";

    auto* inner = dynamic_cast<wxScrolledWindow*>(frame->GetPanel()->GetParent());
    ASSERT_NE(inner, nullptr);
    zktest::Pump(50ms);
    ExpectGridReachable(*frame->GetPanel(), *inner);
    EXPECT_TRUE(area.Contains(frame->GetRect()));
    // A step of zero would turn scrolling off in that direction, and the virtual size alone would
    // not reveal it.
    int stepX = 0;
    int stepY = 0;
    inner->GetScrollPixelsPerUnit(&stepX, &stepY);
    EXPECT_GT(stepX, 0);
    EXPECT_GT(stepY, 0);

    pane->SetDocument(nullptr);
    DestroyNow(pane);
    DestroyNow(frame);
}

} // namespace
