#pragma once

// The main window's "MultiPump" pane: the pump group of its document under
// a title, scrolled; the panel asks for its values by itself.

#include "diagnostics/tool_window.h"

class MultiPumpPanel;

class MultiPumpMainPanel : public DiagnosticsToolPane {
public:
    // Made by class name: an empty pane without a panel.
    MultiPumpMainPanel() = default;
    MultiPumpMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    void RefreshValues() override {}
    void SetDocument(InverterDocument* document) override;

    MultiPumpPanel* GetPanel() const { return panel_; }

private:
    MultiPumpPanel* panel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(MultiPumpMainPanel);
};
