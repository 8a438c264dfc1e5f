#include "zkx/app_ui/window_settings.h"

#include <wx/confbase.h>
#include <wx/window.h>

namespace zkx {
namespace {

wxString WindowGroup(const wxWindow* window)
{
    wxString name = window ? window->GetName() : wxString();
    // The toolkit's default names say nothing about which window it is.
    if ((name.empty() || name == "frame" || name == "dialog") && window)
        name = window->GetClassInfo()->GetClassName();
    return "/LastRun/Wnd/" + name;
}

wxConfigBase* SettingsAt(const wxWindow* window)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings)
        settings->SetPath(WindowGroup(window));
    return settings;
}

} // namespace

bool ReadWindowString(wxWindow* window, const wxString& key, wxString& value)
{
    wxConfigBase* settings = SettingsAt(window);
    return settings && settings->Read(key, &value);
}

bool WriteWindowString(wxWindow* window, const wxString& key, const wxString& value)
{
    wxConfigBase* settings = SettingsAt(window);
    return settings && settings->Write(key, value) && settings->Flush();
}

} // namespace zkx
