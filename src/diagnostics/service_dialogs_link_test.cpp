// The confirmation dialogs on a drive that dravik-emu plays over COM3: the
// deletion writes its table, a reply of 0 closes the dialog, a refused one
// reports E261 and keeps it open; the EtherNet/IP reset writes its own
// table; as the emulator's log shows.

#include "diagnostics/service_confirmation_dialogs.h"

#include "documents/ui/dravik_device_document.h"
#include "documents/ui/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadLog(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class ServiceLinkTest : public ::testing::Test {
protected:
    explicit ServiceLinkTest(std::vector<std::string> extra = {})
        : emulator_(folder_.Path(), DRAVIK_EMU, FIXTURES "/default.fixture", WithLog(std::move(extra)))
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~ServiceLinkTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }
    std::vector<std::string> WithLog(std::vector<std::string> extra) const
    {
        extra.insert(extra.end(), {"--log", log_.string()});
        return extra;
    }
    DravikDeviceDocument* Connect()
    {
        auto* document =
            dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
        if (document == nullptr)
            return nullptr;
        document->Core().SetProgramFolder(ZK_SOURCE_FOLDER);
        if (!document->OnOpenDocument("serial.ziv:COM3"))
            return nullptr;
        dravik::DravikDocumentCore& core = document->DravikCore();
        if (!zktest::PumpUntil(
                [&] { return core.GetState() == zkx::DocumentState::kReady && core.GetMmiReadIndex() == -1; }, 60s))
            return nullptr;
        return document;
    }
    bool Logged(const std::string& text) const
    {
        return zktest::PumpUntil([&] { return ReadLog(log_).find(text) != std::string::npos; }, 20s);
    }
    static void Press(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, ServiceConfirmationDialog::kActionId);
        dialog.FindWindow(ServiceConfirmationDialog::kActionId)->ProcessWindowEvent(press);
    }
    void Close(DravikDeviceDocument* document)
    {
        document->Modify(false);
        EXPECT_TRUE(manager.CloseDocument(document));
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-service-link"};
    const fs::path log_ = folder_.Path() / "emu.log";
    zktest::EmulatorOnCom3 emulator_;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

class RefusingDeletionLinkTest : public ServiceLinkTest {
protected:
    RefusingDeletionLinkTest() : ServiceLinkTest({"--answer", "83=3"}) {}
};

TEST_F(ServiceLinkTest, TheDeletionWritesItsTableAndTheReplyClosesTheDialog)
{
    DravikDeviceDocument* document = Connect();
    ASSERT_NE(document, nullptr);
    {
        DeleteErrorHistoryDialog dialog(document, document->GetDocumentWindow(), "Delete error history : Inverter");
        const int end = zktest::ShowModalAndRun(dialog, [&] { Press(dialog); }, 30s);
        EXPECT_EQ(end, wxID_CANCEL) << "closed by the reply, not the guard";
        EXPECT_TRUE(Logged("table=83"));
    }
    {
        EthernetipParameterResetDialog dialog(document, document->GetDocumentWindow(), "Reset : Inverter");
        const int end = zktest::ShowModalAndRun(dialog, [&] { Press(dialog); }, 30s);
        EXPECT_EQ(end, wxID_CANCEL);
        EXPECT_TRUE(Logged("table=211"));
    }
    EXPECT_TRUE(services.messageBoxes.empty());
    Close(document);
}

TEST_F(RefusingDeletionLinkTest, ARefusedDeletionIsReportedAndTheDialogStays)
{
    DravikDeviceDocument* document = Connect();
    ASSERT_NE(document, nullptr);
    bool stayed = false;
    {
        DeleteErrorHistoryDialog dialog(document, document->GetDocumentWindow(), "Delete error history : Inverter");
        zktest::ShowModalAndRun(dialog, [&] {
            Press(dialog);
            ASSERT_TRUE(zktest::PumpUntil([&] { return !services.messageBoxes.empty(); }, 20s));
            stayed = dialog.IsModal();
            dialog.EndModal(wxID_CANCEL);
        }, 30s);
    }
    EXPECT_TRUE(stayed);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"E261 Sending delete error history failed!");
    Close(document);
}

} // namespace
