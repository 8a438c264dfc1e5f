#include "zkx/settings/settings_file.h"

#include <wx/fileconf.h>
#include <wx/utils.h>

namespace zkx {
namespace {

wxString UserConfigFolder()
{
    wxString folder;
    if (wxGetEnv("XDG_CONFIG_HOME", &folder) && !folder.empty())
        return folder;
    return wxGetHomeDir() + "/.config";
}

} // namespace

std::unique_ptr<wxFileConfig> OpenSettingsFile(const wxString& name)
{
    return std::make_unique<wxFileConfig>(name, wxString(), UserConfigFolder() + "/" + name + ".conf",
                                          "/etc/" + name + ".conf", wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
}

} // namespace zkx
