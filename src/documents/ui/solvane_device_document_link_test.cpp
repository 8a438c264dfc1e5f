// A Solvane drive's document opened from "serial.drivesupport:COM3" through
// the standard variant's template, with COM3 mapped to one end of a socat
// pair and solvane-emu playing an E drive on the other: the connect finds
// the E variant and the document takes the E variant's template; it gets
// ready, and closed with the changes discarded after the user took control
// of the drive, it stops the drive.

#include "documents/ui/solvane_documents.h"

#include "documents/ui/inverter_view_main.h"
#include "model/description_sources.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/message_dialog_answerer.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr zkx::NativeID kRunCommand = 0xD005E;

class SolvaneDocumentLinkTest : public ::testing::Test {
protected:
    SolvaneDocumentLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~SolvaneDocumentLinkTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }

    int Frames(const char* kind) const
    {
        std::ifstream log(logPath);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(std::string("> 1 ") + kind) != std::string::npos ? 1 : 0;
        return count;
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-solvane-link"};
    const fs::path logPath = folder_.Path() / "frames.log";
    zktest::EmulatorOnCom3 emulator_{folder_.Path(), SOLVANE_EMU, FIXTURES "/e-variant.fixture",
                                     {"--baud", "0", "--log", logPath.string()}};
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* standardTemplate =
        new wxDocTemplate(&manager, "Solvane", "*.svpar", "", "svpar", "Product2", "InverterViewMain",
                          CLASSINFO(SolvaneDeviceDocument), CLASSINFO(InverterViewMain));
    wxDocTemplate* eTemplate = new wxDocTemplate(&manager, "Solvane E", "*.sveset", "", "sveset", "Product3",
                                                 "InverterViewMain", CLASSINFO(SolvaneDeviceDocument),
                                                 CLASSINFO(InverterViewMain));
};

TEST_F(SolvaneDocumentLinkTest, AnEDriveTakesTheETemplateAndADiscardingCloseStopsTheDriveUnderControl)
{
    auto* document =
        dynamic_cast<SolvaneDeviceDocument*>(standardTemplate->CreateDocument("serial.drivesupport:COM3", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->Core().SetProgramFolder(ZK_SOURCE_FOLDER);
    ASSERT_TRUE(document->OnOpenDocument("serial.drivesupport:COM3"));
    Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.GetState() == zkx::DocumentState::kReady; },
                                  std::chrono::seconds(60)))
        << static_cast<int>(core.GetState());
    EXPECT_TRUE(core.IsEVariant());
    EXPECT_EQ(document->GetDocumentTemplate(), eTemplate);

    // The user takes control of the drive and confirms the warning.
    {
        zktest::ModalAnswer confirm([](wxDialog& dialog) { dialog.EndModal(zk::message_id::kForward); });
        core.SetParameterValue(kRunCommand, L"manual override", zk::VariantValue(true), true, nullptr, -1);
        EXPECT_TRUE(confirm.Answered());
    }
    ASSERT_TRUE(core.IsManualOverrideConfirmed());

    // Any question is answered with discarding; the drive is stopped.
    zktest::MessageDialogAnswerer answerer({zk::message_id::kClose, zk::message_id::kClose});
    EXPECT_TRUE(manager.CloseDocument(document));
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("STOP") > 0; }, std::chrono::seconds(10)));
}

} // namespace
