// The self-commissioning wizard on drives that dravik-emu plays over COM3,
// driven as a person would: the title, the button labels, Next along the
// chain of the drive's type, Cancel, and each page as the drive's values
// make it look.

#include "commissioning/selfcom_wizard.h"

#include "commissioning/selfcom_pages.h"
#include "documents/ui/dravik_device_document.h"
#include "documents/ui/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "model/parameter_object.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using commissioning::SelfComPage;
namespace ids = commissioning::selfcom_ids;

struct DriveCase {
    const char* fixture;
    bool typeM;
};

class SelfComDriveTest : public ::testing::Test {
protected:
    explicit SelfComDriveTest(const std::string& fixture, std::vector<std::string> extra = {})
        : emulator_(folder_.Path(), DRAVIK_EMU, std::string(FIXTURES "/") + fixture, std::move(extra))
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~SelfComDriveTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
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
    static wxString Label(wxWindow& wizard, int id)
    {
        wxWindow* button = wizard.FindWindow(id);
        return button ? button->GetLabel() : wxString("(none)");
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-selfcom"};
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

class SelfComWizardTest : public SelfComDriveTest, public ::testing::WithParamInterface<DriveCase> {
protected:
    SelfComWizardTest() : SelfComDriveTest(GetParam().fixture) {}
};

TEST_P(SelfComWizardTest, NextFollowsTheChainAndCancelEndsWithoutSuccess)
{
    DravikDeviceDocument* document = Connect();
    ASSERT_NE(document, nullptr);
    wxString title;
    std::vector<wxString> labels;
    bool typeM = false;
    bool paused = false;
    wxWindow* pageAfterNext = nullptr;
    wxWindow* configPage = nullptr;
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<SelfCommissioning*>(&dialog);
        ASSERT_NE(wizard, nullptr);
        title = wizard->GetTitle();
        typeM = document->Core().IsTypeM();
        paused = wizard->GetProcessPausedPage() != nullptr;
        configPage = wizard->GetConfigPage();
        ASSERT_TRUE(zktest::Click(wizard->FindWindow(wxID_FORWARD)));
        zktest::PumpUntil([&] { return wizard->GetCurrentPage() != wizard->GetIntroPage(); });
        pageAfterNext = wizard->GetCurrentPage();
        labels = {Label(*wizard, wxID_FORWARD), Label(*wizard, wxID_BACKWARD), Label(*wizard, wxID_CANCEL)};
        ASSERT_TRUE(zktest::Click(wizard->FindWindow(wxID_CANCEL)));
    }, 60s);
    const bool finished = RunSelfCommissioning(document, document->GetDocumentWindow());
    EXPECT_TRUE(answer.Answered());
    EXPECT_FALSE(finished);
    EXPECT_EQ(title, document->GetUserReadableName() + " - Self Commissioning : " + wxTheApp->GetAppDisplayName());
    EXPECT_EQ(labels, (std::vector<wxString>{"&Next", "&Back", "&Cancel"}));
    EXPECT_EQ(pageAfterNext, configPage);
    EXPECT_EQ(typeM, GetParam().typeM);
    EXPECT_EQ(paused, !GetParam().typeM);
    const wxClassInfo* info = wxClassInfo::FindClass("SelfCommissioning");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(CLASSINFO(wxWizard)));
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
}

