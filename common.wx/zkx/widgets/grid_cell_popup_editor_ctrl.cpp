/*
 * Turns the end of a popup into the end of the grid's edit. A popup passed to WaitFor() is held by
 * weak reference and by window id; its OK or cancel event, matched by id, sets or clears the value
 * and then goes through EndGridEdit(). DropPopup() gives up the wait instead, so a late event
 * changes nothing.
 */
#include "zkx/widgets/grid_cell_popup_editor_ctrl.h"

#include <wx/dcclient.h>
#include <wx/grid.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(GridCellPopupEditorCtrl, wxControl);

GridCellPopupEditorCtrl::GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id)
{
    Create(parent, id);
}

bool GridCellPopupEditorCtrl::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
                           wxDefaultValidator, "control"))
        return false;
    Bind(zkxEVT_POPUP_OK, &GridCellPopupEditorCtrl::OnPopupOk, this);
    Bind(zkxEVT_POPUP_CANCEL, &GridCellPopupEditorCtrl::OnPopupCancel, this);
    // Nothing is drawn, but a wxPaintDC must be made, or Windows keeps sending paint events for
    // the area still marked invalid.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC consumed(this); });
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    return true;
}

void GridCellPopupEditorCtrl::Reset()
{
    confirmed_ = false;
    value_.Clear();
}

void GridCellPopupEditorCtrl::WaitFor(PopupWindow* popup)
{
    popup_ = popup;
    popupId_ = popup ? popup->GetId() : wxID_NONE;
}

PopupWindow* GridCellPopupEditorCtrl::GetOpenPopup() const
{
    return popup_ && popup_->IsShown() && !popup_->IsDone() ? popup_.get() : nullptr;
}

void GridCellPopupEditorCtrl::DropPopup()
{
    // Looked up before the fields are cleared, as GetOpenPopup() reads popup_; cancelled after, so
    // the event of this Cancel() no longer matches.
    PopupWindow* open = GetOpenPopup();
    popup_ = nullptr;
    popupId_ = wxID_NONE;
    if (open)
        open->Cancel();
}

bool GridCellPopupEditorCtrl::IsAwaited(const wxEvent& event) const
{
    return popupId_ != wxID_NONE && event.GetId() == popupId_;
}

void GridCellPopupEditorCtrl::OnPopupOk(PopupWindowOKEvent& event)
{
    if (IsAwaited(event))
        PopupConfirmed(event);
}

void GridCellPopupEditorCtrl::OnPopupCancel(PopupWindowCancelEvent& event)
{
    if (IsAwaited(event))
        PopupCancelled();
}

void GridCellPopupEditorCtrl::PopupConfirmed(PopupWindowOKEvent& event)
{
    // Stored before the grid ends the edit, since the editors judge the change by IsConfirmed()
    // and the value.
    value_ = event.GetValue();
    confirmed_ = true;
    EndGridEdit();
}

void GridCellPopupEditorCtrl::PopupCancelled()
{
    value_.Clear();
    EndGridEdit();
}

void GridCellPopupEditorCtrl::EndGridEdit()
{
    popup_ = nullptr;
    popupId_ = wxID_NONE;
    // Holding the focus, the placeholder makes the grid take it back.
    SetFocus();
    if (grid_)
        grid_->DisableCellEditControl();
}

} // namespace zkx
