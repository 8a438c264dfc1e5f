#pragma once

#include <wx/string.h>

class wxWindow;

namespace zkx {

// The language tables beside the program, with their errors shown in the
// message box over the given parent. GUI thread only.
bool LoadLanguage(const wxString& code, wxWindow* parent);
// At start-up, before the settings store exists: no parent.
void LoadBrandTexts();
// The stored language, else the system's when the brand table offers it,
// else the current one; then loads it.
bool SelectStartupLanguage(wxWindow* parent);
// The language dialog over the columns of "text.csv".
bool SelectLanguageDialog(wxWindow* parent);

} // namespace zkx
