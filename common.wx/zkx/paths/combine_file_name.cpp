/*
 * Appends the relative folders to a copy of the base and swaps in the relative file name; a
 * leading ".." stays a folder until Normalize resolves it.
 */
#include "zkx/paths/combine_file_name.h"

namespace zkx {

wxFileName CombineFileName(const wxFileName& base, const wxFileName& relative)
{
    wxFileName combined(base);
    for (const wxString& folder : relative.GetDirs())
        combined.AppendDir(folder);
    combined.SetFullName(relative.GetFullName());
    combined.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                       wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
    return combined;
}

} // namespace zkx
