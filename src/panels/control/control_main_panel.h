#pragma once

#include "feature_base/panes/main_panel_with_control_items.h"

// The main window's "Control" pane: the control sheet of the frame under
// the pane's title. Its items follow the document through their own
// listener events, not the main window's refresh timer.
class ControlMainPanel : public MainPanelWithControlItems {
public:
    ControlMainPanel();
    ControlMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    wxDECLARE_DYNAMIC_CLASS(ControlMainPanel);
};
