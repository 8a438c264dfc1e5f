#include "zkx/widgets/popup_menu.h"

#include <wx/statusbr.h>

namespace zkx {

PopupMenu::PopupMenu(wxWindow* owner)
    : wxMenu(0)
    , owner_(owner)
{
}

PopupMenu::~PopupMenu()
{
    RestoreStatusText();
}

void PopupMenu::Popup(int x, int y)
{
    if (!owner_)
        return;
    // Not wxDynamicCast: it casts down before it checks, which is undefined
    // for the dialogs that own menus too.
    frame_ = dynamic_cast<wxFrame*>(wxGetTopLevelParent(owner_.get()));
    if (!frame_) {
        owner_->PopupMenu(this, x, y);
        return;
    }
    wxFrame* frame = frame_.get();
    wxPoint at(x, y);
    if (at != wxDefaultPosition)
        at = frame->ScreenToClient(owner_->ClientToScreen(at));
    const bool forward = frame != owner_.get();
    frame->Bind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
    frame->Bind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
    frame->Bind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
    if (forward)
        frame->Bind(wxEVT_MENU, &PopupMenu::OnForwardCommand, this);
    frame->PopupMenu(this, at);
    // GTK does not always report the close of a popup menu: the menu is
    // closed when this returns.
    RestoreStatusText();
    // The frame may have gone while the menu was up.
    if (wxFrame* still = frame_.get()) {
        still->Unbind(wxEVT_MENU_OPEN, &PopupMenu::OnMenuOpen, this);
        still->Unbind(wxEVT_MENU_CLOSE, &PopupMenu::OnMenuClose, this);
        still->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
        if (forward)
            still->Unbind(wxEVT_MENU, &PopupMenu::OnForwardCommand, this);
    }
}

void PopupMenu::OnMenuOpen(wxMenuEvent&)
{
    wxStatusBar* bar = GetFrameStatusBar();
    if (bar && !statusPushed_) {
        bar->PushStatusText(wxString(), 0);
        statusPushed_ = true;
    }
}

void PopupMenu::OnMenuHighlight(wxMenuEvent& event)
{
    wxStatusBar* bar = GetFrameStatusBar();
    if (!bar)
        return;
    const wxMenuItem* item = FindItem(event.GetMenuId());
    const wxString text = item ? item->GetHelp() : wxString();
    // Setting a text over a pushed one would replace the saved text too
    // (wx 3.2), so the help is pushed anew instead.
    if (statusPushed_)
        bar->PopStatusText(0);
    bar->PushStatusText(text, 0);
    statusPushed_ = true;
}

void PopupMenu::OnMenuClose(wxMenuEvent&)
{
    RestoreStatusText();
    if (frame_)
        frame_->Unbind(wxEVT_MENU_HIGHLIGHT, &PopupMenu::OnMenuHighlight, this);
}

void PopupMenu::OnForwardCommand(wxCommandEvent& event)
{
    // A command the owner passes back up to the frame is dropped here, so
    // it cannot circle.
    if (!owner_ || forwarding_)
        return;
    forwarding_ = true;
    owner_->GetEventHandler()->ProcessEvent(event);
    forwarding_ = false;
}

void PopupMenu::RestoreStatusText()
{
    // Only a push is undone: clearing the field otherwise would wipe the
    // text an earlier close has just brought back.
    wxStatusBar* bar = GetFrameStatusBar();
    if (bar && statusPushed_) {
        bar->PopStatusText(0);
        statusPushed_ = false;
    }
}

wxStatusBar* PopupMenu::GetFrameStatusBar() const
{
    return frame_ ? frame_->GetStatusBar() : nullptr;
}

} // namespace zkx
