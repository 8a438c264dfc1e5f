// A drive's document opened from "serial.ziv:COM3" through a document
// template, with COM3 mapped to one end of a socat pair and dravik-emu on
// the other playing the drive the project ships, as a person starts it
// (no fixture: the one beside the emulator) and with its fixture named: the
// main window is titled by the port, the document gets ready, reads every
// parameter and panel record, and no read is refused.

#include "shell/dravik_device_document.h"

#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_native_ids.h"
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

class DeviceDocumentLinkTest : public ::testing::TestWithParam<std::string> {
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
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), DRAVIK_EMU, GetParam()};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

// What the shipped default drive holds.
constexpr size_t kParameters = 600;
// Records 0 to 39 but the two the drive keeps to itself.
constexpr size_t kPanelRecords = 38;

TEST_P(DeviceDocumentLinkTest, APortStringConnectsUnderThePortsNameAndReadsTheWholeDrive)
{
    ASSERT_NE(CLASSINFO(DravikDeviceDocument), nullptr);
    // As the manager opens a path once the program chose the template.
    auto* document = dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
    ASSERT_TRUE(document->OnOpenDocument("serial.ziv:COM3"));
    EXPECT_TRUE(document->Core().Connection().HasDevicePort());
    wxWindow* mainWindow = document->GetDocumentWindow();
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->GetLabel(), "COM3 - Inverter " + zk::FileVersionText());
    dravik::DravikDocumentCore& core = document->DravikCore();
    EXPECT_TRUE(zktest::PumpUntil(
        [&] { return core.GetState() == zkx::DocumentState::kReady && core.MmiReads().GetMmiReadIndex() == -1; },
        std::chrono::seconds(60)))
        << static_cast<int>(core.GetState()) << " " << core.MmiReads().GetMmiReadIndex();
    EXPECT_EQ(requests.readAnswers, std::vector<int>{5100});
    std::vector<zkx::NativeID> parameters;
    core.GetParameters()->Groups().CollectGroupIds(ZIV::kGroupParameter, parameters);
    EXPECT_EQ(parameters.size(), kParameters);
    std::vector<zkx::NativeID> panelRecords;
    core.GetParameters()->Groups().CollectGroupIds(ZIV::kGroupMmi, panelRecords);
    EXPECT_EQ(panelRecords.size(), kPanelRecords);
    EXPECT_FALSE(core.Values().HasModifiedParameters());
    // Nothing was edited: no write question; the flag the read left needs no save.
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
    for (const auto& box : services.messageBoxes)
        ADD_FAILURE() << std::string(box.message.begin(), box.message.end());
    for (const auto& line : services.loggedErrors)
        ADD_FAILURE() << std::string(line.begin(), line.end());
}

INSTANTIATE_TEST_SUITE_P(ShippedDrive, DeviceDocumentLinkTest,
                         ::testing::Values(std::string(), std::string(FIXTURES "/default.fixture")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? "TheEmulatorsOwn" : "Named";
                         });

} // namespace
