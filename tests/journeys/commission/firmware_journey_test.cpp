// A drive's firmware updated through the Device menu, as a commissioning
// engineer does it: over the serial line into the emulator's loader, whose
// flash is then compared with the file by srec_cmp; a download the link
// cuts after the erase, which the next run completes. Over TCP the files go
// to the system's TFTP server on the drive's host, a transfer cut on the
// way and then a whole one.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/emulator_process.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/shell_quoted.h"
#include "journeys/support/user_settings.h"
#include "journeys/support/window_input.h"
#include "support/file_bytes.h"
#include "support/own_network.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;

constexpr unsigned kFlashStart = 0x1000;
constexpr unsigned kFlashBytes = 0x800;
constexpr unsigned kRecordBytes = 32;
constexpr const char* kChooserTitle = "Select firmware update file";
constexpr const char* kTftpTitle = "Firmware update via TFTP : Inverter";
constexpr const char* kIncomplete = "The firmware in the device is incomplete";

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// One S-record line: type, then count, address, data and checksum.
std::string Record(char type, unsigned address, const std::string& data)
{
    const unsigned count = static_cast<unsigned>(data.size()) + 3;
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    std::string line = std::string("S") + type + Hex(count, 2) + Hex(address, 4);
    for (const char c : data) {
        line += Hex(static_cast<unsigned char>(c), 2);
        sum += static_cast<unsigned char>(c);
    }
    return line + Hex(~sum & 0xFF, 2) + "\n";
}

// Firmware that fills the emulated flash exactly, no byte left erased.
std::string FirmwareFile()
{
    std::string file = Record('0', 0, "fw");
    for (unsigned offset = 0; offset < kFlashBytes; offset += kRecordBytes) {
        std::string data;
        for (unsigned i = 0; i < kRecordBytes; ++i)
            data += static_cast<char>((offset + i) * 7 % 251);
        file += Record('1', kFlashStart + offset, data);
    }
    return file + Record('9', kFlashStart, "");
}

class FirmwareJourney : public testing::Test {
protected:
    FirmwareJourney()
    {
        if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr) {
            fs::create_directories(SHOTS_FOLDER);
            setenv("ZKTEST_SCREENSHOTS", SHOTS_FOLDER, 1);
        }
        fs::create_directories(work_);
    }

    // The program on COM3 until its drive is read and ready.
    zktest::TestDisplay::WindowId OpenDrive(std::unique_ptr<zktest::ProgramRun>& program, const std::string& run)
    {
        fs::create_directories(work_ / run);
        program = std::make_unique<zktest::ProgramRun>(std::vector<std::string>{"COM3"}, work_ / run);
        const auto window = display_.WaitForWindowTitled(zktest::IsPortWindow, 120s);
        if (window == 0 || !zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display_, window); }, 120s))
            return 0;
        return window;
    }

    // Device, Firmware Update, and the file typed into the file chooser.
    bool ChooseFirmware(zktest::TestDisplay::WindowId window, const fs::path& file)
    {
        const auto isChooser = [](const std::string& title) { return title == kChooserTitle; };
        if (!zktest::ChooseMenuItem(window, {"alt+d", "u"}))
            return false;
        // Of the two items with this mnemonic, only the one the link allows is on.
        const auto chooser = display_.WaitForWindowTitled(isChooser, 30s);
        if (chooser == 0)
            return false;
        if (!zktest::PressKeys(chooser, "ctrl+l") || !zktest::TypeText(chooser, file.string()))
            return false;
        // The chooser looks the typed path up on its own time: Return takes
        // it only once it has, so it is pressed until the chooser goes.
        return zktest::WaitUntil(
            [&] {
                zktest::PressKeys(chooser, "Return");
                return zktest::WaitUntil([&] { return !IsShown(kChooserTitle); }, 2s);
            },
            60s);
    }

    bool IsShown(const std::string& title)
    {
        return !display_.WindowsTitled([&](const std::string& t) { return t == title; }).empty();
    }

    const fs::path work_ = fs::path(std::getenv("HOME")) / "firmware";
    zktest::TestDisplay display_;
};

