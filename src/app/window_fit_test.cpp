// Every window the main window offers through its menus, tool bar and task
// bar, opened on the simulator's drive on a laptop's 1366x768 screen, at the
// access level the program starts with and at the developer's, under a
// window manager: each fits the screen or scrolls, and shows its texts,
// values and column labels whole. The check runs itself again on a display
// of its own of that size. One PNG of the screen is kept per window, in
// ZKTEST_SCREENSHOTS or beside the test.

#include "app/main_frame.h"
#include "app/panes/task_bar_panel.h"
#include "app/program_windows_test_support.h"
#include "app/window_fit_test_checks.h"
#include "model/description_sources.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "support/command_output.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "support/test_display.h"
#include "support/window_manager.h"
#include "zk/app/app_services.h"
#include "zkx/taskbar/task_bar.h"
#include "zkx/taskbar/task_bar_item_group.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace id = app::menu_id;
namespace task_id = app::task_bar_id;
using namespace std::chrono_literals;
using zktest::FitFault;
using zktest::FitFaultKind;

const wxSize kLaptopScreen(1366, 768);
// Set in the run the check starts on a display of the laptop's size.
constexpr char kOnLaptopScreen[] = "ZKTEST_WINDOW_FIT_ON_LAPTOP_SCREEN";

// A fault the check knows of: one of that kind in a window and a control
// whose names hold those texts ("" for any).
struct KnownFault {
    const char* window;
    FitFaultKind kind;
    const char* control;
    const char* what;
};

// A size the program fixes on purpose, each naming what fixes it: none.
const std::vector<KnownFault> kSizesFixedByDesign{};

bool IsKnown(const FitFault& fault, const std::vector<KnownFault>& known)
{
    return std::any_of(known.begin(), known.end(), [&](const KnownFault& entry) {
        return fault.kind == entry.kind && fault.window.Contains(entry.window) && fault.control.Contains(entry.control);
    });
}

// Commands that open no window of their own, or leave the drive or the program.
struct NotOpened {
    int firstId;
    int lastId;
    const char* why;
};
const NotOpened kNotOpened[] = {
    {id::kOpen, id::kOpen, "the desktop's file chooser, none of the program's windows"},
    {id::kSaveAs, id::kSaveAs, "the desktop's file chooser, none of the program's windows"},
    {id::kExit, id::kExit, "ends the program"},
    {id::kClose, id::kClose, "closes the drive's document"},
    {id::kCloseDevice, id::kCloseDevice, "closes the drive's document"},
    {id::kCloseAll, id::kCloseAll, "closes the drive's windows"},
    {id::kDisconnect, id::kDisconnect, "takes the drive offline"},
    // Sent without pressing the tool, its released state reconnects the drive.
    {id::kDisconnectTool, id::kDisconnectTool, "takes the drive offline"},
    {id::kReset, id::kReset, "restarts the drive and opens nothing"},
    {id::kAutoWrite, id::kAutoWrite, "a switch"},
    {id::kMyControls, id::kTaskbar, "the bars show all along"},
    {wxID_FILE1, wxID_FILE9, "recent files open a document"},
    {id::kFirstManual, id::kFirstManual + 99, "a manual opens in the desktop's viewer"},
    {id::kFirstTool, id::kFirstTool + 99, "a tool is a program of its own"},
};

bool IsOpened(int commandId)
{
    return std::none_of(std::begin(kNotOpened), std::end(kNotOpened), [&](const NotOpened& entry) {
        return commandId >= entry.firstId && commandId <= entry.lastId;
    });
}

// The desktop's file chooser is none of the program's windows: every file
// question is answered "none chosen", and nothing outside opens.
class NoFileChosen : public FrameDialogs {
public:
    wxString ChooseFile(wxWindow*, const FileChoice&) override { return wxString(); }
    wxString ChooseFileAndFilter(wxWindow*, const FileChoice&, int&) override { return wxString(); }
    void OpenInDefaultApplication(const wxString&) override {}
};

// "Device Info", "level2-Device-Info".
std::string FileStem(const wxString& name)
{
    std::string stem;
    for (const char c : name.ToStdString())
        stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return stem;
}

struct MenuCommand {
    int id;
    wxString path;  // "Device > Device Info"
};

void CollectCommands(const wxMenu& menu, const wxString& path, std::vector<MenuCommand>& commands)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        const wxString itemPath = path + " > " + item->GetItemLabelText();
        if (item->IsSubMenu())
            CollectCommands(*item->GetSubMenu(), itemPath, commands);
        else if (IsOpened(item->GetId()))
            commands.push_back({item->GetId(), itemPath});
    }
}

// The innermost modal dialog.
wxDialog* InnermostModalDialog()
{
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            found = dialog;
    return found;
}

