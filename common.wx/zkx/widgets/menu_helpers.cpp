/*
 * Changes menus and tool bars of a running frame: enables commands, adds or removes single items
 * and whole menus, and clears separators that no longer divide anything. Items and menus are
 * looked up by id or title on each call, so no state is kept here and repeated calls do no harm.
 */
#include "zkx/widgets/menu_helpers.h"

#include "zk/controls/menu_separators.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

namespace zkx {

void EnableCommand(wxFrame* frame, int id, bool enable)
{
    if (wxMenuBar* menuBar = frame->GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(id))
            item->Enable(enable);
    if (wxToolBar* toolBar = frame->GetToolBar()) {
        // The control is asked for first, because a control added to a tool bar also has a tool
        // with its id, and its own Enable would be passed over.
        if (wxControl* control = toolBar->FindControl(id))
            control->Enable(enable);
        else if (toolBar->FindById(id))
            toolBar->EnableTool(id, enable);
    }
}

void ShowMenuItemAfter(bool show, wxMenuBar* menuBar, int anchorId, int itemId, const wxString& label,
                       const wxString& help, bool separatorBefore, wxItemKind kind)
{
    wxMenu* menu = nullptr;
    if (!show) {
        if (wxMenuItem* item = menuBar->FindItem(itemId, &menu))
            menu->Destroy(item);
        return;
    }
    // The second search also sets menu to the one holding the anchor, which may be a submenu.
    if (menuBar->FindItem(itemId) || !menuBar->FindItem(anchorId, &menu))
        return;
    size_t anchor = 0;
    menu->FindChildItem(anchorId, &anchor);
    menu->Insert(anchor + 1, itemId, label, help, kind);
    // Inserted after the item, at the same place, which pushes the item down: with the anchor at 0
    // the item goes to 1, then the separator takes 1 and the item moves to 2.
    if (separatorBefore)
        menu->InsertSeparator(anchor + 1);
}

int RemoveSurplusSeparators(wxMenu* menu)
{
    std::vector<bool> separators;
    for (const wxMenuItem* item : menu->GetMenuItems())
        separators.push_back(item->IsSeparator());
    const std::vector<size_t> surplus = zk::SurplusSeparators(separators);
    // Each removal shifts the entries behind it, so this relies on the positions coming highest
    // first.
    for (size_t position : surplus)
        menu->Destroy(menu->FindItemByPosition(position));
    return static_cast<int>(surplus.size());
}

int RemoveSurplusSeparators(wxMenuBar* menuBar, const wxString& title)
{
    const int index = menuBar->FindMenu(title);
    return index == wxNOT_FOUND ? 0 : RemoveSurplusSeparators(menuBar->GetMenu(index));
}

namespace {

// Offset 1 inserts behind the anchor, 0 at its place. The menu bar owns an inserted menu; one
// taken out belongs to the caller, as does a menu that was not inserted because null came back.
wxMenu* ShowMenuNextTo(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu,
                       const wxString& title, int offset)
{
    wxMenuBar* menuBar = frame->GetMenuBar();
    if (!menuBar)
        return nullptr;
    const int present = menuBar->FindMenu(title);
    if (!show)
        return present == wxNOT_FOUND ? nullptr : menuBar->Remove(present);
    const int anchor = menuBar->FindMenu(anchorTitle);
    if (present != wxNOT_FOUND || anchor == wxNOT_FOUND || !menu)
        return nullptr;
    menuBar->Insert(anchor + offset, menu, title);
    return menu;
}

} // namespace

wxMenu* ShowMenuAfter(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title)
{
    return ShowMenuNextTo(show, frame, anchorTitle, menu, title, 1);
}

wxMenu* ShowMenuBefore(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title)
{
    return ShowMenuNextTo(show, frame, anchorTitle, menu, title, 0);
}

} // namespace zkx
