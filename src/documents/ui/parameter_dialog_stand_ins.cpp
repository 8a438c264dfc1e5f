/*
 * Builds a modal dialog that lists the label of each given parameter above an OK and a Cancel
 * button. The caller learns the choice from the modal result, which is the id of the pressed
 * button.
 */
#include "documents/ui/parameter_dialog_stand_ins.h"

#include "zk/restext/library_texts.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

DifferentParameterValuesDialog::DifferentParameterValuesDialog(const zkx::InverterDocumentCore& document,
                                                               const std::vector<zkx::NativeID>& ids,
                                                               wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, name)
{
    auto* list = new wxListBox(this, wxID_ANY);
    for (zkx::NativeID id : ids)
        list->Append(document.GetLabel(id));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, zk::message_id::kOk, zkx::texts::application::Ok.GetText()), 0, wxALL, 10);
    buttons->Add(new wxButton(this, zk::message_id::kCancel, zkx::texts::application::Cancel.GetText()), 0, wxALL, 10);
    // Bound without an id, so one handler serves both buttons: pressing OK ends the dialog with
    // kOk. EndModal requires that the dialog was opened with ShowModal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); });
    SetEscapeId(zk::message_id::kCancel);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(list, 1, wxEXPAND | wxALL, 10);
    main->Add(buttons, 0, wxALIGN_CENTRE);
    // Comes last so that the fit measures the filled list and both buttons.
    SetSizerAndFit(main);
}
