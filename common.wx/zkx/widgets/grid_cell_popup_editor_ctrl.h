#pragma once

// The hidden placeholder a popup cell editor gives the grid as its control:
// it owns the editor's popup, hears how the popup ended and then ends the
// grid's edit. Only the outcome of the popup it waits for counts; a popup
// it dropped may still report, and is ignored.

#include "zk/value/variant_value.h"
#include "zkx/widgets/popup_window.h"

#include <wx/control.h>
#include <wx/weakref.h>

class wxGrid;

namespace zkx {

class GridCellPopupEditorCtrl : public wxControl {
public:
    GridCellPopupEditorCtrl() = default;
    GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id);
    bool Create(wxWindow* parent, wxWindowID id);

    void SetLabel(const wxString&) override {}
    wxString GetLabel() const override { return wxString(); }
    bool HasTransparentBackground() override { return true; }

    virtual void PopupCancelled();
    virtual void PopupConfirmed(PopupWindowOKEvent& event);

    // Starts waiting for an edit of the grid's cell: not confirmed, no value.
    void Reset();
    void SetGrid(wxGrid* grid) { grid_ = grid; }
    wxGrid* GetGrid() const { return grid_; }
    bool IsConfirmed() const { return confirmed_; }
    const zk::VariantValue& GetValue() const { return value_; }

    // The popup whose outcome ends the edit.
    void WaitFor(PopupWindow* popup);
    // The popup waited for while it is open, else nullptr.
    PopupWindow* GetOpenPopup() const;
    // Closes the open popup; its outcome no longer ends any edit.
    void DropPopup();

private:
    void OnPopupOk(PopupWindowOKEvent& event);
    void OnPopupCancel(PopupWindowCancelEvent& event);
    bool IsAwaited(const wxEvent& event) const;
    void EndGridEdit();

    wxGrid* grid_ = nullptr;
    bool confirmed_ = false;
    zk::VariantValue value_;
    wxWeakRef<PopupWindow> popup_;
    wxWindowID popupId_ = wxID_NONE;

    wxDECLARE_DYNAMIC_CLASS(GridCellPopupEditorCtrl);
};

} // namespace zkx
