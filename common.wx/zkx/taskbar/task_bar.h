#pragma once

#include "zkx/taskbar/task_bar_item.h"

#include <wx/panel.h>

#include <cstdint>
#include <vector>

namespace zkx {

// A column of collapsible items of which at most one is open. Items answer
// their opening and closing, and the clicks on their entries, with menu
// commands that travel up to the task bar's owner.
class TaskBar : public wxPanel {
public:
    TaskBar() = default;
    explicit TaskBar(wxWindow* parent);

    // The new item's handle (1, 2, ... in adding order), or 0 for a type no
    // item is made of.
    std::int32_t AddItem(wxWindowID id, const wxString& type, const wxString& name);
    // Closes the open item first; false for an unknown handle or an item
    // that cannot open.
    bool ExpandItem(std::int32_t handle);
    void CollapseItem(std::int32_t handle);
    std::int32_t GetExpandedItem() const { return expandedHandle_; }

    TaskBarItem* FindItem(std::int32_t handle, std::size_t* index = nullptr) const;
    std::int32_t FindItemByName(const wxString& name) const;
    // Walks the handles in order; 0 past the end.
    std::int32_t GetFirstItem(std::size_t& cookie) const;
    std::int32_t GetNextItem(std::size_t& cookie) const;
    void LayoutAll();

protected:
    wxSize DoGetBestSize() const override;

private:
    void FitAndLayoutParent();

    std::int32_t lastHandle_ = 0;
    std::int32_t expandedHandle_ = 0;
    std::vector<TaskBarItem*> items_;

    wxDECLARE_DYNAMIC_CLASS(TaskBar);
};

// The item for a type name: "group" makes a TaskBarItemGroup, anything else
// nothing.
TaskBarItem* CreateTaskBarItem(const wxString& type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name);

} // namespace zkx
