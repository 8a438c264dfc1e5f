// The program's window makers: a maker for every key, and the main window's
// commands making their windows through the installed table only.

#include "app/program_window_makers.h"

#include "app/frame_command_test_support.h"
#include "app/main_frame.h"
#include "app/model/main_menu_model.h"
#include "app/program_frame_factory.h"
#include "shell/dravik_document.h"
#include "shell/inverter_view_main.h"
#include "shell/main_panel.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/test_windows.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <vector>

namespace {

namespace id = app::menu_id;

// Goes through the key values from 0 to kWindowKeyCount - 1, so a key added within that range
// without a maker fails here and its number is printed.
TEST(ProgramWindowMakers, EveryKeyHasAMaker)
{
    WindowMakers makers = MakeProgramWindowMakers();
    for (std::size_t i = 0; i < kWindowKeyCount; ++i)
        EXPECT_TRUE(makers.Has(static_cast<WindowKey>(i))) << i;
}

// A Dravik document shown in the program's main window, with the program's
// makers installed.
class MadeWindows : public testing::Test {
protected:
    // The document is added to the manager before the view is created. Creating the view brings up
    // the main window through the installed factory, and the frame is then read back from the
    // document's first view.
    MadeWindows()
    {
        manager_.AddDocument(document_);
        (new InverterViewMain)->OnCreate(document_, 0);
        frame_ = dynamic_cast<MainFrame*>(static_cast<wxView*>(document_->GetFirstView())->GetFrame());
    }
    // Documents close first, while their windows still exist. The frames are then cut off from the
    // manager, which is a member and goes away after this body.
    ~MadeWindows() override
    {
        manager_.CloseDocuments(true);
        // Works on a copy, as frames leave the global list when they are destroyed.
        for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            open->ClearDocManager();
            open->Destroy();
        }
        // Destroying a top-level window is deferred to the event loop, so the loop has to run
        // until the last frame is gone; the services and makers are still installed meanwhile.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // The event is processed at once and not posted, so a command's effects can be checked as soon
    // as this returns.
    static void Choose(MainFrame& frame, int menuId)
    {
        wxCommandEvent event(wxEVT_MENU, menuId);
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
    }

    // Compares the beginning of the message only, so the code counts whatever text follows it.
    size_t Reports(const wchar_t* code) const
    {
        return std::count_if(services_.messageBoxes.begin(), services_.messageBoxes.end(),
                             [&](const auto& box) { return box.message.starts_with(code); });
    }

    // The order of these members matters. Each installation comes after the object it installs and
    // is therefore undone before that object is destroyed.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    ProgramFrameFactory factory_;
    MainFrameFactoryInstallation factoryInstallation_{factory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    // Refers to windowMakers_ itself, so a maker that a test sets there later is used from then
    // on.
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    frame_test::RecordingDialogs dialogs_;
    zkx::DocManager manager_;
    DravikDocument* document_ = new DravikDocument;
    MainFrame* frame_ = nullptr;
};

class RecordedWindows : public MadeWindows {
protected:
    // The base constructor has already made the main window with the program's own makers, so the
    // recording starts with what a test asks for afterwards.
    RecordedWindows() { recording_.SetInto(windowMakers_); }

    std::vector<WindowKey> MadeKeys() const
    {
        std::vector<WindowKey> keys;
        for (const auto& made : recording_.made)
            keys.push_back(made.key);
        return keys;
    }

