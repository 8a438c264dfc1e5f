/*
 * Builds a modal dialog around one read-only choice and moves the access level between it and the
 * application services. The constructor fills the choice and selects the current level, and OnOk
 * turns the selected row back into a level and stores it. Row and level differ by kAccessUser in
 * both directions, so the rows must stay in level order without gaps. No other way out writes
 * anything.
 */
#include "app/access_level_dialog.h"

#include "app/model/access_level_rules.h"
#include "zk/app/app_services.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(AccessLevelDialog, wxDialog);

// Cancel needs no entry, because wxDialog itself ends the dialog for wxID_CANCEL.
wxBEGIN_EVENT_TABLE(AccessLevelDialog, wxDialog)
    EVT_MENU(wxID_EXIT, AccessLevelDialog::OnExitCommand)
    EVT_BUTTON(wxID_OK, AccessLevelDialog::OnOk)
wxEND_EVENT_TABLE()

namespace {

constexpr wchar_t kDomain[] = L"AccessLevelDialog";
zkx::ResText Choose(kDomain, L"choose", L"Choose Access Level");
zkx::ResText Name(kDomain, L"Name", L"Access Level");

// The dialog's tests look the control up by this number, so both must change together.
constexpr int kLevelChoiceId = 6050;

} // namespace

// The dialog owns the controls created here as its child windows, and the sizers once
// SetSizerAndFit has taken the outer one.
AccessLevelDialog::AccessLevelDialog(wxWindow* parent, const wxString& title, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, Choose.GetText(), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_VERTICAL, "staticText"),
                0, wxEXPAND | wxALL, 10);
    levels_ = new wxComboBox(this, kLevelChoiceId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_READONLY, wxDefaultValidator, "comboBox");
    column->Add(levels_, 0, wxEXPAND | wxALL, 10);
    FillAccessLevelChoice();
    // The rows must exist before one can be selected. With kAccessUser at 2, level 4 selects row
    // 2.
    levels_->SetSelection(zk::CurrentAppServices().GetAccessLevel() - zk::kAccessUser);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, wxID_OK, zkx::texts::application::Ok.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, zkx::texts::application::Cancel.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, 10);
    column->Add(buttons, 0, wxEXPAND | wxALL, 0);

    // Fitting measures the items already added, so it follows the last Add; the dialog is placed
    // only once it has that size.
    SetSizerAndFit(column);
    Layout();
    zkx::SetAppIcon(this);
    zkx::PlaceDialogNearParent(this);
}

wxString AccessLevelDialog::GetTitleText()
{
    return Name.GetText();
}

// Clearing first keeps a second call from doubling the rows, but it also drops the selection,
// which the caller has to set again. The choice must already have been created.
void AccessLevelDialog::FillAccessLevelChoice()
{
    levels_->Clear();
    for (const std::wstring& item : app::AccessLevelChoiceItems(zk::kAccessDeveloper))
        levels_->Append(item);
}

void AccessLevelDialog::OnOk(wxCommandEvent&)
{
    // Reverses the constructor's offset: row 0 stores level 2.
    zk::CurrentAppServices().SetAccessLevel(levels_->GetSelection() + zk::kAccessUser);
    EndModal(wxID_OK);
}

// Close() goes through wxDialog's close handling, which acts as Cancel, so the level stays as it
// was.
void AccessLevelDialog::OnExitCommand(wxCommandEvent&)
{
    Close();
}
