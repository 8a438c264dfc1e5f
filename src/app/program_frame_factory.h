#pragma once

#include "shell/main_frame_factory.h"

// The program's main windows are MainFrames, shown as soon as they are made
// and brought in line with their document by the document's main view.
class ProgramFrameFactory : public MainFrameFactory {
public:
    zkx::DocFrame* CreateMainFrame(wxDocManager* manager) override;
    void UpdateFromDocument(zkx::DocFrame& frame) override;
};
