#pragma once

// The main window's "Developer" pane: the developer panel of its document
// under a title, in a scrolled window of its own.

#include "shell/main_panel_with_gradient.h"

class DeveloperPanel;

class DeveloperMainPanel : public MainPanelWithGradient {
public:
    // Made by class name: an empty pane without a panel.
    DeveloperMainPanel() = default;
    DeveloperMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    void RefreshValues() override {}
    void SetDocument(InverterDocument* document) override;

    DeveloperPanel* GetPanel() const { return panel_; }

private:
    void CreateControls(InverterDocument* document);

    DeveloperPanel* panel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DeveloperMainPanel);
};
