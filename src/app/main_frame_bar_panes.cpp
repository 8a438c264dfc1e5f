/*
 * Docks and undocks bars and keeps their places in the window settings. AddBarPane lays a stored
 * layout over the default place, and DetachBarPane stores it again. The close button does not
 * remove a bar directly: OnPaneClose vetoes it and posts the bar's menu command, so hiding takes
 * one path.
 */
#include "app/main_frame.h"

#include "app/model/pane_info_text.h"
#include "app/panes/side_bar_panel.h"
#include "app/panes/task_bar_panel.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/menu.h>

bool MainFrame::IsBarMenuChecked(int menuId) const
{
    const wxMenuBar* menuBar = GetMenuBar();
    const wxMenuItem* item = menuBar ? menuBar->FindItem(menuId) : nullptr;
    // A disabled item counts as unchecked whatever its mark.
    return item != nullptr && item->IsEnabled() && item->IsChecked();
}

void MainFrame::CheckBarMenu(int menuId, bool check)
{
    if (wxMenuBar* menuBar = GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(menuId))
            item->Check(check);
}

wxAuiPaneInfo& MainFrame::AddBarPane(wxWindow* bar, const wxAuiPaneInfo& place, const wxString& layoutKey)
{
    auiManager_.AddPane(bar, place);
    wxAuiPaneInfo& pane = auiManager_.GetPane(bar);
    wxString stored;
    // The toolkit stops on a text it cannot read; such a text is dropped.
    if (zkx::ReadWindowString(this, layoutKey, stored) && app::IsReadablePaneInfoText(stored.ToStdWstring()))
        auiManager_.LoadPaneInfo(stored, pane);
    return pane;
}

void MainFrame::DetachBarPane(wxWindow* bar, const wxString& layoutKey)
{
    const wxAuiPaneInfo& pane = auiManager_.GetPane(bar);
    if (!pane.IsOk())
        return;
    // A hidden pane is not stored, so the settings keep the place stored earlier.
    if (pane.IsShown())
        zkx::WriteWindowString(this, layoutKey, auiManager_.SavePaneInfo(pane));
    auiManager_.DetachPane(bar);
    auiManager_.Update();
}

void MainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    if (pane == nullptr)
        return;
    int menuId = 0;
    if (pane->window != nullptr && pane->window == sideBar_)
        menuId = kSideBarMenuId;
    else if (pane->window != nullptr && pane->window == taskBar_)
        menuId = kTaskBarMenuId;
    if (menuId == 0)
        return;
    // The menu command hides the bar, so its place is stored as on any hide.
    CheckBarMenu(menuId, false);
    // A click in the menu flips the mark before its event is sent; with the mark cleared above,
    // the posted command starts from the same state.
    wxPostEvent(this, wxCommandEvent(wxEVT_MENU, menuId));
    event.Veto();
}
