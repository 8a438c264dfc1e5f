// The error state panel on a drive that dravik-emu plays over COM3: two
// faults in its history, its error counters and operating data come in
// with one request cycle, and clearing the history (answered Yes) writes
// the deletion to the drive, as the emulator's log shows.

#include "diagnostics/error_state_panel.h"

#include "diagnostics/drive_link_test_support.h"
#include "shell/frame_dialogs.h"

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

class ErrorStateLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    ErrorStateLinkTest() : DiagnosticsLinkTest("zktest-error-state-link")
    {
        StartDrive(FIXTURES "/default.fixture", {"--fixture", WriteFixture(Folder()).string(), "--log", log_.string()});
    }

    const fs::path log_ = Folder() / "emu.log";
    YesDialogs dialogs;
    FrameDialogsInstallation dialogsInstallation{dialogs};
};

TEST_F(ErrorStateLinkTest, OneCycleFillsTheListsAndClearingDeletesTheDrivesHistory)
{
    services.quiet = true;
    services.SetAccessLevel(3);
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);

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
    CloseDrive(document);
}

} // namespace
