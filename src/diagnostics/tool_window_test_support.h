#pragma once

// Choosing Exit in a diagnostic tool frame, as the window tests do.

#include "diagnostics/tool_window.h"
#include "support/gui_driver.h"

#include <functional>

namespace zktest {

// Chooses Exit; whileClosing runs once the menu was handled, before the
// frame is gone. True when the frame was then destroyed.
inline bool ChooseExitUntilDestroyed(DiagnosticsToolFrame* frame, const std::function<void()>& whileClosing = {})
{
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&destroyed, frame](wxWindowDestroyEvent& event) {
        destroyed = destroyed || event.GetWindow() == frame;
        event.Skip();
    });
    wxCommandEvent exit(wxEVT_MENU, DiagnosticsToolFrame::kExitId);
    frame->GetEventHandler()->ProcessEvent(exit);
    if (whileClosing)
        whileClosing();
    return PumpUntil([&] { return destroyed; });
}

} // namespace zktest
