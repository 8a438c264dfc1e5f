// The TFTP firmware update dialog as a person uses it: in a network of its
// own, the system's TFTP server on port 69 and dravik-emu as the drive on
// the ZIV service port; the file comes through the file-dialog seam, the
// buttons are clicked, and the dialog closes itself once the restarted
// drive is back.

#include "commissioning/tftp_firmware_update_dialog.h"

#include "commissioning/model/tftp_upload_texts.h"
#include "shell/dravik_device_document.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/own_network.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Answers the file dialog with the test's file and writes down what it asked.
class ChosenFile : public FrameDialogs {
public:
    wxString path;
    FileChoice asked;
    int asks = 0;
    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        asked = choice;
        ++asks;
        return path;
    }
};

void WriteBytes(const fs::path& path, size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + static_cast<size_t>(seed)) >> 3);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TftpDialogLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const std::string problem = zktest::EnterOwnNetwork();
        if (!problem.empty())
            GTEST_SKIP() << problem;
        const passwd* tftp = getpwnam("tftp");
        ASSERT_EQ(chown(root_.Path().c_str(), tftp->pw_uid, tftp->pw_gid), 0);
        // The shell says the server's process id, so the test can hold it.
        server_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            "sh", "-c", "echo $$; exec in.tftpd -L -4 -s -c -u tftp \"$0\"", root_.Path().string()});
        serverPid_ = static_cast<pid_t>(std::stol("0" + server_->ReadLine()));
        ASSERT_GT(serverPid_, 0);
        drive_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            DRAVIK_EMU, "--tcp", "80", "--fixture", FIXTURES "/default.fixture", "--tftp-root",
            DriveRoot().string(), "--restart-ms", "300"});
        ASSERT_NE(drive_->ReadLine().find("listening"), std::string::npos);
        services.quiet = true;
        document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument(kPort, wxDOC_SILENT));
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->OnOpenDocument(kPort));
        ASSERT_TRUE(zktest::PumpUntil([&] { return document->Core().GetState() == zkx::DocumentState::kReady; }, 60s));
    }
    void TearDown() override
    {
        HoldServer(false);
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // The folder whose files the drive checks against the digests.
    virtual fs::path DriveRoot() const { return root_.Path(); }

    // A held server answers nothing: the upload waits in its first request
    // until the test lets it go on, whatever the machine's speed.
    void HoldServer(bool hold)
    {
        if (serverPid_ > 0)
            kill(serverPid_, hold ? SIGSTOP : SIGCONT);
    }

    static constexpr const char* kPort = "tcp.ziv:?127.0.0.1";
    pid_t serverPid_ = 0;
    zktest::TempFolder root_{"zktest-tftp-root"};
    zktest::TempFolder source_{"zktest-tftp-source"};
    std::unique_ptr<zktest::SpawnedProcess> server_;
    std::unique_ptr<zktest::SpawnedProcess> drive_;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    ChosenFile files;
    FrameDialogsInstallation filesInstallation{files};
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
    DravikDeviceDocument* document = nullptr;
};

// The drive checks the digests against the files of an empty folder, so
// every file it was sent fails its check.
class TftpDialogDigestErrorTest : public TftpDialogLinkTest {
protected:
    fs::path DriveRoot() const override { return elsewhere_.Path(); }

    zktest::TempFolder elsewhere_{"zktest-tftp-elsewhere"};
};

// Pictures go to the folder ZK_TFTP_SCREENSHOTS names, each once.
class Screenshots {
public:
    void TakeOnce(const char* name)
    {
        const char* folder = std::getenv("ZK_TFTP_SCREENSHOTS");
        if (folder && taken_.insert(name).second)
            zktest::TakeScreenshot(std::string(folder) + "/" + name);
    }

private:
    std::set<std::string> taken_;
};

