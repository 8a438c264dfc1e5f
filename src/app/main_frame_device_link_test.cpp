// The main window's device commands against dravik-emu on one end of a
// socat pair mapped as COM3: Connect through the port chooser clicked by
// the test, Reset, factory settings written from a file, the drive
// switched off and on under the side bar, and the PC's manual control from
// the control sheet.

#include "app/disconnect_toggle_test_support.h"
#include "app/main_frame.h"
#include "app/panes/schematic_main_panel.h"
#include "app/panes/side_bar_panel.h"
#include "app/program_windows_test_support.h"
#include "documents/select_com_port_dialog.h"
#include "shell/dravik_device_document.h"
#include "shell/inverter_view.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/description_sources.h"
#include "panels/control/control_frame.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_pc_on_off.h"
#include "feature_base/items/control_item_setpoint.h"
#include "feature_base/items/control_item_with_led.h"
#include "panels/control/control_main_panel.h"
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
#include <vector>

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

std::vector<zkx::NativeID> ValueIds(const std::vector<ControlItem*>& items)
{
    std::vector<zkx::NativeID> ids;
    for (const ControlItem* item : items)
        ids.push_back(item->GetProperties().GetULong(L"valueid", 0));
    return ids;
}

template <class Item>
Item* FindItem(const std::vector<ControlItem*>& items, zkx::NativeID id)
{
    for (ControlItem* item : items)
        if (item->GetProperties().GetULong(L"valueid", 0) == id)
            return dynamic_cast<Item*>(item);
    return nullptr;
}

class DriveOnCom3Test : public testing::Test {
protected:
    explicit DriveOnCom3Test(const char* fixture)
        : emulator_{folder_.Path(), DRAVIK_EMU, std::string(FIXTURES "/") + fixture, {"--log", frames_.string()}}
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
        services_.SetAccessLevel(5);
    }
    ~DriveOnCom3Test() override { zkx::SetDescriptionSources(previousSources_); }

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

    // The control sheet in a frame of its own, as the Tools menu opens it:
    // its picture is taken, and its items' value ids answered once it closed.
    std::vector<zkx::NativeID> ShowControlFrame(DravikDeviceDocument* document, const char* screenshot)
    {
        wxView* view = ShowInverterView(document, InverterView::Control);
        auto* controlFrame = view ? dynamic_cast<ControlFrame*>(view->GetFrame()) : nullptr;
        if (controlFrame == nullptr) {
            ADD_FAILURE() << "no control frame";
            return {};
        }
        EXPECT_TRUE(zktest::PumpUntil([&] { return controlFrame->IsShownOnScreen(); }));
        zktest::Pump(300ms);
        EXPECT_TRUE(zktest::TakeScreenshot(ShotPath(screenshot)));
        std::vector<zkx::NativeID> ids = ValueIds(controlFrame->GetControlItems());
        controlFrame->Close();
        EXPECT_TRUE(zktest::PumpUntil([&] { return document->FindView("control") == nullptr; }));
        return ids;
    }

    // The event a person's click gives, so no other window on the display
    // can take it.
    static void Send(wxWindow* window, wxEventType type)
    {
        wxCommandEvent event(type, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    // Ticks an override box: the first of the document asks in the warning,
    // which is acknowledged and continued (its picture taken when named).
    static void TickOverrideThroughTheWarning(wxCheckBox* box, const char* screenshot = nullptr)
    {
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check", &dialog));
            ASSERT_NE(check, nullptr);
            check->SetValue(true);
            Send(check, wxEVT_CHECKBOX);
            wxWindow* goOn = dialog.FindWindow(wxID_FORWARD);
            ASSERT_TRUE(goOn->IsEnabled());
            if (screenshot) {
                zktest::Pump(200ms);
                EXPECT_TRUE(zktest::TakeScreenshot(ShotPath(screenshot)));
            }
            Send(goOn, wxEVT_BUTTON);
        });
        box->SetValue(true);
        Send(box, wxEVT_CHECKBOX);
        EXPECT_TRUE(answer.Answered());
    }

    // "5" on a setpoint slider asks for half the range.
    static void PressFive(wxSlider* slider)
    {
        wxKeyEvent five(wxEVT_KEY_DOWN);
        five.m_keyCode = '5';
        five.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(five);
    }

    // Closes the document, answering the question to write first with
    // Discard.
    void CloseDiscarding(DravikDeviceDocument* document)
    {
        zktest::ModalAnswer discard([](wxDialog& dialog) {
            if (wxWindow* button = dialog.FindWindow(zk::message_id::kClose))
                zktest::Click(button);
            else
                dialog.EndModal(zk::message_id::kClose);
        });
        EXPECT_TRUE(windows_.Manager().CloseDocument(document));
    }

    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-device-commands-link"};
    const fs::path frames_ = folder_.Path() / "frames.log";
    zktest::EmulatorOnCom3 emulator_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::ProgramWindows windows_{services_, 5};
};

