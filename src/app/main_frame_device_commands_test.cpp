// The main window's device commands with a drive of no family: connecting
// through an answered port chooser, going offline and back from the menu or
// the tool bar, changing the access level, and the dialogs of the drive's
// network functions and factory settings.

#include "app/frame_command_test_support.h"
#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/program_window_makers.h"
#include "commissioning/tftp_firmware_update_dialog.h"
#include "shell/inverter_document.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace id = app::menu_id;
using namespace std::chrono_literals;

// Drives real main windows by sending them menu, tool and update events, while recorded services,
// scripted dialogs and fake documents stand in for the program and the drive. The fixture makes
// frames at a chosen access level, shows a document in them and tears them down before the
// documents go. A test typically prepares an answer for the dialog, calls Choose, which returns
// once the handler has, and then looks at the frame, the recent files or the hooks of the fake
// core. ShotPath puts screenshots into ZK_SCREENSHOT_DIR, or into HOME when that is not set.
std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// Opening a path puts it into the recent files, as the program's manager
// does once a document opened; the document itself is not made.
class HistoryDocManager : public zkx::DocManager {
public:
    // Returning nullptr tells the caller that no document was made, so a test can check the path
    // and flags without a drive.
    wxDocument* CreateDocument(const wxString& path, long flags) override
    {
        created.emplace_back(path, flags);
        AddFileToHistory(path);
        return nullptr;
    }
    std::vector<std::pair<wxString, long>> created;
};

class MainFrameDeviceCommands : public testing::Test {
protected:
    // Gathers weak references first, since destroying frames changes the list being walked and a
    // frame may already be gone when its turn comes. The body runs before the members are
    // destroyed, which is what keeps documents_ alive until no frame shows them.
    ~MainFrameDeviceCommands() override
    {
        std::vector<wxWeakRef<MainFrame>> frames;
        for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames())
            if (auto* mainFrame = dynamic_cast<MainFrame*>(frame))
                frames.emplace_back(mainFrame);
        for (auto& frame : frames) {
            if (!frame)
                continue;
            frame->GetMainToolBar().Destroy();
            frame->SetDocument(nullptr);
            frame->Destroy();
        }
        // wxWidgets deletes a destroyed top-level window only later from its event loop, so the
        // loop is pumped until the list of frames is empty.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    MainFrame& MakeFrame(int level)
    {
        // The level has to be set before the frame is made, because the menu is built for it: at
        // level 2 the Disconnect item is missing, at 4 and 5 it is there.
        services_.SetAccessLevel(level);
        auto* frame = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
        frame->GetMainToolBar().SetToolImageProgramFile(std::filesystem::path(ZK_SOURCE_DIR) / "dravikpc");
        frame->Show();
        return *frame;
    }

    // A ready drive on COM3 shown in the frame, which gets its tool bar.
    frame_test::FakeCore& ShowDrive(MainFrame& frame, const std::wstring& port = L"serial.ziv:COM3")
    {
        documents_.push_back(frame_test::MakeFake(port));
        frame_test::FakeCore& core = frame_test::Fake(*documents_.back());
        core.connected = !port.empty();
        core.SetReady();
        frame.SetDocument(documents_.back().get());
        frame.GetMainToolBar().Create();
        return core;
    }

    // Sends the command straight to the frame and returns when the handler does. A command that
    // opens a modal dialog blocks here, so its ModalAnswer must exist before the call.
    static void Choose(MainFrame& frame, int menuId)
    {
        wxCommandEvent event(wxEVT_MENU, menuId);
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
    }

    std::set<wxString> History() const
    {
        std::set<wxString> entries;
        for (size_t i = 0; i < manager_.GetHistoryFilesCount(); ++i)
            entries.insert(manager_.GetHistoryFile(i));
        return entries;
    }

    // Declaration order matters: the services and the window makers come before the installations
    // that refer to them and so outlive them.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    HistoryDocManager manager_;
    // Outlive the frames that show them.
    std::vector<std::unique_ptr<InverterDocument>> documents_;
};

