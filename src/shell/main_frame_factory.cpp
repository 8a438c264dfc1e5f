/*
 * Hands documents a main window and keeps track of which factory makes it. The global pointer
 * holds the installed factory, or null for the plain one, and each installation remembers the
 * pointer it replaced.
 */
#include "shell/main_frame_factory.h"

#include "zk/app/app_services.h"
#include "zkx/docview/document.h"

#include <wx/docview.h>

namespace {

MainFrameFactory* installedFactory = nullptr;

} // namespace

zkx::DocFrame* MainFrameFactory::CreateMainFrame(wxDocManager* manager)
{
    if (zkx::DocFrame* frame = zkx::DocFrame::FindFrameWithoutDocument())
        return frame;
    auto* frame = new zkx::DocFrame(manager, nullptr, wxID_ANY, zk::CurrentAppServices().GetDisplayName());
    frame->Cascade();
    frame->Show();
    return frame;
}

void MainFrameFactory::UpdateFromDocument(zkx::DocFrame& frame)
{
    if (wxDocManager* manager = frame.GetDocumentManager())
        frame.SetTitle(manager->MakeFrameTitle(frame.GetDocument()));
}

MainFrameFactory& CurrentMainFrameFactory()
{
    static MainFrameFactory plain;
    return installedFactory ? *installedFactory : plain;
}

MainFrameFactoryInstallation::MainFrameFactoryInstallation(MainFrameFactory& factory) : previous_(installedFactory)
{
    installedFactory = &factory;
}

MainFrameFactoryInstallation::~MainFrameFactoryInstallation()
{
    // Nested installations must end in reverse order, or this puts back a factory whose own
    // installation is already over.
    installedFactory = previous_;
}
