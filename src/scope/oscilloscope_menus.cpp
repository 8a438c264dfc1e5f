/*
 * Ties each of the two menu classes to one scope kind, handing it to the shared base both when
 * constructing and when filling a wxMenu.
 */
#include "scope/oscilloscope_menus.h"

// The class info names wxEvtHandler as the base, so it skips ScopeFileMenu.
wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeMenu, wxEvtHandler);
wxIMPLEMENT_ABSTRACT_CLASS(InternalOscilloscopeMenu, wxEvtHandler);

OscilloscopeMenu::OscilloscopeMenu(wxWindow* owner, InverterDocument* document)
    : ScopeFileMenu(scope::ScopeKind::kDevice, owner, document)
{
}

wxMenu* OscilloscopeMenu::CreateMenu(InverterDocument* document, wxMenu* menu)
{
    return AppendItems(scope::ScopeKind::kDevice, document, menu);
}

InternalOscilloscopeMenu::InternalOscilloscopeMenu(wxWindow* owner, InverterDocument* document)
    : ScopeFileMenu(scope::ScopeKind::kInternal, owner, document)
{
}

wxMenu* InternalOscilloscopeMenu::CreateMenu(InverterDocument* document, wxMenu* menu)
{
    return AppendItems(scope::ScopeKind::kInternal, document, menu);
}