TEST_F(FirmwareJourney, SerialDownloadFillsTheFlashAndACutOneIsCompletedByTheNext)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    const fs::path firmware = work_ / "fw.rec";
    zktest::WriteBytes(firmware, FirmwareFile());
    const fs::path dump = work_ / "flash.bin";
    const fs::path link = fs::path(std::getenv("HOME")) / "dravik-com3";
    zktest::EmulatorProcess drive(DRAVIK_EMU,
                                  {"--pty", link.string(), "--loader", "--flash-range",
                                   "0x" + Hex(kFlashStart, 4) + ":0x" + Hex(kFlashStart + kFlashBytes, 4),
                                   "--flash-dump", dump.string(), "--restart-ms", "300", "--erase-ms", "1000",
                                   "--log", (work_ / "emu.log").string()},
                                  work_, "dravik-emu");
    ASSERT_TRUE(drive.WaitListening(30s)) << drive.Output() << drive.Errors();
    ASSERT_TRUE(zktest::AddSetting("Ports", "COM3", link.string()));

    std::unique_ptr<zktest::ProgramRun> program;
    auto window = OpenDrive(program, "cut");
    ASSERT_NE(window, 0u) << program->Errors();
    ASSERT_TRUE(ChooseFirmware(window, firmware));
    zktest::SaveScreenshot("firmware-chosen");

    // The link goes dead once the flash is erased: the loader keeps what it has.
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(dump); }, 120s)) << program->Errors();
    drive.Freeze(true);
    ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(program->Errors(), kIncomplete); }, 120s))
        << program->Errors();
    zktest::SaveScreenshot("firmware-incomplete");
    const auto box = display_.WaitForWindow("Error - Inverter", 30s);
    ASSERT_NE(box, 0u);
    drive.Freeze(false);
    ASSERT_TRUE(zktest::PressKeys(box, "Return"));
    ASSERT_TRUE(zktest::WaitUntil([&] { return !IsShown("Firmware update") && !IsShown("Error - Inverter"); }, 60s));

    // The drive now answers in its loader only: the next run finds it there.
    ASSERT_TRUE(ChooseFirmware(window, firmware)) << program->Errors();
    ASSERT_TRUE(zktest::WaitUntil([&] { return IsShown("Firmware update"); }, 30s));
    zktest::SaveScreenshot("firmware-download");
    ASSERT_TRUE(zktest::WaitUntil([&] { return !IsShown("Firmware update"); }, 300s)) << program->Errors();
    EXPECT_FALSE(IsShown("Error - Inverter")) << program->Errors();
    const std::string compare = "srec_cmp " + zktest::ShellQuoted(firmware.string()) + " " +
                                zktest::ShellQuoted(dump.string()) + " -binary -offset " +
                                std::to_string(kFlashStart) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(compare.c_str()), 0) << "the flash differs from the file";
    EXPECT_EQ(Occurrences(program->Errors(), kIncomplete), 1u) << program->Errors();
    // Back in the application, the drive is read again.
    EXPECT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display_, window); }, 120s));
    zktest::SaveScreenshot("firmware-done");
    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program->Wait(60s), 0);
    EXPECT_FALSE(zktest::HasToolkitFault(program->Errors())) << program->Errors();
}

std::string PseudoRandomBytes(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed) >> 3);
    return bytes;
}

// The requests in the emulator's log for a table the program only writes.
size_t TableWrites(const std::string& log, int table)
{
    return Occurrences(log, " table=" + std::to_string(table) + " ");
}

