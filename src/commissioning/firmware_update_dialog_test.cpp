// The firmware dialog as a person meets it, without a drive: its layout, a
// file that is gone since it was checked, and the close box before the
// download has begun.

#include "commissioning/firmware_update_dialog.h"

#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/gauge.h>

namespace {

using namespace std::chrono_literals;

struct FirmwareUpdateDialogTest : ::testing::Test {
    FirmwareUpdateDialogTest() { services.quiet = true; }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder{"zktest-firmware-dialog"};
};

TEST_F(FirmwareUpdateDialogTest, Layout)
{
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM9", "fw.rec", 3, 1);
    EXPECT_EQ(dialog.GetTitle(), "Firmware update");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetGauge()->GetRange(), 100);
    EXPECT_EQ(dialog.GetGauge()->GetSize(), wxSize(300, 20));
    EXPECT_EQ(dialog.GetGauge()->GetName(), "gauge");
    EXPECT_EQ(dialog.GetAbortButton()->GetId(), wxID_ABORT);
    EXPECT_EQ(dialog.GetAbortButton()->GetLabel(), "&Abort");
    EXPECT_TRUE(dialog.GetAbortButton()->IsEnabled());
    EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
}

// Nothing is sent from a file that cannot be read at the start.
TEST_F(FirmwareUpdateDialogTest, AFileGoneSinceTheCheckEndsCancelled)
{
    const std::string missing = (folder.Path() / "gone.rec").string();
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM9", missing, 3, 1);
    const int end = zktest::ShowModalAndRun(dialog, [] {}, 10s);
    EXPECT_EQ(end, wxID_CANCEL);
    ASSERT_FALSE(services.loggedErrors.empty());
    const std::wstring& said = services.loggedErrors.back();
    EXPECT_TRUE(said.find(L"E1003") != std::wstring::npos || said == L"Unable to start communication thread")
        << said;
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(FirmwareUpdateDialogTest, TheCloseBoxBeforeTheStartEndsCancelled)
{
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM9", "fw.rec", 3, 1);
    dialog.Show();
    // Closed before its first idle call: no download was begun.
    dialog.Close();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
}

} // namespace
