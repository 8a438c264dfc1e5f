#pragma once

#include "documents/main_frame_factory.h"

// The program's main windows are MainFrames, shown as soon as they are made.
class ProgramFrameFactory : public MainFrameFactory {
public:
    zkx::DocFrame* CreateMainFrame(wxDocManager* manager) override;
};
