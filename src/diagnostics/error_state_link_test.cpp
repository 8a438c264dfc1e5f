// The error state panel on a drive that dravik-emu plays over COM3: two
// faults present and in its history, its error counters and operating data
// come in with one request cycle, and clearing the history (answered Yes)
// writes the deletion to the drive, as the emulator's log shows.

#include "diagnostics/error_state_panel.h"

#include "diagnostics/drive_link_test_support.h"
#include "feature_base/items/control_item_error.h"
#include "feature_base/items/control_item_types.h"
#include "shell/frame_dialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Over the shipped drive: it may clear its history and has two faults from
// the start, one in each error word.
constexpr const char* kFaultFixture = "table 230 = FF 07 18 30 00 30 zeros:58\n"
                                      "fault-at-ms 0:3\n"
                                      "fault-at-ms 0:40\n";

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
    // The program registers the item types with its panels' windows.
    RegisterControlItemTypes();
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
    // The errors present are the two the drive is in, each with its text.
    auto* present = dynamic_cast<ControlItemError*>(panel->GetErrorItem());
    EXPECT_NE(present, nullptr);
    if (present != nullptr) {
        EXPECT_TRUE(zktest::PumpUntil([&] { return present->GetCountText()->GetLabel() == "Number of errors: 2"; },
                                      std::chrono::seconds(20)))
            << present->GetCountText()->GetLabel();
        wxListCtrl* rows = present->GetList();
        const char* const shown[][2] = {{"3", "Undervoltage"}, {"40", "Power fault 9"}};
        EXPECT_EQ(rows->GetItemCount(), 2);
        for (long row = 0; row < std::min(rows->GetItemCount(), 2); ++row) {
            EXPECT_EQ(rows->GetItemText(row, 1).ToStdString(), shown[row][0]) << row;
            EXPECT_EQ(rows->GetItemText(row, 2).ToStdString(), shown[row][1]) << row;
        }
    }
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