// Measures each modal dialog once it has been on screen for a moment, then
// cancels it as a person would: its Cancel button, else the close box. A
// dialog that stays after that is ended, and so is a file chooser at once.
class ModalDialogWatch {
public:
    explicit ModalDialogWatch(std::function<void(wxDialog&)> measure) : measure_(std::move(measure))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        timer_.Start(100);
    }

private:
    void OnTick()
    {
        wxDialog* dialog = InnermostModalDialog();
        if (dialog == nullptr) {
            ticksShown_ = 0;
            return;
        }
        if (dialog != current_) {
            current_ = dialog;
            ticksShown_ = 0;
        }
        ++ticksShown_;
        constexpr int kTicksToDraw = 3;
        constexpr int kTicksToCancel = 100;
        // The desktop's file chooser is none of the program's windows.
        if (dynamic_cast<wxFileDialog*>(dialog)) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (!dialog->IsShownOnScreen())
            return;
        if (ticksShown_ == kTicksToDraw) {
            measure_(*dialog);
            // Queued: the dialog's answer may open another, whose loop this
            // timer must not be inside of.
            if (auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL)); cancel && cancel->IsEnabled()) {
                auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL);
                click->SetEventObject(cancel);
                cancel->GetEventHandler()->QueueEvent(click);
            } else {
                dialog->GetEventHandler()->QueueEvent(new wxCloseEvent(wxEVT_CLOSE_WINDOW, dialog->GetId()));
            }
        } else if (ticksShown_ == kTicksToCancel) {
            dialog->EndModal(wxID_CANCEL);
        }
    }

    std::function<void(wxDialog&)> measure_;
    wxTimer timer_;
    wxDialog* current_ = nullptr;
    int ticksShown_ = 0;
};

