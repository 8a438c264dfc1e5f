/*
 * Drives the side bar through a real main window, sending the frame the menu event, text commands
 * and pane-close event it would get in use. SetUp leaves a ready document in a visible frame with
 * the switch off; the tests then look at the panel, its AUI pane, the menu item and the stored
 * settings. The layout and the list of parameters live in the configuration and outlast the panel,
 * which is what the tests of hiding and showing rely on.
 */
#include "app/main_frame.h"
#include "app/panes/side_bar_panel.h"
#include "app/program_frame_factory.h"
#include "app/program_window_makers.h"
#include "shell/inverter_document.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_family.h"
#include "feature_base/items/control_item.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/confbase.h>
#include <wx/menu.h>

namespace {

using namespace std::chrono_literals;
using zkx::DocumentState;
using zkx::NativeID;

// The least a document needs here: an empty parameter list and a drive family. SetUp adds the one
// parameter that the tests use.
class SideBarFrameCore : public zkx::InverterDocumentCore {
public:
    explicit SideBarFrameCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    const zkx::DriveFamily& Family() const override { return dravik::DravikFamily::Instance(); }
};

class MainFrameSideBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The configuration can still hold what an earlier test stored, so the count is set to 0
        // and a new side bar starts without controls.
        wxConfigBase::Get(true)->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 0L);
        document_ =
            new InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<SideBarFrameCore>(shell); });
        manager_.AddDocument(document_);
        document_->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // Gives parameter 0x60049 a label; it is the one the tests put into the side bar.
        document_->Core().GetParameters()->CreateAndSet(0x60049, L"label", zk::VariantValue(std::wstring(L"Speed")),
                                                        zk::PropertySetMode::kCreateOrStore, nullptr);
        auto* view = new InverterViewMain;
        view->OnCreate(document_, 0);
        frame_ = dynamic_cast<MainFrame*>(static_cast<wxView*>(document_->GetFirstView())->GetFrame());
        // The window menu's switch.
        item_ = frame_->GetMenuBar()->FindItem(MainFrame::kSideBarMenuId);
        ASSERT_NE(item_, nullptr);
        // Switched off before the frame is shown, so each test starts without a side bar.
        item_->Check(false);
        frame_->Show();
        document_->Core().SetState(DocumentState::kReady);
        document_->UpdateAllViews();
    }
    void TearDown() override
    {
        manager_.CloseDocuments(true);
        wxWeakRef<MainFrame> frame(frame_);
        if (frame)
            frame->Destroy();
        zktest::PumpUntil([&] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // Checking a menu item from code sends no event, so the menu command is sent after it, as a
    // click would do both.
    void Switch(bool on)
    {
        item_->Check(on);
        wxCommandEvent menu(wxEVT_MENU, MainFrame::kSideBarMenuId);
        frame_->GetEventHandler()->ProcessEvent(menu);
    }
    void Command(const wxString& text)
    {
        zkxCommandEvent event(text);
        frame_->GetEventHandler()->ProcessEvent(event);
    }
    // Refers to the manager's own entry, so changes made through it take effect at the next
    // Update. While no such pane is docked, the result is one whose IsOk is false. Fetch it again
    // after hiding or showing, as the entry is removed and added anew.
    wxAuiPaneInfo& Pane() { return frame_->GetAuiManager().GetPane("SideBar"); }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zkx::DocManager manager_;
    ProgramFrameFactory factory_;
    MainFrameFactoryInstallation factoryInstallation_{factory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    InverterDocument* document_ = nullptr;
    MainFrame* frame_ = nullptr;
    wxMenuItem* item_ = nullptr;
};

TEST_F(MainFrameSideBarTest, TheMenuSwitchShowsTheDockedSideBarAndHidesIt)
{
    EXPECT_EQ(frame_->GetSideBarController().GetPanel(), nullptr);
    // One stored control: the count is 1 and its id stands under index 0. It has to be written
    // before the switch goes on, as the panel reads it when it is made.
    wxConfigBase::Get()->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 1L);
    wxConfigBase::Get()->Write("/LastRun/Wnd/SideBar/ParameterId 0", 0x60049L);
    Switch(true);
    ASSERT_NE(frame_->GetSideBarController().GetPanel(), nullptr);
    EXPECT_EQ(frame_->GetSideBarController().GetPanel()->GetDocument(), document_);
    // Wide enough for its item, though a window that scrolls asks for little.
    ASSERT_EQ(frame_->GetSideBarController().GetPanel()->GetControls().size(), 1u);
    EXPECT_GE(Pane().best_size.x, frame_->GetSideBarController().GetPanel()->GetControls()[0]->GetBestSize().x);
    const wxAuiPaneInfo& pane = Pane();
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, frame_->GetSideBarController().GetPanel());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(pane.dock_layer, 1);
    EXPECT_EQ(pane.caption, "My Controls");
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_TRUE(pane.IsLeftDockable() && pane.IsRightDockable());
    EXPECT_FALSE(pane.IsTopDockable() || pane.IsBottomDockable());
    EXPECT_TRUE(pane.IsShown());

    Switch(false);
    EXPECT_EQ(frame_->GetSideBarController().GetPanel(), nullptr);
    // Hiding removes the pane from the AUI manager altogether, and its layout is found in the
    // settings under "Sidebar", not under the pane's name "SideBar".
    EXPECT_FALSE(Pane().IsOk());
    wxString stored;
    EXPECT_TRUE(zkx::ReadWindowString(frame_, "Sidebar", stored));
    EXPECT_TRUE(stored.Contains("name=SideBar;"));

    // A disabled switch shows nothing even when checked.
    item_->Enable(false);
    Switch(true);
    EXPECT_EQ(frame_->GetSideBarController().GetPanel(), nullptr);
}

