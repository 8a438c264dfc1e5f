/*
 * Moves the keyboard focus between windows on Tab, Enter and the cursor keys. A key is turned into
 * a navigation event queued for the parent, and if that goes unhandled the next window is searched
 * for directly. The search lists the focusable windows of the whole top-level window in tab order
 * and steps on from the given one; the move after a popup uses the same search without an event.
 */
#include "zkx/widgets/navigation_key.h"

#include <algorithm>
#include <vector>

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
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
    const int flags =
        wxNavigationKeyEvent::FromTab | (forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
    wxWindow* parent = window->GetParent();
    // Without a parent there is nowhere to go, but the key still counts as handled.
    if (!parent)
        return true;
    // Queued on the parent, so a destroyed parent drops it.
    parent->CallAfter([parent, source = wxWeakRef<wxWindow>(window), flags] {
        // The weak reference turns null when the window is destroyed before the queued call runs.
        if (!source)
            return;
        wxNavigationKeyEvent navigation;
        navigation.SetFlags(flags);
        navigation.SetEventObject(source.get());
        if (parent->GetEventHandler()->ProcessEvent(navigation))
            return;
        if (wxWindow* next = FindNextFocus(source.get(), flags & wxNavigationKeyEvent::IsForward))
            next->SetFocus();
    });
    return true;
}

namespace {

// A window counts only when none of its children does.
void CollectFocusable(wxWindow* window, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        // A hidden or disabled window takes all its children out of the order with it; a child
        // dialog has a tab order of its own.
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        const size_t before = found.size();
        CollectFocusable(child, found);
        // An unchanged count means that nothing inside was added, so the window itself may stand
        // in the order.
        if (found.size() == before && child->CanAcceptFocusFromKeyboard())
            found.push_back(child);
    }
}

} // namespace

wxWindow* FindNextFocus(wxWindow* from, bool forward)
{
    wxWindow* top = from ? wxGetTopLevelParent(from) : nullptr;
    if (!top)
        return nullptr;
    std::vector<wxWindow*> order;
    CollectFocusable(top, order);
    if (!forward)
        std::reverse(order.begin(), order.end());
    // The window itself, a container around it or its own children.
    const auto isFrom = [from](wxWindow* w) { return w == from || w->IsDescendant(from) || from->IsDescendant(w); };
    // Several entries match when the window is a container, so the search runs from the back to
    // start behind the last of them. With no match, as in an empty order, it ends before the
    // modulo below could divide by zero.
    const auto last = std::find_if(order.rbegin(), order.rend(), isFrom);
    if (last == order.rend())
        return nullptr;
    // With five entries and the match at index 2, the reverse distance is 3, the index after it.
    const size_t start = static_cast<size_t>(order.rend() - last); // one past it
    for (size_t i = 0; i < order.size(); ++i) {
        // Wraps round: from the last of five, start is 5 and 5 % 5 gives the first entry.
        wxWindow* candidate = order[(start + i) % order.size()];
        if (!isFrom(candidate))
            return candidate;
    }
    return nullptr;
}

void FocusOnAfterPopup(wxWindow* window, bool forward)
{
    if (!window->GetParent())
        return;
    if (wxWindow* top = wxGetTopLevelParent(window))
        top->Raise();
    wxWindow* next = FindNextFocus(window, forward);
    (next ? next : window)->SetFocus();
}

} // namespace zkx
