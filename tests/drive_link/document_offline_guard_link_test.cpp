// The offline guard over a Dravik document connected through a real library
// copy to dravik-emu on the loopback: what the guard does to the document's
// thread shows in the pointers it hands around and in the logins the
// emulator's frame log records.

#include "model/document_offline_guard.h"

#include "drives/dravik/document/dravik_document_test_support.h"
#include "support/emulator_frame_log.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/target_document_shell.h"
#include "support/temp_folder.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/fileconf.h>

#include <memory>
#include <string>

namespace {

using zkx::DocumentOfflineGuard;

const std::wstring kPort = L"tcp.ziv:?127.0.0.1";

using TargetShell = zktest::TargetDocumentShell;

// Fails the test when the guard asks the user although the document has a port.
class NoChooser : public zkx::PortChooser {
public:
    bool ChoosePort(zk::WindowHandle, const std::wstring&, const std::wstring&, std::wstring&, int32_t,
                    bool) override
    {
        ADD_FAILURE() << "the user was asked for a port";
        return false;
    }
    std::wstring ReadLastPort(zk::WindowHandle) override { return {}; }
    void StoreLastPort(zk::WindowHandle, const std::wstring&) override { ADD_FAILURE() << "a port was stored"; }
};

// dravik-emu on a free loopback port with its frame log, the settings store
// pointing the library there, and a Dravik document connected to it.
class DocumentOfflineGuardLinkTest : public testing::Test {
protected:
    DocumentOfflineGuardLinkTest()
    {
        const std::string ready = emulator_.ReadLine();
        const auto colon = ready.rfind(':');
        EXPECT_EQ(ready.rfind("listening tcp ", 0), 0u) << ready;
        auto* settings = new wxFileConfig("test", "", (folder_.Path() / "settings.ini").wstring(), "",
                                          wxCONFIG_USE_LOCAL_FILE);
        if (colon != std::string::npos)
            settings->Write("/DriveLink/TcpServicePort", std::stol(ready.substr(colon + 1)));
        delete wxConfigBase::Set(settings);
    }
    ~DocumentOfflineGuardLinkTest() override
    {
        // The document's thread reads the store while it connects.
        document.Link().DestroyComThread(100, 50);
        zktest::DeliverPending();
        delete wxConfigBase::Set(nullptr);
    }

    // Frames of the emulator's log holding both texts.
    int Frames(const std::string& frame, const std::string& detail) const
    {
        return zktest::CountFrameLogLines(folder_.Path() / "frames.log", frame, detail);
    }

    // Logins the emulator answered so far.
    int Logins() const { return Frames(" < 0 LOGIN ", "result=0"); }

    bool WaitForLogins(int count) const
    {
        return zktest::WaitUntil([&] { return Logins() >= count; }, std::chrono::seconds(30)) && Logins() == count;
    }

    // Connects the document and waits for the drive's answer to its login.
    void Connect()
    {
        ASSERT_TRUE(document.Connection().ConnectTo(kPort));
        ASSERT_TRUE(WaitForLogins(1));
        ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }, std::chrono::seconds(30)));
    }

    zktest::TempFolder folder_{"zktest-guard-link"};
    zktest::SpawnedProcess emulator_{{DRAVIK_EMU, "--tcp", "0", "--fixture", FIXTURES "/m-3.90.fixture", "--log",
                                      (folder_.Path() / "frames.log").string()}};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    TargetShell shell;
    zktest::DravikCoreUnderTest document{shell};
};

