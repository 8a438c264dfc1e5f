/*
 * Lays out a service dialog with nested sizers, adding the control on top, the optional note, the
 * button row and the status bar in that order. Sizing, placing and clearing the status text come
 * last, once the column is complete. Windows are created as children of the dialog, which owns
 * them and its sizer.
 */
#include "diagnostics/service_dialog_layout.h"

#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

namespace {

constexpr int kServiceDialogBorder = 10;

} // namespace

wxButton* MakeServiceButton(wxDialog& dialog, int id, const wxString& label)
{
    return new wxButton(&dialog, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
}

wxStatusBar* LayOutServiceDialog(wxDialog& dialog, wxWindow* top, std::initializer_list<wxButton*> actions,
                                 wxWindow* note)
{
    auto* status = new wxStatusBar(&dialog, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, kServiceDialogBorder);
    if (note)
        column->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT, kServiceDialogBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* action : actions)
        buttons->Add(action, 0, wxALL, kServiceDialogBorder);
    // The stretch takes the spare width, so the actions stay left and the close button sits at the
    // right edge.
    buttons->AddStretchSpacer(1);
    buttons->Add(MakeServiceButton(dialog, wxID_CANCEL, zkx::texts::application::Close.GetText()), 0, wxALL,
                 kServiceDialogBorder);
    column->Add(buttons, 0, wxEXPAND | wxALL, 0);
    column->Add(status, 0, wxEXPAND | wxALL, 0);
    dialog.SetSizer(column);
    // This fits the dialog to the column and makes that its minimum size, so it has to follow the
    // last Add.
    column->SetSizeHints(&dialog);
    dialog.Layout();
    zkx::PlaceDialogNearParent(&dialog);
    status->SetStatusText(wxString(), 0);
    return status;
}
