#pragma once

// Windows come back where the user left them: position, size and state in
// the window's settings group, applied only when still on a display.

#include "zk/app/dialog_placement.h"

#include <vector>

class wxWindow;

namespace zkx {

// The client areas (without task bars) of all displays; the whole screen
// where no window manager reserves anything.
std::vector<zk::Rect> DisplayClientAreas();

// Writes "XPosition", "YPosition", "Width" and "Height" when the window is
// visible on a display (else the stored ones stay), and for a top-level
// window "State".
void SaveWindowState(wxWindow* window);

// Applies stored position and size when all four are whole numbers, the
// size reaches the window's minimum and the rectangle is visible on a
// display; then maximises a top-level window stored as "maximized".
void RestoreWindowState(wxWindow* window);

// As RestoreWindowState, but only the position; the size stays.
void RestoreDialogPosition(wxWindow* window);

// The window itself or its nearest top-level ancestor; null without one.
wxWindow* FindTopLevelParent(wxWindow* window);

// Climbs from top-level window to top-level window until one has no parent.
wxWindow* FindOutermostTopLevel(wxWindow* window);

} // namespace zkx
