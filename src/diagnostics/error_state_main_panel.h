#pragma once

// The main window's "ErrorState" pane: the error state of its document
// under a title, asked for on the main window's refresh ticks.

#include "diagnostics/tool_window.h"

class ErrorStatePanel;

class ErrorStateMainPanel : public DiagnosticsToolPane {
public:
    // Made by class name: an empty pane without a panel.
    ErrorStateMainPanel() = default;
    ErrorStateMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    void RefreshValues() override;
    void SetDocument(InverterDocument* document) override;

    ErrorStatePanel* GetPanel() const { return panel_; }

private:
    ErrorStatePanel* panel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ErrorStateMainPanel);
};