TEST_F(MainFrameDeviceCommands, ConnectRemembersThePortAndDropsOnlyItsSchemeFromTheRecentFiles)
{
    for (const char* entry : {"serial.ziv:COM1", "/data/drive.inv", "tcp.ziv:?10.0.0.1", "serial.ziv:COM2"})
        manager_.AddFileToHistory(entry);
    MainFrame& frame = MakeFrame(2);
    frame_test::RecordingDialogs dialogs;
    dialogs.portAnswer = "serial.ziv:COM5:Drive 5";

    Choose(frame, id::kConnect);
    ASSERT_EQ(dialogs.portRequests.size(), 1u);
    EXPECT_EQ(dialogs.portRequests[0].startPort, "");
    EXPECT_EQ(dialogs.portRequests[0].familyFilter, 0);
    ASSERT_EQ(manager_.created.size(), 1u);
    EXPECT_EQ(manager_.created[0].first, "serial.ziv:COM5:Drive 5");
    EXPECT_EQ(manager_.created[0].second, wxDOC_SILENT);
    // COM5 was added to the recent files when the path was opened, after COM1 and COM2, and it is
    // gone too. The entries must therefore be dropped after the open; dropping them before it
    // would leave COM5 behind.
    EXPECT_EQ(History(), (std::set<wxString>{"/data/drive.inv", "tcp.ziv:?10.0.0.1"}));
    wxString stored;
    EXPECT_TRUE(zkx::ReadWindowString(&frame, "FilterSelect", stored));
    EXPECT_EQ(stored, "serial.ziv:COM5:Drive 5");

    // The next Connect offers the port again; a cancelled chooser opens
    // nothing, keeps the setting and the recent files.
    dialogs.portAnswer.clear();
    // Puts back an entry that a connect would drop, so that the cancelled run has something to
    // lose.
    manager_.AddFileToHistory("serial.ziv:COM1");
    Choose(frame, id::kConnect);
    ASSERT_EQ(dialogs.portRequests.size(), 2u);
    EXPECT_EQ(dialogs.portRequests[1].startPort, "serial.ziv:COM5:Drive 5");
    EXPECT_EQ(manager_.created.size(), 1u);
    EXPECT_EQ(History().count("serial.ziv:COM1"), 1u);
    EXPECT_TRUE(zkx::ReadWindowString(&frame, "FilterSelect", stored));
    EXPECT_EQ(stored, "serial.ziv:COM5:Drive 5");

    // A TCP port drops the TCP entries and leaves the serial ones.
    dialogs.portAnswer = "tcp.ziv:?10.0.0.2";
    Choose(frame, id::kConnect);
    // Both TCP entries are gone, the one from the start and the one just opened, while COM1 from
    // the cancelled run stays.
    EXPECT_EQ(History(), (std::set<wxString>{"/data/drive.inv", "serial.ziv:COM1"}));
}