class WindowFit : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
        // A copy: the document may store into its file.
        fs::copy_file(SIMULATOR_FILE, simulatorFile_);
        services_.SetAccessLevel(GetParam());
        // Each window's picture is kept beside the test unless the runner
        // names another folder; the run on the laptop's screen inherits it.
        if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr)
            setenv("ZKTEST_SCREENSHOTS", SHOTS_FOLDER, 1);
        fs::create_directories(std::getenv("ZKTEST_SCREENSHOTS"));
    }
    void TearDown() override { zkx::SetDescriptionSources(previousSources_); }

    // The level's name in the screenshots' names.
    wxString Level() const { return wxString::Format("level%d", GetParam()); }

    void Check(wxWindow& window, const wxString& name)
    {
        zktest::SaveScreenshot(FileStem(Level() + "-" + name));
        for (const FitFault& fault : zktest::FindFitFaults(window, name, screen_))
            Report(fault);
        ++checked_;
    }

    static void Report(const FitFault& fault)
    {
        if (!IsKnown(fault, kSizesFixedByDesign))
            ADD_FAILURE() << zktest::DescribeFitFault(fault).ToStdString();
    }

    // A window just shown lays itself out after the toolkit gave it its
    // size, which on busy cores comes late: it is measured once it has no
    // fault, or after a time no layout takes, then drawn.
    void WaitUntilLaidOut(wxWindow& window, const wxString& name)
    {
        zktest::PumpUntil(
            [&] {
                const std::vector<FitFault> faults = zktest::FindFitFaults(window, name, screen_);
                return std::all_of(faults.begin(), faults.end(),
                                   [](const FitFault& fault) { return IsKnown(fault, kSizesFixedByDesign); });
            },
            20s);
        zktest::Pump(100ms);
        window.Update();
    }

    // The group draws its entries itself: each lies within the group and
    // within what the task bar lets the person scroll to.
    void CheckEntriesReachable(TaskBarPanel& taskBarPanel, zkx::TaskBarItemGroup& group, const wxString& groupName)
    {
        int rateX = 0;
        int rateY = 0;
        taskBarPanel.GetScrollPixelsPerUnit(&rateX, &rateY);
        int startX = 0;
        int startY = 0;
        taskBarPanel.GetViewStart(&startX, &startY);
        const int reachable = rateY > 0 ? taskBarPanel.GetVirtualSize().y : taskBarPanel.GetClientSize().y;
        for (int index = 0; index < group.GetEntryCount(); ++index) {
            const wxRect area = group.GetEntryClickArea(index);
            const wxPoint onBar =
                taskBarPanel.ScreenToClient(group.ClientToScreen(area.GetPosition())) + wxPoint(0, startY * rateY);
            if (!area.IsEmpty() && area.GetBottom() < group.GetClientSize().y && onBar.y + area.height <= reachable)
                continue;
            Report({FitFaultKind::kBeyondScrolledArea, "Main window: " + groupName, "entry in TaskBarItemGroup",
                    group.GetEntryText(index), {area.width, onBar.y + area.height},
                    {group.GetClientSize().x, std::min(reachable, group.GetClientSize().y)}});
        }
    }

    void CheckMainWindow(const wxString& what)
    {
        // The bars lay themselves out after the event that changed them: a
        // window half laid out is not measured.
        zktest::PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
        WaitUntilLaidOut(*frame_, "Main window: " + what);
        Check(*frame_, "Main window: " + what);
    }

    // Runs the command and checks each window it opens: modal dialogs while
    // they show, new windows and a new pane of the main window once it
    // returned; the new windows close again. With waitForPane, the command
    // reaches the main window later and its pane is waited for.
    void OpenAndCheck(const wxString& name, const std::function<void()>& open, bool waitForPane = false)
    {
        const std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        const wxWindow* pane = frame_->GetCurrentPane();
        const wxString task = frame_->GetTaskBarController().GetTaskText();
        {
            ModalDialogWatch watch([&](wxDialog& dialog) { Check(dialog, name + ": " + dialog.GetTitle()); });
            open();
            if (waitForPane)
                zktest::PumpUntil(
                    [&] {
                        return frame_->GetCurrentPane() != pane || frame_->GetTaskBarController().GetTaskText() != task;
                    },
                    20s);
        }
        std::vector<wxTopLevelWindow*> opened;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window); topLevel && !before.count(window))
                opened.push_back(topLevel);
        for (wxTopLevelWindow* window : opened) {
            if (!zktest::PumpUntil([&] { return window->IsShownOnScreen(); }, 20s))
                continue;
            WaitUntilLaidOut(*window, name + ": " + window->GetTitle());
            Check(*window, name + ": " + window->GetTitle());
            window->Close(true);
        }
        if (frame_->GetCurrentPane() != pane || frame_->GetTaskBarController().GetTaskText() != task) {
            zktest::Pump(100ms);
            CheckMainWindow(name);
        }
        zktest::PumpUntil([&] {
            return std::none_of(opened.begin(), opened.end(), [](wxWindow* window) {
                return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) != wxTopLevelWindows.end();
            });
        });
    }

    void RunCommand(const MenuCommand& command)
    {
        // Where a hang or a crash happened, in the log.
        std::fprintf(stderr, "window fit: %s\n", command.path.utf8_str().data());
        OpenAndCheck(command.path, [&] {
            wxCommandEvent event(wxEVT_MENU, command.id);
            event.SetEventObject(frame_);
            frame_->ProcessWindowEvent(event);
        });
    }

    void OpenTaskBarGroups(TaskBarPanel& taskBarPanel)
    {
        zkx::TaskBar& bar = *taskBarPanel.GetTaskBar();
        std::size_t cookie = 0;
        for (std::int32_t handle = bar.GetFirstItem(cookie); handle != 0; handle = bar.GetNextItem(cookie)) {
            zkx::TaskBarItem* item = bar.FindItem(handle);
            const wxString name = "Tasks > " + item->GetLabel();
            const bool isParameterGroup = handle == taskBarPanel.GetGroupHandle(task_id::kParameter);
            OpenAndCheck(name, [&] { bar.ExpandItem(handle); }, !isParameterGroup);
            if (isParameterGroup)
                OpenParameterEntries(taskBarPanel, *dynamic_cast<zkx::TaskBarItemGroup*>(item), name);
        }
    }

    void OpenParameterEntries(TaskBarPanel& taskBarPanel, zkx::TaskBarItemGroup& group, const wxString& groupName)
    {
        zktest::Pump(100ms);
        CheckMainWindow(groupName);
        CheckEntriesReachable(taskBarPanel, group, groupName);
        for (int index = 0; index < group.GetEntryCount(); ++index) {
            OpenAndCheck(groupName + " > " + group.GetEntryText(index), [&] {
                wxCommandEvent click(wxEVT_MENU, task_id::kFirstParameterEntry + index);
                taskBarPanel.GetEventHandler()->ProcessEvent(click);
            }, true);
        }
    }

    // The main window with the document of that file, once ready.
    InverterDocument* OpenInMainWindow(const fs::path& file)
    {
        windows_ = std::make_unique<zktest::ProgramWindows>(services_, GetParam());
        frame_ = dynamic_cast<MainFrame*>(CurrentMainFrameFactory().CreateMainFrame(&windows_->Manager()));
        if (frame_ == nullptr)
            return nullptr;
        auto* document =
            dynamic_cast<InverterDocument*>(windows_->Manager().CreateDocument(file.string(), wxDOC_SILENT));
        if (document == nullptr)
            return nullptr;
        const bool ready = zktest::PumpUntil(
            [&] {
                return frame_->GetDocument() == document && document->Core().GetState() == zkx::DocumentState::kReady &&
                       frame_->GetToolBar() != nullptr && frame_->GetTaskBarController().GetPanel() != nullptr;
            },
            120s);
        zktest::Pump(1s);
        return ready ? document : nullptr;
    }

    void OpenEveryWindow()
    {
        InverterDocument* document = OpenInMainWindow(simulatorFile_);
        ASSERT_NE(document, nullptr) << "the simulated drive ready in the main window";
        CheckMainWindow("start");

        std::vector<MenuCommand> commands;
        const wxMenuBar& menuBar = *frame_->GetMenuBar();
        for (size_t i = 0; i < menuBar.GetMenuCount(); ++i)
            CollectCommands(*menuBar.GetMenu(i), menuBar.GetMenuLabelText(i), commands);
        const wxToolBar& toolBar = *frame_->GetToolBar();
        for (int i = 0; i < static_cast<int>(toolBar.GetToolsCount()); ++i) {
            const wxToolBarToolBase* tool = toolBar.GetToolByPos(i);
            const bool known = std::any_of(commands.begin(), commands.end(),
                                           [&](const MenuCommand& command) { return command.id == tool->GetId(); });
            if (tool->IsButton() && tool->IsEnabled() && !known && IsOpened(tool->GetId()))
                commands.push_back({tool->GetId(), "Tool bar > " + tool->GetShortHelp()});
        }
        for (const MenuCommand& command : commands)
            RunCommand(command);
        ASSERT_EQ(frame_->GetDocument(), document) << "the drive stays in the main window";
        EXPECT_TRUE(document->Core().Link().IsConnected()) << "the drive stays online";
        OpenTaskBarGroups(*frame_->GetTaskBarController().GetPanel());
    }

    // Starts this check again on a display of the laptop's size; its
    // screenshots go where this run's would.
    void RunOnLaptopScreen()
    {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
        // In the test's own folder: a document closed unattended leaves its
        // copy in the working folder.
        const std::string command = "cd '" + folder_.Path().string() + "' && env -u CTEST_RESOURCE_GROUP_0_DISPLAYS " +
                                    std::string(kOnLaptopScreen) +
                                    "=1 xvfb-run -a -s '-screen 0 " + std::to_string(kLaptopScreen.x) + "x" +
                                    std::to_string(kLaptopScreen.y) + "x24' '" +
                                    fs::read_symlink("/proc/self/exe").string() + "' --gtest_filter='" + filter +
                                    "' 2>&1; echo \"exit $?\"";
        const std::optional<std::string> output = zktest::CommandOutput(command);
        ASSERT_TRUE(output.has_value()) << command;
        EXPECT_NE(output->find("exit 0\n"), std::string::npos) << *output;
    }

    // Outside the run on the laptop's screen, starts that run and answers
    // false; inside it, puts a window manager on its display, as a desktop
    // has one to frame and place the windows.
    bool OnLaptopScreen()
    {
        if (std::getenv(kOnLaptopScreen) == nullptr) {
            RunOnLaptopScreen();
            return false;
        }
        EXPECT_EQ(wxDisplay().GetGeometry().GetSize(), kLaptopScreen) << "the display is not of the laptop's size";
        windowManager_.emplace();
        EXPECT_TRUE(windowManager_->Ready()) << "no window manager on the display: scripts/setup installs openbox";
        return windowManager_->Ready();
    }

    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-window-fit"};
    const fs::path simulatorFile_ = folder_.Path() / "@SIMULATOR@.inv";
    const wxRect screen_ = wxDisplay().GetClientArea();
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    NoFileChosen fileDialogs_;
    FrameDialogsInstallation fileDialogsInstallation_{fileDialogs_};
    std::optional<zktest::WindowManager> windowManager_;
    std::unique_ptr<zktest::ProgramWindows> windows_;
    MainFrame* frame_ = nullptr;
    int checked_ = 0;
};

TEST_P(WindowFit, EveryWindowFitsTheScreenAndShowsItsTextsWhole)
{
    if (!OnLaptopScreen())
        return;
    OpenEveryWindow();
    EXPECT_GT(checked_, 10) << "windows checked";
}

// A parameter file without a drive leaves the main window at the size the
// program opens with, and its overview at the smallest scale.
TEST_P(WindowFit, AFileWithoutADriveShowsItsOverviewWhole)
{
    if (!OnLaptopScreen())
        return;
    const fs::path file = folder_.Path() / "drive.inv";
    fs::copy_file(simulatorFile_, file);
    ASSERT_NE(OpenInMainWindow(file), nullptr) << "the file ready in the main window";
    CheckMainWindow("file without a drive");
}

INSTANTIATE_TEST_SUITE_P(AccessLevels, WindowFit, testing::Values(zk::kStartAccessLevel, zk::kAccessDeveloper),
                         [](const testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

} // namespace
