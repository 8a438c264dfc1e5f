#include "zkx/widgets/navigation_key.h"

#include <wx/event.h>
#include <wx/window.h>

namespace zkx {

bool HandleNavigationKey(wxWindow* window, const wxKeyEvent& event)
{
    if (!window)
        return false;
    bool forward = true;
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        forward = !event.ShiftDown();
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_DOWN:
        break;
    case WXK_UP:
        forward = false;
        break;
    default:
        return false;
    }
    wxNavigationKeyEvent navigation;
    navigation.SetFlags(wxNavigationKeyEvent::FromTab
                        | (forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward));
    navigation.SetEventObject(window);
    if (wxWindow* parent = window->GetParent())
        wxPostEvent(parent, navigation);
    return true;
}

} // namespace zkx
