#include "zkx/widgets/display_fit.h"

#include <wx/display.h>
#include <wx/window.h>

namespace zkx {

namespace {

constexpr int kFallbackInset = 10;

std::vector<wxRect> WorkAreas()
{
    std::vector<wxRect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        areas.push_back(wxDisplay(i).GetClientArea());
    return areas;
}

} // namespace

int FindReferenceDisplay(const wxRect& reference, const std::vector<wxRect>& workAreas)
{
    int found = -1;
    for (size_t i = 0; i < workAreas.size(); ++i)
        if (workAreas[i].Contains(reference))
            found = static_cast<int>(i);
    return found;
}

wxPoint FitRectIntoWorkAreas(const wxRect& window, const std::vector<wxRect>& workAreas, int referenceDisplay,
                             const wxRect& fallbackArea)
{
    for (size_t i = 0; i < workAreas.size(); ++i) {
        const wxRect& area = workAreas[i];
        if (area.Contains(window))
            return window.GetPosition();
        const bool chosen = static_cast<int>(i) == referenceDisplay
                            || (referenceDisplay < 0 && area.Intersects(window));
        if (!chosen)
            continue;
        wxPoint at = window.GetPosition();
        if (at.x + window.width > area.x + area.width)
            at.x = area.x + area.width - window.width;
        if (at.y + window.height > area.y + area.height)
            at.y = area.y + area.height - window.height;
        if (at.x < area.x)
            at.x = area.x;
        if (at.y < area.y)
            at.y = area.y;
        return at;
    }
    return fallbackArea.GetPosition() + wxPoint(kFallbackInset, kFallbackInset);
}

void FitWindowIntoDisplay(wxWindow* window, const wxWindow* reference)
{
    if (!window)
        return;
    const std::vector<wxRect> areas = WorkAreas();
    const int referenceDisplay = reference ? FindReferenceDisplay(reference->GetScreenRect(), areas) : -1;
    // No display for the window: the primary one serves every caller.
    const int own = wxDisplay::GetFromWindow(window);
    const wxRect fallback = wxDisplay(own == wxNOT_FOUND ? 0u : static_cast<unsigned>(own)).GetClientArea();
    const wxPoint at = FitRectIntoWorkAreas(window->GetScreenRect(), areas, referenceDisplay, fallback);
    if (at != window->GetScreenPosition())
        window->Move(window->GetParent() && !window->IsTopLevel() ? window->GetParent()->ScreenToClient(at) : at);
}

} // namespace zkx
