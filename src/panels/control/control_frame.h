#pragma once

#include "shell/inverter_doc_view_frame.h"
#include "shell/manuals_menu.h"

#include <wx/arrstr.h>

#include <vector>

class ControlItem;
class wxContextMenuEvent;
class wxScrolledWindow;

// A document's drive operated from the PC in a frame of its own: the
// control sheet, a status bar with the connection and "Manual" while any
// control parameter is under manual override, the manuals, and a context
// menu that copies an item's value to the side bar. The frame fits its
// content and cannot be resized; on a screen too small for the sheet it
// takes the screen and the sheet scrolls.
class ControlFrame : public InverterDocViewFrame {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;
    static constexpr int kManualsId = 6003;
    static constexpr int kFirstManualId = 6004;

    ControlFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title, const wxString& name);
    ~ControlFrame() override;

    // The items follow the frame to the new document; the sheet stays.
    void SetDocument(wxDocument* document) override;
    // The connection state and "Manual" in the status bar.
    void UpdateFromDocument() override;

    // Replaces the Help menu's manuals (full paths); no Help menu without any.
    void SetManuals(const wxArrayString& manuals) { manuals_.Set(manuals); }
    const wxArrayString& GetManuals() const { return manuals_.Get(); }
    const std::vector<ControlItem*>& GetControlItems() const { return items_; }
    int GetContextIndex() const { return contextIndex_; }
    wxScrolledWindow* GetPanel() const { return panel_; }

private:
    void CreateMenusAndStatusBar();
    void CreateContent();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    ManualsMenu manuals_{*this, kManualsId, kFirstManualId};
    wxScrolledWindow* panel_ = nullptr;
    std::vector<ControlItem*> items_;
    int contextIndex_ = -1;

    wxDECLARE_CLASS(ControlFrame);
};
