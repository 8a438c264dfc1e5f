// A drive's firmware updated through the Device menu, as a commissioning
// engineer does it: over the serial line into the emulator's loader, whose
// flash is then compared with the file by srec_cmp; a download the link
// cuts after the erase, which the next run completes. Over TCP the files go
// to a TFTP server on the drive's host: one that stops answering mid-file,
// then, for the user's next run in the same dialog, the system's, which
// takes them whole.

#include "app/main_window_watch.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/commission/cut_tftp_server.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/patient_presses.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/shell_quoted.h"
#include "journeys/support/window_input.h"
#include "support/file_bytes.h"
#include "support/own_network.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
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

// Firmware that fills the emulated flash exactly, no byte left erased; a
// release of its own for each factor.
std::string FirmwareFile(unsigned factor = 7)
{
    std::string file = Record('0', 0, "fw");
    for (unsigned offset = 0; offset < kFlashBytes; offset += kRecordBytes) {
        std::string data;
        for (unsigned i = 0; i < kRecordBytes; ++i)
            data += static_cast<char>((offset + i) * factor % 251);
        file += Record('1', kFlashStart + offset, data);
    }
    return file + Record('9', kFlashStart, "");
}

class FirmwareJourney : public testing::Test {
protected:
    FirmwareJourney()
    {
        zktest::KeepScreenshotsIn(SHOTS_FOLDER);
        fs::create_directories(work_);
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
        return zktest::PressUntil([&] { return zktest::PressKeys(chooser, "Return"); },
                                  [&] { return !IsShown(kChooserTitle); }, 120s);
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
    zktest::DriveSession session(display_, {"--loader", "--flash-range",
                                            "0x" + Hex(kFlashStart, 4) + ":0x" + Hex(kFlashStart + kFlashBytes, 4),
                                            "--flash-dump", dump.string(), "--restart-ms", "300", "--erase-ms",
                                            "1000"});
    zktest::EmulatorProcess& drive = session.Emulator();
    const auto window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    zktest::ProgramRun* program = session.Program();
    ASSERT_TRUE(ChooseFirmware(window, firmware));
    zktest::SaveScreenshot("firmware-chosen");

    // The link goes dead once the flash is erased: the loader keeps what it has.
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(dump); }, 120s)) << program->Errors();
    drive.Freeze(true);
    ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(program->Errors(), kIncomplete); }, 120s))
        << program->Errors();
    // The download has given up: the drive answers again at once, since a
    // reconnect the program starts meanwhile would time out on a dead drive.
    drive.Freeze(false);
    zktest::SaveScreenshot("firmware-incomplete");
    const auto box = display_.WaitForWindow("Error - Inverter", 30s);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(zktest::PressKeys(box, "Return"));
    ASSERT_TRUE(zktest::WaitUntil([&] { return !IsShown("Firmware update") && !IsShown("Error - Inverter"); }, 60s));

    // The drive now answers in its loader only: the next run finds it there.
    // The reconnect meanwhile gets no answer at the application's rate, and
    // on a busy machine may outlast the connect timer: its E100 box is
    // closed as a user would, and the update chosen again.
    fs::path again = firmware;
    // The fault has the user pick another release's file for this run: the
    // flash then holds that one, not the file the check compares.
    if (zktest::JourneyFault("other-release")) {
        again = work_ / "fw-other.rec";
        zktest::WriteBytes(again, FirmwareFile(11));
    }
    bool chosen = ChooseFirmware(window, again);
    if (!chosen && Contains(program->Errors(), "E100 ")) {
        const auto hanging = display_.WaitForWindow("Error - Inverter", 30s);
        chosen = hanging != 0 && zktest::PressKeys(hanging, "Return") && ChooseFirmware(window, again);
    }
    ASSERT_TRUE(chosen) << program->Errors();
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

constexpr uint16_t kTftpPort = 69;
constexpr int kBlocksBeforeCut = 8;
constexpr size_t kTftpBlockBytes = 512;

// Whether a UDP socket of this network is bound to the port: the server
// started takes requests only from then on.
bool UdpPortBound(uint16_t port)
{
    char local[8];
    std::snprintf(local, sizeof local, ":%04X ", port);
    std::istringstream sockets(zktest::ReadBytes("/proc/net/udp"));
    std::string line;
    std::getline(sockets, line);
    while (std::getline(sockets, line)) {
        std::istringstream fields(line);
        std::string slot;
        std::string address;
        if (fields >> slot >> address && Contains(address + " ", local))
            return true;
    }
    return false;
}

// The requests in the emulator's log for a table the program only writes.
size_t TableWrites(const std::string& log, int table)
{
    return Occurrences(log, " table=" + std::to_string(table) + " ");
}

// A drive reached over TCP whose update files go to a TFTP server on its
// host, port 69 of the test's own network; the program on it with the
// update dialog open.
class TftpUploadJourney : public FirmwareJourney {
protected:
    // Entered once for the test program: why it could not be, or empty.
    static const std::string& OwnNetworkProblem()
    {
        static const std::string problem = zktest::EnterOwnNetwork();
        return problem;
    }

    // The files in a folder of the user's, lower-case as a user keeps them
    // (the wire has upper case), and the default drive, which takes an
    // upload over TFTP, checking it in a folder of the test's own.
    void SetUpDrive()
    {
        fs::create_directories(root_);
        const passwd* tftp = getpwnam("tftp");
        ASSERT_EQ(chown(root_.c_str(), tftp->pw_uid, tftp->pw_gid), 0);
        fs::create_directories(source_);
        zktest::WriteBytes(source_ / "imgmp.bin", image_);
        zktest::WriteBytes(source_ / "spsmp.bin", PseudoRandomBytes(32768, 2));
        session_ = std::make_unique<zktest::DriveSession>(
            display_, std::vector<std::string>{"--tftp-root", root_.string(), "--restart-ms", "300"},
            zktest::DriveLink::Tcp);
        program_ = session_->Program();
        ASSERT_NE(program_, nullptr) << session_->Errors();
        log_ = session_->Log();
    }

