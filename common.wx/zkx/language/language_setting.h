#pragma once

#include <wx/string.h>

namespace zkx {

// "LanguageId" at the root of the global settings store, which is created
// when there is none yet; without a store nothing is written and "" is read.
void StoreLanguage(const wxString& code);
wxString ReadStoredLanguage();

} // namespace zkx
