#pragma once

#include <wx/panel.h>

class InverterDocument;

// A pane of the main window's centre, tied to the document it shows. The
// main window drives it through four operations: refresh the values, change
// the document, find the window to dock, and whether it wants the refresh
// timer. Panes are created hidden; the main window shows them when docking.
class MainPanel : public wxPanel {
public:
    MainPanel() = default;
    // The style is always tab traversal with full repaint on resize.
    MainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
              const wxString& name = wxPanelNameStr);
    ~MainPanel() override;

    virtual void RefreshValues() = 0;
    // Leaves the old document's listener lists; does not join the new one's.
    virtual void SetDocument(InverterDocument* document);
    virtual wxWindow* GetHostWindow() = 0;
    virtual bool UsesRefreshTimer() const { return false; }

    InverterDocument* GetDocument() const { return document_; }

protected:
    void LeaveDocument();

    InverterDocument* document_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(MainPanel);
};
