#pragma once

#include "shell/inverter_doc_view_frame.h"
#include "shell/manuals_menu.h"
#include "feature_base/items/control_item_requests.h"
#include "model/native_id.h"

#include <wx/arrstr.h>

#include <vector>

class ControlItem;
class wxBoxSizer;
class wxScrolledWindow;
class wxContextMenuEvent;

namespace zkx {
class StatusBar;
}

// Every actual value of a drive as a sheet of control items in a frame of
// its own: two fixed columns, then the document's actual values. It asks
// every item for its value once at the first idle time and then on each
// tick of its refresh timer, and blinks the status bar when a cycle is
// complete. An item's context menu copies it to the side bar.
class ActualValuesFrame : public InverterDocViewFrame {
public:
    static constexpr int kAddToSideBarId = 6001;
    static constexpr int kRefreshTimerId = 6002;
    static constexpr int kActivityId = 6003;
    static constexpr int kManualsId = 6004;
    static constexpr int kFirstManualId = 6005;

    ActualValuesFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                      const wxString& name);
    ~ActualValuesFrame() override;

    void SetDocument(wxDocument* document) override;
    // The status bar follows the link.
    void UpdateFromDocument() override;
    void OnInternalIdle() override;

    // Asks every item, the pump value again for a multi-pump drive, and the
    // cycle's end last.
    void RefreshValues();
    // The item under a point of the frame's client area becomes the menu's
    // target; -1 for none.
    int FindItemAt(const wxPoint& clientPoint) const;
    void SetContextItem(int index) { contextItem_ = index; }
    // Posts "add2sidebar(id)" of the target to the outermost window.
    void AddContextItemToSideBar();

    const std::vector<ControlItem*>& GetItems() const { return items_; }
    wxScrolledWindow* GetPanel() const { return panel_; }
    zkx::StatusBar* GetFrameStatusBar() const { return statusBar_; }
    int GetContextItem() const { return contextItem_; }

private:
    void CreateMenus();
    void CreateRefreshToolBar(const InverterDocument& document);
    void CreateContent(InverterDocument& document);
    void AddItem(wxSizer* column, zkx::NativeID id);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnActivity(wxCommandEvent& event);

    ManualsMenu manuals_{*this, kManualsId, kFirstManualId};
    wxScrolledWindow* panel_ = nullptr;
    zkx::StatusBar* statusBar_ = nullptr;
    bool firstIdle_ = true;
    std::vector<ControlItem*> items_;
    ControlItemRequests requests_;
    int contextItem_ = -1;
    wxBoxSizer* valueRow_ = nullptr;

    wxDECLARE_CLASS(ActualValuesFrame);
};
