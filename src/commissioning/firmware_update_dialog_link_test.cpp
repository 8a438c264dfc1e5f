// The firmware dialog flashing a drive that dravik-emu plays with its
// firmware loader, COM3 mapped straight to the emulator's pseudo-terminal
// so the loader hears the line speed the dialog's thread sets: Abort is off
// once the erase began, the close box is refused while records are
// written, and the run ends with wxID_OK and the flash holding the file.

#include "commissioning/firmware_update_dialog.h"

#include "drives/dravik/commands/srecord_file_check.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Eight S1 records of 16 bytes from 0x1000, the first byte kind 1.
std::string FirmwareText()
{
    std::string text = "S005000066771D\n";
    for (unsigned record = 0; record < 8; ++record) {
        const unsigned address = 0x1000 + 16 * record;
        unsigned sum = 19 + (address >> 8) + (address & 0xFF);
        char line[64];
        int at = std::snprintf(line, sizeof line, "S113%04X", address);
        for (unsigned i = 0; i < 16; ++i) {
            const unsigned byte = record == 0 && i == 0 ? 1 : (record * 16 + i) & 0xFF;
            sum += byte;
            at += std::snprintf(line + at, sizeof line - at, "%02X", byte);
        }
        std::snprintf(line + at, sizeof line - at, "%02X\n", ~sum & 0xFF);
        text += line;
    }
    return text + "S9031000EC\n";
}

std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

class FirmwareDialogLinkTest : public ::testing::Test {
protected:
    FirmwareDialogLinkTest()
    {
        services.quiet = true;
        std::ofstream(file_) << FirmwareText();
        StartEmulator(dump_);
        auto* settings =
            new wxFileConfig("test", "", (folder_.Path() / "settings.conf").wstring(), "", wxCONFIG_USE_LOCAL_FILE);
        settings->Write("/Ports/COM3", wxString(link_.string()));
        settings->Flush();
        delete wxConfigBase::Set(settings);
    }
    ~FirmwareDialogLinkTest() override { delete wxConfigBase::Set(nullptr); }

    // A freshly started emulator plays a drive in its application.
    void StartEmulator(const fs::path& dump)
    {
        emulator_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            DRAVIK_EMU, "--pty", link_.string(), "--loader", "--flash-range", "0x1000:0x1100", "--flash-dump",
            dump.string(), "--fixture", FIXTURES "/default.fixture"});
        EXPECT_EQ(emulator_->ReadLine().rfind("listening", 0), 0u);
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder_{"zktest-firmware-link"};
    const fs::path file_ = folder_.Path() / "fw.rec";
    const fs::path link_ = folder_.Path() / "com3";
    const fs::path dump_ = folder_.Path() / "dump.bin";
    std::unique_ptr<zktest::SpawnedProcess> emulator_;
};

TEST_F(FirmwareDialogLinkTest, AbortAndCloseAreRefusedOnceTheEraseBegan)
{
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file_.wstring(), 2);
    ASSERT_TRUE(check.valid_);
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM3", file_.string(), check.lineCount_, check.deviceKind_);
    bool abortWasOff = false;
    bool closeRefused = false;
    const int end = zktest::ShowModalAndRun(
        dialog,
        [&] {
            ASSERT_TRUE(zktest::PumpUntil([&] { return !dialog.GetAbortButton()->IsEnabled(); }, 30s));
            abortWasOff = true;
            ASSERT_TRUE(zktest::PumpUntil([&] { return dialog.GetGauge()->GetValue() > 0; }, 30s));
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("firmware_update_writing.png")));
            // Each status replaced the one before: one line shows.
            int texts = 0;
            for (wxWindow* child : dialog.GetChildren())
                texts += dynamic_cast<wxStaticText*>(child) != nullptr ? 1 : 0;
            EXPECT_EQ(texts, 1);
            dialog.Close();
            zktest::Pump(50ms);
            closeRefused = dialog.IsShown() && dialog.IsModal();
        },
        60s);
    EXPECT_TRUE(abortWasOff);
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(end, wxID_OK) << (services.loggedErrors.empty() ? std::string()
                                                              : wxString(services.loggedErrors.back()).ToStdString());
    std::ifstream dump(dump_, std::ios::binary);
    const std::vector<char> flash((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    ASSERT_EQ(flash.size(), 0x100u);
    EXPECT_EQ(flash[0], 1);
    EXPECT_EQ(static_cast<unsigned char>(flash[0x7F]), 0x7Fu);
    EXPECT_EQ(static_cast<unsigned char>(flash[0x80]), 0xFFu);
}

// The drive restarts into its application while the dialog waits to reach
// its loader: the application refuses the start of programming, so the
// download fails instead of reporting a flash it never wrote.
TEST_F(FirmwareDialogLinkTest, ADriveBackInItsApplicationFailsTheDownload)
{
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file_.wstring(), 2);
    ASSERT_TRUE(check.valid_);
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM3", file_.string(), check.lineCount_, check.deviceKind_);
    const fs::path secondDump = folder_.Path() / "second-dump.bin";
    const int end = zktest::ShowModalAndRun(
        dialog,
        [&] {
            ASSERT_TRUE(zktest::PumpUntil(
                [&] {
                    return dialog.GetRunner().GetModel().GetState() ==
                           commissioning::DownloadState::kWaitingForLoader;
                },
                30s));
            // The reconnect waits for this handler: the new emulator is
            // there before the dialog looks for its loader.
            emulator_->End();
            StartEmulator(secondDump);
        },
        60s);
    EXPECT_EQ(end, wxID_CANCEL);
    bool failed = false;
    for (const std::wstring& error : services.loggedErrors)
        failed = failed || error.find(L"Programming failed.") != std::wstring::npos;
    EXPECT_TRUE(failed) << (services.loggedErrors.empty() ? std::string("no error")
                                                           : wxString(services.loggedErrors.back()).ToStdString());
    EXPECT_FALSE(fs::exists(secondDump)) << "nothing reached a flash";
}

} // namespace
