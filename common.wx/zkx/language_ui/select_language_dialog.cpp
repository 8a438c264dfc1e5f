#include "zkx/language_ui/select_language_dialog.h"

#include "zk/language/language_choice.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/language/language_setting.h"

#include <wx/choicdlg.h>

namespace zkx {

bool SelectLanguageDialog(wxWindow* parent, const std::vector<std::wstring>& entries,
                          const std::wstring& currentCode)
{
    const zk::LanguageChoices choices = zk::MakeLanguageChoices(entries, currentCode);
    wxArrayString names;
    for (const std::wstring& name : choices.names)
        names.Add(name);
    wxSingleChoiceDialog dialog(parent, texts::language_select_dlg::Message.GetText(),
                                texts::language_select_dlg::Title.GetText(), names);
    SetAppIcon(&dialog);
    PlaceDialogNearParent(&dialog);
    if (choices.preselected)
        dialog.SetSelection(static_cast<int>(*choices.preselected));
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return false;

    const wxString stored = ReadStoredLanguage();
    const wxString chosen = choices.codes[static_cast<std::size_t>(dialog.GetSelection())];
    StoreLanguage(chosen);
    return chosen != stored;
}

} // namespace zkx
