#include "zkx/settings/settings_file.h"

#include "zk/app/app_services.h"
#include "zk/log/log_file_name.h"
#include "zk/restext/library_texts.h"

#include <wx/filename.h>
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

SettingsFile::SettingsFile(const wxString& name, const wxString& localFile, const wxString& globalFile)
    : wxFileConfig(name, wxString(), localFile, globalFile, wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
      localFile_(localFile)
{
}

SettingsFile::~SettingsFile()
{
    MakeFolder();
    wxFileConfig::Flush();
}

void SettingsFile::MakeFolder() const
{
    // A fresh home has no ~/.config yet.
    const wxString folder = wxFileName(localFile_).GetPath();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
}

bool SettingsFile::Flush(bool currentOnly)
{
    MakeFolder();
    if (wxFileConfig::Flush(currentOnly))
        return true;
    if (!failureReported_) {
        failureReported_ = true;
        zk::ReportError(nullptr, texts::application::ErrorFileCreate.Format1(localFile_.ToStdWstring()));
    }
    return false;
}

std::unique_ptr<SettingsFile> OpenSettingsFile(const wxString& name)
{
    const wxString fileName = zk::KeepFileNameCharacters(name.ToStdWstring()) + ".conf";
    return std::make_unique<SettingsFile>(name, UserConfigFolder() + "/" + fileName, "/etc/" + fileName);
}

wxString GetUserSettingsFile()
{
    const auto* file = dynamic_cast<const SettingsFile*>(wxConfigBase::Get(false));
    return file ? file->GetLocalFile() : wxString();
}

} // namespace zkx