    zktest::RecordingWindows recording_;
};

TEST_F(RecordedWindows, TheControlCommandMakesTheSetFrameForTheDocument)
{
    Choose(*frame_, id::kControl);
    ASSERT_EQ(MadeKeys(), std::vector<WindowKey>{WindowKey::ControlFrame});
    const WindowRequest& request = recording_.made[0].request;
    EXPECT_EQ(request.document, document_);
    EXPECT_EQ(request.title, "Control");
    EXPECT_EQ(request.name, "frame");
    // The view is found under "control", while the name requested for the window is "frame"; the
    // two are independent.
    wxView* view = document_->FindView("control");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(request.view, view);
    EXPECT_NE(view->GetFrame(), nullptr);

    // Asked again, the frame comes to the front: nothing new is made.
    Choose(*frame_, id::kControl);
    EXPECT_EQ(recording_.made.size(), 1u);
}

TEST_F(RecordedWindows, TheActualValuesPaneIsTheSetPane)
{
    frame_->CreatePane(app::CommandPane::kActualValues);
    ASSERT_EQ(MadeKeys(), std::vector<WindowKey>{WindowKey::ActualValuesMainPanel});
    EXPECT_EQ(recording_.made[0].request.document, document_);
    EXPECT_EQ(recording_.made[0].request.parent, frame_);
    ASSERT_NE(frame_->GetCurrentPane(), nullptr);
    // The recording's own pane name shows that the frame took the window the maker returned and
    // did not build another.
    EXPECT_EQ(frame_->GetCurrentPane()->GetName(), zktest::RecordingWindows::kPaneName);
    EXPECT_TRUE(frame_->GetCurrentPane()->IsShown());
}

TEST_F(RecordedWindows, TheParameterMenuHandlesItsCommandsWhileItsPaneShows)
{
    frame_->CreatePane(app::CommandPane::kParameter, 3);
    ASSERT_EQ(MadeKeys(), std::vector<WindowKey>{WindowKey::ParameterMenu});
    EXPECT_EQ(recording_.made[0].request.parent, frame_);
    EXPECT_EQ(recording_.menusAlive, 1);
    EXPECT_NE(frame_->GetMenuBar()->FindItem(zktest::RecordingWindows::kMenuItemId), nullptr);
    // The item belongs to the recorded menu, so the count rises only if the frame passes its
    // commands on to that menu.
    Choose(*frame_, zktest::RecordingWindows::kMenuItemId);
    EXPECT_EQ(recording_.menuCommands, 1);

    // Another pane replaces the parameter pane, and the menu goes with it: the object is
    // destroyed, its item leaves the menu bar, and the same command sent again no longer counts.
    frame_->CreatePane(app::CommandPane::kActualValues);
    EXPECT_EQ(recording_.menusAlive, 0);
    EXPECT_EQ(frame_->GetMenuBar()->FindItem(zktest::RecordingWindows::kMenuItemId), nullptr);
    Choose(*frame_, zktest::RecordingWindows::kMenuItemId);
    EXPECT_EQ(recording_.menuCommands, 1);
}

TEST_F(RecordedWindows, TheProfinetNameCommandRunsTheSetDialog)
{
    Choose(*frame_, id::kProfinetName);
    ASSERT_EQ(MadeKeys(), std::vector<WindowKey>{WindowKey::ProfinetNameDialog});
    const WindowRequest& request = recording_.made[0].request;
    EXPECT_EQ(request.document, document_);
    EXPECT_EQ(request.parent, frame_);
    EXPECT_EQ(request.title, "PROFINET Name : Inverter");
    // A dialog that the program ran by itself would be noted here, so an empty list shows that the
    // maker from the table was used.
    EXPECT_TRUE(dialogs_.modalDialogs.empty()) << "a dialog ran instead of the set one";
}

TEST_F(MadeWindows, TheParameterPaneAsksForItsGroupAndAPaneMadeOfNothingLeavesTheCentreEmpty)
{
    std::vector<int> groups;
    // Replaces a single maker in the installed table with one that notes the group and makes no
    // window.
    windowMakers_.Set(WindowKey::ParameterMainPanel, [&](const WindowRequest& request) -> MainPanel* {
        groups.push_back(request.group);
        return nullptr;
    });
    // A real pane comes first, so the null below shows that the old pane was taken away and not
    // that there never was one.
    frame_->CreatePane(app::CommandPane::kActualValues);
    frame_->CreatePane(app::CommandPane::kParameter, 0x22);
    EXPECT_EQ(groups, std::vector<int>{0x22});
    EXPECT_EQ(frame_->GetCurrentPane(), nullptr);
    // Refreshing the side bar and updating the menus have to work with no pane in the centre.
    frame_->GetSideBarController().RefreshValues();
    frame_->GetMenus().UpdateMenus();
}

TEST_F(MadeWindows, WithAnEmptyTableTheWindowCommandsMakeNothingAndReportEachKeyOnce)
{
    // Installed over the fixture's full table only now, when the main window already exists.
    WindowMakers empty;
    WindowMakersInstallation emptyInstallation{empty};
    const size_t windows = wxTopLevelWindows.size();
    // The second round repeats the same requests and must add no report: nine in the end, where
    // reporting every failure would give eighteen.
    for (int round = 0; round < 2; ++round) {
        Choose(*frame_, id::kControl);
        Choose(*frame_, id::kParameter);
        frame_->CreatePane(app::CommandPane::kActualValues);
        EXPECT_EQ(frame_->GetCurrentPane(), nullptr);
        frame_->CreatePane(app::CommandPane::kScope);
        EXPECT_FALSE(frame_->GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel);
        frame_->CreatePane(app::CommandPane::kParameter, 0);
        EXPECT_EQ(frame_->GetMenuBar()->FindMenu("&Parameter"), wxNOT_FOUND);
        Choose(*frame_, id::kProfinetName);
        Choose(*frame_, MainFrame::kPaybackId);
    }
    // The same number of top-level windows as before shows that no half-made frame or dialog was
    // left behind.
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
    EXPECT_TRUE(dialogs_.modalDialogs.empty());
    // Control and parameter frames, the actual values, scope and parameter
    // panes, the oscilloscope and parameter menus, two dialogs.
    EXPECT_EQ(Reports(L"E99998"), 9u);
}

} // namespace
