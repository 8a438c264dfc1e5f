// The main window on the simulator's parameter file that the build ships,
// opened as scripts/run opens it: Read, the tool bar's and the menu's
// command, reads the whole simulated drive through the read dialog and ends
// with the drive ready and no message box; the cockpit shows the simulated
// drive's values as they change; a narrowed window keeps its whole tool bar,
// and asking to reconnect a drive that is online keeps it online.

#include "app/disconnect_toggle_test_support.h"
#include "app/main_frame.h"
#include "app/model/main_menu_model.h"
#include "app/program_windows_test_support.h"
#include "shell/dravik_device_document.h"
#include "model/description_sources.h"
#include "feature_base/items/control_item_text.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const wxString kReadDialogTitle = "Data Transfer";

// The title and texts of a box, as a person reads it.
std::string TextsOf(wxWindow& window)
{
    std::string texts = window.GetLabel().ToStdString();
    for (wxWindow* child : window.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            texts += " | " + text->GetLabel().ToStdString();
        else if (!child->GetChildren().empty())
            texts += TextsOf(*child);
    }
    return texts;
}

std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// The number a caption of the window shows with that unit ("40.0 Hz" for
// " Hz"), or none.
std::optional<double> CaptionValue(const wxWindow& window, const wxString& unit)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (const auto* text = dynamic_cast<const ControlItemText*>(child)) {
            wxString number;
            double value = 0;
            if (text->GetCaption().EndsWith(unit, &number) && number.ToCDouble(&value))
                return value;
        }
        if (const std::optional<double> value = CaptionValue(*child, unit))
            return value;
    }
    return std::nullopt;
}

// The bar's items, each as "index:x+width", that the toolkit put behind the
// overflow arrow or that reach past the bar's right edge; empty where all show.
std::string ToolsOffTheBar(wxToolBar& bar)
{
    GtkToolbar* native = bar.GTKGetToolbar();
    const int barWidth = gtk_widget_get_allocated_width(GTK_WIDGET(native));
    std::string off;
    for (int i = 0; i < gtk_toolbar_get_n_items(native); ++i) {
        GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(native, i));
        int x = 0;
        int y = 0;
        const bool placed = gtk_widget_translate_coordinates(item, GTK_WIDGET(native), 0, 0, &x, &y);
        const int width = gtk_widget_get_allocated_width(item);
        if (!placed || !gtk_widget_get_child_visible(item) || !gtk_widget_get_mapped(item) || x < 0 ||
            x + width > barWidth)
            off += " " + std::to_string(i) + ":" + std::to_string(x) + "+" + std::to_string(width);
    }
    return off;
}

class MainFrameSimulatorReadTest : public testing::Test {
protected:
    MainFrameSimulatorReadTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
        // A copy: the document may store into its file.
        fs::copy_file(SIMULATOR_FILE, simulatorFile_);
    }
    ~MainFrameSimulatorReadTest() override { zkx::SetDescriptionSources(previousSources_); }

    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-simulator-read"};
    const fs::path simulatorFile_ = folder_.Path() / "@SIMULATOR@.inv";
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::ProgramWindows windows_{services_, 2};
};

