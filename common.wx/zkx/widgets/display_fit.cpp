#include "zkx/widgets/display_fit.h"

#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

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

// The place of a window as large as the area in a direction: at the area's
// start in that direction, centred in the other.
wxRect FillingPlace(const wxRect& window, const wxRect& area)
{
    wxRect place(area.GetPosition() + (area.GetSize() - window.GetSize()) / 2, window.GetSize());
    if (window.height >= area.height)
        place.y = area.y;
    if (window.width >= area.width)
        place.x = area.x;
    return place;
}

// The window's size no larger than the area and its place inside it, its
// minimum lowered to match.
void ShrinkIntoArea(wxWindow& window, const wxRect& area)
{
    const wxRect fitted = FitRectIntoArea(window.GetScreenRect(), area);
    const wxSize minimum = window.GetMinSize();
    // Set again even when it is no larger: the toolkit keeps the minimum as
    // client size, worked out with the borders it assumed.
    window.SetMinSize(wxSize(std::min(minimum.x, fitted.width), std::min(minimum.y, fitted.height)));
    window.SetSize(fitted, wxSIZE_ALLOW_MINUS_ONE);
}

// wx 3.2 sizes a window not shown yet with the borders of the last one the
// window manager framed (none for a maximised main window). When the
// window's own borders come, it keeps the client size and the frame grows
// beyond the area it filled; on busy cores that change may come together
// with others. A window grown larger than the area, whether it filled the
// area or fell a little short of it, is fitted again while it stays on the
// display it was placed on: on a larger one it may be.
void RefitWhenFramed(wxWindow& window, const wxRect& area)
{
    window.Bind(wxEVT_SIZE, [&window, area, display = WorkAreaOf(window)](wxSizeEvent& event) {
        event.Skip();
        const wxSize size = window.GetSize();
        if ((size.x > area.width || size.y > area.height) && WorkAreaOf(window) == display)
            window.CallAfter([&window, area] { ShrinkIntoArea(window, area); });
    });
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
    const wxPoint at = FitRectIntoWorkAreas(window->GetScreenRect(), areas, referenceDisplay, WorkAreaOf(*window));
    if (at != window->GetScreenPosition())
        window->Move(window->GetParent() && !window->IsTopLevel() ? window->GetParent()->ScreenToClient(at) : at);
}

wxRect WorkAreaOf(const wxWindow& window)
{
    // No display for the window: the primary one serves every caller.
    const int own = wxDisplay::GetFromWindow(&window);
    return wxDisplay(own == wxNOT_FOUND ? 0u : static_cast<unsigned>(own)).GetClientArea();
}

wxRect FitRectIntoArea(const wxRect& window, const wxRect& area)
{
    wxRect fitted(window.GetPosition(), wxSize(std::min(window.width, area.width), std::min(window.height, area.height)));
    fitted.x = std::clamp(fitted.x, area.x, area.x + area.width - fitted.width);
    fitted.y = std::clamp(fitted.y, area.y, area.y + area.height - fitted.height);
    return fitted;
}

void FitSizeIntoDisplay(wxWindow* window, const wxSize& wanted)
{
    if (window)
        FitSizeIntoArea(window, wanted, WorkAreaOf(*window));
}

void FitSizeIntoArea(wxWindow* window, const wxSize& wanted, const wxRect& area)
{
    if (!window)
        return;
    if (const auto* topLevel = wxDynamicCast(window, wxTopLevelWindow);
        topLevel && (topLevel->IsMaximized() || topLevel->IsFullScreen()))
        return;
    const wxRect asked(window->GetPosition(), wanted);
    const wxRect fitted = FitRectIntoArea(asked, area);
    // A minimum taken from the content would hold the window beyond the area.
    const wxSize minimum = window->GetMinSize();
    if (minimum.x > fitted.width || minimum.y > fitted.height)
        window->SetMinSize(wxSize(std::min(minimum.x, fitted.width), std::min(minimum.y, fitted.height)));
    // A window not shown yet that fills the area's height or width gets its
    // place here: a window manager placing it would put it partly beyond
    // the area, under the pointer or beside the other windows.
    const bool framedLater = !window->IsShown() && window->IsTopLevel();
    if (!window->IsShown() && (fitted.height >= area.height || fitted.width >= area.width))
        window->SetSize(FillingPlace(fitted, area), wxSIZE_ALLOW_MINUS_ONE);
    // A window that fits where it is keeps the place it was given.
    else if (fitted.GetPosition() == asked.GetPosition())
        window->SetSize(fitted.GetSize());
    else
        window->SetSize(fitted, wxSIZE_ALLOW_MINUS_ONE);
    // One a few pixels short of the area may outgrow it by its borders too.
    if (framedLater)
        RefitWhenFramed(*window, area);
}

void RefitUpToScrolled(wxWindow* changed)
{
    if (const wxWindow* topLevel = changed ? wxGetTopLevelParent(changed) : nullptr)
        RefitUpToScrolled(changed, WorkAreaOf(*topLevel));
}

void RefitUpToScrolled(wxWindow* changed, const wxRect& area)
{
    std::vector<wxWindow*> chain;
    wxWindow* scrolled = changed;
    for (; scrolled && !scrolled->IsTopLevel() && !dynamic_cast<wxScrollHelper*>(scrolled);
         scrolled = scrolled->GetParent())
        chain.push_back(scrolled);
    if (!scrolled || scrolled->IsTopLevel())
        return;
    // A minimum fixed when the content was smaller would cut it now.
    for (wxWindow* window : chain) {
        if (wxSizer* sizer = window->GetSizer())
            window->SetMinClientSize(sizer->GetMinSize());
    }
    scrolled->FitInside();
    scrolled->Layout();
    for (auto window = chain.rbegin(); window != chain.rend(); ++window)
        (*window)->Layout();
    wxWindow* topLevel = wxGetTopLevelParent(scrolled);
    if (!topLevel || !topLevel->GetParent())
        return;
    const wxSize missing = scrolled->GetVirtualSize() - scrolled->GetClientSize();
    const wxSize wanted = topLevel->GetSize() + wxSize(std::max(0, missing.x), std::max(0, missing.y));
    FitSizeIntoArea(topLevel, wanted, area);
}

} // namespace zkx
