// The confirmation dialogs on a drive that dravik-emu plays over COM3: the
// deletion writes its table, a reply of 0 closes the dialog, a refused one
// reports E261 and keeps it open; the EtherNet/IP reset writes its own
// table; the close button writes nothing; as the emulator's log shows.

#include "diagnostics/service_confirmation_dialogs.h"

#include "diagnostics/drive_link_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class ServiceLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    explicit ServiceLinkTest(std::vector<std::string> extra = {}) : DiagnosticsLinkTest("zktest-service-link")
    {
        extra.insert(extra.end(), {"--log", LogPath().string()});
        StartDrive(FIXTURES "/default.fixture", extra);
    }
    // Shows the dialog, presses the button and answers how the dialog ended.
    static int PressAndWait(wxDialog& dialog, int id)
    {
        return zktest::ShowModalAndRun(dialog, [&] { PressButton(dialog, id); }, 30s);
    }
    int Writes(const std::string& table) const
    {
        return zktest::CountFrameLogLines(LogPath(), "table=" + table + " ", "");
    }
};

class RefusingDeletionLinkTest : public ServiceLinkTest {
protected:
    RefusingDeletionLinkTest() : ServiceLinkTest({"--answer", "83=3"}) {}
};

TEST_F(ServiceLinkTest, TheDeletionWritesItsTableAndTheReplyClosesTheDialog)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    {
        DeleteErrorHistoryDialog dialog(document, document->GetDocumentWindow(), "Delete error history : Inverter");
        EXPECT_EQ(PressAndWait(dialog, ServiceConfirmationDialog::kActionId), wxID_CANCEL)
            << "closed by the reply, not the guard";
        EXPECT_TRUE(Logged("table=83 ", "len=4 0a000000")) << "the whole history, mode 10";
    }
    {
        EthernetipParameterResetDialog dialog(document, document->GetDocumentWindow(), "Reset : Inverter");
        EXPECT_EQ(PressAndWait(dialog, ServiceConfirmationDialog::kActionId), wxID_CANCEL);
        EXPECT_TRUE(Logged("table=211 ", "len=1 01"));
    }
    EXPECT_TRUE(services.messageBoxes.empty());
    CloseDrive(document);
}

TEST_F(ServiceLinkTest, TheCloseButtonWritesNothing)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    {
        DeleteErrorHistoryDialog dialog(document, document->GetDocumentWindow(), "Delete error history : Inverter");
        EXPECT_EQ(PressAndWait(dialog, wxID_CANCEL), wxID_CANCEL);
    }
    // The reset is queued behind anything the closed dialog could have sent.
    {
        EthernetipParameterResetDialog dialog(document, document->GetDocumentWindow(), "Reset : Inverter");
        EXPECT_EQ(PressAndWait(dialog, wxID_CANCEL), wxID_CANCEL);
    }
    {
        EthernetipParameterResetDialog dialog(document, document->GetDocumentWindow(), "Reset : Inverter");
        EXPECT_EQ(PressAndWait(dialog, ServiceConfirmationDialog::kActionId), wxID_CANCEL);
    }
    ASSERT_TRUE(Logged("table=211 ", "len=1 01"));
    EXPECT_EQ(Writes("83"), 0);
    EXPECT_EQ(Writes("211"), 1) << "the closed reset sent nothing";
    CloseDrive(document);
}

TEST_F(RefusingDeletionLinkTest, ARefusedDeletionIsReportedAndTheDialogStays)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    bool stayed = false;
    {
        DeleteErrorHistoryDialog dialog(document, document->GetDocumentWindow(), "Delete error history : Inverter");
        zktest::ShowModalAndRun(dialog, [&] {
            PressButton(dialog, ServiceConfirmationDialog::kActionId);
            ASSERT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }, 20s));
            stayed = dialog.IsModal();
            dialog.EndModal(wxID_CANCEL);
        }, 30s);
    }
    EXPECT_TRUE(stayed);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"E261 Sending delete error history failed!");
    services.loggedErrors.clear(); // the refusal, reported above
    CloseDrive(document);
}

} // namespace
