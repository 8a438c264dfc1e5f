#include "zkx/language_ui/select_language_dialog.h"

#include "zk/language/language_choice.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/language/language_setting.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace zkx {
namespace {

// The toolkit sizes its choice list to the names, and two or three are
// lower than the list's scroll bar needs (GTK complains on every show):
// the list keeps room for a few more.
class LanguageChoiceDialog : public wxSingleChoiceDialog {
public:
    LanguageChoiceDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                         const wxArrayString& names)
        : wxSingleChoiceDialog(parent, message, caption, names)
    {
        m_listbox->SetMinSize(wxSize(-1, kListRows * m_listbox->GetCharHeight()));
        GetSizer()->SetSizeHints(this);
    }

private:
    static constexpr int kListRows = 5;
};

} // namespace

bool SelectLanguageDialog(wxWindow* parent, const std::vector<std::wstring>& entries,
                          const std::wstring& currentCode)
{
    const zk::LanguageChoices choices = zk::MakeLanguageChoices(entries, currentCode);
    wxArrayString names;
    for (const std::wstring& name : choices.names)
        names.Add(name);
    LanguageChoiceDialog dialog(parent, texts::language_select_dlg::Message.GetText(),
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
