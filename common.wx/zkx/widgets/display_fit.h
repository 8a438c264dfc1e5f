#pragma once

// Keeps a window (a popup, a small editor) inside one display's work area,
// preferring the display that holds a reference window.

#include <wx/gdicmn.h>

#include <vector>

class wxWindow;

namespace zkx {

// The last work area that holds the reference completely; -1 for none.
int FindReferenceDisplay(const wxRect& reference, const std::vector<wxRect>& workAreas);

// Where the window's top-left corner goes. A window lying completely in a
// work area before the chosen one stays; otherwise the reference display,
// or without one the first area it touches, takes it, and a window larger
// than that area ends at its left and top edges. Touching no area, it goes
// 10 pixels into the fallback area.
wxPoint FitRectIntoWorkAreas(const wxRect& window, const std::vector<wxRect>& workAreas, int referenceDisplay,
                             const wxRect& fallbackArea);

// Moves the window accordingly; the reference may be null.
void FitWindowIntoDisplay(wxWindow* window, const wxWindow* reference);

} // namespace zkx
