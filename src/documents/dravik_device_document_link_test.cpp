// A drive's document opened from "serial.ziv:COM3" through a document
// template, with COM3 mapped to one end of a socat pair and dravik-emu on
// the other: the main window is titled by the port and the document gets
// ready with the stand-in read dialog.

#include "documents/dravik_device_document.h"

#include "documents/inverter_view_main.h"
#include "model/description_sources.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/app/version_text.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class DeviceDocumentLinkTest : public ::testing::Test {
protected:
    DeviceDocumentLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~DeviceDocumentLinkTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-device-link"};
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), DRAVIK_EMU, FIXTURES "/m-3.90.fixture"};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

TEST_F(DeviceDocumentLinkTest, APortStringConnectsUnderThePortsNameAndGetsReady)
{
    ASSERT_NE(CLASSINFO(DravikDeviceDocument), nullptr);
    // As the manager opens a path once the program chose the template.
    auto* document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->Core().SetProgramFolder(ZK_SOURCE_FOLDER);
    ASSERT_TRUE(document->OnOpenDocument("serial.ziv:COM3"));
    EXPECT_TRUE(document->Core().HasDevicePort());
    wxWindow* mainWindow = document->GetDocumentWindow();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->GetLabel(), "COM3 - Inverter " + zk::FileVersionText());
    EXPECT_TRUE(zktest::PumpUntil([&] { return document->Core().GetState() == zkx::DocumentState::kReady; },
                                  std::chrono::seconds(60)))
        << static_cast<int>(document->Core().GetState());
    EXPECT_EQ(requests.readAnswers, std::vector<int>{5100});
    EXPECT_FALSE(document->Core().HasModifiedParameters());
    // Nothing was edited: no write question; the flag the read left needs no save.
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
    // The emulator's fixture holds no actual-value tables (group 6), so their
    // reads are refused and reported; any other report is a fault.
    for (const auto& box : services.messageBoxes) {
        const bool actualValueRead = box.message.find(L" #0006") == 4;
        if (!actualValueRead)
            ADD_FAILURE() << std::string(box.message.begin(), box.message.end());
    }
}

} // namespace
