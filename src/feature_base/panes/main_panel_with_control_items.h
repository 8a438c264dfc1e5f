#pragma once

#include "shell/main_panel_with_gradient.h"
#include "feature_base/items/control_item_requests.h"
#include "model/native_id.h"

#include <vector>

class ControlItem;
class wxContextMenuEvent;

// A pane made of control items, in its own scrolled window. Its context
// menu copies the item under the mouse to the side bar.
class MainPanelWithControlItems : public MainPanelWithGradient {
public:
    static constexpr int kAddToSideBarId = 6001;

    MainPanelWithControlItems();
    MainPanelWithControlItems(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = 0, const wxString& name = wxPanelNameStr);

    // Adds the parameter's item to the sizer; no item for the id, no change.
    void AddControlItem(wxSizer* sizer, zkx::NativeID id);

    // Every item requests its value; a Solvane document's actual values only
    // on the first refresh.
    void RefreshValues() override;
    // The items follow the pane to the new document, so none is left
    // holding a document that closes before the pane is destroyed.
    void SetDocument(InverterDocument* document) override;

    const std::vector<ControlItem*>& GetControlItems() const { return items_; }
    int GetContextIndex() const { return contextIndex_; }

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    std::vector<ControlItem*> items_;
    ControlItemRequests requests_;
    int contextIndex_ = -1;
    bool firstRefresh_ = true;

    wxDECLARE_DYNAMIC_CLASS(MainPanelWithControlItems);
    wxDECLARE_EVENT_TABLE();
};
