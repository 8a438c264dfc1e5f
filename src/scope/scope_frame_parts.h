#pragma once

// What the device and the internal oscilloscope frames build alike: the menu
// bar around the oscilloscope's own menu with Exit and Copy, the file
// commands that wait for an ended recording, and the settings column beside
// the diagram.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxFrame;
class wxMenu;
class wxWindow;
namespace zkx {
class ScopeData;
}

namespace scope_frame_ids {
inline constexpr int kExit = 5006; // number-check: no drive number (a command id)
inline constexpr int kCopy = 5032; // number-check: no drive number (a command id)
} // namespace scope_frame_ids

// The oscilloscope's menu, closed by Exit, under title; then Edit with Copy.
// Exit closes the frame as its close button does; Copy runs copyDiagram.
void SetScopeFrameMenuBar(wxFrame& frame, wxMenu* scopeMenu, const wxString& title,
                          std::function<void()> copyDiagram);

// Save and export only for a recording that has ended.
void EnableEndedRecordingCommands(wxFrame& frame, const zkx::ScopeData* data);

// The settings column and the diagram side by side, both shown and the frame
// fitted to them; answers the fitted size. The column scrolls in a frame
// lower than that.
wxSize PlaceBesideDiagram(wxFrame& frame, wxWindow* controlPanel, wxWindow* diagram);
