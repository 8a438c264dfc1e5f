#include "zkx/taskbar/task_bar.h"

#include "zkx/taskbar/task_bar_item_group.h"
#include "zkx/widgets/display_fit.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

// The task bar registers under its qualified name, its items under their own.
wxIMPLEMENT_DYNAMIC_CLASS(zkx::TaskBar, wxPanel);

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarItem, wxPanel);

TaskBar::TaskBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxSUNKEN_BORDER, "TaskBar")
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Fit();
}

std::int32_t TaskBar::AddItem(wxWindowID id, const wxString& type, const wxString& name)
{
    TaskBarItem* item = CreateTaskBarItem(type, this, id, wxDefaultPosition, wxDefaultSize, 0, name);
    if (!item)
        return 0;
    item->SetItemHandle(++lastHandle_);
    GetSizer()->Insert(items_.size(), item, 0, wxEXPAND, 0);
    items_.push_back(item);
    // Fitted, not only laid out, so an item added later gets its room too.
    FitAndLayoutParent();
    return item->GetItemHandle();
}

bool TaskBar::ExpandItem(std::int32_t handle)
{
    TaskBarItem* item = FindItem(handle);
    if (!item)
        return false;
    CollapseItem(expandedHandle_);
    if (!item->Expand())
        return false;
    expandedHandle_ = handle;
    FitAndLayoutParent();
    return true;
}

void TaskBar::CollapseItem(std::int32_t handle)
{
    TaskBarItem* item = FindItem(handle);
    // Closing an item that is not open must not make the task bar forget
    // the one that is.
    if (!item || !item->IsExpanded())
        return;
    item->Collapse();
    if (handle == expandedHandle_)
        expandedHandle_ = 0;
    FitAndLayoutParent();
}

TaskBarItem* TaskBar::FindItem(std::int32_t handle, std::size_t* index) const
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [handle](const TaskBarItem* item) { return item->GetItemHandle() == handle; });
    if (found == items_.end())
        return nullptr;
    if (index)
        *index = static_cast<std::size_t>(found - items_.begin());
    return *found;
}

std::int32_t TaskBar::FindItemByName(const wxString& name) const
{
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&name](const TaskBarItem* item) { return item->GetName() == name; });
    return found == items_.end() ? 0 : (*found)->GetItemHandle();
}

std::int32_t TaskBar::GetFirstItem(std::size_t& cookie) const
{
    cookie = 0;
    return items_.empty() ? 0 : items_.front()->GetItemHandle();
}

std::int32_t TaskBar::GetNextItem(std::size_t& cookie) const
{
    ++cookie;
    return cookie < items_.size() ? items_[cookie]->GetItemHandle() : 0;
}

void TaskBar::LayoutAll()
{
    Layout();
    if (GetParent())
        GetParent()->Layout();
}

wxSize TaskBar::DoGetBestSize() const
{
    wxSize best(0, 0);
    for (const TaskBarItem* item : items_) {
        const wxSize size = item->GetBestSize();
        best.x = std::max(best.x, size.x);
        best.y += size.y;
    }
    return best;
}

void TaskBar::FitAndLayoutParent()
{
    // The sizer's content, not the best size, decides the room each item takes.
    GetSizer()->SetSizeHints(this);
    if (!GetParent())
        return;
    // An open group may be taller than the window the bar lies in: a
    // scrolled one then reaches its last entry.
    if (dynamic_cast<wxScrollHelper*>(GetParent()))
        RefitUpToScrolled(this);
    else
        GetParent()->Layout();
}

TaskBarItem* CreateTaskBarItem(const wxString& type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    if (type == "group")
        return new TaskBarItemGroup(parent, id, pos, size, style, name);
    return nullptr;
}

} // namespace zkx
