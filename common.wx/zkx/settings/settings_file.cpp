#include "zkx/settings/settings_file.h"

#include "zk/app/app_services.h"
#include "zk/log/log_file_name.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/restext/library_texts.h"
#include "zkx/settings/settings_groups.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {
namespace {

wxString UserConfigFolder()
{
    wxString folder;
    if (wxGetEnv("XDG_CONFIG_HOME", &folder) && !folder.empty())
        return folder;
    return wxGetHomeDir() + "/.config";
}

// The lines as the toolkit's text files split them: at "\r\n", "\n" or "\r".
std::vector<std::wstring> SettingsTextLines(const wxString& text)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (*it != '\n' && *it != '\r') {
            line += *it;
            continue;
        }
        if (*it == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            ++it;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// The toolkit's store stops on an assertion when a group's header appears
// twice (as after appending "[Ports]" to a file that has one), and would keep
// both, so such a file is written back with each group once before the store
// reads it; one that cannot be written is read as it is.
void JoinRepeatedSettingsGroups(const wxString& path)
{
    std::string bytes;
    if (zk::ReadWholeFile(std::string(path.utf8_str()), bytes) != zk::FileReadResult::kRead)
        return;
    const std::optional<std::vector<std::wstring>> joined =
        JoinRepeatedGroups(SettingsTextLines(wxString(bytes.data(), wxConvAuto(), bytes.size())));
    if (!joined)
        return;
    wxString text;
    for (const std::wstring& line : *joined)
        text << line << "\n";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    zk::WriteFileAtomically(path.ToStdWstring(), std::string_view(utf8.data(), utf8.length()));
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
    WriteFile();
}

void SettingsFile::MakeFolder() const
{
    // A fresh home has no ~/.config yet.
    const wxString folder = wxFileName(localFile_).GetPath();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
}

// The toolkit's own flush deletes the old file before it renames the new one
// into place, and syncs nothing: a kill in between leaves no settings. The
// file is written as documents are, so it is always either the old or the new
// one. The text is compared with the file, which the toolkit does not tell us,
// so a run that changes nothing writes nothing.
zk::AtomicWriteResult SettingsFile::WriteFile()
{
    wxMemoryOutputStream stream;
    if (!wxFileConfig::Save(stream, wxConvUTF8))
        return zk::AtomicWriteResult::kCannotWrite;
    const wxStreamBuffer& buffer = *stream.GetOutputStreamBuffer();
    const std::string_view text(static_cast<const char*>(buffer.GetBufferStart()), buffer.GetIntPosition());
    const std::string path(localFile_.utf8_str());
    std::string old;
    const zk::FileReadResult read = zk::ReadWholeFile(path, old);
    if (read == zk::FileReadResult::kRead ? old == text : read == zk::FileReadResult::kNotFound && text.empty())
        return zk::AtomicWriteResult::kWritten;
    return zk::WriteFileAtomically(localFile_.ToStdWstring(), text);
}

bool SettingsFile::Flush(bool)
{
    MakeFolder();
    const zk::AtomicWriteResult result = WriteFile();
    if (result == zk::AtomicWriteResult::kWritten)
        return true;
    if (!failureReported_) {
        failureReported_ = true;
        const auto& text = result == zk::AtomicWriteResult::kCannotCreate ? texts::application::ErrorFileCreate
                                                                           : texts::application::ErrorFileWrite;
        zk::ReportError(nullptr, text.Format1(localFile_.ToStdWstring()));
    }
    return false;
}

std::unique_ptr<SettingsFile> OpenSettingsFile(const wxString& name)
{
    const wxString fileName = zk::KeepFileNameCharacters(name.ToStdWstring()) + ".conf";
    const wxString localFile = UserConfigFolder() + "/" + fileName;
    JoinRepeatedSettingsGroups(localFile);
    return std::make_unique<SettingsFile>(name, localFile, "/etc/" + fileName);
}

wxString GetUserSettingsFile()
{
    const auto* file = dynamic_cast<const SettingsFile*>(wxConfigBase::Get(false));
    return file ? file->GetLocalFile() : wxString();
}

} // namespace zkx
