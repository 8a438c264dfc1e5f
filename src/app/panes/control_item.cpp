/*
 * Shows one document value as a label and a formatted text, kept current through the document's
 * value events. The constructor builds the two texts, binds the event and then attaches the
 * document; SetDocument moves the subscription from the old document to the new one. Both the
 * event and RequestValue end in ShowValue, which reads the value the document holds. The two
 * factory functions bind an item to a parameter id, the second falling back to a dummy without a
 * document.
 */
#include "app/panes/control_item.h"

#include "documents/inverter_document.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ControlItem, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ControlItemDummy, ControlItem);

ControlItem::ControlItem(InverterDocument* document, const zk::PropertyMap& attributes, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), attributes_(attributes)
{
    // Build comes before SetDocument, which subscribes and fills the texts only once label_
    // exists.
    Build();
    Bind(wxEVT_COMMAND_ENTER, &ControlItem::OnValueChanged, this, kValueChangedId);
    SetDocument(document);
}

ControlItem::~ControlItem()
{
    // Takes the item off the document's listeners, so a document still attached must be alive
    // here.
    SetDocument(nullptr);
}

void ControlItem::Build()
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    label_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "label");
    value_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "value");
    sizer->Add(label_, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    sizer->Add(value_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    SetSizer(sizer);
}

void ControlItem::SetDocument(InverterDocument* document)
{
    if (document_ != nullptr)
        document_->Core().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
    if (document_ != nullptr && label_ != nullptr) {
        document_->Core().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetValueId());
        label_->SetLabel(document_->Core().GetLabel(GetValueId()));
        ShowValue();
    }
}

void ControlItem::RequestValue()
{
    // An id the document does not hold leaves the last text standing.
    if (document_ != nullptr && document_->Core().HasParameter(GetValueId()))
        ShowValue();
}

wxString ControlItem::GetValueText() const
{
    return value_ != nullptr ? value_->GetLabel() : wxString();
}

// Callers check document_ first. A value of 2.5 with precision 2 and unit A reads "2.50 A".
void ControlItem::ShowValue()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetValueId();
    const double value = core.GetDouble(id, L"value", 0.0);
    // A negative precision would count as none given and print six decimals.
    const int precision = std::max(0, core.GetLong(id, L"prec", 0));
    wxString text = wxString::Format("%.*f", precision, value);
    const std::wstring unit = core.GetUnit(id);
    if (!unit.empty())
        text += " " + unit;
    value_->SetLabel(text);
    // The value's width follows its text, so the row is laid out again.
    Layout();
}

void ControlItem::OnValueChanged(wxCommandEvent&)
{
    if (document_ != nullptr)
        ShowValue();
}

void ControlItem::DrawSelectionFrame()
{
    // Painted straight on the window, so the next repaint of the area wipes it.
    wxClientDC dc(this);
    dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

ControlItemDummy::ControlItemDummy(const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : ControlItem(nullptr, attributes, parent, id, pos, size, style, name)
{
}

ControlItem* CreateControlItemForParameter(zkx::NativeID id, InverterDocument* document,
                                           const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID windowId,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    if (document == nullptr || !document->Core().HasParameter(id))
        return nullptr;
    // The id goes into a copy; the caller's attributes stay unchanged.
    zk::PropertyMap bound(attributes);
    bound.SetULong(L"valueid", id);
    return new ControlItem(document, bound, parent, windowId, pos, size, style, name);
}

ControlItem* CreateControlItemForParameterOrDummy(zkx::NativeID id, InverterDocument* document,
                                                  const zk::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId, const wxPoint& pos, const wxSize& size,
                                                  long style, const wxString& name)
{
    if (ControlItem* item =
            CreateControlItemForParameter(id, document, attributes, parent, windowId, pos, size, style, name))
        return item;
    zk::PropertyMap bound(attributes);
    bound.SetULong(L"valueid", id);
    return new ControlItemDummy(bound, parent, windowId, pos, size, style, name);
}
