#include "app/name_dialogs.h"

#include "documents/inverter_document.h"
#include "zk/app/app_services.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kBorder = 20;

} // namespace

DocumentStandInDialog::DocumentStandInDialog(InverterDocument* document, wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALL, kBorder);
    if (document)
        sizer->Add(new wxStaticText(this, wxID_ANY, document->GetUserReadableName()), 0,
                   wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    // Escape and the close box end it the same way.
    auto* close = new wxButton(this, wxID_CANCEL, zkx::texts::application::Close.GetText());
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, kBorder);
    SetSizerAndFit(sizer);
    zkx::WidenToTitle(this);
    zkx::SetAppIcon(this);
    zkx::PlaceDialogNearParent(this);
}

int DocumentStandInDialog::ShowModal()
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsQuiet() || services.IsBatchMode())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}
