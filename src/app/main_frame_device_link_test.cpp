// The main window's device commands against dravik-emu on one end of a
// socat pair mapped as COM3: Connect through the port chooser clicked by
// the test, Reset, factory settings written from a file, and the drive
// switched off and on under the side bar.

#include "app/main_frame.h"
#include "app/panes/schematic_main_panel.h"
#include "app/panes/side_bar_panel.h"
#include "app/program_windows_test_support.h"
#include "documents/select_com_port_dialog.h"
#include "documents/ui/dravik_device_document.h"
#include "documents/ui/inverter_view.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/description_sources.h"
#include "panels/control_frame.h"
#include "panels/control_item.h"
#include "panels/control_item_setpoint.h"
#include "panels/control_item_with_led.h"
#include "panels/control_main_panel.h"
#include "zkx/widgets/check_box.h"
#include "support/emulator_frame_log.h"
#include "support/emulator_on_com3.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kConnect = 6001;
constexpr int kFactorySettings = 6008;
constexpr int kReset = 8062;

std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// Clicks the list entry as a person would.
bool ClickEntry(wxListBox& list, const wxString& name)
{
    const int index = list.FindString(name, true);
    if (index == wxNOT_FOUND || !zktest::PumpUntil([&] { return list.IsShownOnScreen(); }))
        return false;
    const wxSize size = list.GetClientSize();
    for (int y = 1; y < size.y; y += 2) {
        if (list.HitTest(size.x / 2, y) != index)
            continue;
        zktest::Pump(200ms);
        wxUIActionSimulator simulator;
        simulator.MouseMove(list.ClientToScreen(wxPoint(size.x / 2, y + 4)));
        zktest::Pump(50ms);
        simulator.MouseClick();
        return zktest::PumpUntil([&] { return list.GetSelection() == index; });
    }
    return false;
}

class MainFrameDeviceLinkTest : public testing::Test {
protected:
    MainFrameDeviceLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
        services_.SetAccessLevel(5);
    }
    ~MainFrameDeviceLinkTest() override { zkx::SetDescriptionSources(previousSources_); }

    int Frames(const std::string& frame, const std::string& detail) const
    {
        return zktest::CountFrameLogLines(frames_, frame, detail);
    }

    // The emulator's drive holds no actual-value tables (group 6): their
    // reads are refused and reported; any other report is a fault.
    void ExpectOnlyActualValueReports() const
    {
        for (const auto& box : services_.messageBoxes)
            if (box.message.find(L" #0006") != 4)
                ADD_FAILURE() << std::string(box.message.begin(), box.message.end());
    }

    static void Choose(MainFrame& frame, int menuId)
    {
        wxCommandEvent event(wxEVT_MENU, menuId);
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
    }

    // Connect, with COM3 clicked in the chooser, until the cockpit of a
    // ready drive shows.
    DravikDeviceDocument* ConnectThroughTheChooser(MainFrame& frame)
    {
        wxString chosen;
        {
            zktest::ModalAnswer answer(
                [&](wxDialog& dialog) {
                    auto* chooser = dynamic_cast<zkx::SelectComPortDialog*>(&dialog);
                    ASSERT_NE(chooser, nullptr);
                    ASSERT_TRUE(zktest::PumpUntil([&] { return chooser->IsProbeFinished(); }, 20s));
                    auto* ports = wxDynamicCast(dialog.FindWindow(zkx::SelectComPortDialog::kPortListId), wxListBox);
                    ASSERT_NE(ports, nullptr);
                    ASSERT_TRUE(ClickEntry(*ports, "COM3"));
                    wxWindow* ok = dialog.FindWindow(wxID_OK);
                    ASSERT_TRUE(zktest::PumpUntil([&] { return ok->IsEnabled(); }));
                    chosen = chooser->GetPortString();
                    zktest::Click(ok);
                },
                60s);
            Choose(frame, kConnect);
            EXPECT_TRUE(answer.Answered());
        }
        EXPECT_EQ(chosen, "serial.ziv:COM3");
        auto* document = dynamic_cast<DravikDeviceDocument*>(frame.GetDocument());
        if (!document)
            return nullptr;
        EXPECT_TRUE(zktest::PumpUntil(
            [&] {
                auto* pane = dynamic_cast<SchematicMainPanel*>(frame.GetCurrentPane());
                return document->Core().GetState() == zkx::DocumentState::kReady && pane &&
                       pane->GetDocument() == document;
            },
            60s))
            << static_cast<int>(document->Core().GetState());
        return document;
    }

    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-device-commands-link"};
    const fs::path frames_ = folder_.Path() / "frames.log";
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), DRAVIK_EMU, FIXTURES "/m-3.90.fixture", {"--log", frames_.string()}};
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::ProgramWindows windows_{services_, 5};
};