TEST_F(MainFrameSimulatorReadTest, ReadEndsWithTheDriveReadyAndNoMessageBox)
{
    MainFrame* frame = &windows_.NewMainFrame();
    wxDocument* opened = windows_.Manager().CreateDocument(simulatorFile_.string(), wxDOC_SILENT);
    auto* document = dynamic_cast<DravikDeviceDocument*>(opened);
    ASSERT_NE(document, nullptr) << "the simulator file opens as a drive";
    zkx::InverterDocumentCore& core = document->Core();
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Link().IsConnected(); }, 20s));
    ASSERT_EQ(frame->GetDocument(), document);

    // The read dialog runs to its end by itself. Any box over it is noted
    // and answered Abort, which ends the read; the guard only ends a hang.
    std::vector<std::string> boxes;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal() && dialog->GetTitle() != kReadDialogTitle) {
                boxes.push_back(TextsOf(*dialog));
                dialog->EndModal(wxID_ABORT);
            }
        }
    });
    watch.Start(100);
    bool readDialogShown = false;
    {
        zktest::ModalAnswer guard([&](wxDialog& dialog) { readDialogShown = dialog.GetTitle() == kReadDialogTitle; },
                                  120s);
        wxCommandEvent read(wxEVT_MENU, MainFrame::kReadCommandId);
        read.SetEventObject(frame);
        frame->ProcessWindowEvent(read);
    }
    watch.Stop();
    zktest::Pump(500ms);
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("simulator_after_read.png")));

    EXPECT_TRUE(readDialogShown);
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << "message box: " << std::string(box.message.begin(), box.message.end());
    for (const auto& line : services_.loggedErrors)
        ADD_FAILURE() << "logged: " << std::string(line.begin(), line.end());
    EXPECT_EQ(core.GetState(), zkx::DocumentState::kReady);
    EXPECT_TRUE(core.Link().IsConnected()) << "the simulated link stays";
}

// The cockpit asks for what it shows: the motor's speed is the simulated
// one, 0 rpm at standstill and the rated speed at the rated frequency.
TEST_F(MainFrameSimulatorReadTest, TheCockpitShowsTheSimulatedMotorsSpeed)
{
    MainFrame* frame = &windows_.NewMainFrame();
    wxDocument* opened = windows_.Manager().CreateDocument(simulatorFile_.string(), wxDOC_SILENT);
    auto* document = dynamic_cast<DravikDeviceDocument*>(opened);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(zktest::PumpUntil([&] { return document->Core().Link().IsConnected(); }, 20s));
    ASSERT_EQ(frame->GetDocument(), document);
    const double ratedFrequency = document->Core().Values().GetDouble(0x2014A, L"value", 0);
    const double ratedSpeed = document->Core().Values().GetDouble(0x20149, L"value", 0);
    ASSERT_GT(ratedFrequency, 0);
    ASSERT_GT(ratedSpeed, 0);
    std::optional<double> frequency;
    std::optional<double> speed;
    const auto shows = [&](const std::function<bool(double, double)>& what) {
        return zktest::PumpUntil(
            [&] {
                frequency = CaptionValue(*frame, " Hz");
                speed = CaptionValue(*frame, " rpm");
                return frequency && speed && what(*frequency, *speed);
            },
            120s);
    };

    EXPECT_TRUE(shows([](double hz, double rpm) { return hz == 0 && rpm == 0; }))
        << "at standstill: " << frequency.value_or(-1) << " Hz, " << speed.value_or(-1) << " rpm";
    frame->Update();
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("simulator_cockpit_standstill.png")));
    // The cycle holds the rated frequency for a second each way.
    EXPECT_TRUE(shows([&](double hz, double rpm) {
        return std::abs(hz) == ratedFrequency && rpm == std::copysign(ratedSpeed, hz);
    }))
        << "turning: " << frequency.value_or(-1) << " Hz, " << speed.value_or(-1) << " rpm";
    frame->Update();
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("simulator_cockpit_running.png")));
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << "message box: " << std::string(box.message.begin(), box.message.end());
}