TEST_F(DocumentOfflineGuardLinkTest, ABorrowedThreadGoesBackTheSameAndServesTheDocumentAgain)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const ZIV::DravikComThread* before = document.Link().GetComThread();
    {
        DocumentOfflineGuard guard(nullptr);
        guard.Attach(&document);
        EXPECT_EQ(guard.GetComThread(), before);
        EXPECT_FALSE(document.Link().HasComThread());
        EXPECT_TRUE(before->IsRunning());
        EXPECT_EQ(before->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
        EXPECT_TRUE(guard.Restore());
        EXPECT_FALSE(guard.Restore()) << "at most once";
        EXPECT_EQ(guard.GetComThread(), nullptr);
    }
    EXPECT_EQ(document.Link().GetComThread(), before);
    EXPECT_EQ(before->GetDefaultReplyTarget(), shell.GetReplyToken());
    EXPECT_TRUE(document.Link().IsConnected());
    EXPECT_EQ(Logins(), 1) << "the link stayed up throughout";

    // The document's requests reach the drive through it again.
    const int typeReads = Frames(" > 0 RD_TABLE ", " table=232 ");
    ASSERT_TRUE(document.Drive().RequestDriveTypeFlags(zkx::kNoReplyTarget));
    EXPECT_TRUE(zktest::WaitUntil([&] { return Frames(" > 0 RD_TABLE ", " table=232 ") > typeReads; },
                                  std::chrono::seconds(30)));
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DocumentOfflineGuardLinkTest, OfflineShutsTheThreadDownAndTheDestructorReconnects)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    {
        DocumentOfflineGuard guard(&document);
        EXPECT_FALSE(document.Link().HasComThread());
        EXPECT_FALSE(document.Link().IsConnected());
        EXPECT_EQ(guard.GetComThread(), nullptr);
        EXPECT_FALSE(document.Drive().RequestDriveTypeFlags(zkx::kNoReplyTarget)) << "nothing serves the document";
        EXPECT_EQ(Logins(), 1);
    }
    ASSERT_TRUE(document.Link().HasComThread());
    EXPECT_EQ(document.Link().GetComThread()->GetDefaultReplyTarget(), shell.GetReplyToken());
    EXPECT_TRUE(WaitForLogins(2)) << "the new thread logs in again";
    EXPECT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }, std::chrono::seconds(30)));
}

// A document deleted next stays offline; a borrowed thread goes back all the same.
TEST_F(DocumentOfflineGuardLinkTest, KeptOfflineTheDocumentStaysOfflineButABorrowedThreadGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const ZIV::DravikComThread* before = document.Link().GetComThread();
    {
        DocumentOfflineGuard borrower(nullptr);
        borrower.Attach(&document);
        borrower.KeepOffline();
    }
    EXPECT_EQ(document.Link().GetComThread(), before);
    {
        DocumentOfflineGuard guard(&document);
        guard.KeepOffline();
        EXPECT_FALSE(guard.Restore());
    }
    EXPECT_FALSE(document.Link().HasComThread());
    // A login would have reached the emulator well within this time.
    EXPECT_FALSE(zktest::WaitUntil([&] { return Logins() > 1; }, std::chrono::seconds(2)));
}

TEST_F(DocumentOfflineGuardLinkTest, ASecondRestoreAnswersFalseAndReconnectsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    DocumentOfflineGuard guard(&document);
    EXPECT_TRUE(guard.Restore());
    EXPECT_TRUE(WaitForLogins(2));
    EXPECT_FALSE(guard.Restore());
    const ZIV::DravikComThread* after = document.Link().GetComThread();
    EXPECT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }, std::chrono::seconds(30)));
    EXPECT_EQ(document.Link().GetComThread(), after);
    EXPECT_EQ(Logins(), 2);
}

TEST_F(DocumentOfflineGuardLinkTest, ADocumentWithoutThreadIsNeitherShutDownNorReconnected)
{
    document.Connection().SetDevicePort(zkx::DevicePort(kPort));
    {
        DocumentOfflineGuard offline(&document);
        DocumentOfflineGuard borrower(nullptr);
        borrower.Attach(&document);
        EXPECT_EQ(borrower.GetComThread(), nullptr);
        EXPECT_FALSE(borrower.Restore());
    }
    EXPECT_FALSE(document.Link().HasComThread());
    // A login would have reached the emulator well within this time.
    EXPECT_FALSE(zktest::WaitUntil([&] { return Logins() > 0; }, std::chrono::seconds(2)));
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DocumentOfflineGuardLinkTest, ADeviceDocumentGivesItsOwnPortString)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    NoChooser chooser;
    DocumentOfflineGuard guard(&document);
    int window = 0;
    EXPECT_EQ(guard.GetPortString(chooser, &window, L"Connect to Device", L"Select com port for device:", 1, false),
              document.Connection().GetDevicePort().ToString());
    EXPECT_EQ(document.Connection().GetDevicePort().ToString(), kPort);
}

} // namespace
