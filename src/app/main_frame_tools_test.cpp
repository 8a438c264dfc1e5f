/*
 * Drives the main window's tool and manual commands and checks the programs started, the error
 * boxes and the document's link. The fixture installs recording services and window makers, writes
 * tools.csv into a temporary developer folder and then makes a frame that reads it. Tool tests
 * send menu events straight to the frame and pump the event loop where a result comes later. A
 * plain test at the end checks how commands become paths.
 */
#include "app/frame_command_test_support.h"
#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/program_window_makers.h"
#include "app/tool_program.h"
#include "shell/inverter_document.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The manuals the Help menu lists come from the program's folder; a test
// gives the window its own.
struct MainFrameTestAccess {
    // Puts the manuals in place and calls the handler directly, so no menu entry has to exist for
    // menuId. The struct stands outside the unnamed namespace because the friend declaration names
    // a global one.
    static void ChooseManual(MainFrame& frame, const wxArrayString& manuals, int menuId)
    {
        frame.GetMenus().manuals_ = manuals;
        wxCommandEvent event(wxEVT_MENU, menuId);
        frame.GetMenus().OnManual(event);
    }
};

namespace {

using zktest::ReadBytes;
using zktest::WriteBytes;

namespace fs = std::filesystem;
namespace id = app::menu_id;
using namespace std::chrono_literals;

constexpr int kDeveloperLevel = 5;

class MainFrameTools : public testing::Test {
protected:
    MainFrameTools()
    {
        services_.developerFolder = developer_.wstring();
        fs::create_directories(developer_);
    }
    // Destroy only schedules the frame's deletion, so the loop is pumped until the weak reference
    // is null. That has to happen here, while the document and the installed services still live;
    // the document is detached first.
    ~MainFrameTools() override
    {
        if (!frame_)
            return;
        frame_->GetMainToolBar().Destroy();
        frame_->SetDocument(nullptr);
        frame_->Destroy();
        zktest::PumpUntil([&] { return !frame_; });
    }

    // The list and the access level have to be in place before the constructor runs, as it already
    // builds the menu from them. An earlier frame must be gone, since frame_ follows just one.
    MainFrame& MakeFrame(const std::string& toolList)
    {
        WriteBytes(developer_ / "tools.csv", toolList);
        services_.SetAccessLevel(kDeveloperLevel);
        frame_ = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
        frame_->GetMainToolBar().SetToolImageProgramFile(fs::path(ZK_SOURCE_DIR) / "dravikpc");
        frame_->Show();
        return *frame_;
    }

    // Handled at once, not queued: for a waiting tool the call returns after the tool has ended.
    void Choose(int menuId)
    {
        wxCommandEvent event(wxEVT_MENU, menuId);
        event.SetEventObject(frame_.get());
        frame_->ProcessWindowEvent(event);
    }

    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> messages;
        for (const auto& box : services_.messageBoxes)
            messages.push_back(box.message);
        return messages;
    }

    zktest::RecordingAppServices services_;
    // Declared after services_, so it is destroyed before the object it was given.
    zk::AppServicesInstallation installation_{services_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    zkx::DocManager manager_;
    zktest::TempFolder folder_{"zktest-tools"};
    fs::path developer_ = folder_.Path() / "developer";
    // Outlives the frame that shows it.
    std::unique_ptr<InverterDocument> document_;
    wxWeakRef<MainFrame> frame_;
};

TEST_F(MainFrameTools, ToolListsThatGiveNoSubmenuOrRefuseLines)
{
    struct Case {
        const char* name;
        std::string list;
        bool submenu;
        std::vector<std::wstring> boxes;
    };
    const std::vector<Case> cases = {
        {"a header only", "name;type;command\n", false, {}},
        {"a type in capitals", "name,type,command\nFlash,Wait,bin/flash\nprobe,nowait,bin/probe\n", true,
         {L"E1011 Error in line 2 in developer\\tools.csv:\nname = 'Flash'\ntype = 'Wait'\ncommand = 'bin/flash'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_.messageBoxes.clear();
        MainFrame& frame = MakeFrame(c.list);
        wxMenuItem* tools = frame.GetMenuBar()->FindItem(id::kTools);
        EXPECT_EQ(tools != nullptr && tools->IsSubMenu(), c.submenu);
        EXPECT_EQ(Boxes(), c.boxes);
        for (const auto& box : services_.messageBoxes)
            EXPECT_EQ(box.style, 0x20400u);
        frame.Destroy();
        // The next MakeFrame reuses frame_, so the old frame has to be fully gone.
        ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));
    }

    // A list that cannot be read is named, and no Tools entry comes.
    services_.messageBoxes.clear();
    fs::remove(developer_ / "tools.csv");
    // A folder of that name exists but cannot be read as a file, which leads to kUnreadable
    // instead of the silent kMissing.
    fs::create_directory(developer_ / "tools.csv");
    services_.SetAccessLevel(kDeveloperLevel);
    frame_ = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
    EXPECT_EQ(frame_->GetMenuBar()->FindItem(id::kTools), nullptr);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"E1003 Can not open '" + (developer_ / "tools.csv").wstring() + L"'!"});
}

