/*
 * Picks the folder and file name that a save starts from, keeping it away from the program's own
 * folders. The document's path is resolved first and then compared component by component with
 * each program folder. A path inside one falls through to the last folder, which must pass the
 * same test, and then to home. ProgramOwnFolders can supply the list to test against.
 */
#include "zkx/paths/save_folder.h"

#include "zk/platform/program_file.h"

#include <filesystem>
#include <system_error>

namespace zkx {
namespace {

namespace fs = std::filesystem;

// Makes paths comparable: relative parts, dots and links are resolved, and the part that does not
// exist yet is kept. On an error the text alone is normalised, so there is still something to
// compare.
fs::path Resolved(const wxString& path)
{
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path.ToStdWstring(), error), error);
    return error ? fs::path(path.ToStdWstring()).lexically_normal() : resolved;
}

// Whole components are compared, so /srcs/a.inv is not below /src, while a folder does count as
// below itself.
bool LiesBelow(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;  // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

bool IsProgramFolder(const fs::path& path, const std::vector<wxString>& programFolders)
{
    for (const wxString& folder : programFolders) {
        if (!folder.empty() && LiesBelow(path, Resolved(folder)))
            return true;
    }
    return false;
}

} // namespace

SaveProposal ProposedSaveFolder(const wxString& documentPath, bool programFile,
                                const std::vector<wxString>& programFolders, const wxString& lastFolder,
                                const wxString& homeFolder)
{
    SaveProposal proposal;
    if (!documentPath.empty()) {
        const fs::path document = Resolved(documentPath);
        if (!programFile)
            proposal.fileName = document.filename().wstring();
        // A document among the program's files keeps the name set above and only loses its folder;
        // a programFile loses both.
        if (!programFile && !IsProgramFolder(document, programFolders)) {
            proposal.folder = document.parent_path().wstring();
            return proposal;
        }
    }
    const bool lastIsUsers = !lastFolder.empty() && !IsProgramFolder(Resolved(lastFolder), programFolders);
    proposal.folder = lastIsUsers ? lastFolder : homeFolder;
    return proposal;
}

std::vector<wxString> ProgramOwnFolders()
{
    const fs::path program = zk::platform::ProgramFile();
    if (program.empty())
        return {};
    std::vector<wxString> folders{program.parent_path().wstring()};
    std::error_code error;
    // The parent of a root is the root itself, so has_relative_path is what ends the climb.
    for (fs::path folder = program.parent_path().parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        // Only the nearest folder above with this file is taken.
        if (fs::exists(folder / "CMakeLists.txt", error)) {
            folders.push_back(folder.wstring());
            break;
        }
    }
    return folders;
}

} // namespace zkx
