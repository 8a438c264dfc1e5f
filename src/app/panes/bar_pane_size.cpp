/*
 * Measures a bar's content and has the wxAUI manager lay its pane out at that size.
 */
#include "app/panes/bar_pane_size.h"

#include <wx/aui/framemanager.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxSize BarContentSize(const wxWindow* bar)
{
    if (bar->GetSizer() == nullptr)
        return bar->GetBestSize();
    wxSize size = bar->GetSizer()->GetMinSize();
    if (bar->GetClientSize().GetHeight() < size.GetHeight())
        size.IncBy(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, bar), 0);
    return size;
}

void UpdateBarPaneSize(wxWindow* bar)
{
    wxAuiManager* manager = wxAuiManager::GetManager(bar);
    if (manager == nullptr || bar->GetSizer() == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(bar);
    if (!pane.IsOk())
        return;
    const wxSize size = BarContentSize(bar);
    pane.BestSize(size).MinSize(size);
    manager->Update();
    // Lowered only after Update: while it lays out, the content size is the minimum, so the pane
    // gets the full room.
    pane.MinSize(100, 100);
}
