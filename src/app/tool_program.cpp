#include "app/tool_program.h"

#include <wx/filename.h>
#include <wx/utils.h>

wxString ResolveToolPath(const wxString& command, const wxString& programFolder)
{
    wxFileName name(command);
    if (!name.IsAbsolute())
        name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, programFolder);
    return name.GetFullPath();
}

bool StartToolProgram(const wxString& path, bool wait)
{
    // A failed exec shows only as the child's exit code, which a program of
    // its own may give too: what cannot start is refused before.
    if (!wxFileName::IsFileExecutable(path) || wxFileName::DirExists(path))
        return false;
    wxExecuteEnv env;
    env.cwd = wxFileName(path).GetPath();
    const wxScopedCharBuffer file = path.fn_str();
    const char* argv[] = {file.data(), nullptr};
    const long result = wxExecute(argv, wait ? wxEXEC_SYNC : wxEXEC_ASYNC, nullptr, &env);
    return wait ? result != -1 : result != 0;
}
