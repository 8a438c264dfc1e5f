#pragma once

// A grid cell editor that edits in a popup instead of in place: it asks its
// gateway for the cell's properties, opens the popup over the cell and lets
// the grid end the edit when the popup ends. Only a confirmed value that
// differs from the start value is written, through the gateway (without
// one, into the grid table's text). A confirmed edit is never lost to the
// focus: the placeholder's losing the focus to its popup does not end the
// edit; the grid leaving the cell drops the popup and writes nothing.

#include "zk/property/property_map.h"

#include <wx/grid.h>

class wxValidator;

namespace zkx {

class GridCellPopupEditorCtrl;
class GridGateway;
class PopupWindow;

class GridCellPopupEditor : public wxGridCellEditor {
public:
    // The gateway is not owned; clones share it.
    explicit GridCellPopupEditor(GridGateway* gateway = nullptr) : gateway_(gateway) {}
    ~GridCellPopupEditor() override;

    void SetParameters(const wxString&) override {}
    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    bool IsAcceptedKey(wxKeyEvent& event) override;
    void StartingKey(wxKeyEvent& event) override;
    void Destroy() override;
    wxGridCellEditor* Clone() const override { return new GridCellPopupEditor(gateway_); }
    wxString GetValue() const override;

    // The confirmed value in the start value's kind, as far as it converts.
    virtual zk::VariantValue GetNewValue() const;
    virtual void OpenPopup(zk::PropertyMap& properties);
    virtual bool IsChanged() const;

    GridGateway* GetGateway() const { return gateway_; }
    const zk::VariantValue& GetStartValue() const { return startValue_; }
    GridCellPopupEditorCtrl* GetPopupControl() const;

protected:
    // The confirmed value; null before confirmation.
    const zk::VariantValue& GetConfirmedValue() const;
    // Shows the text popup over the cell and waits for it.
    void ShowTextPopup(zk::PropertyMap& properties, const wxValidator& validator);
    // Over the cell, as the placeholder lies.
    wxPoint PopupPosition() const;
    wxSize PopupSize() const;
    void WaitFor(PopupWindow* popup);

private:
    GridGateway* gateway_;
    zk::VariantValue startValue_;
    zk::VariantValue newValue_;
    wxEvtHandler* focusGuard_ = nullptr;
};

// The popups show "value" as text; a help line is added below any help.
void SetValueAsText(zk::PropertyMap& properties);
void AppendHelpLine(zk::PropertyMap& properties, const std::wstring& line);

} // namespace zkx
