#pragma once

#include <wx/panel.h>

#include <cstdint>

namespace zkx {

// One item of the task bar; the task bar numbers it and opens or closes it.
class TaskBarItem : public wxPanel {
public:
    TaskBarItem() = default;
    TaskBarItem(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name)
        : wxPanel(parent, id, pos, size, style, name)
    {
    }

    // An item that cannot open answers false.
    virtual bool Expand() { return false; }
    virtual void Collapse() { expanded_ = false; }

    bool IsExpanded() const { return expanded_; }
    std::int32_t GetItemHandle() const { return handle_; }
    void SetItemHandle(std::int32_t handle) { handle_ = handle; }

protected:
    bool expanded_ = false;

private:
    std::int32_t handle_ = 0;

    wxDECLARE_DYNAMIC_CLASS(TaskBarItem);
};

} // namespace zkx
