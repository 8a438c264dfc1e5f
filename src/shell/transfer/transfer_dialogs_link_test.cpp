// The transfer dialogs on screen against dravik-emu on the loopback: a read
// slowed by the emulator, aborted by a click, and a write whose file names
// another drive type.

#include "shell/transfer/read_parameter_dialogs.h"
#include "shell/transfer/transfer_runners.h"

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "model/document_offline_guard.h"
#include "support/emulator_frame_log.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/target_document_shell.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::wstring kPort = L"tcp.ziv:?127.0.0.1";

using TargetShell = zktest::TargetDocumentShell;

// A box the transfer dialog shows over itself, once it is on screen.
wxDialog* ShownBox()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && !dynamic_cast<AccessParametersDialog*>(window) && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// The transfer dialog a runner made, once it is on screen.
AccessParametersDialog* ShownTransferDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<AccessParametersDialog*>(window); dialog && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// Calls a step each time a transfer dialog shows, for as long as it lives.
class StepWhenTransferDialogShows : public wxEventFilter {
public:
    explicit StepWhenTransferDialogShows(std::function<void()> step) : step_(std::move(step))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~StepWhenTransferDialogShows() override { wxEvtHandler::RemoveFilter(this); }
    StepWhenTransferDialogShows(const StepWhenTransferDialogShows&) = delete;
    StepWhenTransferDialogShows& operator=(const StepWhenTransferDialogShows&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown() &&
            dynamic_cast<AccessParametersDialog*>(event.GetEventObject()))
            step_();
        return Event_Skip;
    }

private:
    std::function<void()> step_;
};

// dravik-emu with its frame log and the settings store pointing the library
// at it; the emulator's extra options come from the test.
class TransferDialogsLinkTest : public testing::Test {
protected:
    void StartEmulator(const std::string& fixture, std::vector<std::string> options)
    {
        std::vector<std::string> arguments{DRAVIK_EMU, "--tcp", "0", "--fixture", FIXTURES "/" + fixture, "--log",
                                           (folder_.Path() / "frames.log").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        emulator_ = std::make_unique<zktest::SpawnedProcess>(arguments);
        const std::string ready = emulator_->ReadLine();
        const auto colon = ready.rfind(':');
        ASSERT_EQ(ready.rfind("listening tcp ", 0), 0u) << ready;
        auto* settings = new wxFileConfig("test", "", (folder_.Path() / "settings.ini").wstring(), "",
                                          wxCONFIG_USE_LOCAL_FILE);
        settings->Write("/DriveLink/TcpServicePort", std::stol(ready.substr(colon + 1)));
        delete wxConfigBase::Set(settings);
    }
    ~TransferDialogsLinkTest() override
    {
        document.Link().DestroyComThread(100, 50);
        zktest::Pump(100ms);
        delete wxConfigBase::Set(nullptr);
    }

    int Frames(const std::string& frame, const std::string& detail) const
    {
        return zktest::CountFrameLogLines(folder_.Path() / "frames.log", frame, detail);
    }

    void Connect()
    {
        ASSERT_TRUE(document.Connection().ConnectTo(kPort));
        ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }, std::chrono::seconds(30)));
    }

    // Runs the runner while a timer calls step every 50 ms, in whichever
    // modal loop runs, and as a transfer dialog shows, until it answers
    // true: a fast transfer can show and end its dialog between two polls.
    // A guard ends every modal dialog after the time-out so a test never
    // hangs.
    int RunWithDialog(const std::function<int()>& runner, const std::function<bool()>& step)
    {
        bool stepped = false;
        wxTimer poll;
        auto tryStep = [&] {
            if (stepped)
                return;
            stepped = step();
            if (stepped)
                poll.Stop();
        };
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { tryStep(); });
        poll.Start(50);
        StepWhenTransferDialogShows onShow(tryStep);
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_ABORT);
        });
        guard.StartOnce(60000);
        const int result = runner();
        guard.Stop();
        poll.Stop();
        EXPECT_TRUE(stepped) << "the awaited window never showed";
        return result;
    }

    zktest::TempFolder folder_{"zktest-transfer-link"};
    std::unique_ptr<zktest::SpawnedProcess> emulator_;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    TargetShell shell;
    zktest::DravikCoreUnderTest document{shell};
};