TEST_F(MainFrameDeviceCommands, DisconnectItemAndToolKeepTheSameStateAndHelpTexts)
{
    MainFrame& frame = MakeFrame(5);
    frame_test::FakeCore& core = ShowDrive(frame);
    wxToolBar* toolBar = frame.GetToolBar();
    wxMenuBar* menuBar = frame.GetMenuBar();
    ASSERT_NE(toolBar->FindById(id::kDisconnectTool), nullptr);
    ASSERT_NE(menuBar->FindItem(id::kDisconnect), nullptr);

    // offline is the state after the step, hook the one call the fake core must see, and help the
    // text naming what the next press would do.
    struct Step {
        const char* name;
        int control;
        bool offline;
        const char* hook;
        const char* help;
    };
    // Each step starts from the state left by the one before, and the control in use changes on
    // the way. A menu item or tool that did not follow the other would fail the checks after the
    // step.
    const std::vector<Step> steps = {
        {"menu checked", id::kDisconnect, true, "shut down", "Reconnect to device"},
        {"tool released", id::kDisconnectTool, false, "reconnect", "Disconnect from device"},
        {"tool pressed", id::kDisconnectTool, true, "shut down", "Reconnect to device"},
        {"menu unchecked", id::kDisconnect, false, "reconnect", "Disconnect from device"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared per step, so the comparison with a single hook also proves that bringing the
        // other control in line does not send the command again.
        core.hooks.clear();
        // The toolkit changes the control a person used before the command arrives.
        if (step.control == id::kDisconnect)
            menuBar->Check(id::kDisconnect, step.offline);
        else
            toolBar->ToggleTool(id::kDisconnectTool, step.offline);
        Choose(frame, step.control);
        EXPECT_EQ(menuBar->IsChecked(id::kDisconnect), step.offline);
        EXPECT_EQ(toolBar->GetToolState(id::kDisconnectTool), step.offline);
        EXPECT_EQ(toolBar->GetToolShortHelp(id::kDisconnectTool), step.help);
        EXPECT_EQ(toolBar->GetToolLongHelp(id::kDisconnectTool), step.help);
        EXPECT_EQ(core.hooks, std::vector<std::string>{step.hook});
    }

    // A document without a device port has no link to change.
    frame.SetDocument(nullptr);
    frame_test::FakeCore& file = ShowDrive(frame, std::wstring());
    toolBar = frame.GetToolBar();
    menuBar = frame.GetMenuBar();
    if (toolBar && toolBar->FindById(id::kDisconnectTool) && menuBar->FindItem(id::kDisconnect)) {
        menuBar->Check(id::kDisconnect, true);
        Choose(frame, id::kDisconnect);
        EXPECT_FALSE(toolBar->GetToolState(id::kDisconnectTool));
    }
    EXPECT_TRUE(file.hooks.empty());
}

TEST_F(MainFrameDeviceCommands, ALevelChangeRebuildsEveryMainWindowTheOtherFirst)
{
    MainFrame& other = MakeFrame(2);
    ShowDrive(other);
    MainFrame& frame = MakeFrame(2);
    ShowDrive(frame, L"serial.ziv:COM4");
    // At level 2 the item is missing; its presence at the end shows that the new menus were built
    // for level 4.
    EXPECT_EQ(frame.GetMenuBar()->FindItem(id::kDisconnect), nullptr);
    const wxWeakRef<MainFrame> oldOther(&other);
    const wxWeakRef<MainFrame> oldFrame(&frame);

    // The same level: nothing is rebuilt.
    {
        zktest::ModalAnswer answer([](wxDialog& dialog) { zktest::Click(dialog.FindWindow(wxID_OK)); });
        Choose(frame, id::kAccessLevel);
        EXPECT_TRUE(answer.Answered());
    }
    // Gives a rebuild that was queued by mistake time to happen before the old frames are found
    // still alive.
    zktest::Pump(200ms);
    ASSERT_TRUE(oldOther && oldFrame);
    EXPECT_EQ(zkx::DocFrame::GetFrames().size(), 2u);

    wxString title;
    {
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            title = dialog.GetTitle();
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("access_level_over_main_window.png")));
            auto* levels = wxDynamicCast(dialog.FindWindow(6050), wxComboBox);
            ASSERT_NE(levels, nullptr);
            // Entry 2 of the list stands for access level 4, as checked below.
            levels->SetSelection(2);
            zktest::Click(dialog.FindWindow(wxID_OK));
        });
        Choose(frame, id::kAccessLevel);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(title, "Access Level : Inverter");
    EXPECT_EQ(services_.GetAccessLevel(), 4);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !oldOther && !oldFrame; }));
    // The new windows were made in the order the old ones were rebuilt.
    const std::vector<zkx::DocFrame*> frames = zkx::DocFrame::GetFrames();
    ASSERT_EQ(frames.size(), 2u);
    // documents_[0] was shown by other, so the window that received the command is rebuilt second.
    // The documents survive the rebuild and move to the new windows.
    EXPECT_EQ(frames[0]->GetDocument(), documents_[0].get());
    EXPECT_EQ(frames[1]->GetDocument(), documents_[1].get());
    for (zkx::DocFrame* rebuilt : frames)
        EXPECT_NE(rebuilt->GetMenuBar()->FindItem(id::kDisconnect), nullptr);
}

