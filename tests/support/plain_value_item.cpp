/*
 * The constructor and SetDocument both go through Listen, which registers the item for changes of
 * its value and of the connection, and shows the present state. Both kinds of event arrive under
 * one id at OnValueChanged. The event's content is not used: ShowValue reads value, precision,
 * unit and staleness afresh from the document, then asks the parent for room if the text has
 * outgrown the item.
 */
#include "support/plain_value_item.h"

#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPlainValue, ControlItem);

ControlItemPlainValue::ControlItemPlainValue(const zk::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    label_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "label");
    value_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "value");
    sizer->Add(label_, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    sizer->Add(value_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    SetSizer(sizer);
    // The text colour the item took from its parent.
    liveColour_ = GetForegroundColour();
    // wx does not pass mouse events from a child up to its parent, so each text has to be watched
    // itself.
    WatchForDrag(label_);
    WatchForDrag(value_);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPlainValue::OnValueChanged, this, kValueChangedId);
    Listen();
    SetOk();
}

void ControlItemPlainValue::SetDocument(InverterDocument* document)
{
    // Listen works on document_, so the base class takes the new document first.
    ControlItem::SetDocument(document);
    Listen();
}

void ControlItemPlainValue::Listen()
{
    if (document_ == nullptr)
        return;
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetValueId());
    // A change of the link alone must also redraw the item, as it decides whether the value is
    // grey.
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId,
                                       zkx::document_notification::kCommunicationState);
    label_->SetLabel(document_->Core().Values().GetLabel(zkx::ToParameterGroupId(GetValueId())));
    ShowValue();
}

void ControlItemPlainValue::RequestValue()
{
    // Read once: every refresh tick asks each item.
    const zkx::NativeID id = GetValueId();
    if (document_ == nullptr || !document_->Core().Values().HasParameter(zkx::ToParameterGroupId(id)))
        return;
    // A queued read shows its answer when it arrives; without a link the
    // held value is shown again at once.
    if (!document_->Core().Drive().RequestValue(id))
        ShowValue();
}

wxString ControlItemPlainValue::GetValueText() const
{
    return value_->GetLabel();
}

// Uses document_ unchecked: each caller tests it for null first.
void ControlItemPlainValue::ShowValue()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    // A group-16 id shows the second value of its drive parameter.
    const bool second = zkx::NativeIdGroup(GetValueId()) == zkx::kSecondDataSetGroup;
    // The mapped id no longer tells which data set was meant, so that is read from the unmapped id
    // above.
    const zkx::NativeID id = zkx::ToParameterGroupId(GetValueId());
    const double value = core.Values().GetDouble(id, second ? zkx::ParameterAttributeNames::kValue2 : zkx::kValueKey, 0.0);
    // A negative precision counts as none given in a printf format, which means six decimals: with
    // -1, 3 would show as 3.000000.
    const int precision = std::max(0, core.Values().GetLong(id, zkx::kPrecKey, 0));
    // With precision 2, the value 12.5 and the unit Hz, the text becomes "12.50 Hz".
    wxString text = wxString::Format("%.*f", precision, value);
    const std::wstring unit = core.Values().GetUnit(id);
    if (!unit.empty())
        text += " " + unit;
    value_->SetLabel(text);
    ShowStale(core.Connection().AreValuesStale());
    Layout();
    AskForRoom();
}

void ControlItemPlainValue::AskForRoom()
{
    // Only the width is compared: texts that need 130 pixels in an item 120 wide ask for room,
    // those that need 120 do not.
    if (GetSizer() == nullptr || GetParent() == nullptr || GetSizer()->CalcMin().x <= GetClientSize().x)
        return;
    wxCommandEvent grown(EVT_CONTROLITEM_GROWN, GetId());
    grown.SetEventObject(this);
    // Posted, not processed at once, so the parent acts after ShowValue has finished.
    wxPostEvent(GetParent(), grown);
}

void ControlItemPlainValue::ShowStale(bool stale)
{
    // ShowValue comes here on every refresh; colours are set and the item repainted only when the
    // state changes.
    if (stale == stale_)
        return;
    stale_ = stale;
    const wxColour colour = stale ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : liveColour_;
    SetForegroundColour(colour);
    // A child takes its parent's colour only when it is created, so later changes are passed on by
    // hand.
    for (wxWindow* child : GetChildren())
        child->SetForegroundColour(colour);
    Refresh();
}

void ControlItemPlainValue::OnValueChanged(wxCommandEvent&)
{
    if (document_ != nullptr)
        ShowValue();
}