    // The program read the drive, then Device, Firmware Update via TFTP.
    void OpenDialog()
    {
        window_ = session_->WaitForReadyDrive();
        ASSERT_NE(window_, 0u) << session_->Errors();
        ASSERT_TRUE(zktest::ChooseMenuItem(window_, {"alt+d", "u"}));
        dialog_ = display_.WaitForWindow(kTftpTitle, 30s);
        ASSERT_NE(dialog_, 0u);
    }

    // The dialog's update button and the image typed into the chooser; the
    // screen is kept when the chooser does not take the image.
    bool Upload()
    {
        const bool chosen = ChooseImage();
        if (!chosen)
            zktest::SaveScreenshot("tftp-upload-not-chosen");
        return chosen;
    }

    bool ChooseImage()
    {
        // The key can be lost while the dialog takes the focus back from a
        // closed box: it is pressed again until the chooser shows.
        zktest::TestDisplay::WindowId chooser = 0;
        zktest::WaitUntil(
            [&] {
                chooser = zktest::PressKeys(dialog_, "alt+u") ? display_.WaitForWindow("Choose file", 10s) : 0;
                return chooser != 0;
            },
            60s);
        if (chooser == 0 || !zktest::PressKeys(chooser, "ctrl+l") ||
            !zktest::TypeText(chooser, (source_ / "imgmp.bin").string()))
            return false;
        return zktest::PressUntil([&] { return zktest::PressKeys(chooser, "Return"); },
                                  [&] { return !IsShown("Choose file"); }, 120s);
    }

    const fs::path root_ = work_ / "tftp-root";
    const fs::path source_ = work_ / "update";
    fs::path log_;
    const std::string image_ = PseudoRandomBytes(1000000, 1);
    std::unique_ptr<zktest::DriveSession> session_;
    zktest::ProgramRun* program_ = nullptr;
    zktest::TestDisplay::WindowId window_ = 0;
    zktest::TestDisplay::WindowId dialog_ = 0;
};

TEST_F(TftpUploadJourney, ATransferCutMidFileSendsNoStatusAndTheNextRunCompletesIt)
{
    if (!OwnNetworkProblem().empty())
        GTEST_SKIP() << OwnNetworkProblem();
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    // A server that stops answering after some blocks of the image.
    auto cut = std::make_unique<zktest::CutTftpServer>(kTftpPort, kBlocksBeforeCut);
    ASSERT_TRUE(cut->IsListening());
    ASSERT_NO_FATAL_FAILURE(SetUpDrive());
    ASSERT_NO_FATAL_FAILURE(OpenDialog());

    ASSERT_TRUE(Upload()) << program_->Errors();
    ASSERT_TRUE(zktest::WaitUntil([&] { return Contains(program_->Errors(), "TFTP Error"); }, 120s))
        << program_->Errors();
    zktest::SaveScreenshot("tftp-cut");
    std::string emulated = zktest::ReadBytes(log_);
    EXPECT_EQ(TableWrites(emulated, 227), 1u) << "the digest goes first";
    EXPECT_EQ(TableWrites(emulated, 225), 0u) << "no status for a cut transfer";
    EXPECT_EQ(cut->FileName(), "IMGMP.BIN");
    EXPECT_EQ(cut->AcknowledgedBlocks(), kBlocksBeforeCut);
    EXPECT_TRUE(cut->Received() == image_.substr(0, kBlocksBeforeCut * kTftpBlockBytes))
        << cut->Received().size() << " bytes arrived";
    const auto box = display_.WaitForWindow("Error - Inverter", 30s);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(zktest::PressKeys(box, "Return"));
    ASSERT_TRUE(zktest::WaitUntil([&] { return !IsShown("Error - Inverter"); }, 30s));

    // The server is back whole; the user runs the update again in the same
    // dialog: the image, its status, the PLC file, the restart.
    cut.reset();
    // The fault has the user build the image anew before this run: another
    // image than the one the check expects goes up.
    if (zktest::JourneyFault("image-rebuilt"))
        zktest::WriteBytes(source_ / "imgmp.bin", PseudoRandomBytes(image_.size(), 3));
    zktest::EmulatorProcess server("in.tftpd", {"-L", "-4", "-s", "-c", "-u", "tftp", root_.string()}, work_,
                                   "in.tftpd");
    ASSERT_TRUE(zktest::WaitUntil([] { return UdpPortBound(kTftpPort); }, 30s)) << server.Errors();
    ASSERT_TRUE(Upload()) << program_->Errors();
    EXPECT_TRUE(zktest::WaitUntil([&] { return !IsShown(kTftpTitle); }, 120s)) << program_->Errors();
    zktest::SaveScreenshot("tftp-done");
    emulated = zktest::ReadBytes(log_);
    EXPECT_EQ(Occurrences(program_->Errors(), "TFTP Error"), 1u) << program_->Errors();
    EXPECT_TRUE(zktest::ReadBytes(root_ / "IMGMP.BIN") == image_) << "the image arrived whole";
    EXPECT_EQ(TableWrites(emulated, 227), 3u) << "the cut image's digest, then each file's";
    EXPECT_GE(TableWrites(emulated, 225), 2u) << "each whole file's status";
    const size_t wholeImageDigest = emulated.find(" table=227 ", emulated.find(" table=227 ") + 1);
    EXPECT_LT(wholeImageDigest, emulated.find(" table=225 ")) << "the digest goes before the status";
    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program_->Wait(60s), 0);
}

} // namespace