TEST_F(MainFrameDeviceCommands, TheNetworkDialogsShowTheirCaptionAndClose)
{
    MainFrame& frame = MakeFrame(5);
    ShowDrive(frame);
    const wxString documentName = documents_.back()->GetUserReadableName();
    struct Case {
        int command;
        const char* caption;
        // The button that closes it.
        int closeId;
    };
    const std::vector<Case> cases = {
        {id::kProfinetName, "PROFINET Name : Inverter", wxID_CANCEL},
        {id::kBluetoothName, "Bluetooth Name : Inverter", wxID_CANCEL},
        {id::kDeleteErrorHistory, "Delete error history : Inverter", wxID_CANCEL},
        {id::kResetEthernetIp, "Reset EtherNet/IP parameter : Inverter", wxID_CANCEL},
        {id::kTftpFirmwareUpdate, "Firmware update via TFTP : Inverter", TFTPFirmwareUpdateDialog::kAbortId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<wxString> labels;
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), c.caption);
            EXPECT_EQ(dialog.GetParent(), &frame);
            for (wxWindow* child : dialog.GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    labels.push_back(text->GetLabel());
            if (c.command == id::kProfinetName) {
                EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("profinet_name.png")));
            }
            zktest::Click(dialog.FindWindow(c.closeId));
        });
        Choose(frame, c.command);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(std::find(labels.begin(), labels.end(), documentName), labels.end()) << "the real dialog, not a placeholder naming the document";
    }

    // Nobody watches a quiet run: nothing shows.
    services_.quiet = true;
    // Should a dialog open after all, this answer ends it, so that the test fails instead of
    // hanging.
    zktest::ModalAnswer answer([](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }, 2s);
    Choose(frame, id::kProfinetName);
    zktest::Pump(200ms);
    EXPECT_FALSE(answer.Answered());
}

TEST_F(MainFrameDeviceCommands, UpdateHandlersEnableByDocumentPortAndOption)
{
    MainFrame& frame = MakeFrame(5);
    // Asks for the enable state as the toolkit does when it refreshes menus. GetSetEnabled is true
    // only if a handler called Enable, so a command without one counts as disabled.
    const auto enabled = [&](int command) {
        wxUpdateUIEvent event(command);
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    };
    struct Case {
        const char* name;
        const wchar_t* port;  // null: no document
        bool factoryOption;
        bool factorySettings;
        bool reset;
        bool needsDocument;
    };
    // The file document has the option set and yet factory settings stay disabled, which shows
    // that the port is needed as well. Reset asks only for the port, so the third row enables it
    // without the option.
    const std::vector<Case> cases = {
        {"no document", nullptr, false, false, false, false},
        {"file document", L"", true, false, false, true},
        {"drive without the option", L"serial.ziv:COM3", false, false, true, true},
        {"drive with the option", L"serial.ziv:COM3", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.SetDocument(nullptr);
        if (c.port) {
            documents_.push_back(frame_test::MakeFake(c.port));
            documents_.back()->Core().Values().SetOption(L"FactorySettings", c.factoryOption);
            frame.SetDocument(documents_.back().get());
        }
        EXPECT_EQ(enabled(id::kFactorySettings), c.factorySettings);
        EXPECT_EQ(enabled(id::kReset), c.reset);
        // These commands need a document but no port, so the file document already enables them.
        for (int command : {id::kCheckDeviceTexts, MainFrame::kSaveParameterXmlAllId, MainFrame::kSaveParameterXmlId})
            EXPECT_EQ(enabled(command), c.needsDocument) << command;
    }
}

} // namespace