// A small drive, which the PC controls through the setpoint controller.
class MainFrameDeviceLinkTest : public DriveOnCom3Test {
protected:
    MainFrameDeviceLinkTest() : DriveOnCom3Test("m-3.90.fixture") {}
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
    EXPECT_TRUE(document->Core().Link().IsConnected());
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("side_bar_back.png")));
}

// Taken offline and back with the menu item and the tool; asking to
// reconnect while the drive is online keeps the link, which still answers.
TEST_F(MainFrameDeviceLinkTest, ReconnectingADriveThatIsOnlineKeepsItOnline)
{
    MainFrame* frame = &windows_.NewMainFrame();
    // The tools' pictures are read where they are drawn.
    frame->GetMainToolBar().SetToolImageProgramFile(fs::path(ZK_SOURCE_FOLDER) / "dravikpc");
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    const zkx::DriveLink& link = document->Core().Link();
    // Connect offers the ports for another drive; cancelled, this one is
    // left as it was.
    {
        zktest::ModalAnswer cancel(
            [&](wxDialog& dialog) {
                auto* chooser = dynamic_cast<zkx::SelectComPortDialog*>(&dialog);
                ASSERT_NE(chooser, nullptr);
                ASSERT_TRUE(zktest::PumpUntil([&] { return chooser->IsProbeFinished(); }, 20s));
                zktest::Click(dialog.FindWindow(wxID_CANCEL));
            },
            60s);
        Choose(*frame, kConnect);
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_TRUE(zktest::PumpUntil([&] { return link.IsConnected(); }, 60s)) << "after Connect";

    zktest::ToggleDisconnect(*frame, link,
                             {
                                 {"reconnect by the item while online", false, false},
                                 {"disconnect by the tool", true, true},
                                 {"reconnect by the item", false, false},
                                 {"reconnect by the tool while online", true, false},
                             });
    // The drive still answers: a reset reaches it.
    const int resetsBefore = Frames(" > 0 WR_TABLE ", " 80") + Frames(" > 0 WR_TABLE ", " c0");
    Choose(*frame, kReset);
    EXPECT_TRUE(zktest::PumpUntil(
        [&] { return Frames(" > 0 WR_TABLE ", " 80") + Frames(" > 0 WR_TABLE ", " c0") > resetsBefore; }, 30s));
    ExpectOnlyActualValueReports();
}

TEST_F(MainFrameDeviceLinkTest, FactorySettingsFromAFileReachTheDrive)
{
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    zkx::InverterDocumentCore& core = document->Core();
    // The factory-settings file of the drive's firmware, written the way a
    // parameter file is, in a program folder of the test's own.
    core.Files().SetProgramFolder(folder_.Path());
    core.Files().FindFactorySettings();
    const fs::path factoryFile(core.Files().GetFactorySettingsPath());
    ASSERT_FALSE(factoryFile.empty());
    fs::create_directories(factoryFile.parent_path());
    ASSERT_TRUE(core.Files().WriteParameterFile(factoryFile.wstring(), dravik::MakeDravikFileHeader()));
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
// the document without writing gives the drive back with setpoint 0. (This
// drive has the setpoint controller, not the PC setpoint and PC on/off.)
TEST_F(MainFrameDeviceLinkTest, ManualControlFromTheControlPaneReachesTheDriveAndClosingEndsIt)
{
    constexpr zkx::NativeID kSetpoint = 0xD005B;
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    ShowControlFrame(document, "control_frame.png");

    frame->CreatePane(app::CommandPane::kControl);
    auto* pane = dynamic_cast<ControlMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    auto* setpoint = FindItem<SetpointItemBase>(pane->GetControlItems(), kSetpoint);
    ASSERT_NE(setpoint, nullptr);
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("control_pane.png")));

    TickOverrideThroughTheWarning(setpoint->GetOverrideBox()->GetCheckBox(), "manual_control_warning.png");
    zkx::InverterDocumentCore& core = document->Core();
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Values().GetBool(kSetpoint, L"manual override", false); }));
    Send(setpoint->GetStartButton(), wxEVT_TOGGLEBUTTON);
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Values().GetBool(kSetpoint, L"spc is started", false); }));
    const int setpointsBefore = Frames(" WR_TABLE ", "table=108 ");

    // Half the range is 50 %, a float on the wire.
    PressFive(setpoint->GetSlider());
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=108 ", " 00004842") == 1; }, 30s));
    EXPECT_GT(Frames(" WR_TABLE ", "table=108 "), setpointsBefore);

    const int zerosBefore = Frames("table=108 ", " 00000000");
    CloseDiscarding(document);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=108 ", " 00000000") > zerosBefore; }, 30s))
        << "setpoint 0";
    ExpectOnlyActualValueReports();
}

