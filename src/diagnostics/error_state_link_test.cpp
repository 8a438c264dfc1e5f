// The error state panel on a drive that dravik-emu plays over COM3: two
// faults in its history, its error counters and operating data come in
// with one request cycle, and clearing the history (answered Yes) writes
// the deletion to the drive, as the emulator's log shows.

#include "diagnostics/error_state_panel.h"

#include "documents/ui/dravik_device_document.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Over the shipped drive: it may clear its history and has two faults from the start.
constexpr const char* kFaultFixture = "table 230 = FF 07 18 30 00 30 zeros:58\n"
                                      "fault-at-ms 0:7\n"
                                      "fault-at-ms 0:9\n";

class YesDialogs : public FrameDialogs {
public:
    bool ConfirmIrreversible(wxWindow*, const wxString&, const wxString&) override { return true; }
};

fs::path WriteFixture(const fs::path& folder)
{
    const fs::path path = folder / "faults.fixture";
    std::ofstream(path) << kFaultFixture;
    return path;
}

std::string ReadAll(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class ErrorStateLinkTest : public ::testing::Test {
protected:
    ErrorStateLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~ErrorStateLinkTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-error-state-link"};
    const fs::path log_ = folder_.Path() / "emu.log";
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), DRAVIK_EMU, FIXTURES "/default.fixture",
                                     {"--fixture", WriteFixture(folder_.Path()).string(), "--log", log_.string()}};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    YesDialogs dialogs;
    FrameDialogsInstallation dialogsInstallation{dialogs};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

TEST_F(ErrorStateLinkTest, OneCycleFillsTheListsAndClearingDeletesTheDrivesHistory)
{
    services.quiet = true;
    services.SetAccessLevel(3);
    auto* document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->Core().SetProgramFolder(ZK_SOURCE_FOLDER);
    ASSERT_TRUE(document->OnOpenDocument("serial.ziv:COM3"));
    dravik::DravikDocumentCore& core = document->DravikCore();
    ASSERT_TRUE(zktest::PumpUntil(
        [&] { return core.GetState() == zkx::DocumentState::kReady && core.GetMmiReadIndex() == -1; },
        std::chrono::seconds(60)));

    auto* panel = new ErrorStatePanel(document, document->GetDocumentWindow(), "panel");
    ASSERT_NE(panel->GetCounterList(), nullptr);
    ASSERT_NE(panel->GetClearButton(), nullptr);
    panel->RequestValues();
    wxListCtrl* history = panel->GetChronologyList();
    EXPECT_TRUE(zktest::PumpUntil([&] { return history->GetItemCount() == 2; }, std::chrono::seconds(20)))
        << history->GetItemCount();
    for (long row = 0; row < history->GetItemCount(); ++row)
        EXPECT_EQ(history->GetItemText(row, 1), "0:00:01") << row;
    EXPECT_EQ(panel->GetCounterList()->GetItemCount(), 2) << "undervoltage and underload";
    EXPECT_TRUE(panel->GetClearButton()->IsEnabled());

    wxCommandEvent click(wxEVT_BUTTON, ErrorStatePanel::kClearButtonId);
    panel->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(zktest::PumpUntil([&] { return ReadAll(log_).find("table=196") != std::string::npos; },
                                  std::chrono::seconds(20)));
    panel->Destroy();
    zktest::Pump(50ms);
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
    for (const auto& line : services.loggedErrors)
        ADD_FAILURE() << std::string(line.begin(), line.end());
}

} // namespace
