#pragma once

// The file menus of the device oscilloscope and of the internal one, each
// over its own recording of the document and with its own texts.

#include "scope/scope_file_menu.h"

class OscilloscopeMenu : public ScopeFileMenu {
public:
    OscilloscopeMenu(wxWindow* owner, InverterDocument* document);
    using ScopeFileMenu::CreateMenu;
    static wxMenu* CreateMenu(InverterDocument* document, wxMenu* menu = nullptr);

private:
    wxDECLARE_ABSTRACT_CLASS(OscilloscopeMenu);
};

class InternalOscilloscopeMenu : public ScopeFileMenu {
public:
    InternalOscilloscopeMenu(wxWindow* owner, InverterDocument* document);
    using ScopeFileMenu::CreateMenu;
    static wxMenu* CreateMenu(InverterDocument* document, wxMenu* menu = nullptr);

private:
    wxDECLARE_ABSTRACT_CLASS(InternalOscilloscopeMenu);
};
