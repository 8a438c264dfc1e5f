// The main window closes its document's tool windows, not its own view, and
// stops at the first window that refuses.

#include "app/main_frame.h"
#include "app/program_frame_factory.h"
#include "documents/dravik_document.h"
#include "documents/inverter_view.h"
#include "documents/inverter_view_main.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the names in list order, so a list taken before still compares after a view is gone.
std::vector<wxString> ViewNames(const wxDocument& document)
{
    std::vector<wxString> names;
    for (wxObject* object : document.GetViews())
        names.push_back(static_cast<wxView*>(object)->GetViewName());
    return names;
}

// The views stand in the order main, Control, ActualValues, ErrorState. The loop skips index 0,
// closes index 1 and stops at index 2, so 0, 2 and 3 remain.
TEST(MainFrameBatch, CloseDocumentWindowsKeepsTheMainViewAndStopsAtARefusal)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};

    auto* document = new DravikDocument;
    manager.AddDocument(document);
    (new InverterViewMain)->OnCreate(document, 0);
    auto* frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
    ASSERT_NE(frame, nullptr);
    CreateInverterView(document, InverterView::Control);
    InverterView* refusing = CreateInverterView(document, InverterView::ActualValues);
    CreateInverterView(document, InverterView::ErrorState);
    bool refuse = true;
    // A handler bound later runs before the earlier ones, so this one can refuse first; Skip hands
    // the event on to the frame's own closing.
    refusing->GetFrame()->Bind(wxEVT_CLOSE_WINDOW, [&refuse](wxCloseEvent& event) {
        if (refuse && event.CanVeto())
            event.Veto();
        else
            event.Skip();
    });
    const std::vector<wxString> before = ViewNames(*document);
    ASSERT_EQ(before.size(), 4u);

    frame->CloseDocumentWindows();
    // A closed frame is destroyed only in later event handling, so its view leaves the list after
    // some pumping.
    zktest::PumpUntil([&] { return ViewNames(*document).size() < 4; });
    EXPECT_EQ(ViewNames(*document), (std::vector<wxString>{before[0], before[2], before[3]}))
        << "the control window closed, the refusing one and the one after it stay";

    // The handler holds this flag by reference, so the clean-up is no longer refused.
    refuse = false;
    manager.CloseDocuments(true);
    // Walks a copy, since frames that go change the original list.
    for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
        open->ClearDocManager();
        open->Destroy();
    }
    zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
}

} // namespace
