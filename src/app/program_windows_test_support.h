#pragma once

// The program's document manager, templates and main-window factory for a
// test of its windows, and their end: every document closed without keeping
// what it holds, any question answered Cancel, every main window gone.

#include "app/main_frame.h"
#include "app/program_frame_factory.h"
#include "app/program_templates.h"
#include "app/program_window_makers.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <wx/dialog.h>

#include <vector>

namespace zktest {

class ProgramWindows {
public:
    ProgramWindows(RecordingAppServices& services, int accessLevel)
        : services_(services), templates_(manager_, accessLevel)
    {
    }
    ~ProgramWindows()
    {
        for (wxObject* document : manager_.GetDocuments())
            static_cast<wxDocument*>(document)->Modify(false);
        services_.quiet = true;
        {
            ModalAnswer closeAny([](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }, std::chrono::seconds(30));
            manager_.CloseDocuments(true);
        }
        templates_.HandDownloadToManager();
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    zkx::DocManager& Manager() { return manager_; }
    // A main window of the program, shown; the manager's documents attach to it.
    MainFrame& NewMainFrame()
    {
        auto* frame = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
        frame->Show();
        return *frame;
    }

private:
    RecordingAppServices& services_;
    FakeMainWindowRequests requests_;
    zkx::MainWindowRequestsInstallation requestsInstallation_{requests_};
    ProgramFrameFactory factory_;
    MainFrameFactoryInstallation factoryInstallation_{factory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    zkx::DocManager manager_;
    ProgramTemplates templates_;
};

} // namespace zktest