TEST_F(FirmwareJourney, TftpUploadSendsTheStatusOnlyAfterAWholeTransfer)
{
    // The drive's TFTP server listens on port 69 of its host.
    static const std::string problem = zktest::EnterOwnNetwork();
    if (!problem.empty())
        GTEST_SKIP() << problem;
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    const fs::path root = work_ / "tftp-root";
    fs::create_directories(root);
    const passwd* tftp = getpwnam("tftp");
    ASSERT_EQ(chown(root.c_str(), tftp->pw_uid, tftp->pw_gid), 0);
    // Lower-case names on disk, as a user keeps them; the wire has upper case.
    const fs::path source = work_ / "update";
    fs::create_directories(source);
    const std::string image = PseudoRandomBytes(1000000, 1);
    zktest::WriteBytes(source / "imgmp.bin", image);
    zktest::WriteBytes(source / "spsmp.bin", PseudoRandomBytes(32768, 2));

    // The default drive with the feature bit of an upload over TFTP.
    const fs::path feature = work_ / "tftp.fixture";
    zktest::WriteBytes(feature, "table 230 = FF 07 00 30 00 B0 zeros:58\n");

    zktest::EmulatorProcess server("in.tftpd", {"-L", "-4", "-s", "-c", "-u", "tftp", root.string()}, work_, "in.tftpd");
    const fs::path log = work_ / "emu.log";
    zktest::EmulatorProcess drive(DRAVIK_EMU,
                                  {"--tcp", "0", "--fixture", FIXTURES "/default.fixture", feature.string(), "--tftp-root",
                                   root.string(), "--restart-ms", "300", "--log", log.string()},
                                  work_, "dravik-emu");
    ASSERT_TRUE(drive.WaitListening(30s)) << drive.Output() << drive.Errors();
    ASSERT_TRUE(zktest::AddSetting("DriveLink", "TcpServicePort", std::to_string(drive.TcpPort())));

    fs::create_directories(work_ / "tcp");
    zktest::ProgramRun program({"tcp.ziv:emu?127.0.0.1"}, work_ / "tcp");
    const auto window = display_.WaitForWindowTitled(zktest::IsMainWindow, 120s);
    ASSERT_NE(window, 0u) << program.Errors();
    ASSERT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display_, window); }, 120s))
        << program.Errors();

    // Device, Firmware Update via TFTP: the dialog stays for each try.
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+d", "u"}));
    const auto dialog = display_.WaitForWindow(kTftpTitle, 30s);
    ASSERT_NE(dialog, 0u);
    // Its update button and the image typed into the chooser.
    const auto upload = [&] {
        if (!zktest::PressKeys(dialog, "alt+u"))
            return false;
        const auto chooser = display_.WaitForWindow("Choose file", 30s);
        if (chooser == 0 || !zktest::PressKeys(chooser, "ctrl+l") ||
            !zktest::TypeText(chooser, (source / "imgmp.bin").string()))
            return false;
        return zktest::WaitUntil(
            [&] {
                zktest::PressKeys(chooser, "Return");
                return zktest::WaitUntil([&] { return !IsShown("Choose file"); }, 2s);
            },
            60s);
    };

    // A server that has stopped answering: the transfer never completes.
    server.Freeze(true);
    ASSERT_TRUE(upload()) << program.Errors();
    ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(program.Errors(), "TFTP Error"); }, 120s))
        << program.Errors();
    zktest::SaveScreenshot("tftp-cut");
    std::string emulated = zktest::ReadBytes(log);
    EXPECT_EQ(TableWrites(emulated, 227), 1u) << "the digest goes first";
    EXPECT_EQ(TableWrites(emulated, 225), 0u) << "no status for a cut transfer";
    EXPECT_FALSE(zktest::ReadBytes(root / "IMGMP.BIN") == image);
    server.Freeze(false);
    const auto box = display_.WaitForWindow("Error - Inverter", 30s);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(zktest::PressKeys(box, "Return"));

    // Again: the whole image, its status, the PLC file, the restart.
    ASSERT_TRUE(zktest::WaitUntil([&] { return !IsShown("Error - Inverter"); }, 30s));
    ASSERT_TRUE(upload()) << program.Errors();
    EXPECT_TRUE(zktest::WaitUntil([&] { return !IsShown(kTftpTitle); }, 120s)) << program.Errors();
    zktest::SaveScreenshot("tftp-done");
    emulated = zktest::ReadBytes(log);
    EXPECT_TRUE(zktest::ReadBytes(root / "IMGMP.BIN") == image) << "the image arrived whole";
    EXPECT_EQ(TableWrites(emulated, 227), 3u) << "each file's digest: the cut image, the image, the PLC file";
    EXPECT_GE(TableWrites(emulated, 225), 2u) << "each whole file's status";
    EXPECT_LT(emulated.find(" table=227 "), emulated.find(" table=225 "));
    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program.Wait(60s), 0);
}

} // namespace
