/*
 * Saves a window's rectangle and state in its settings group and applies them to a later window
 * with the same group. Saving and restoring both begin with SettingsAt and end early when it
 * answers null. Rectangles are checked against the displays present at that moment, in both
 * directions, so a screen removed in between does not take the window with it. On restoring, the
 * geometry goes first and maximising last.
 */
#include "zkx/app_ui/window_state.h"

#include "zk/app/window_geometry.h"
#include "zkx/app_ui/shown_size.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/confbase.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <optional>

namespace zkx {
namespace {

constexpr char kXPosition[] = "XPosition";
constexpr char kYPosition[] = "YPosition";
constexpr char kWidth[] = "Width";
constexpr char kHeight[] = "Height";
constexpr char kState[] = "State";

// Empty for a missing key, a text that is no number or a value beyond 32 bits, so callers can tell
// these from a stored 0 or -1.
std::optional<int> ReadCoordinate(wxWindow* window, const char* key)
{
    std::int32_t value = 0;
    if (!ReadWindowLong(window, key, value))
        return std::nullopt;
    return value;
}

// The order decides when several states hold: a window both maximised and iconised is stored as
// maximised, the one state RestoreMaximized acts on.
zk::WindowState StateOf(const wxTopLevelWindow& window)
{
    if (window.IsMaximized())
        return zk::WindowState::kMaximized;
    if (window.IsIconized())
        return zk::WindowState::kIconized;
    if (window.IsFullScreen())
        return zk::WindowState::kFullScreen;
    return zk::WindowState::kNormal;
}

void RestoreMaximized(wxWindow* window)
{
    auto* topLevel = wxDynamicCast(window, wxTopLevelWindow);
    wxString state;
    if (topLevel && ReadWindowString(window, kState, state) &&
        state == zk::WindowStateName(zk::WindowState::kMaximized))
        topLevel->Maximize();
}

} // namespace

std::vector<zk::Rect> DisplayClientAreas()
{
    std::vector<zk::Rect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        areas.push_back({area.x, area.y, area.width, area.height});
    }
    return areas;
}

void SaveWindowState(wxWindow* window)
{
    wxConfigBase* settings = SettingsAt(window);
    if (!settings)
        return;
    const wxPoint position = window->GetPosition();
    // Right after a resize GetSize may still give the old size, which would then be stored.
    const wxSize size = ShownSize(*window);
    // One check covers all four values, so a new position is not paired with a width from an
    // earlier save.
    if (zk::IsRectangleVisible({position.x, position.y, size.x, size.y}, DisplayClientAreas())) {
        settings->Write(kXPosition, long{position.x});
        settings->Write(kYPosition, long{position.y});
        settings->Write(kWidth, long{size.x});
        settings->Write(kHeight, long{size.y});
    }
    if (const auto* topLevel = wxDynamicCast(window, wxTopLevelWindow))
        settings->Write(kState, wxString(zk::WindowStateName(StateOf(*topLevel))));
    settings->Flush();
}

void RestoreWindowState(wxWindow* window)
{
    if (!SettingsAt(window))
        return;
    const std::optional<int> x = ReadCoordinate(window, kXPosition);
    const std::optional<int> y = ReadCoordinate(window, kYPosition);
    const std::optional<int> width = ReadCoordinate(window, kWidth);
    const std::optional<int> height = ReadCoordinate(window, kHeight);
    if (x && y && width && height) {
        const wxSize minimum = window->GetMinSize();
        if (zk::IsStoredGeometryUsable({*x, *y, *width, *height}, minimum.x, minimum.y, DisplayClientAreas()))
            // A stored -1 is a position like any other, not "leave it".
            window->SetSize(*x, *y, *width, *height, wxSIZE_AUTO | wxSIZE_ALLOW_MINUS_ONE);
    }
    RestoreMaximized(window);
}

void RestoreDialogPosition(wxWindow* window)
{
    if (!SettingsAt(window))
        return;
    const std::optional<int> x = ReadCoordinate(window, kXPosition);
    const std::optional<int> y = ReadCoordinate(window, kYPosition);
    const wxSize size = window->GetSize();
    // The stored position is tested with the window's present size: 210, 60 and a 300 by 200
    // dialog make the rectangle, whatever width is stored.
    if (x && y && zk::IsRectangleVisible({*x, *y, size.x, size.y}, DisplayClientAreas()))
        window->Move(*x, *y, wxSIZE_ALLOW_MINUS_ONE);
    RestoreMaximized(window);
}

wxWindow* FindTopLevelParent(wxWindow* window)
{
    return window ? wxGetTopLevelParent(window) : nullptr;
}

wxWindow* FindOutermostTopLevel(wxWindow* window)
{
    // Each round starts from the parent, because a top-level window is its own top-level parent
    // and the climb would stand still. From a button in a dialog over a frame it goes to the
    // dialog, then to the frame.
    while (window && window->GetParent()) {
        wxWindow* above = FindTopLevelParent(window->GetParent());
        if (!above)
            break;
        window = above;
    }
    return window;
}

} // namespace zkx
