#pragma once

// Keeps a window (a popup, a small editor) inside one display's work area,
// preferring the display that holds a reference window; sizes a window to
// that area and lets a scrolled window inside it take what does not fit.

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

// The work area of the display the window lies on, the first one's for a
// window on none.
wxRect WorkAreaOf(const wxWindow& window);

// The window's rectangle no larger than the area and moved into it.
wxRect FitRectIntoArea(const wxRect& window, const wxRect& area);

// Gives a top-level window the wanted size (one kept from a larger screen,
// too) as far as the work area of its display allows, lowers a minimum size
// that would not fit, and moves the window into that area. The area may be
// given instead of the display's.
void FitSizeIntoDisplay(wxWindow* window, const wxSize& wanted);
void FitSizeIntoArea(wxWindow* window, const wxSize& wanted, const wxRect& area);

// After the content of a window changed: the windows from it up to the
// nearest scrolled window take their sizers' new minimum sizes, the
// scrolled window's virtual size takes the whole content, and a tool
// window or dialog above it grows, up to its work area, until the content
// shows; the scrolled window scrolls the rest. The program's main window
// keeps the size its user gave it. Without a scrolled window above it,
// nothing changes.
void RefitUpToScrolled(wxWindow* changed);
void RefitUpToScrolled(wxWindow* changed, const wxRect& area);

} // namespace zkx
