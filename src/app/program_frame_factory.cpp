/*
 * Shows each main frame as it is made, and routes updates to MainFrame's own method or, for other
 * frames, to the base factory.
 */
#include "app/program_frame_factory.h"

#include "app/main_frame.h"

zkx::DocFrame* ProgramFrameFactory::CreateMainFrame(wxDocManager* manager)
{
    // The leading :: picks the free function; without it this method would call itself.
    zkx::DocFrame* frame = ::CreateMainFrame(manager);
    frame->Show();
    return frame;
}

void ProgramFrameFactory::UpdateFromDocument(zkx::DocFrame& frame)
{
    if (auto* mainFrame = dynamic_cast<MainFrame*>(&frame))
        mainFrame->UpdateFromDocument();
    else
        MainFrameFactory::UpdateFromDocument(frame);
}