// A drive that takes its setpoint and its on/off command from the PC.
class PcControlLinkTest : public DriveOnCom3Test {
protected:
    PcControlLinkTest() : DriveOnCom3Test("pc-control.fixture") {}
};

// The sheet offers the drive's PC setpoint and PC on/off under their
// sources; the override and a setpoint of half the range reach the drive,
// and so do the on/off item's enable and start. Closing the document
// without writing gives the drive back: setpoint 0 and the on/off command
// off.
TEST_F(PcControlLinkTest, PcSetpointAndOnOffReachTheDriveAndClosingSwitchesBothOff)
{
    constexpr zkx::NativeID kPcSetpoint = 0xD005D;
    constexpr zkx::NativeID kPcOnOff = 0xD005E;
    MainFrame* frame = &windows_.NewMainFrame();
    DravikDeviceDocument* document = ConnectThroughTheChooser(*frame);
    ASSERT_NE(document, nullptr);
    zkx::InverterDocumentCore& core = document->Core();
    ASSERT_TRUE(core.Values().HasParameter(kPcSetpoint) && core.Values().HasParameter(kPcOnOff));
    EXPECT_FALSE(core.Values().HasParameter(0xD005B)) << "the setpoint controller is the smaller drives'";

    // Column 1, then the stimulated inputs of column 2; a gap of 20
    // pixels parts the setpoint from the on/off.
    const std::vector<zkx::NativeID> columnOne = {0x20005, kPcSetpoint, 0x20007, kPcOnOff, 0xD000B};
    std::vector<zkx::NativeID> shown = ShowControlFrame(document, "pc_control_frame.png");
    shown.resize(std::min(shown.size(), columnOne.size()));
    EXPECT_EQ(shown, columnOne) << "the frame";
    frame->CreatePane(app::CommandPane::kControl);
    auto* pane = dynamic_cast<ControlMainPanel*>(frame->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    const std::vector<ControlItem*>& items = pane->GetControlItems();
    ASSERT_GE(items.size(), columnOne.size());
    const std::vector<ControlItem*> first(items.begin(), items.begin() + columnOne.size());
    EXPECT_EQ(ValueIds(first), columnOne) << "the pane";
    EXPECT_EQ(items[2]->GetRect().y - items[1]->GetRect().GetBottom() - 1, 20) << "the spacer";
    auto* setpoint = FindItem<SetpointItemBase>(items, kPcSetpoint);
    auto* onOff = FindItem<ControlItemPCOnOff>(items, kPcOnOff);
    ASSERT_TRUE(setpoint != nullptr && onOff != nullptr);
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("pc_control_pane.png")));

    TickOverrideThroughTheWarning(setpoint->GetOverrideBox()->GetCheckBox());
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Values().GetBool(kPcSetpoint, L"manual override", false); }));
    PressFive(setpoint->GetSlider());
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=108 ", "len=4 00004842") > 0; }, 30s))
        << "50 %";

    // The warning was acknowledged for the document: the on/off item's
    // enable goes straight to the drive, as channel 1118 plus the run state.
    wxCheckBox* enable = onOff->GetCheckBox()->GetCheckBox();
    enable->SetValue(true);
    Send(enable, wxEVT_CHECKBOX);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=186 ", "len=4 5e040000") > 0; }, 30s))
        << "enabled, stopped";
    Send(onOff->GetStartButton(), wxEVT_TOGGLEBUTTON);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("table=186 ", "len=4 5f040000") > 0; }, 30s))
        << "started";

    const int setpointZeros = Frames("table=108 ", "len=4 00000000");
    const int onOffZeros = Frames("table=186 ", "len=4 00000000");
    CloseDiscarding(document);
    EXPECT_TRUE(zktest::PumpUntil(
        [&] {
            return Frames("table=108 ", "len=4 00000000") > setpointZeros &&
                   Frames("table=186 ", "len=4 00000000") > onOffZeros;
        },
        30s))
        << "setpoint 0 and the on/off command off";
    ExpectOnlyActualValueReports();
}

} // namespace
