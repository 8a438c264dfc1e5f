#pragma once

// Menus of the panes whose subsystems come later: each is one disabled item
// with its pane's name, so the main window already shows and hides the
// menu with its pane. They have no commands yet.

#include "documents/ui/window_makers.h"

class InverterDocument;

#define ZK_STAND_IN_MENU(Name)                                                                                \
    class Name : public PaneMenuHandler {                                                                     \
    public:                                                                                                   \
        explicit Name(InverterDocument*) {}                                                                   \
        wxMenu* CreateMenu(wxMenu* menu) override;                                                            \
    }

ZK_STAND_IN_MENU(OscilloscopeMenu);
ZK_STAND_IN_MENU(InternalOscilloscopeMenu);

#undef ZK_STAND_IN_MENU
