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
#include "zk/log/run_log.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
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

// An S-record with a 24-bit address (S2 data, S8 end) and its checksum.
std::string Record24(char type, unsigned address, const std::vector<unsigned>& bytes = {})
{
    const auto count = static_cast<unsigned>(bytes.size() + 4);
    char line[600];
    int at = std::snprintf(line, sizeof line, "S%c%02X%06X", type, count, address);
    unsigned sum = count + (address >> 16) + (address >> 8 & 0xFF) + (address & 0xFF);
    for (const unsigned byte : bytes) {
        sum += byte;
        at += std::snprintf(line + at, sizeof line - at, "%02X", byte);
    }
    std::snprintf(line + at, sizeof line - at, "%02X\n", ~sum & 0xFF);
    return line;
}

// The flash range the README states for the default drive's loader.
std::optional<std::pair<unsigned, unsigned>> ReadmeFlashRange()
{
    std::ifstream readme(README_FILE);
    const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("flash from (0x[0-9A-F]+) to (0x[0-9A-F]+)")))
        return std::nullopt;
    return std::pair{static_cast<unsigned>(std::stoul(found[1], nullptr, 16)),
                     static_cast<unsigned>(std::stoul(found[2], nullptr, 16))};
}

// The dialog's status line.
wxString StatusLine(const wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    }
    return {};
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

    // A freshly started emulator plays a drive in its application: the
    // fixture's with a loader of this flash, or else the default drive.
    void StartEmulator(const fs::path& dump, bool defaultDrive = false, const std::vector<std::string>& more = {})
    {
        std::vector<std::string> words{DRAVIK_EMU, "--pty", link_.string(), "--flash-dump", dump.string()};
        if (!defaultDrive)
            words.insert(words.end(), {"--loader", "--flash-range", "0x1000:0x1100", "--fixture",
                                       FIXTURES "/default.fixture"});
        words.insert(words.end(), more.begin(), more.end());
        emulator_ = std::make_unique<zktest::SpawnedProcess>(words);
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
    // A drive slow to answer, so that the download still runs when Close
    // comes: the whole file goes in well under a second otherwise.
    emulator_->End();
    StartEmulator(dump_, false, {"--slow", "300"});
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
            dialog.Close();
            zktest::Pump(50ms);
            closeRefused = dialog.IsShown() && dialog.IsModal();
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("firmware_update_writing.png")));
            // Each status replaced the one before: one line shows.
            int texts = 0;
            for (wxWindow* child : dialog.GetChildren())
                texts += dynamic_cast<wxStaticText*>(child) != nullptr ? 1 : 0;
            EXPECT_EQ(texts, 1);
        },
        90s);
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

// A finished update says so in its status line, which stays until the
// dialog has closed, and in the log; no box waits for a click, so a batch
// run goes on.
TEST_F(FirmwareDialogLinkTest, ACompletedUpdateSaysSoWithoutABox)
{
    services.quiet = false;
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file_.wstring(), 2);
    ASSERT_TRUE(check.valid_);
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM3", file_.string(), check.lineCount_, check.deviceKind_);
    const int end = zktest::ShowModalAndRun(
        dialog,
        [&] {
            // Only for the picture: the text shows for a moment before the dialog closes.
            const auto completed = [&] { return StatusLine(dialog) == "Firmware update completed"; };
            if (zktest::PumpUntil([&] { return completed() || !dialog.IsModal(); }, 60s) && dialog.IsModal()) {
                zktest::Pump(300ms);
                zktest::TakeScreenshot(ShotPath("firmware_update_completed.png"));
            }
        },
        90s);
    EXPECT_EQ(end, wxID_OK);
    EXPECT_EQ(StatusLine(dialog), "Firmware update completed");
    EXPECT_TRUE(services.messageBoxes.empty()) << wxString(services.messageBoxes.front().message).ToStdString();
    const std::wstring logged = L"Firmware update completed: '" + file_.wstring() + L"'";
    const std::deque<std::wstring> lines = zk::GetLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), logged), lines.end());
}

// A record the drive's flash cannot hold: the message names the flash's
// range, and the advice is another file, since the same one fails again.
TEST_F(FirmwareDialogLinkTest, ARecordOutsideTheFlashNamesTheRangeThatFits)
{
    services.quiet = false;
    const std::vector<unsigned> bytes(16, 0x5A);
    std::ofstream(file_) << "S00600004844521B\n"
                         << Record24('2', 0x1000, bytes) << Record24('2', 0x1100, bytes) << Record24('8', 0x1000);
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file_.wstring(), 2);
    ASSERT_TRUE(check.valid_);
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM3", file_.string(), check.lineCount_, check.deviceKind_);
    const int end = zktest::ShowModalAndRun(dialog, [] {}, 90s);
    EXPECT_EQ(end, wxID_CANCEL);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    const zktest::RecordingAppServices::MessageBox& box = services.messageBoxes.front();
    EXPECT_EQ(box.message, L"E230 Programming at #00001100 failed. Address not accessible!\n"
                           L"The firmware in the device is incomplete: use a file made for it.");
    const std::vector<std::wstring> details{L"The record lies outside the device's flash, #00001000 to #000010FF."};
    EXPECT_EQ(box.details, details);
}

// A user's own file, written where the README says the default drive's
// loader writes its flash: a record at its first byte and one ending at its
// last. The default drive, with no option, takes both.
TEST_F(FirmwareDialogLinkTest, AFileInTheFlashRangeTheReadmeStatesIsWrittenToTheDefaultDrive)
{
    const std::optional<std::pair<unsigned, unsigned>> range = ReadmeFlashRange();
    ASSERT_TRUE(range) << "the README states the flash range";
    const auto [first, last] = *range;
    ASSERT_GT(last, first + 32);
    std::vector<unsigned> head(16);
    std::vector<unsigned> tail(16);
    for (unsigned i = 0; i < 16; ++i) {
        head[i] = 0x10 + i;
        tail[i] = 0xE0 + i;
    }
    std::ofstream(file_) << "S00600004844521B\n"
                         << Record24('2', first, head) << Record24('2', last - 15, tail) << Record24('8', first);
    emulator_->End();
    const fs::path dump = folder_.Path() / "default-dump.bin";
    StartEmulator(dump, true);
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file_.wstring(), 2);
    ASSERT_TRUE(check.valid_);
    FirmwareUpdateDialog dialog(nullptr, "serial.ziv:COM3", file_.string(), check.lineCount_, check.deviceKind_);
    const int end = zktest::ShowModalAndRun(dialog, [] {}, 120s);
    EXPECT_EQ(end, wxID_OK) << (services.loggedErrors.empty() ? std::string("no error")
                                                               : wxString(services.loggedErrors.back()).ToStdString());
    std::ifstream read(dump, std::ios::binary);
    const std::vector<char> flash((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    ASSERT_EQ(flash.size(), last - first + 1);
    EXPECT_EQ(static_cast<unsigned char>(flash.front()), 0x10u);
    EXPECT_EQ(static_cast<unsigned char>(flash[16]), 0xFFu);
    EXPECT_EQ(static_cast<unsigned char>(flash.back()), 0xEFu);
}

} // namespace
