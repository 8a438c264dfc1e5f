/*
 * Connects the language tables to the toolkit: errors from loading go to message boxes, and the
 * start-up language is picked from the settings, the locale or the current language. The loading
 * functions put a MessageBoxMessages on the stack, so it lives just as long as the call that
 * reports through it.
 */
#include "zkx/language_ui/language_loading.h"

#include "zk/language/language_tables.h"
#include "zkx/language/language_setting.h"
#include "zkx/language_ui/select_language_dialog.h"
#include "zkx/message/message_box.h"

#include <wx/confbase.h>
#include <wx/intl.h>

namespace zkx {
namespace {

class MessageBoxMessages : public zk::LanguageMessages {
public:
    explicit MessageBoxMessages(wxWindow* parent) : parent_(parent) {}

    void ShowError(const std::wstring& text, const std::vector<std::wstring>* details) override
    {
        // Null details stay null, since a list, even an empty one, makes the box resizable.
        if (!details) {
            ShowMessageBox(parent_, text, nullptr, zk::message_style::kError);
            return;
        }
        const std::vector<wxString> lines(details->begin(), details->end());
        ShowMessageBox(parent_, text, &lines, zk::message_style::kError);
    }

private:
    wxWindow* parent_;
};

} // namespace

bool LoadLanguage(const wxString& code, wxWindow* parent)
{
    MessageBoxMessages messages(parent);
    return zk::TheLanguageTables().LoadLanguage(code.ToStdWstring(), messages);
}

void LoadBrandTexts()
{
    MessageBoxMessages messages(nullptr);
    zk::TheLanguageTables().LoadBrandTexts(messages);
}

bool SelectStartupLanguage(wxWindow* parent)
{
    if (!wxConfigBase::Get(true))
        return false;
    zk::LanguageTables& tables = zk::TheLanguageTables();
    wxString code = ReadStoredLanguage();
    // A stored code skips the match below and goes straight to loading, so a failure is reported
    // instead of being replaced by another language.
    if (code.empty()) {
        MessageBoxMessages quiet(parent);
        const wxLocale* locale = wxGetLocale();
        if (locale)
            code = locale->GetCanonicalName();
        // Without a locale the match is skipped and the current language is taken.
        if (!locale || tables.MatchLanguage(code.ToStdWstring(), zk::kBrandTable, true, quiet).empty())
            code = tables.GetCurrentLanguage();
    }
    return LoadLanguage(code, parent);
}

bool SelectLanguageDialog(wxWindow* parent)
{
    const zk::LanguageTables& tables = zk::TheLanguageTables();
    return SelectLanguageDialog(parent, tables.ListLanguageColumns(zk::kTextTable), tables.GetCurrentLanguage());
}

} // namespace zkx
