#pragma once

// Menus of the panes whose subsystems come later: each is one disabled item
// with its pane's name, so the main window already shows and hides the
// menu with its pane.

class InverterDocument;
class wxMenu;

#define ZK_STAND_IN_MENU(Name)                                                                                \
    class Name {                                                                                              \
    public:                                                                                                   \
        /* Fills the menu given, else a new one; the caller owns it. */                                      \
        static wxMenu* CreateMenu(InverterDocument* document, wxMenu* menu);                                  \
    }

ZK_STAND_IN_MENU(ParameterMenu);
ZK_STAND_IN_MENU(OscilloscopeMenu);
ZK_STAND_IN_MENU(InternalOscilloscopeMenu);

#undef ZK_STAND_IN_MENU
