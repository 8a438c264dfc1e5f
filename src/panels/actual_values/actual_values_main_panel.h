#pragma once

#include "feature_base/panes/main_panel_with_control_items.h"

class wxBoxSizer;

// The "ActualValues" pane: the actual-values frame's columns under a title,
// the document's values in columns of up to 500. The main window's refresh
// timer drives it while the document is connected.
class ActualValuesMainPanel : public MainPanelWithControlItems {
public:
    ActualValuesMainPanel() = default;
    ActualValuesMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    bool UsesRefreshTimer() const override { return true; }

private:
    wxBoxSizer* valueRow_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ActualValuesMainPanel);
};
