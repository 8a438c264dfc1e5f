/*
 * Docks bars in a frame's AUI manager, keeps their places as text in the window settings, and ties
 * each bar to a checkable menu item. The item's check mark is the state that SwitchedBar follows:
 * OnMenu shows or hides the bar by it, and closing the pane clears it and sends the same command.
 */
#include "app/bar_dock.h"

#include "app/model/pane_info_text.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/frame.h>
#include <wx/menu.h>

// A disabled item counts as unchecked, and so does a missing item or menu bar.
bool BarDock::IsBarMenuChecked(int menuId) const
{
    const wxMenuBar* menuBar = frame_.GetMenuBar();
    const wxMenuItem* item = menuBar ? menuBar->FindItem(menuId) : nullptr;
    return item != nullptr && item->IsEnabled() && item->IsChecked();
}

void BarDock::CheckBarMenu(int menuId, bool check)
{
    if (wxMenuBar* menuBar = frame_.GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(menuId))
            item->Check(check);
}

// The given place stands unless a readable stored one replaces it. The pane must be added before
// its stored place can be loaded into it. Nothing is laid out until the manager's Update() runs,
// which is left to the caller.
wxAuiPaneInfo& BarDock::AddBarPane(wxWindow* bar, const wxAuiPaneInfo& place, const wxString& layoutKey)
{
    auiManager_.AddPane(bar, place);
    wxAuiPaneInfo& pane = auiManager_.GetPane(bar);
    wxString stored;
    // The toolkit stops on a text it cannot read; such a text is dropped.
    if (zkx::ReadWindowString(&frame_, layoutKey, stored) && app::IsReadablePaneInfoText(stored.ToStdWstring()))
        auiManager_.LoadPaneInfo(stored, pane);
    return pane;
}

void BarDock::DetachBarPane(wxWindow* bar, const wxString& layoutKey)
{
    const wxAuiPaneInfo& pane = auiManager_.GetPane(bar);
    if (!pane.IsOk())
        return;
    // A hidden pane leaves the stored place alone. Saving comes before detaching, which removes
    // the pane that the reference names.
    if (pane.IsShown())
        zkx::WriteWindowString(&frame_, layoutKey, auiManager_.SavePaneInfo(pane));
    auiManager_.DetachPane(bar);
    auiManager_.Update();
}

SwitchedBar::SwitchedBar(BarDock& dock, int menuId) : dock_(dock), menuId_(menuId)
{
    dock_.GetFrame().Bind(wxEVT_MENU, &SwitchedBar::OnMenu, this, menuId_);
    dock_.GetFrame().Bind(wxEVT_AUI_PANE_CLOSE, &SwitchedBar::OnPaneClose, this);
}

// Unbind finds a handler only by the same arguments as Bind. The frame must still exist here.
SwitchedBar::~SwitchedBar()
{
    dock_.GetFrame().Unbind(wxEVT_MENU, &SwitchedBar::OnMenu, this, menuId_);
    dock_.GetFrame().Unbind(wxEVT_AUI_PANE_CLOSE, &SwitchedBar::OnPaneClose, this);
}

// wxWidgets toggles a check item before sending its command, so the mark already shows the wanted
// state.
void SwitchedBar::OnMenu(wxCommandEvent&)
{
    if (dock_.IsBarMenuChecked(menuId_))
        Show();
    else
        Hide();
}

void SwitchedBar::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    // Every switched bar on the frame gets this event; skipping passes it on to the bar it
    // concerns.
    if (pane == nullptr || pane->window == nullptr || pane->window != GetBarWindow()) {
        event.Skip();
        return;
    }
    // The menu command hides the bar, so its place is stored as on any hide.
    dock_.CheckBarMenu(menuId_, false);
    // Posting delays the command until the manager has finished with the close event. The mark is
    // cleared before that, or OnMenu would show the bar. The veto keeps the manager from closing
    // the pane itself.
    wxPostEvent(&dock_.GetFrame(), wxCommandEvent(wxEVT_MENU, menuId_));
    event.Veto();
}
