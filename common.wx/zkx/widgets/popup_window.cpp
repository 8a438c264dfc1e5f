/*
 * Runs a popup that edits one value, from showing it to reporting the outcome. Show clears done_,
 * places the window at its opener and starts an event filter and a timer, which run until the
 * popup finishes, hides or closes. Cancel, Confirm, a close and the death of the opener or the
 * popup report through SendPopupEvent, and each tests done_ first, so a later ending adds no
 * second event. After that closeOnFinish_ decides whether the window is destroyed or kept hidden
 * for another showing.
 */
#include "zkx/widgets/popup_window.h"

#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/window.h>

wxDEFINE_EVENT(zkxEVT_POPUP_OK, PopupWindowOKEvent);
wxDEFINE_EVENT(zkxEVT_POPUP_CANCEL, PopupWindowCancelEvent);

PopupWindowOKEvent::PopupWindowOKEvent(const zk::VariantValue& value, int closeReason)
    : wxCommandEvent(zkxEVT_POPUP_OK, 0)
    , value_(value)
    , closeReason_(closeReason)
{
}

// wxPostEvent queues a clone. Without this override the copy would be a plain wxCommandEvent that
// has lost the value and the close reason.
wxEvent* PopupWindowOKEvent::Clone() const
{
    return new PopupWindowOKEvent(*this);
}

PopupWindowCancelEvent::PopupWindowCancelEvent()
    : wxCommandEvent(zkxEVT_POPUP_CANCEL, 0)
{
}

wxEvent* PopupWindowCancelEvent::Clone() const
{
    return new PopupWindowCancelEvent(*this);
}

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(PopupWindow, wxTopLevelWindow);

// While the popup shows: the focus moving to, or a mouse press in, a window
// of the program outside the popup ends it.
class PopupWindow::Watcher : public wxEventFilter {
public:
    explicit Watcher(PopupWindow* popup)
        : popup_(popup)
    {
        // The filter sees the events of the whole program, so it exists only while the popup is
        // watching.
        wxEvtHandler::AddFilter(this);
    }
    ~Watcher() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_SET_FOCUS && type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN
            && type != wxEVT_MIDDLE_DOWN)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        // Cancel is put off because it destroys this very filter through StopWatching, which must
        // not happen while FilterEvent runs. The weak reference covers a popup that is gone by
        // then.
        if (window && wxGetTopLevelParent(window) != popup_)
            popup_->CallAfter([popup = wxWeakRef<PopupWindow>(popup_)] {
                if (popup && popup->IsShown())
                    popup->Cancel();
            });
        // The filter only looks on: the press or focus change still reaches its window.
        return Event_Skip;
    }

private:
    PopupWindow* popup_;
};

PopupWindow::PopupWindow() = default;

PopupWindow::PopupWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name)
{
    Create(parent, id, position, size, style, name);
    closeOnFinish_ = true;
}

bool PopupWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize&, long style,
                         const wxString& name)
{
    if (!wxTopLevelWindow::Create(parent, id, wxString(), position, wxDefaultSize,
                                  style | wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT, name))
        return false;
    Bind(wxEVT_ACTIVATE, &PopupWindow::OnActivate, this);
    Bind(wxEVT_CHAR, &PopupWindow::OnChar, this);
    Bind(wxEVT_CONTEXT_MENU, &PopupWindow::OnContextMenu, this);
    follow_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PlaceAtParent(); });
    Bind(wxEVT_CLOSE_WINDOW, &PopupWindow::OnClose, this);
    opener_ = parent;
    if (opener_) {
        // These handlers sit on the opener and point to the popup, so the destructor must unbind
        // them if the opener lives longer.
        opener_->Bind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
        opener_->Bind(wxEVT_DESTROY, &PopupWindow::OnParentDestroy, this);
    }
    return true;
}

PopupWindow::~PopupWindow()
{
    StopWatching();
    // Destroyed while shown, typically with its opener: the receiver still
    // learns that the edit ended.
    if (IsShown() && !done_) {
        PopupWindowCancelEvent cancel;
        SendPopupEvent(cancel);
    }
    if (opener_) {
        opener_->Unbind(wxEVT_MOVE, &PopupWindow::OnParentMove, this);
        opener_->Unbind(wxEVT_DESTROY, &PopupWindow::OnParentDestroy, this);
    }
    handler_ = nullptr;
}

void PopupWindow::Cancel()
{
    if (!done_) {
        PopupWindowCancelEvent cancel;
        SendPopupEvent(cancel);
    }
    // Runs even if the outcome was already sent: a repeated call posts nothing but still closes or
    // hides the window.
    Finish();
}