TEST_F(MainFrameSideBarTest, HidingAndShowingKeepsThePlaceButNotAnEditedNameOrCaption)
{
    Switch(true);
    // Moves the pane as a user would by dragging. Hiding stores the new place and showing reads it
    // back.
    Pane().Left().Layer(2).BestSize(wxSize(260, 300));
    frame_->GetAuiManager().Update();
    Switch(false);
    Switch(true);
    EXPECT_EQ(Pane().dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(Pane().dock_layer, 2);

    struct Case {
        const char* stored;
        int direction;
    };
    // In AUI's layout text dir=4 means the left side. The first text is applied, but its name and
    // caption are overridden. The second also says dir=4, yet the side bar returns to the right,
    // so a text with an unknown field is not used even in part. The third is no layout at all and
    // gives the default place too.
    const Case cases[] = {
        {"name=Other;caption=Renamed;state=2099198;dir=4;layer=1;row=0;pos=1", wxAUI_DOCK_LEFT},
        {"name=SideBar;colour=red;dir=4", wxAUI_DOCK_RIGHT},
        {"garbage", wxAUI_DOCK_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Hiding writes the current layout, so the test's text has to be stored after it and
        // before the next showing.
        Switch(false);
        zkx::WriteWindowString(frame_, "Sidebar", c.stored);
        Switch(true);
        // Looked up by window and not by name, so a pane that had taken the stored name would
        // still be found and fail the check below.
        const wxAuiPaneInfo& pane = frame_->GetAuiManager().GetPane(frame_->GetSideBarController().GetPanel());
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(pane.name, "SideBar");
        EXPECT_EQ(pane.caption, "My Controls");
        EXPECT_TRUE(pane.IsShown());
        EXPECT_TRUE(pane.HasCloseButton());
        EXPECT_EQ(pane.dock_direction, c.direction);
    }
}

TEST_F(MainFrameSideBarTest, TheCloseButtonOnlySwitchesTheMenuItemOff)
{
    Switch(true);
    // Moved to the left first, so that the dir=4 checked at the end can only come from the layout
    // stored on hiding.
    Pane().Left();
    frame_->GetAuiManager().Update();
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&frame_->GetAuiManager());
    close.SetPane(&Pane());
    frame_->GetEventHandler()->ProcessEvent(close);
    // Without the veto AUI would close the pane by itself, past the controller, which stores the
    // layout and releases the panel in Hide.
    EXPECT_TRUE(close.GetVeto());
    EXPECT_FALSE(item_->IsChecked());
    EXPECT_NE(frame_->GetSideBarController().GetPanel(), nullptr) << "the posted command hides it";
    // The command that hides the side bar was posted, so it runs only once the event loop does.
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame_->GetSideBarController().GetPanel() == nullptr; }));
    wxString stored;
    EXPECT_TRUE(zkx::ReadWindowString(frame_, "Sidebar", stored));
    EXPECT_TRUE(stored.Contains("dir=4;")) << stored;
}

TEST_F(MainFrameSideBarTest, CommandsShowTheSideBarAddToItAndNameIt)
{
    // 393289 is 0x60049 in decimal. The switch is off here, so the command has to tick it and show
    // the side bar before it can add the control.
    Command("add2sidebar(393289)");
    EXPECT_TRUE(item_->IsChecked());
    ASSERT_NE(frame_->GetSideBarController().GetPanel(), nullptr);
    ASSERT_EQ(frame_->GetSideBarController().GetPanel()->GetControls().size(), 1u);
    EXPECT_EQ(frame_->GetSideBarController().GetPanel()->GetControls()[0]->GetValueId(), NativeID{0x60049});

    Command("setsidebarname(Cockpit)");
    EXPECT_EQ(frame_->GetSideBarController().GetPanel()->GetName(), "Cockpit");
    // Controls are kept under the panel's name: nothing is stored under "Cockpit", so the renamed
    // side bar is empty.
    EXPECT_TRUE(frame_->GetSideBarController().GetPanel()->GetControls().empty());
    EXPECT_EQ(frame_->GetSideBarController().GetText(), "Cockpit");

    // Hidden: the command shows the side bar again, under the new name.
    Switch(false);
    Command("setsidebarname(SideBar)");
    EXPECT_TRUE(item_->IsChecked());
    ASSERT_NE(frame_->GetSideBarController().GetPanel(), nullptr);
    EXPECT_EQ(frame_->GetSideBarController().GetPanel()->GetName(), "SideBar");
    // Back under the name "SideBar", the control added at the start of the test returns from the
    // settings.
    ASSERT_EQ(frame_->GetSideBarController().GetPanel()->GetControls().size(), 1u);
}

} // namespace
