/*
 * Shows an enumerated parameter as a choice control in the shared value row and writes the user's
 * selection. The constructor builds the control, lets the base lay it out, then connects events
 * and fills it from the document. Value and link changes lead to UpdateFromDocument, and confirmed
 * choices go through OnChoice to the base's WriteAndReport.
 */
#include "feature_base/items/control_item_with_choice.h"

#include "shell/inverter_document.h"
#include "zkx/widgets/choice_ctrl.h"


wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithChoice, ControlItem);

ControlItemWithChoice::ControlItemWithChoice(const zk::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItemValueRow(attributes, document, parent, id, pos, size, style, name, true, L"?.?")
{
    choice_ = new zkx::ChoiceCtrl(this);
    if (IsReadOnlyRow())
        choice_->SetReadOnly();
    // With an unknown layout the item stays without handlers or listeners and never reaches SetOk,
    // so PlainRequestId answers 0 for it.
    if (!BuildRow(choice_, nullptr, true))
        return;
    Bind(zkxEVT_CHOICECTRL_CHANGED, &ControlItemWithChoice::OnChoice, this, kValueControlId);
    Bind(zkxEVT_CHOICECTRL_ENTER, &ControlItemWithChoice::OnChoice, this, kValueControlId);
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    ReportReceipts(kWriteResultId);
    Listen();
    UpdateFromDocument();
    SetOk();
}

zk::VariantValue ControlItemWithChoice::GetValue() const
{
    if (choice_ == nullptr)
        return {};
    return zk::VariantValue(static_cast<double>(choice_->GetValue()));
}

// Changes the control alone and writes nothing to the document. A value that can't be read as an
// integer falls back to 0.
void ControlItemWithChoice::SetValue(const zk::VariantValue& value)
{
    if (choice_ != nullptr)
        choice_->SetValue(value.ToInt32(0));
}

wxString ControlItemWithChoice::GetValueText() const
{
    return choice_ != nullptr ? choice_->GetShownText() : wxString();
}

void ControlItemWithChoice::UpdateFromDocument()
{
    if (document_ == nullptr || choice_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    ShowCaption();
    // The properties go in before the value, so that SetValue meets a control already set up for
    // this parameter.
    choice_->SetProperties(panels::ChoiceControlProperties(core, id), zk::PropertySetMode::kCreateOrStore);
    SetValue(core.Values().GetValue(id, GetDisplayedProperty(), zk::VariantValue()));
    ApplyLook(choice_, panels::ChooseValueLook(core, id, GetDisplayedProperty(), false, 0).look);
    ApplyTip(choice_);
}

void ControlItemWithChoice::OnChoice(wxCommandEvent& event)
{
    // Enter on the field moves on; only a choice the user confirmed is sent.
    if (choice_ != nullptr && event.GetInt() == 1)
        WriteAndReport(GetDisplayedProperty(), GetValue(), kWriteResultId, false);
}