TEST_F(TftpDialogLinkTest, BothFilesGoToTheDriveAndTheDialogClosesAfterTheRestart)
{
    // Lower-case names on disk; the wire has the upper-case ones.
    WriteBytes(source_.Path() / "imgmp.bin", 300000, 1);
    const std::string image = ReadBytes(source_.Path() / "imgmp.bin");
    WriteBytes(source_.Path() / "spsmp.bin", 32768, 2);
    files.path = (source_.Path() / "imgmp.bin").wstring();

    TFTPFirmwareUpdateDialog dialog(document, nullptr, "Firmware update via TFTP : test");
    EXPECT_EQ(dialog.GetName(), "frame");
    EXPECT_EQ(dialog.GetGauge()->GetSize(), wxSize(300, 20));
    EXPECT_EQ(dialog.GetUpdateButton()->GetLabel(), "&update");

    // Events are handled while the client waits: this timer ticks, and
    // the dialog's own timer keeps asking for the drive's TFTP state.
    int ticksWhileSending = 0;
    bool sawWaitText = false;
    Screenshots shots;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.GetModel().IsSending()) {
            if (++ticksWhileSending == 1)
                HoldServer(false);
            if (dialog.GetGauge()->GetValue() > 20)
                shots.TakeOnce("tftp-sending.png");
        }
        if (dialog.GetStatusText()->GetLabel() == commissioning::texts::TftpWaitForRestart.GetText()) {
            sawWaitText = true;
            shots.TakeOnce("tftp-waiting-for-restart.png");
        }
    });
    watch.Start(100);
    const int end = zktest::ShowModalAndRun(
        dialog,
        [&] {
            shots.TakeOnce("tftp-idle.png");
            HoldServer(true);
            zktest::Click(dialog.GetUpdateButton());
        },
        120s);
    watch.Stop();

    EXPECT_EQ(end, wxID_CANCEL) << "closed by the drive's return, not by the guard";
    EXPECT_EQ(files.asks, 1);
    EXPECT_EQ(files.asked.title, "Choose file");
    EXPECT_EQ(files.asked.wildcard, "bin files (*.bin)|*.bin;*.BIN");
    EXPECT_GT(ticksWhileSending, 0);
    EXPECT_TRUE(sawWaitText);
    EXPECT_EQ(ReadBytes(root_.Path() / "IMGMP.BIN"), image);
    EXPECT_EQ(ReadBytes(root_.Path() / "SPSMP.BIN"), ReadBytes(source_.Path() / "spsmp.bin"));
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(TftpDialogLinkTest, AbortDuringTheUploadClosesOnlyAfterTheUploadUnwound)
{
    WriteBytes(source_.Path() / "IMGMP.BIN", 1153434, 3);
    WriteBytes(source_.Path() / "SPSMP.BIN", 100, 4);
    files.path = (source_.Path() / "IMGMP.BIN").wstring();

    TFTPFirmwareUpdateDialog dialog(document, nullptr, "Firmware update via TFTP : test");
    bool clicked = false;
    wxTimer abort;
    abort.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!clicked && dialog.GetModel().IsSending()) {
            clicked = true;
            wxCommandEvent press(wxEVT_BUTTON, TFTPFirmwareUpdateDialog::kAbortId);
            dialog.ProcessWindowEvent(press);
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays while the client waits";
        }
    });
    abort.Start(20);
    const int end = zktest::ShowModalAndRun(dialog,
                                            [&] {
                                                HoldServer(true);
                                                zktest::Click(dialog.GetUpdateButton());
                                            },
                                            60s);
    abort.Stop();
    EXPECT_EQ(end, wxID_CANCEL);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dialog.GetModel().IsBusy());
    EXPECT_TRUE(services.messageBoxes.empty()) << "an abort says nothing";
}

// The drive answers each try with the same digest error: every try hears
// it and leaves the update button ready for the next.
TEST_F(TftpDialogDigestErrorTest, EachTryHearsTheRepeatedDigestError)
{
    WriteBytes(source_.Path() / "IMGMP.BIN", 3000, 5);
    WriteBytes(source_.Path() / "SPSMP.BIN", 100, 6);
    files.path = (source_.Path() / "IMGMP.BIN").wstring();

    // Boxes are recorded, and answered at once.
    services.quiet = false;
    TFTPFirmwareUpdateDialog dialog(document, nullptr, "Firmware update via TFTP : test");
    const std::wstring md5Error = commissioning::texts::TftpMd5Error.GetText();
    const auto heard = [&] {
        return std::count_if(services.messageBoxes.begin(), services.messageBoxes.end(),
                             [&](const auto& box) { return box.message == md5Error; });
    };
    const int end = zktest::ShowModalAndRun(
        dialog,
        [&] {
            for (long attempt = 1; attempt <= 3; ++attempt) {
                ASSERT_TRUE(zktest::PumpUntil([&] { return dialog.GetUpdateButton()->IsEnabled(); }, 30s))
                    << "attempt " << attempt;
                zktest::Click(dialog.GetUpdateButton());
                ASSERT_TRUE(zktest::PumpUntil([&] { return heard() == attempt; }, 30s)) << "attempt " << attempt;
            }
            dialog.Close();
        },
        120s);
    // Closing the document asks nothing.
    services.quiet = true;
    EXPECT_EQ(end, wxID_CANCEL);
    EXPECT_EQ(files.asks, 3);
    EXPECT_EQ(services.messageBoxes.size(), 3u) << "nothing but the digest errors";
    EXPECT_EQ(ReadBytes(root_.Path() / "IMGMP.BIN"), ReadBytes(source_.Path() / "IMGMP.BIN"));
    EXPECT_FALSE(fs::exists(root_.Path() / "SPSMP.BIN")) << "no PLC file after a digest error";
}

} // namespace
