#pragma once

// A borderless top-level window over the control that opened it: it edits
// one value and ends with exactly one queued event to its handler (or its
// parent): PopupWindowOKEvent with the value and how it was confirmed, or
// PopupWindowCancelEvent. Losing activation or focus, a mouse press in
// another window of the program, a close by anyone and the opener's
// destruction all cancel. It follows its opener when it moves or scrolls. GTK gives X popup windows no keyboard, so this is
// a focusable skip-taskbar top-level window instead.

#include "zk/value/variant_value.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

enum PopupCloseReason : int {
    CloseByConfirm = 2, // Enter, keypad Enter or the OK button
    CloseByTab = 3,
    CloseByBackTab = 4,
};

class PopupWindowOKEvent : public wxCommandEvent {
public:
    explicit PopupWindowOKEvent(const zk::VariantValue& value = zk::VariantValue(), int closeReason = CloseByConfirm);

    const zk::VariantValue& GetValue() const { return value_; }
    int GetCloseReason() const { return closeReason_; }
    wxEvent* Clone() const override;

private:
    zk::VariantValue value_;
    int closeReason_;
};

class PopupWindowCancelEvent : public wxCommandEvent {
public:
    PopupWindowCancelEvent();
    wxEvent* Clone() const override;
};

wxDECLARE_EVENT(zkxEVT_POPUP_OK, PopupWindowOKEvent);
wxDECLARE_EVENT(zkxEVT_POPUP_CANCEL, PopupWindowCancelEvent);

namespace zkx {

class PopupWindow : public wxTopLevelWindow {
public:
    // Not created yet; a window created later with Create only hides when
    // it finishes, so it can be shown again.
    PopupWindow();
    // Created hidden; it closes and destroys itself when it finishes.
    PopupWindow(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "zkxPopupWindow");
    ~PopupWindow() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "zkxPopupWindow");

    // Receiver of the popup's events instead of the parent; held weakly.
    // (wxWindow::SetEventHandler is the window's own handler chain.)
    void SetPopupEventHandler(wxEvtHandler* handler) { handler_ = handler; }

    void Cancel();
    void Confirm(const zk::VariantValue& value, int closeReason);
    void Finish();
    bool IsDone() const { return done_; }

    // Showing clears done and places the popup at its opener.
    bool Show(bool show = true) override;

    // The point is where the popup's top-left corner goes; subclasses may
    // take it as the place of their inner control.
    virtual void MoveTo(const wxPoint& screenPoint);
    // Applies the key that started an edit; nothing here.
    virtual void StartingKey(wxKeyEvent& event);
    // At the parent's screen position plus (1,1).
    virtual void PlaceAtParent();

protected:
    // A list the popup's own control dropped takes the activation while it
    // is open; the popup goes on. It is closed before the popup finishes,
    // so that no list outlives its popup.
    virtual bool IsOwnListOpen() const { return false; }
    virtual void CloseOwnList() {}

private:
    class Watcher;

    void SendPopupEvent(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnParentMove(wxMoveEvent& event);
    void OnParentDestroy(wxWindowDestroyEvent& event);
    void StartWatching();
    void StopWatching();

    bool done_ = false;
    bool closeOnFinish_ = false;
    wxWeakRef<wxEvtHandler> handler_;
    wxWindow* opener_ = nullptr;
    std::unique_ptr<Watcher> watcher_;
    // A control moved or scrolled inside its window sends no move event on
    // GTK: the shown popup checks its opener's place now and then.
    wxTimer follow_;
    wxPoint lastPlace_ = wxDefaultPosition;

    wxDECLARE_DYNAMIC_CLASS(PopupWindow);
};

} // namespace zkx
