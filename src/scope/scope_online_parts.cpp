/*
 * Makes a check box with its tip, and shows a parameter error as a message box. Both use the panel
 * as parent and keep nothing.
 */
#include "scope/scope_online_parts.h"

#include "model/inverter_document_core.h"
#include "model/parameter_error_text.h"
#include "zk/message/message_style.h"
#include "zkx/message/message_box.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

wxCheckBox* AddAutoScaleBox(wxWindow* panel, int id, const zkx::ResText& label, const zkx::ResText& tip)
{
    auto* box = new wxCheckBox(panel, id, label.GetText(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "check");
    box->SetToolTip(tip.GetText());
    // On a panel without a sizer the box is still made, but the caller has to place it.
    if (panel->GetSizer() != nullptr)
        panel->GetSizer()->Add(box, 0, wxALL, 10);
    return box;
}

void ShowScopeErrorDialog(wxWindow* panel, zkx::ParameterError error, const zkx::ResText& scopeName)
{
    // A scope called "Scope" goes into the text as "Scope:".
    const std::wstring name = scopeName.GetText() + L":";
    zkx::ShowMessageDialog(panel, zkx::GetParameterErrorText(error, name),
                           zkx::GetErrorCaption(), zk::message_style::kOk);
}