// Narrowed step by step to its smallest width and widened again, the window
// keeps every tool on its bar: the tools give up their padding, then their
// labels, and take them back as the room returns. The controls keep their
// state throughout.
TEST_F(MainFrameSimulatorReadTest, EveryToolStaysOnTheBarWhileTheWindowNarrowsAndWidens)
{
    MainFrame* frame = &windows_.NewMainFrame();
    wxDocument* opened = windows_.Manager().CreateDocument(simulatorFile_.string(), wxDOC_SILENT);
    auto* document = dynamic_cast<DravikDeviceDocument*>(opened);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(zktest::PumpUntil(
        [&] { return document->Core().Link().IsConnected() && frame->GetToolBar() != nullptr; }, 20s));
    // The same bar and controls at the end: none was rebuilt to change its form.
    const wxWeakRef<wxToolBar> bar = frame->GetToolBar();
    auto* autoWrite = dynamic_cast<wxCheckBox*>(bar->FindControl(app::menu_id::kAutoWriteCheckBox));
    auto* refresh = dynamic_cast<zkx::RefreshTimerCtrl*>(bar->FindControl(app::menu_id::kRefreshTimer));
    ASSERT_TRUE(autoWrite && refresh);
    const wxWeakRef<wxCheckBox> autoWriteBox = autoWrite;
    const bool autoWriteChosen = !autoWrite->GetValue();
    ASSERT_TRUE(zktest::Click(autoWrite));
    ASSERT_TRUE(zktest::PumpUntil([&] { return document->Core().IsAutoWrite() == autoWriteChosen; }));
    const double period = refresh->GetPeriod();

    const int labelsWidth = bar->GetBestSize().x;
    bool narrowLabelsShown = false;
    const int height = frame->GetSize().y;
    const int narrowest = frame->GetMinSize().x;
    std::vector<int> widths;
    for (int width = 1366; width > narrowest; width -= 50)
        widths.push_back(width);
    widths.push_back(narrowest);
    for (int width = narrowest + 75; width <= 1366; width += 150)
        widths.push_back(width);
    widths.push_back(1366);
    for (int width : widths) {
        SCOPED_TRACE(width);
        frame->SetSize(wxSize(width, height));
        ASSERT_TRUE(zktest::PumpUntil(
            [&] {
                return frame->GetSize().x == width &&
                       gtk_widget_get_allocated_width(GTK_WIDGET(bar->GTKGetToolbar())) == frame->GetClientSize().x;
            },
            10s));
        // Whatever the bar's form, its tools settle within it.
        const bool settled = zktest::PumpUntil([&] { return ToolsOffTheBar(*bar).empty(); }, 10s);
        EXPECT_TRUE(settled) << "off the bar:" << ToolsOffTheBar(*bar);
        narrowLabelsShown |= bar->HasFlag(wxTB_TEXT) && bar->GetBestSize().x < labelsWidth;
        if (width % 100 == 66 || width == narrowest) {
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath(("tool_bar_at_" + std::to_string(width) + ".png").c_str())));
        }
    }
    EXPECT_TRUE(narrowLabelsShown) << "a window a little narrower than the labels keeps them, with less padding";
    ASSERT_TRUE(bar && autoWriteBox);
    EXPECT_EQ(frame->GetToolBar(), bar.get());
    EXPECT_TRUE(bar->HasFlag(wxTB_TEXT)) << "the labels are back at full width";
    EXPECT_EQ(autoWrite->GetValue(), autoWriteChosen);
    EXPECT_EQ(document->Core().IsAutoWrite(), autoWriteChosen);
    EXPECT_EQ(refresh->GetPeriod(), period);
}

// Disconnect and reconnect with the menu item and the tool; asking to
// reconnect a drive that is online already keeps it online.
TEST_F(MainFrameSimulatorReadTest, ReconnectingADriveThatIsOnlineKeepsItOnline)
{
    services_.SetAccessLevel(3);
    MainFrame* frame = &windows_.NewMainFrame();
    auto* document = dynamic_cast<DravikDeviceDocument*>(
        windows_.Manager().CreateDocument(simulatorFile_.string(), wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    const zkx::DriveLink& link = document->Core().Link();
    ASSERT_TRUE(zktest::PumpUntil([&] { return link.IsConnected() && frame->GetToolBar(); }, 20s));
    zktest::ToggleDisconnect(*frame, link,
                             {
                                 {"reconnect by the item while online", false, false},
                                 {"reconnect by the tool while online", true, false},
                                 {"disconnect by the item", false, true},
                                 {"reconnect by the tool", true, false},
                                 {"disconnect by the tool", true, true},
                                 {"reconnect by the item", false, false},
                                 {"reconnect by the item again", false, false},
                             });
    EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kReady);
    frame->Update();
    EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("simulator_reconnected.png")));
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << "message box: " << std::string(box.message.begin(), box.message.end());
}

} // namespace
