#pragma once

// Panes of subsystems that come later, in their final classes: each shows
// its title and the document's name; the panes of control items also show
// an item for every value of their group the document holds.

#include "panels/main_panel_with_control_items.h"

#include <cstdint>

namespace zkx {
class ScopeData;
}

// The settings panels an oscilloscope pane docks into the task bar: online
// for a connected drive, offline for stored data. Each shows its title and
// the data set's sample count; its window name is its class name.
#define ZK_SCOPE_CONTROL_STAND_IN(Name)                                                                       \
    class Name : public wxPanel {                                                                             \
    public:                                                                                                   \
        Name() = default;                                                                                     \
        Name(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,                              \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                      \
             const wxString& name = #Name);                                                                   \
                                                                                                              \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                        \
    }

ZK_SCOPE_CONTROL_STAND_IN(OscilloscopeControlPanelOnline);
ZK_SCOPE_CONTROL_STAND_IN(OscilloscopeControlPanelOffline);
ZK_SCOPE_CONTROL_STAND_IN(InternalOscilloscopeControlPanelOnline);
ZK_SCOPE_CONTROL_STAND_IN(InternalOscilloscopeControlPanelOffline);

#undef ZK_SCOPE_CONTROL_STAND_IN