std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// The read runs on the document's own thread; Abort waits for the pending
// reply, which ends the read as cancelled, and the thread goes back.
TEST_F(TransferDialogsLinkTest, ASlowReadShowsItsProgressAndAbortEndsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(StartEmulator("m-3.90.fixture", {"--slow", "200"}));
    ASSERT_NO_FATAL_FAILURE(Connect());
    const ZIV::DravikComThread* own = document.Link().GetComThread();
    std::vector<zkx::NativeID> ids;
    for (zkx::NativeID id = 0x20001; id <= 0x20040; ++id)
        ids.push_back(id);

    zkx::DocumentOfflineGuard guard(nullptr);
    guard.Attach(&document);
    ReadParametersDialog dialog(nullptr, document, guard.GetComThread(), zkx::TransferJob::ReadList(ids));
    const int result = zktest::ShowModalAndRun(
        dialog,
        [&] {
            EXPECT_TRUE(zktest::PumpUntil([&] { return dialog.GetGauge()->GetValue() >= 3; }, 30s));
            EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("read-parameters-dialog.png")));
            zktest::Click(dialog.GetAbortButton());
        },
        60s);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(dialog.GetAbortButton()->IsEnabled());
    dialog.ReleaseTransfer();
    EXPECT_LT(dialog.GetDoneIds().size(), ids.size());
    EXPECT_TRUE(guard.Restore());
    EXPECT_EQ(document.Link().GetComThread(), own);
    EXPECT_EQ(own->GetDefaultReplyTarget(), shell.GetReplyToken());
    EXPECT_TRUE(services.messageBoxes.empty());
}

// The whole read on the document's own thread: every value goes on to the
// document, the identification first, and the end notice last. A failure
// is logged in the batch run, not asked.
TEST_F(TransferDialogsLinkTest, TheBatchReadPassesValuesOnAndEndsWithTheNotice)
{
    ASSERT_NO_FATAL_FAILURE(StartEmulator("m-3.90.fixture", {}));
    services.batchMode = true;
    ASSERT_NO_FATAL_FAILURE(Connect());
    std::vector<zkx::NativeID> received;
    shell.GetReplyHandler().Bind(ZIV::DravikEVT_VALUE, [&](ZIV::DravikValueWxEvent& event) {
        if (event.GetValue().result == 0)
            received.push_back(event.GetValue().id);
    });
    const ZIV::DravikComThread* own = document.Link().GetComThread();
    const int result = RunWithDialog([&] { return RunReadParametersForBatch(nullptr, &document); },
                                     [] { return ShownTransferDialog() != nullptr; });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(zktest::PumpUntil([&] { return !received.empty() && received.back() == 0x10001; }));
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received.front(), 0x20101u);
    EXPECT_EQ(received.size(), document.Ids().GetDeviceInfoReadIds().size() + 2);
    EXPECT_TRUE(services.loggedErrors.empty());
    EXPECT_EQ(document.Link().GetComThread(), own) << "the thread went back";
    EXPECT_EQ(own->GetDefaultReplyTarget(), shell.GetReplyToken());
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A download file for an "MP" on an "M": the question E701, declined by a
// click on No or, in a batch run nobody watches, logged and counted as
// declined; either way nothing is written and no id is handed back.
class RefusedDeviceTypeTest : public TransferDialogsLinkTest, public testing::WithParamInterface<bool> {};

TEST_P(RefusedDeviceTypeTest, WritesNothing)
{
    const bool batch = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartEmulator("m-3.90.fixture", {}));
    services.batchMode = batch;
    TargetShell fileShell;
    zktest::DravikCoreUnderTest file{fileShell};
    file.Put(0xF0002, L"value", zk::VariantValue(int32_t{0}));
    file.Put(0x5000C, L"value", zk::VariantValue(std::wstring(L"MP")));
    file.Put(0x20001, L"value", zk::VariantValue(int32_t{5}));

    std::vector<zkx::NativeID> written{0x20001};
    WriteJob job;
    job.vector = file.GetParameters();
    job.ids = {0x20001};
    job.accessLevel = 3;
    job.writtenIds = &written;
    job.portString = kPort;
    wxString question;
    const int result = RunWithDialog([&] { return RunWriteParametersDialog(nullptr, nullptr, job); },
                                     [&] {
                                         if (batch)
                                             return ShownTransferDialog() != nullptr;
                                         wxDialog* box = ShownBox();
                                         if (!box)
                                             return false;
                                         question = box->GetTitle();
                                         zktest::Click(box->FindWindow(wxID_NO));
                                         return true;
                                     });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(written.empty());
    EXPECT_GE(Frames(" < 0 LOGIN ", "result=0"), 1) << "the drive was asked";
    EXPECT_EQ(Frames(" > 0 WR_TABLE ", "") + Frames(" > 0 WR_PAGE ", "") + Frames(" > 0 WR_RD_TABLE ", " mode=0 "), 0)
        << "nothing written";
    if (!batch) {
        EXPECT_EQ(question, "Write parameter") << "the question was shown";
        return;
    }
    ASSERT_FALSE(services.loggedErrors.empty());
    EXPECT_EQ(services.loggedErrors[0].rfind(L"E701 ", 0), 0u) << services.loggedErrors[0];
    EXPECT_NE(services.loggedErrors[0].find(L"'MP'"), std::wstring::npos);
    EXPECT_TRUE(services.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(AttendedAndBatch, RefusedDeviceTypeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Batch" : "Attended"; });

} // namespace
