#pragma once

// The utilisation statistics of a document in a frame of their own: one
// menu with Exit, no Help menu and no status bar; the panel refreshes
// itself from the document's reports.

#include "diagnostics/tool_window.h"

class DeviceUtilizationPanel;

class DeviceUtilizationFrame : public DiagnosticsToolFrame {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 550;

    DeviceUtilizationFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                           const wxString& name);

    void SetDocument(wxDocument* document) override;

    // None for a document that is not a drive's document.
    DeviceUtilizationPanel* GetPanel() const { return panel_; }

private:
    void CreatePanel();

    DeviceUtilizationPanel* panel_ = nullptr;

    wxDECLARE_CLASS(DeviceUtilizationFrame);
};