TEST_F(MainFrameDeviceLinkTest, ConnectReachesTheCockpitAndResetRestartsTheDrive)
{
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(windows_.Manager().GetHistoryFilesCount(), 0u) << "no port stays in the recent files";

    ASSERT_EQ(Frames(" > 0 WR_TABLE ", " 80") + Frames(" > 0 WR_TABLE ", " c0"), 0);
    Choose(*frame, kReset);
    EXPECT_TRUE(zktest::PumpUntil(
        [&] { return Frames(" > 0 WR_TABLE ", " 80") + Frames(" > 0 WR_TABLE ", " c0") == 1; }, 30s));
    ExpectOnlyActualValueReports();
}

// The drive is switched off and on again: the side bar's values turn grey
// while nobody answers and come back live once the drive is back.
TEST_F(MainFrameDeviceLinkTest, SideBarValuesAreStaleWhileTheDriveIsOffAndLiveWhenItIsBack)
{
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    SideBarPanel* sideBar = frame->GetSideBarController().GetPanel();
    ASSERT_NE(sideBar, nullptr);
    // An LED shows its state without a stale look; every value shown as
    // text greys once it is older than the freshness allows.
    std::vector<ControlItem*> items;
    for (ControlItem* item : sideBar->GetControls())
        if (item->IsRealItem() && dynamic_cast<ControlItemWithLed*>(item) == nullptr)
            items.push_back(item);
    ASSERT_FALSE(items.empty());
    const auto all = [&](bool stale) {
        return std::all_of(items.begin(), items.end(), [&](ControlItem* item) { return item->ShowsStaleValue() == stale; });
    };
    // The values read while connecting may be older than that by the time
    // the drive is ready: the refresh ticks read them again.
    EXPECT_TRUE(zktest::PumpUntil([&] { return all(false); }, 60s)) << "live once the refresh reads them";
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("side_bar_live.png")));

    emulator_.Stop();
    EXPECT_TRUE(zktest::PumpUntil([&] { return all(true); }, 60s)) << "grey while the drive is off";
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("side_bar_stale.png")));
    EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kReady) << "the document waits for its drive";

    emulator_.Start();
    EXPECT_TRUE(zktest::PumpUntil([&] { return all(false); }, 60s)) << "live again once the drive answers";
    EXPECT_TRUE(document->Core().IsConnected());
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("side_bar_back.png")));
}

TEST_F(MainFrameDeviceLinkTest, FactorySettingsFromAFileReachTheDrive)
{
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    zkx::InverterDocumentCore& core = document->Core();
    // The factory-settings file of the drive's firmware, written the way a
    // parameter file is, in a program folder of the test's own.
    core.SetProgramFolder(folder_.Path());
    core.FindFactorySettings();
    const fs::path factoryFile(core.GetFactorySettingsPath());
    ASSERT_FALSE(factoryFile.empty());
    fs::create_directories(factoryFile.parent_path());
    ASSERT_TRUE(core.WriteParameterFile(factoryFile.wstring(), dravik::MakeDravikFileHeader()));
    document->Modify(false);
    const int writesBefore = Frames(" > 0 WR_", "");

    wxString question;
    {
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            question = dialog.GetTitle();
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("factory_settings_question.png")));
            zktest::Click(dialog.FindWindow(wxID_OK));
        });
        Choose(*frame, kFactorySettings);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(question, "Factory Settings : Inverter");
    EXPECT_GT(Frames(" > 0 WR_", ""), writesBefore) << "the file's values were written to the drive";
    ExpectOnlyActualValueReports();
}

