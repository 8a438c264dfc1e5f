#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <filesystem>

// The program's own folders beside the program file.

// The full path of a file in "resources".
wxString GetResourcePath(const wxString& fileName);
// The folder "manuals", without a trailing separator.
wxString GetManualsPath();
// The full path of a file in "developer".
wxString GetDeveloperPath(const wxString& fileName);

// Appends the full path of every PDF manual: regular, non-hidden files
// directly in the manuals folder whose extension is "pdf" in any case,
// sorted by name. Nothing without the folder.
void ListManuals(wxArrayString& manuals);
void ListManualsIn(const std::filesystem::path& folder, wxArrayString& manuals);
