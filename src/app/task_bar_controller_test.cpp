// The main window's task bar with a fake drive and an oscilloscope file:
// where it docks, where its place is stored, the control panels of the
// scope panes, and its window-menu switch.

#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/model/main_menu_model.h"
#include "app/panes/task_bar_panel.h"
#include "app/program_frame_factory.h"
#include "app/program_window_makers.h"
#include "shell/dravik_file_documents.h"
#include "shell/inverter_document.h"
#include "shell/inverter_view_main.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/taskbar/task_bar.h"
#include "zkx/taskbar/task_bar_item_group.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

namespace id = app::task_bar_id;
using zkx::DocumentState;

// Each test builds a document with MakeDrive or MakeScopeFile and passes it to Open, which leaves
// frame_ pointing at a ready window. Switch and Pane then act on that window, and Stored reads
// what was saved for it.
class MainFrameTaskBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Window settings left by an earlier test could move the bar or satisfy a check on stored
        // text, so they are removed before a window opens.
        wxConfigBase::Get(true)->DeleteGroup("/LastRun/Wndframe");
        wxConfigBase::Get(true)->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 0L);
    }
    void TearDown() override
    {
        manager_.CloseDocuments(true);
        wxWeakRef<MainFrame> frame(frame_);
        if (frame)
            frame->Destroy();
        // A destroyed frame is deleted only when the event loop gets to it. Pumping until none is
        // left keeps frames from outliving the factory and services of this fixture.
        zktest::PumpUntil([&] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // A drive on a port, with parameters in two filter groups.
    InverterDocument* MakeDrive()
    {
        // The document leaves its smart pointer here because Open hands it to the document
        // manager, which closes it in TearDown.
        InverterDocument* document = frame_test::MakeFake(L"serial.ziv:COM3").release();
        AddParameters(*document);
        return document;
    }
    // An oscilloscope file holding device data.
    InverterDocument* MakeScopeFile()
    {
        auto* document = static_cast<InverterDocument*>(wxCreateDynamicObject("DravikOscilloscopeDocument"));
        document->Core().Scopes().GetDeviceScope(393216, 4);
        AddParameters(*document);
        return document;
    }
    static void AddParameters(InverterDocument& document)
    {
        zkx::InverterParameterObjectVector& parameters = *document.Core().GetParameters();
        // Gives parameters 0x20001 in group 1 and 0x20021 in group 33, so the task bar's parameter
        // group has two filter groups to list after its entry for all parameters.
        for (const int group : {1, 33})
            parameters.CreateAndSet(0x20000 + group, L"filter_group", zk::VariantValue(group),
                                    zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    // The window a ready document gets, with the task-bar switch as given.
    MainFrame& Open(InverterDocument* document, bool taskBarChecked, const wxString& taskText = wxString())
    {
        manager_.AddDocument(document);
        auto* view = new InverterViewMain;
        // Creating the view is what brings the frame, so the menu items and the task text can be
        // set only after this call.
        view->OnCreate(document, 0);
        frame_ = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
        frame_->GetMenuBar()->FindItem(MainFrame::kSideBarMenuId)->Check(false);
        // The switch and the task text are set before the document becomes ready, so the bar built
        // for the ready document already finds them. Set later, they would not affect that first
        // bar.
        Item().Check(taskBarChecked);
        frame_->GetTaskBarController().SetTaskText(taskText);
        frame_->Show();
        document->Core().SetState(DocumentState::kReady);
        document->UpdateAllViews();
        return *frame_;
    }
    wxMenuItem& Item() { return *frame_->GetMenuBar()->FindItem(MainFrame::kTaskBarMenuId); }
    wxAuiPaneInfo& Pane() { return frame_->GetAuiManager().GetPane("TaskBar"); }
    void Switch(bool on)
    {
        // An event sent by hand does not toggle a check item as a real click does, so the new
        // state is set before the command is processed.
        Item().Check(on);
        wxCommandEvent menu(wxEVT_MENU, MainFrame::kTaskBarMenuId);
        frame_->GetEventHandler()->ProcessEvent(menu);
    }
    wxString Stored(const char* key)
    {
        wxString text;
        zkx::ReadWindowString(frame_, key, text);
        return text;
    }
    // The result is empty both without a bar and with a bar that holds no control panel; a test
    // that must tell these apart also checks GetPanel.
    wxString ControlPanelName()
    {
        const TaskBarPanel* taskBar = frame_->GetTaskBarController().GetPanel();
        const wxWindow* panel = taskBar ? taskBar->GetControlPanel() : nullptr;
        return panel ? panel->GetName() : wxString();
    }

    // Members are built in this order and destroyed in reverse, so each installation comes after
    // the object it installs and is gone before that object is.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zkx::DocManager manager_;
    ProgramFrameFactory factory_;
    MainFrameFactoryInstallation factoryInstallation_{factory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    MainFrame* frame_ = nullptr;
};

TEST_F(MainFrameTaskBarTest, ADriveGetsTheCaptionedBarOnTheLeftWhileTheSwitchIsOn)
{
    MainFrame& frame = Open(MakeDrive(), true);
    ASSERT_NE(frame.GetTaskBarController().GetPanel(), nullptr);
    // This reference points into the manager's own list of panes. It must not be used once Switch
    // has detached the bar, so the later check calls Pane again.
    const wxAuiPaneInfo& pane = Pane();
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, frame.GetTaskBarController().GetPanel());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(pane.dock_layer, 1);
    EXPECT_EQ(pane.caption, "Tasks");
    EXPECT_TRUE(pane.HasCaption() && pane.HasCloseButton());
    EXPECT_TRUE(pane.IsLeftDockable() && pane.IsRightDockable());
    EXPECT_FALSE(pane.IsTopDockable() || pane.IsBottomDockable());
    EXPECT_EQ(frame.GetTaskBarController().GetPanel()->GetLayoutKey(), "Taskbar");

    Switch(false);
    EXPECT_EQ(frame.GetTaskBarController().GetPanel(), nullptr);
    // For a name it does not hold, the manager returns an invalid pane info, so a false IsOk means
    // the pane itself is gone and not merely hidden.
    EXPECT_FALSE(Pane().IsOk());
    EXPECT_TRUE(Stored("Taskbar").Contains("name=TaskBar;"));
    Switch(true);
    EXPECT_NE(frame.GetTaskBarController().GetPanel(), nullptr);
}

TEST_F(MainFrameTaskBarTest, TheCloseButtonSwitchesTheMenuItemOffAndStoresThePlace)
{
    MainFrame& frame = Open(MakeDrive(), true);
    // Stands in for a click on the pane's close button by sending the frame the event the manager
    // would send, with the manager and pane filled in.
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&frame.GetAuiManager());
    close.SetPane(&Pane());
    frame.GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(close.GetVeto()) << "the menu command hides the bar, not the manager";
    EXPECT_FALSE(Item().IsChecked());
    // The bar need not be gone when the close event returns, so events are handled until the
    // controller has dropped its panel.
    zktest::PumpUntil([&] { return frame.GetTaskBarController().GetPanel() == nullptr; });
    EXPECT_EQ(frame.GetTaskBarController().GetPanel(), nullptr);
    EXPECT_TRUE(Stored("Taskbar").Contains("name=TaskBar;"));
}

TEST_F(MainFrameTaskBarTest, AnOscilloscopeFileAlwaysHasItsBarWithTheOfflineControlPanel)
{
    MainFrame& frame = Open(MakeScopeFile(), false);
    ASSERT_NE(frame.GetTaskBarController().GetPanel(), nullptr) << "even with the switch off";
    const wxAuiPaneInfo& pane = Pane();
    EXPECT_FALSE(pane.HasCaption());
    EXPECT_FALSE(pane.HasGripper());
    EXPECT_TRUE(pane.IsLeftDockable());
    EXPECT_FALSE(pane.IsTopDockable() || pane.IsBottomDockable());
    EXPECT_EQ(frame.GetTaskBarController().GetPanel()->GetLayoutKey(), "ScopeControl");
    // No pane command was sent: the scope pane is the one the file opens with, and its control
    // panel is already attached to the bar.
    EXPECT_TRUE(frame.GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel);
    EXPECT_EQ(ControlPanelName(), "OscilloscopeControlPanelOffline");
    const zkx::TaskBar& bar = *frame.GetTaskBarController().GetPanel()->GetTaskBar();
    EXPECT_EQ(bar.GetExpandedItem(), frame.GetTaskBarController().GetPanel()->GetGroupHandle(id::kOscilloscope));

    // Another pane takes the control panel away.
    frame.CreatePane(app::CommandPane::kActualValues);
    EXPECT_EQ(ControlPanelName(), wxString());

    // Hiding stores the place under the panel's own key. The drive's key must stay empty, or
    // looking at a file would move the bar of the next drive.
    frame.GetTaskBarController().Hide();
    EXPECT_TRUE(Stored("ScopeControl").Contains("name=TaskBar;"));
    EXPECT_TRUE(Stored("Taskbar").empty());
}

TEST_F(MainFrameTaskBarTest, AScopePaneOfADriveGetsTheOnlineControlPanelOnlyWithABar)
{
    MainFrame& frame = Open(MakeDrive(), true);
    // The bar is made as wide as its settings column, which would be cut otherwise.
    const auto columnFits = [&] {
        const wxWindow* column = frame.GetTaskBarController().GetPanel()->GetControlPanel();
        return column != nullptr && Pane().best_size.x >= column->GetBestSize().x;
    };
    frame.CreatePane(app::CommandPane::kScope);
    EXPECT_EQ(ControlPanelName(), "OscilloscopeControlPanelOnline");
    EXPECT_TRUE(columnFits());
    frame.CreatePane(app::CommandPane::kInternalScope);
    EXPECT_EQ(ControlPanelName(), "InternalOscilloscopeControlPanelOnline");
    EXPECT_TRUE(columnFits());

    Switch(false);
    // With the switch off the scope pane still opens, but opening it must not bring the bar back.
    frame.CreatePane(app::CommandPane::kScope);
    EXPECT_TRUE(frame.GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel);
    EXPECT_EQ(frame.GetTaskBarController().GetPanel(), nullptr);
}

TEST_F(MainFrameTaskBarTest, TheOscilloscopeWindowsCommandLeavesTheScopePaneAndClosesItsGroup)
{
    MainFrame& frame = Open(MakeDrive(), true);
    // The reference is used until the end of the test, which therefore relies on the pane change
    // and the command keeping this same panel.
    TaskBarPanel& taskBar = *frame.GetTaskBarController().GetPanel();
    ASSERT_TRUE(taskBar.ExpandScopeGroup(true));
    frame.CreatePane(app::CommandPane::kScope);
    const std::int32_t scopeGroup = taskBar.GetGroupHandle(id::kOscilloscope);
    // Asserted before the command, since the final check would also pass for a group that had
    // never been open.
    ASSERT_EQ(taskBar.GetTaskBar()->GetExpandedItem(), scopeGroup);

    wxCommandEvent event(wxEVT_MENU, app::menu_id::kOscilloscope);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    EXPECT_FALSE(frame.GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel);
    EXPECT_NE(taskBar.GetTaskBar()->GetExpandedItem(), scopeGroup);
}

TEST_F(MainFrameTaskBarTest, AParameterTaskOpensTheParameterGroupAndAnEntryAsksForItsPane)
{
    // The task text is in place before the bar is built, so the group is opened by Show itself and
    // not by a later pane change.
    MainFrame& frame = Open(MakeDrive(), true, "parameterpanel(33)");
    TaskBarPanel& taskBar = *frame.GetTaskBarController().GetPanel();
    const std::int32_t parameter = taskBar.GetGroupHandle(id::kParameter);
    EXPECT_EQ(taskBar.GetTaskBar()->GetExpandedItem(), parameter);

    std::vector<wxString> commands;
    frame.Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) {
        commands.push_back(event.GetString());
        // Skipping lets the frame's own handling go on, so recording a command does not swallow
        // it.
        event.Skip();
    });
    // The entry of group 33 is the third: all parameters, group 1, group 33.
    auto* group = dynamic_cast<zkx::TaskBarItemGroup*>(taskBar.GetTaskBar()->FindItem(parameter));
    ASSERT_NE(group, nullptr);
    // The group's entries get their places only after layout and opening, so the click waits until
    // the third entry, index 2, has an area on screen.
    zktest::PumpUntil([&] { return group->IsShownOnScreen() && !group->GetEntryClickArea(2).IsEmpty(); });
    const wxRect area = group->GetEntryClickArea(2);
    wxUIActionSimulator mouse;
    // Aims at the middle of the entry: the area's corner plus half its width and height, turned
    // into screen coordinates for the simulated mouse.
    mouse.MouseMove(group->ClientToScreen(area.GetPosition() + wxSize(area.width / 2, area.height / 2)));
    // The move is handled before the click, so the group knows which entry the mouse is over.
    zktest::Pump(std::chrono::milliseconds(50));
    mouse.MouseClick();
    zktest::PumpUntil([&] { return !commands.empty(); });
    EXPECT_EQ(commands, std::vector<wxString>{"parameterpanel(33)"});

    // The Parameter pane opened another way opens the group without a command.
    taskBar.GetTaskBar()->CollapseItem(parameter);
    // Whatever the collapse sets off is handled before the list is cleared, so it cannot be
    // mistaken for a command from the pane change below.
    zktest::Pump(std::chrono::milliseconds(50));
    commands.clear();
    frame.CreatePane(app::CommandPane::kParameter, 1);
    EXPECT_EQ(taskBar.GetTaskBar()->GetExpandedItem(), parameter);
    // A queued command would arrive only through the event loop, so the loop runs for a moment
    // before the list is expected to be empty.
    zktest::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(commands.empty());
}

} // namespace