// Every page as the drive's values make it look, written to the folder
// ZK_SELFCOM_SCREENSHOTS names; the checks hold without it.
TEST_P(SelfComWizardTest, PagesShowWhatTheDriveReports)
{
    DravikDeviceDocument* document = Connect();
    ASSERT_NE(document, nullptr);
    const char* folder = std::getenv("ZK_SELFCOM_SCREENSHOTS");
    const std::string prefix = folder ? std::string(folder) + "/" + (GetParam().typeM ? "m-" : "mp-") : std::string();
    zkx::InverterDocumentCore& core = document->Core();
    auto put = [&](zkx::NativeID id, const zk::VariantValue& value) {
        core.GetParameters()->CreateAndSet(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    auto picture = [&](const char* name) {
        zktest::Pump(300ms);
        if (folder)
            zktest::TakeScreenshot(prefix + name + ".png");
    };
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wizard.StopPolling();
        picture("intro");
        wizard.ShowPage(wizard.GetConfigPage(), true);
        picture("config");
        // Set just before the page reads it: the drive reports its own state.
        put(ids::kDriveState, uint32_t{2});
        wizard.ShowPage(wizard.GetReleasePage(), true);
        EXPECT_FALSE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        auto* status = dynamic_cast<wxStaticText*>(wizard.GetReleasePage()->GetChildren().back());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->GetLabel(), " Please assert the release input! ");
        EXPECT_EQ(status->GetBackgroundColour(), wxColour(255, 215, 0));
        // The drive reports its own state meanwhile: the picture keeps this one.
        core.RemoveListener(static_cast<wxEvtHandler*>(wizard.GetReleasePage()));
        picture("release");
        put(ids::kDriveState, uint32_t{3});
        put(ids::kActualSpeed, 0.0);
        wizard.ShowPage(wizard.GetStandstillPage(), true);
        EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        picture("standstill");
        put(ids::kDriveState, uint32_t{4});
        wizard.ShowPage(wizard.GetProcessActivePage(), true);
        EXPECT_FALSE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
        wizard.GetProcessActivePage()->SetGaugeValue(40);
        picture("process-active");
        if (SelfComPageProcessPaused* pausedPage = wizard.GetProcessPausedPage()) {
            using commissioning::PausedGroup;
            for (const int code : {3, 6}) {
                put(ids::kPauseCode, int32_t{code});
                wizard.ShowPage(pausedPage, true);
                wizard.Model().Value(SelfComPage::kPaused, ids::kPauseCode);
                EXPECT_EQ(pausedPage->IsGroupShown(PausedGroup::kAccelerationTest), code == 6);
                EXPECT_EQ(pausedPage->IsGroupShown(PausedGroup::kWarning), code == 3);
                core.RemoveListener(static_cast<wxEvtHandler*>(pausedPage));
                picture(code == 3 ? "paused-3" : "paused-6");
                wizard.ShowPage(wizard.GetProcessActivePage(), true);
            }
        }
        wizard.ShowPage(wizard.GetProcessResetPage(), true);
        picture("process-reset");
        wizard.SetErrorText("ERROR:\nThe connection to the device is lost!");
        wizard.ShowPage(wizard.GetErrorPage(), true);
        picture("error");
        wizard.SetPageSwitching(false);
        dialog.EndModal(wxID_CANCEL);
    }, 60s);
    EXPECT_FALSE(RunSelfCommissioning(document, document->GetDocumentWindow()));
    EXPECT_TRUE(answer.Answered());
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
}

// Cancel while the process runs: the stop goes to the drive and the
// wizard waits for its answer; a refused stop tells the user to switch
// the release off.
struct StopCase {
    const char* name;
    std::vector<std::string> extra;
    bool refused;
};

class SelfComStopTest : public SelfComDriveTest, public ::testing::WithParamInterface<StopCase> {
protected:
    SelfComStopTest() : SelfComDriveTest("mp-1.40.fixture", GetParam().extra) {}
};

TEST_P(SelfComStopTest, CancelOnTheRunningProcessWaitsForTheStop)
{
    DravikDeviceDocument* document = Connect();
    ASSERT_NE(document, nullptr);
    zktest::ModalAnswer answer([&](wxDialog& dialog) {
        auto& wizard = static_cast<SelfCommissioning&>(dialog);
        wizard.StopPolling();
        wizard.ShowPage(wizard.GetProcessActivePage(), true);
        ASSERT_TRUE(zktest::Click(wizard.FindWindow(wxID_CANCEL)));
    }, 60s);
    EXPECT_FALSE(RunSelfCommissioning(document, document->GetDocumentWindow()));
    EXPECT_TRUE(answer.Answered());
    const bool boxShown = !services.messageBoxes.empty() &&
                          services.messageBoxes.back().message.find(L"could not be stopped") != std::wstring::npos;
    EXPECT_EQ(boxShown, GetParam().refused);
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
}

INSTANTIATE_TEST_SUITE_P(Answers, SelfComStopTest,
                         ::testing::Values(StopCase{"Stopped", {}, false}, StopCase{"Refused", {"--answer", "83=3"}, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Drives, SelfComWizardTest,
                         ::testing::Values(DriveCase{"m-3.90.fixture", true}, DriveCase{"mp-1.40.fixture", false}),
                         [](const ::testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.typeM ? "TypeM" : "TypeMP");
                         });

} // namespace
