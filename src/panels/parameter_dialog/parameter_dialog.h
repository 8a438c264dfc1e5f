#pragma once

#include "model/native_id.h"

#include <wx/dialog.h>

#include <vector>

class ControlItem;
class InverterDocument;
class wxContextMenuEvent;
class wxScrolledWindow;

// The readable parameters of one filter group (-1: all) as a column of
// control items laid out as in the side bar. Its context menu copies the
// item under the mouse to the side bar. Named after the group, so each
// group keeps its own place on the screen. A group taller than the screen
// scrolls.
class ParameterDialog : public wxDialog {
public:
    static constexpr int kAddToSideBarId = 6154;

    // A window name of "frame" becomes the group's name; an empty title
    // becomes "document - name : program".
    ParameterDialog(InverterDocument* document, int filterGroup, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "frame");
    ~ParameterDialog() override;

    int GetFilterGroup() const { return filterGroup_; }
    const std::vector<ControlItem*>& GetControlItems() const { return items_; }
    // The first item whose rectangle in the item panel holds the point of
    // the dialog's client area; -1 for none.
    int FindItemAt(const wxPoint& clientPoint) const;
    int GetContextIndex() const { return contextIndex_; }

private:
    void CreateContents();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    InverterDocument* document_;
    int filterGroup_;
    wxScrolledWindow* itemPanel_ = nullptr;
    std::vector<ControlItem*> items_;
    std::vector<zkx::NativeID> ids_;
    int contextIndex_ = -1;

    wxDECLARE_ABSTRACT_CLASS(ParameterDialog);
};
