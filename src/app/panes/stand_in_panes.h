#pragma once

// Panes of subsystems that come later, in their final classes: each shows
// its title and the document's name; the panes of control items also show
// an item for every value of their group the document holds.

#include "panels/main_panel_with_control_items.h"

#include <cstdint>

class wxSizer;

// The title and the document's name in a vertical sizer, set as the pane's.
wxSizer* BuildStandInContent(wxWindow* pane, const InverterDocument* document, const wxString& title);

#define ZK_GRADIENT_STAND_IN(Name)                                                                            \
    class Name : public MainPanelWithGradient {                                                               \
    public:                                                                                                   \
        Name() = default;                                                                                     \
        Name(InverterDocument* document, wxWindow* parent);                                                   \
        void RefreshValues() override {}                                                                      \
                                                                                                              \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                        \
    }

ZK_GRADIENT_STAND_IN(MultiPumpMainPanel);

#undef ZK_GRADIENT_STAND_IN
