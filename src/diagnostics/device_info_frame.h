#pragma once

// The identity of a drive in a frame of its own: identification and
// end-of-line data, firmware versions, the MAC address, operating data and
// counters, each a control item bound to its value. The frame asks for
// every value once when it opens; the items follow the document after. A
// right click on an item offers to copy it to the main window's side bar.

#include "diagnostics/tool_window.h"
#include "model/native_id.h"

#include <vector>

class ControlItem;
class wxGridSizer;
class wxPanel;

class DeviceInfoFrame : public DiagnosticsToolFrame {
public:
    static constexpr int kManualsId = 6002;
    static constexpr int kFirstManualId = 6003;

    DeviceInfoFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                    const wxString& name);

    void SetDocument(wxDocument* document) override;

    const std::vector<ControlItem*>& GetItems() const { return items_; }
    // The index of the item whose menu opened last; -1 before any.
    int GetMenuItemIndex() const { return menuItem_; }

private:
    void CreatePanel();
    wxGridSizer* MakeGrid(const std::vector<zkx::NativeID>& ids);
    void AddItem(wxGridSizer* grid, zkx::NativeID id);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    wxPanel* inner_ = nullptr;
    // Created in order; the windows belong to the toolkit.
    std::vector<ControlItem*> items_;
    int menuItem_ = -1;

    wxDECLARE_CLASS(DeviceInfoFrame);
};
