// The main window's tool windows: one frame per view name, brought back to
// the front when asked again, and nothing without a document.

#include "app/main_frame.h"
#include "app/program_frame_factory.h"
#include "documents/dravik_document.h"
#include "documents/inverter_view.h"
#include "documents/inverter_view_main.h"
#include "documents/inverter_view_parameter.h"
#include "documents/tool_frame_stand_ins.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

namespace {

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = new DravikDocument;
        manager.AddDocument(document);
        (new InverterViewMain)->OnCreate(document, 0);
        frame = dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
        ASSERT_NE(frame, nullptr);
    }

    void TearDown() override
    {
        manager.CloseDocuments(true);
        for (zkx::DocFrame* open : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            open->ClearDocManager();
            open->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
    }

    size_t ViewsNamed(const wxString& name) const
    {
        size_t count = 0;
        for (wxObject* object : document->GetViews())
            count += static_cast<wxView*>(object)->GetViewName() == name;
        return count;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zkx::DocManager manager;
    ProgramFrameFactory factory;
    MainFrameFactoryInstallation factoryInstallation{factory};
    DravikDocument* document = nullptr;
    MainFrame* frame = nullptr;
};

struct ToolWindowCase {
    const char* viewName;
    int32_t frameType;
    bool parameterWindow;
};

TEST_F(ToolWindowTest, ASecondRequestRestoresTheOneFrameOfThatName)
{
    const ToolWindowCase cases[] = {
        {"errState", InverterView::ErrorState, false},
        {"control", InverterView::Control, false},
        {"para", ParameterFrame::Parameters, true},
        {"MMIAdmin", ParameterFrame::MmiAdmin, true},
    };
    for (const ToolWindowCase& c : cases) {
        SCOPED_TRACE(c.viewName);
        auto open = [&] {
            if (c.parameterWindow)
                frame->OpenParameterWindow(c.viewName, c.frameType);
            else
                frame->OpenToolWindow(c.viewName, c.frameType);
        };
        open();
        ASSERT_EQ(ViewsNamed(c.viewName), 1u);
        wxView* view = document->FindView(c.viewName);
        auto* toolFrame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame());
        ASSERT_NE(toolFrame, nullptr);
        EXPECT_EQ(toolFrame->GetParent(), frame);
        toolFrame->Iconize(true);
        zktest::Pump(std::chrono::milliseconds(50));

        open();
        EXPECT_EQ(ViewsNamed(c.viewName), 1u);
        EXPECT_EQ(document->FindView(c.viewName)->GetFrame(), toolFrame);
        EXPECT_FALSE(toolFrame->IsIconized());
    }
}

TEST_F(ToolWindowTest, NothingOpensWithoutADocument)
{
    const size_t views = document->GetViews().size();
    auto* bare = new MainFrame(&manager, nullptr, wxID_ANY, "");
    const size_t windows = wxTopLevelWindows.size();
    bare->OpenToolWindow("errState", InverterView::ErrorState);
    bare->OpenParameterWindow("para", ParameterFrame::Parameters);
    EXPECT_EQ(document->GetViews().size(), views);
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
}

} // namespace
