/*
 * Checks that the plain factory reuses a main window while it has no document, makes a second one
 * once the first is taken, and rebuilds a stale title from the document.
 */
#include "shell/main_frame_factory.h"

#include "support/gui_driver.h"
#include "zk/app/version_text.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/docview/document.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFrameFactoryTest, DocumentsGoToAFreeMainWindowElseToANewCascadedOne)
{
    zkx::DocManager manager;
    MainFrameFactory factory;
    zkx::DocFrame* first = factory.CreateMainFrame(&manager);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Inverter");
    EXPECT_EQ(factory.CreateMainFrame(&manager), first);

    zkx::Document document;
    document.SetTitle("COM3[1]");
    first->SetDocument(&document);
    zkx::DocFrame* second = factory.CreateMainFrame(&manager);
    ASSERT_NE(second, first);
    EXPECT_EQ(zkx::DocFrame::GetFrames().size(), 2u);

    second->SetDocument(&document);
    second->SetTitle("stale");
    factory.UpdateFromDocument(*second);
    EXPECT_EQ(second->GetTitle(), "COM3[1] - Inverter " + zk::FileVersionText());

    // The loop walks a copy because destroyed frames leave the list that GetFrames() returns.
    for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
        frame->ClearDocManager();
        frame->Destroy();
    }
    // Top-level windows are deleted later from the event loop, so it is pumped before the local
    // document and manager go away.
    zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
}

} // namespace
