/*
 * Turns the mouse events of several windows into one notice that a drag has begun. The handlers
 * translate each event into an input for a shared detector, and when that reports a start, a
 * command event is queued for the target. Because the detector is shared, presses and moves from
 * all watched windows count together. Both the target and the windows are held by weak references,
 * so either may be destroyed first.
 */
#include "zkx/widgets/drag_start_monitor.h"

#include <algorithm>

wxDEFINE_EVENT(zkxEVT_DRAG_START, wxCommandEvent);

namespace zkx {

DragStartMonitor::DragStartMonitor(wxWindow* target)
    : target_(target)
{
}

DragStartMonitor::~DragStartMonitor()
{
    // The detector and the target are switched off before the handlers are unbound, so nothing can
    // be posted from here on.
    detector_.Deactivate();
    target_ = nullptr;
    UnwatchAll();
}

void DragStartMonitor::Watch(wxWindow* window)
{
    // Entries of destroyed windows are dropped here, which keeps the list from growing as windows
    // come and go.
    std::erase_if(watched_, [](const wxWeakRef<wxWindow>& w) { return !w; });
    // A second binding would feed every move twice, and the drag would start after two real moves
    // instead of three.
    if (!window || IsWatched(window))
        return;
    window->Bind(wxEVT_LEFT_DOWN, &DragStartMonitor::OnMouseDown, this);
    window->Bind(wxEVT_MOTION, &DragStartMonitor::OnMouseMotion, this);
    window->Bind(wxEVT_LEFT_UP, &DragStartMonitor::OnMouseReset, this);
    // The second press of a double-click arrives as this event instead of a left-down, so moving
    // after it does not count as a drag.
    window->Bind(wxEVT_LEFT_DCLICK, &DragStartMonitor::OnMouseReset, this);
    window->Bind(wxEVT_LEAVE_WINDOW, &DragStartMonitor::OnMouseReset, this);
    watched_.emplace_back(window);
}

void DragStartMonitor::UnwatchAll()
{
    for (wxWindow* window : watched_) {
        if (!window)
            continue; // its bindings went with it
        // Unbind finds a binding by event type, method and handler, so these five lines must
        // mirror those in Watch.
        window->Unbind(wxEVT_LEFT_DOWN, &DragStartMonitor::OnMouseDown, this);
        window->Unbind(wxEVT_MOTION, &DragStartMonitor::OnMouseMotion, this);
        window->Unbind(wxEVT_LEFT_UP, &DragStartMonitor::OnMouseReset, this);
        window->Unbind(wxEVT_LEFT_DCLICK, &DragStartMonitor::OnMouseReset, this);
        window->Unbind(wxEVT_LEAVE_WINDOW, &DragStartMonitor::OnMouseReset, this);
    }
    watched_.clear();
}

bool DragStartMonitor::IsWatched(const wxWindow* window) const
{
    // A reference to a destroyed window reads as null, so without the first test a null argument
    // would match it.
    return window && std::any_of(watched_.begin(), watched_.end(),
                                 [window](const wxWeakRef<wxWindow>& w) { return w.get() == window; });
}

void DragStartMonitor::OnMouseDown(wxMouseEvent& event)
{
    // Skipping lets the watched window's own handlers run as well; without it, clicks on that
    // window would be swallowed.
    event.Skip();
    Feed(zk::MouseInput::kLeftDown);
}

void DragStartMonitor::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    // Dragging() is true for a move with any button held, not just the left one.
    Feed(event.Dragging() ? zk::MouseInput::kMoveWithButton : zk::MouseInput::kMoveWithoutButton);
}

void DragStartMonitor::OnMouseReset(wxMouseEvent& event)
{
    event.Skip();
    Feed(zk::MouseInput::kReset);
}

void DragStartMonitor::Feed(zk::MouseInput input)
{
    // The detector is fed first, so its count stays right even without a target. Posting queues a
    // copy, and the target handles it after the current mouse event is done.
    if (detector_.Feed(input) && target_)
        wxPostEvent(target_.get(), wxCommandEvent(zkxEVT_DRAG_START, wxID_ANY));
}

} // namespace zkx
