#pragma once

// The main window's "DeviceUtilization" pane: the utilisation statistics of
// its document under a title. The panel refreshes itself from the
// document's reports, so the main window's refresh ticks change nothing.

#include "diagnostics/tool_window.h"

class DeviceUtilizationPanel;

class DeviceUtilizationMainPanel : public DiagnosticsToolPane {
public:
    // Made by class name: an empty pane without a panel.
    DeviceUtilizationMainPanel() = default;
    // Without a document the pane holds no panel, which reads its document at once.
    DeviceUtilizationMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    void RefreshValues() override {}
    void SetDocument(InverterDocument* document) override;

    DeviceUtilizationPanel* GetPanel() const { return panel_; }

private:
    DeviceUtilizationPanel* panel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DeviceUtilizationMainPanel);
};
