/*
 * Builds the paths of the program's own folders and lists the PDF manuals. ListManuals only
 * supplies the manuals folder; the work is done in ListManualsIn, which takes any folder and can
 * therefore be run on a temporary one.
 */
#include "documents/program_folders.h"

#include "zk/language/resources_folder.h"
#include "zk/platform/program_file.h"

#include <algorithm>
#include <cwctype>
#include <system_error>
#include <vector>

namespace {

bool IsManualName(const std::wstring& name)
{
    // The length check must precede substr: for a name such as "pdf", size minus 4 would wrap
    // around and substr would throw.
    if (name.empty() || name.front() == L'.' || name.size() < 4)
        return false;
    std::wstring extension = name.substr(name.size() - 4);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return extension == L".pdf";
}

} // namespace

wxString GetResourcePath(const wxString& fileName)
{
    return zk::MakeResourcePath(fileName.ToStdWstring());
}

wxString GetManualsPath()
{
    return (zk::platform::ProgramFile().parent_path() / "manuals").wstring();
}

wxString GetDeveloperPath(const wxString& fileName)
{
    return zk::MakeDeveloperPath(fileName.ToStdWstring());
}

void ListManuals(wxArrayString& manuals)
{
    ListManualsIn(GetManualsPath().ToStdWstring(), manuals);
}

void ListManualsIn(const std::filesystem::path& folder, wxArrayString& manuals)
{
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // With the error code a missing folder ends the loop at once instead of throwing. An error
    // while advancing also ends it, and the files found so far are kept.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && IsManualName(entry->path().filename().wstring()))
            found.push_back(entry->path());
    }
    // Only the new paths are sorted; entries already in the list stay in front.
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& path : found)
        manuals.Add(path.wstring());
}