TEST_F(MainFrameTools, AProgramRunsInItsOwnFolderAndTheWindowKeepsItsWorkingDirectory)
{
    const fs::path bin = folder_.Path() / "with blank";
    fs::create_directories(bin);
    // The script writes to a relative path, so written.txt lands in bin only if the tool starts in
    // its own folder. The blanks in folder and file name exercise the quoted command.
    WriteBytes(bin / "note tool", "#!/bin/sh\necho ran > written.txt\n", true);
    MainFrame& frame = MakeFrame("name,type,command\nnote,nowait,\"" + (bin / "note tool").string() +
                                 "\"\nmissing,nowait," + (bin / "none").string() + "\n");
    ASSERT_EQ(frame.GetMenus().GetToolList().size(), 2u);
    EXPECT_EQ(frame.GetMenuBar()->FindItem(id::kFirstTool + 1)->GetItemLabelText(), "missing");
    const wxString before = wxGetCwd();

    Choose(id::kFirstTool);
    EXPECT_TRUE(zktest::PumpUntil([&] { return ReadBytes(bin / "written.txt") == "ran\n"; }, 10s));
    EXPECT_EQ(wxGetCwd(), before);
    EXPECT_TRUE(services_.messageBoxes.empty());

    Choose(id::kFirstTool + 1);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"E1003 Can not open '" + (bin / "none").wstring() + L"'!"});
    zktest::Pump(1s);
}

TEST_F(MainFrameTools, AWaitingToolHasTheDriveOfflineWhileItRuns)
{
    // The tool waits until the test has looked at the tool bar, so the
    // look happens while the tool runs, however slow the machine is.
    const fs::path seen = folder_.Path() / "seen";
    // The loop gives up after 600 rounds of 0.05 s, about 30 s, so the script ends even if the
    // file never comes. It finds 'seen' by its relative name because the tool runs in its own
    // folder.
    WriteBytes(folder_.Path() / "tool.sh",
              "#!/bin/sh\nn=0\nwhile [ ! -e seen ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n", true);
    MainFrame& frame = MakeFrame("name,type,command\nflash,wait," + (folder_.Path() / "tool.sh").string() + "\n");
    document_ = frame_test::MakeFake(std::wstring());
    frame_test::FakeCore& core = frame_test::Fake(*document_);
    core.connected = true;
    core.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    core.SetReady();
    frame.SetDocument(document_.get());
    frame.GetMainToolBar().Create();
    ASSERT_NE(frame.GetToolBar()->FindById(id::kDisconnectTool), nullptr);

    bool pressedWhileRunning = false;
    // Queued before the tool starts, the call can run during the wait only if the window's event
    // loop turns; it then writes the file that lets the tool end.
    frame.CallAfter([&] {
        pressedWhileRunning = frame.GetToolBar()->GetToolState(id::kDisconnectTool);
        WriteBytes(seen, "");
    });
    Choose(id::kFirstTool);
    EXPECT_TRUE(fs::exists(seen)) << "the tool ran to its end in the window's loop";
    EXPECT_TRUE(pressedWhileRunning);
    EXPECT_FALSE(frame.GetToolBar()->GetToolState(id::kDisconnectTool));
    EXPECT_EQ(core.hooks, (std::vector<std::string>{"shut down", "reconnect"}));
    EXPECT_TRUE(core.connected);
    frame.SetDocument(nullptr);

    // A file document has no link to take away.
    core.hooks.clear();
    core.connected = false;
    // The file left from the first run would let the second tool end at once.
    fs::remove(seen);
    frame.SetDocument(document_.get());
    frame.CallAfter([&] { WriteBytes(seen, ""); });
    Choose(id::kFirstTool);
    EXPECT_TRUE(core.hooks.empty());
}

TEST_F(MainFrameTools, AChosenManualOpensThroughTheInstalledDialogs)
{
    frame_test::RecordingDialogs dialogs;
    MainFrame& frame = MakeFrame("name,type,command\n");
    wxArrayString manuals;
    manuals.Add("/opt/inv/manuals/Quick Start.pdf");
    manuals.Add("/opt/inv/manuals/b.PDF");
    // With two manuals, index 1 opens b.PDF, while index 2 equals the size and is refused.
    MainFrameTestAccess::ChooseManual(frame, manuals, id::kFirstManual + 1);
    MainFrameTestAccess::ChooseManual(frame, manuals, id::kFirstManual + 2);
    EXPECT_EQ(dialogs.opened, std::vector<wxString>{"/opt/inv/manuals/b.PDF"}) << "an id past the list opens nothing";
}

TEST(ToolProgram, CommandsAreMadeAbsoluteAgainstTheProgramFolder)
{
    const wxString home = wxGetHomeDir();
    struct Case {
        const char* command;
        wxString path;
    };
    // Relative commands hang on the program folder and dots are folded, '~' becomes the home
    // folder and an absolute path stays. The last case keeps blank and semicolon as part of one
    // path.
    const std::vector<Case> cases = {
        {"flash", "/opt/prog/flash"},
        {"bin/flash", "/opt/prog/bin/flash"},
        {"./bin/../tools/flash", "/opt/prog/tools/flash"},
        {"../shared/flash", "/opt/shared/flash"},
        {"~/flash", home + "/flash"},
        {"/usr/local/bin/flash", "/usr/local/bin/flash"},
        {"bin/my tool; rm", "/opt/prog/bin/my tool; rm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveToolPath(c.command, "/opt/prog"), c.path) << c.command;
}

} // namespace
