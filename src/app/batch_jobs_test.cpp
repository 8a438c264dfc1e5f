// The main window closes its document's tool windows, not its own view, and
// stops at the first window that refuses; a firmware job leaves no manual
// control behind.

#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/program_frame_factory.h"
#include "app/program_window_makers.h"
#include "shell/dravik_document.h"
#include "shell/inverter_view.h"
#include "shell/inverter_view_main.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Lists the names in the document's own view order, so that a test can compare which views are
// left and in what order.
std::vector<wxString> ViewNames(const wxDocument& document)
{
    std::vector<wxString> names;
    for (wxObject* object : document.GetViews())
        names.push_back(static_cast<wxView*>(object)->GetViewName());
    return names;
}

TEST(MainFrameBatch, CloseDocumentWindowsKeepsTheMainViewAndStopsAtARefusal)
{
    // The services, factory and window makers are installed before a document or view exists,
    // because creating the frame and its tool windows relies on them. As locals they are removed
    // in reverse order at the end of the test.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};
    WindowMakers windowMakers = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation{windowMakers};

    auto* document = new DravikDocument;
    manager.AddDocument(document);
    (new InverterViewMain)->OnCreate(document, 0);
    // The frame is reached through the document's first view, the main one just created, and must
    // be a MainFrame for the rest to make sense.
    auto* frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
    ASSERT_NE(frame, nullptr);
    CreateInverterView(document, InverterView::Control);
    InverterView* refusing = CreateInverterView(document, InverterView::ActualValues);
    CreateInverterView(document, InverterView::ErrorState);
    bool refuse = true;
    // Bound last, so it runs before the frame's own close handler. A veto ends the close there;
    // Skip passes the event on, so the window closes normally once refuse is false.
    refusing->GetFrame()->Bind(wxEVT_CLOSE_WINDOW, [&refuse](wxCloseEvent& event) {
        if (refuse && event.CanVeto())
            event.Veto();
        else
            event.Skip();
    });
    const std::vector<wxString> before = ViewNames(*document);
    // The main view and three tool views, in the order they were created: 0 main, 1 control, 2
    // actual values, 3 error state.
    ASSERT_EQ(before.size(), 4u);

    CloseDocumentWindows(*frame);
    // A closed window is deleted only when events are handled, so the view count drops from 4 some
    // time after the call.
    zktest::PumpUntil([&] { return ViewNames(*document).size() < 4; });
    EXPECT_EQ(ViewNames(*document), (std::vector<wxString>{before[0], before[2], before[3]}))
        << "the control window closed, the refusing one and the one after it stay";

    // The refusal is lifted first; otherwise the handler could veto the clean-up as well.
    refuse = false;
    manager.CloseDocuments(true);
    // Works on a copy of the frame list, since destroying frames may change the list while the
    // loop runs.
    for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
        open->ClearDocManager();
        open->Destroy();
    }
    // Destroyed frames are deleted later by the event loop. Waiting for the empty list makes sure
    // that none outlives the local manager and services.
    zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
}

// Whatever the flashing answered, the drive must not keep the window's
// manual control values afterwards.
TEST(MainFrameBatch, FirmwareUpdateClearsTheManualOverrides)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};
    WindowMakers windowMakers = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation{windowMakers};
    zktest::TempFolder folder;
    const std::filesystem::path firmware = folder.Path() / "fw.rec";
    // A minimal S-record file: header, one data record, end record. Each checksum fits: in the
    // data record the bytes 07 10 00 01 A5 A5 A5 add up to 0x207, and the complement of 07 is F8.
    std::ofstream(firmware) << "S005000066771D\nS107100001A5A5A5F8\nS9030000FC\n";

    auto* document = new DravikDocument;
    manager.AddDocument(document);
    (new InverterViewMain)->OnCreate(document, 0);
    auto* frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
    ASSERT_NE(frame, nullptr);
    constexpr zkx::NativeID kControlValue = 0xD0001;
    // Sets a manual override in the document's parameters, so there is something for the update to
    // clear.
    document->Core().GetParameters()->CreateAndSet(kControlValue, L"manual override", true,
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);

    // The empty version leaves out the version check and the given port leaves out the port
    // choice, so the call goes from the file check straight to the firmware dialog.
    EXPECT_EQ(frame->GetBatchJobs().UpdateFirmware(firmware.string(), wxString(), "COM3"), wxID_CANCEL);
    // The earlier exits of the update return before the overrides are cleared, so this also shows
    // that the file passed its check and the dialog call was reached.
    EXPECT_FALSE(document->Core().GetParameters()->GetBool(kControlValue, L"manual override", true));

    manager.CloseDocuments(true);
    for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
        open->ClearDocManager();
        open->Destroy();
    }
    zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
}

} // namespace