void PopupWindow::Confirm(const zk::VariantValue& value, int closeReason)
{
    if (!done_) {
        PopupWindowOKEvent ok(value, closeReason);
        SendPopupEvent(ok);
    }
    Finish();
}

void PopupWindow::Finish()
{
    CloseOwnList();
    // Stopped before the window goes, so that the focus moving back to the opener's window does
    // not count as a new reason to cancel.
    StopWatching();
    if (closeOnFinish_)
        Close(true);
    else
        Hide();
}

void PopupWindow::MoveTo(const wxPoint& screenPoint)
{
    // The -1 width and height keep the present size.
    SetSize(screenPoint.x, screenPoint.y, -1, -1, wxSIZE_USE_EXISTING);
}

void PopupWindow::StartingKey(wxKeyEvent&)
{
}

void PopupWindow::PlaceAtParent()
{
    if (!opener_)
        return;
    const wxPoint place = opener_->GetScreenPosition() + wxPoint(1, 1);
    // The timer calls this again and again, so the window is moved only when the place has
    // changed. An opener at (80,100) puts the popup at (81,101).
    if (place != lastPlace_) {
        lastPlace_ = place;
        MoveTo(place);
    }
}

void PopupWindow::SendPopupEvent(wxCommandEvent& event)
{
    event.SetId(GetId());
    // The handler is held weakly: if it has been destroyed, the event goes to the opener instead.
    wxEvtHandler* target = handler_ ? handler_.get() : opener_;
    if (!target)
        return;
    // Queued, so the receiver runs after the current call and not in the middle of the popup's
    // closing.
    wxPostEvent(target, event);
    done_ = true;
}

void PopupWindow::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive() || !IsShown())
        return;
    // The own list may announce itself only after the activation moved to it.
    CallAfter([popup = wxWeakRef<PopupWindow>(this)] {
        if (popup && popup->IsShown() && !popup->IsDone() && !popup->IsOwnListOpen())
            popup->Cancel();
    });
}

void PopupWindow::OnChar(wxKeyEvent& event)
{
    event.Skip();
    // Only a character sent to the popup itself ends the edit, not one whose source is a control
    // inside it.
    if (event.GetEventObject() == this)
        Cancel();
}

void PopupWindow::OnContextMenu(wxContextMenuEvent& event)
{
    // Keeps the request from climbing to the opener, while Skip still allows the default handling
    // here.
    event.StopPropagation();
    event.Skip();
}

bool PopupWindow::Show(bool show)
{
    // Showing a popup that is already up must not clear done_, or the same edit could report
    // twice. Resetting lastPlace_ makes PlaceAtParent move the window even if the opener has not
    // moved since the last showing.
    if (show && !IsShown()) {
        done_ = false;
        lastPlace_ = wxDefaultPosition;
        PlaceAtParent();
        StartWatching();
    } else if (!show)
        StopWatching();
    return wxTopLevelWindow::Show(show);
}

void PopupWindow::OnClose(wxCloseEvent&)
{
    if (!done_) {
        PopupWindowCancelEvent cancel;
        SendPopupEvent(cancel);
    }
    StopWatching();
    if (closeOnFinish_)
        Destroy();
    else
        Hide();
}

void PopupWindow::OnParentMove(wxMoveEvent& event)
{
    event.Skip();
    PlaceAtParent();
}

void PopupWindow::OnParentDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up from child windows, so the end of a child of the opener arrives
    // here too and must be ignored.
    if (event.GetEventObject() != opener_)
        return;
    // The opener goes first: end the edit now, while the handler still
    // lives, and never touch the opener again.
    opener_ = nullptr;
    // With opener_ cleared, only a handler that was set can still receive the cancel.
    if (IsShown() && !done_) {
        PopupWindowCancelEvent cancel;
        SendPopupEvent(cancel);
    }
    // Set even if nothing was sent, so that the destructor stays silent later.
    done_ = true;
    StopWatching();
    Hide();
}

void PopupWindow::StartWatching()
{
    constexpr int kFollowMs = 100;
    if (!watcher_)
        watcher_ = std::make_unique<Watcher>(this);
    follow_.Start(kFollowMs);
}

void PopupWindow::StopWatching()
{
    // Destroying the watcher removes its filter. A second call finds nothing to stop, so several
    // endings may pass through here.
    watcher_.reset();
    follow_.Stop();
}

} // namespace zkx
