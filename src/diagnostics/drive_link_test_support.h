#pragma once

// The diagnostic windows' link tests: a Dravik device document on a drive
// that dravik-emu plays over COM3, opened and read the way a person opens
// it, with the program's description tables; the documents and frames go
// with the test.

#include "shell/dravik_device_document.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "support/emulator_frame_log.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zktest {

class DiagnosticsLinkTest : public ::testing::Test {
protected:
    explicit DiagnosticsLinkTest(const char* folderName) : folder_(folderName)
    {
        zkx::SetDescriptionSources({std::filesystem::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    std::filesystem::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~DiagnosticsLinkTest() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources_);
    }

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Where the emulator logs its frames, when "--log" names it.
    std::filesystem::path LogPath() const { return folder_.Path() / "emu.log"; }
    // Waits until the emulator logged a frame line holding both texts.
    bool Logged(const std::string& frame, const std::string& detail) const
    {
        return PumpUntil([&] { return CountFrameLogLines(LogPath(), frame, detail) > 0; }, std::chrono::seconds(20));
    }
    // A click on the window's button with that id, as the toolkit delivers it.
    static void PressButton(wxWindow& window, int id)
    {
        wxWindow* button = window.FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    // The drive of the fixture, with the emulator's further options.
    void StartDrive(const std::string& fixture, const std::vector<std::string>& extra = {})
    {
        emulator_.emplace(folder_.Path(), DRAVIK_EMU, fixture, extra);
    }
    // The drive's document once it is ready and its panel records are read;
    // none, with the state it reached, when it does not get there.
    DravikDeviceDocument* OpenDrive()
    {
        auto* document =
            dynamic_cast<DravikDeviceDocument*>(docTemplate->CreateDocument("serial.ziv:COM3", wxDOC_SILENT));
        if (document == nullptr)
            return nullptr;
        document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
        if (!document->OnOpenDocument("serial.ziv:COM3"))
            return nullptr;
        dravik::DravikDocumentCore& core = document->DravikCore();
        if (!PumpUntil([&] { return core.GetState() == zkx::DocumentState::kReady && core.MmiReads().GetMmiReadIndex() == -1; },
                       std::chrono::seconds(60))) {
            ADD_FAILURE() << "state " << static_cast<int>(core.GetState()) << ", panel record "
                          << core.MmiReads().GetMmiReadIndex();
            return nullptr;
        }
        return document;
    }
    // Closes the document; every error the run logged fails the test.
    void CloseDrive(DravikDeviceDocument* document)
    {
        document->Modify(false);
        EXPECT_TRUE(manager.CloseDocument(document));
        for (const auto& line : services.loggedErrors)
            ADD_FAILURE() << std::string(line.begin(), line.end());
    }
    // The frame goes before its document, as the document's view would take it.
    void CloseFrameAndDrive(wxWindow* frame, DravikDeviceDocument* document)
    {
        bool destroyed = false;
        frame->Bind(wxEVT_DESTROY, [&destroyed, frame](wxWindowDestroyEvent& event) {
            destroyed = destroyed || event.GetWindow() == frame;
            event.Skip();
        });
        frame->Destroy();
        EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
        CloseDrive(document);
    }

private:
    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    TempFolder folder_;
    std::optional<EmulatorOnCom3> emulator_;

protected:
    RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* docTemplate = new wxDocTemplate(&manager, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                                   "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                                   CLASSINFO(InverterViewMain));
};

} // namespace zktest
