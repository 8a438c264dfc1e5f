#include "zkx/app_ui/window_settings.h"

#include <wx/confbase.h>
#include <wx/window.h>

namespace zkx {
namespace {

wxString WindowName(const wxWindow* window)
{
    wxString name = window ? window->GetName() : wxString();
    // The toolkit's default names say nothing about which window it is.
    if ((name.empty() || name == "frame" || name == "dialog") && window)
        name = window->GetClassInfo()->GetClassName();
    return name;
}

wxConfigBase* SettingsAt(const wxWindow* window)
{
    return SettingsAtGroup("/LastRun/Wnd", WindowName(window));
}

template <typename T>
bool ReadWindowValue(const wxWindow* window, const wxString& key, T& value)
{
    wxConfigBase* settings = SettingsAt(window);
    return settings && settings->Read(key, &value);
}

template <typename T>
bool WriteWindowValue(const wxWindow* window, const wxString& key, const T& value)
{
    wxConfigBase* settings = SettingsAt(window);
    return settings && settings->Write(key, value) && settings->Flush();
}

} // namespace

wxConfigBase* SettingsAtGroup(const wxString& root, const wxString& name)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings)
        settings->SetPath(root + "/" + name);
    return settings;
}

bool ReadWindowString(wxWindow* window, const wxString& key, wxString& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowString(wxWindow* window, const wxString& key, const wxString& value)
{
    return WriteWindowValue(window, key, value);
}

bool ReadWindowInt(wxWindow* window, const wxString& key, int& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowInt(wxWindow* window, const wxString& key, int value)
{
    return WriteWindowValue(window, key, value);
}

bool ReadWindowBool(wxWindow* window, const wxString& key, bool& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowBool(wxWindow* window, const wxString& key, bool value)
{
    return WriteWindowValue(window, key, value);
}

} // namespace zkx