// The PC takes the drive over from the control pane after the warning: the
// override, start and a setpoint of half the range reach the drive; closing
// the document without writing gives the drive back with setpoint 0. (The
// emulator's drive has the setpoint controller, not the PC setpoint and PC
// on/off.)
TEST_F(MainFrameDeviceLinkTest, ManualControlFromTheControlPaneReachesTheDriveAndClosingEndsIt)
{
    constexpr zkx::NativeID kSetpoint = 0xD005B;
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    // The same sheet in a frame of its own, as the Tools menu opens it.
    wxView* view = ShowInverterView(document, InverterView::Control);
    ASSERT_NE(view, nullptr);
    auto* controlFrame = dynamic_cast<ControlFrame*>(view->GetFrame());
    ASSERT_NE(controlFrame, nullptr);
    ASSERT_TRUE(zktest::PumpUntil([&] { return controlFrame->IsShownOnScreen(); }));
    zktest::Pump(300ms);
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("control_frame.png")));
    controlFrame->Close();
    ASSERT_TRUE(zktest::PumpUntil([&] { return document->FindView("control") == nullptr; }));

    frame->CreateControlPane();
    auto* pane = dynamic_cast<ControlMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    SetpointItemBase* setpoint = nullptr;
    for (ControlItem* item : pane->GetControlItems())
        if (item->GetProperties().GetULong(L"valueid", 0) == kSetpoint)
            setpoint = dynamic_cast<SetpointItemBase*>(item);
    ASSERT_NE(setpoint, nullptr);
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("control_pane.png")));

    // The events a person's clicks give, so no other window on the display
    // can take them.
    const auto send = [](wxWindow* window, wxEventType type) {
        wxCommandEvent event(type, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    {
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check", &dialog));
            ASSERT_NE(check, nullptr);
            check->SetValue(true);
            send(check, wxEVT_CHECKBOX);
            wxWindow* goOn = dialog.FindWindow(wxID_FORWARD);
            ASSERT_TRUE(goOn->IsEnabled());
            zktest::Pump(200ms);
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("manual_control_warning.png")));
            send(goOn, wxEVT_BUTTON);
        });
        wxCheckBox* box = setpoint->GetOverrideBox()->GetCheckBox();
        box->SetValue(true);
        send(box, wxEVT_CHECKBOX);
        EXPECT_TRUE(answer.Answered());
    }
    zkx::InverterDocumentCore& core = document->Core();
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.GetBool(kSetpoint, L"manual override", false); }));
    send(setpoint->GetStartButton(), wxEVT_TOGGLEBUTTON);
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.GetBool(kSetpoint, L"spc is started", false); }));
    const int setpointsBefore = Frames(" WR_TABLE ", "table=108 ");

    // "5" on the slider asks for half the range: 50 %, a float on the wire.
    wxKeyEvent five(wxEVT_KEY_DOWN);
    five.m_keyCode = '5';
    five.SetEventObject(setpoint->GetSlider());
    setpoint->GetSlider()->GetEventHandler()->ProcessEvent(five);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=108 ", " 00004842") == 1; }, 30s));
    EXPECT_GT(Frames(" WR_TABLE ", "table=108 "), setpointsBefore);

    const int zerosBefore = Frames("table=108 ", " 00000000");
    zktest::ModalAnswer discard([](wxDialog& dialog) {
        if (wxWindow* button = dialog.FindWindow(zk::message_id::kClose))
            zktest::Click(button);
        else
            dialog.EndModal(zk::message_id::kClose);
    });
    EXPECT_TRUE(windows_.Manager().CloseDocument(document));
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=108 ", " 00000000") > zerosBefore; }, 30s))
        << "setpoint 0";
    ExpectOnlyActualValueReports();
}

} // namespace
