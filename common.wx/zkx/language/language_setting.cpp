/*
 * Keeps the language code in the global wxConfig store.
 */
#include "zkx/language/language_setting.h"

#include <wx/confbase.h>

namespace zkx {
namespace {

// The leading slash makes the key absolute, so the store's current path does not matter.
constexpr char kLanguageKey[] = "/LanguageId";

} // namespace

void StoreLanguage(const wxString& code)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (!settings)
        return;
    settings->Write(kLanguageKey, code);
    settings->Flush();
}

wxString ReadStoredLanguage()
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    return settings ? settings->Read(kLanguageKey, wxString()) : wxString();
}

} // namespace zkx
