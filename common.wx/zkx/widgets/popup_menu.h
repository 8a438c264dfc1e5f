#pragma once

// A context menu of a window shown through the window's frame, so that the
// highlighted item's help appears in the frame's status bar (pushed, then
// popped when the menu closes) and the chosen command reaches the owner.

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/weakref.h>

namespace zkx {

class PopupMenu : public wxMenu {
public:
    explicit PopupMenu(wxWindow* owner);
    ~PopupMenu() override;

    // At a point in the owner's client coordinates; (-1, -1) at the mouse.
    // Returns when the menu has closed.
    void Popup(int x = -1, int y = -1);
    void Popup(const wxPoint& point) { Popup(point.x, point.y); }

private:
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnForwardCommand(wxCommandEvent& event);
    void RestoreStatusText();
    wxStatusBar* GetFrameStatusBar() const;

    bool statusPushed_ = false;
    wxWeakRef<wxWindow> owner_;
    wxWeakRef<wxFrame> frame_;
    bool forwarding_ = false;
};

} // namespace zkx
