/*
 * Shows one document parameter as a label and a formatted value, and lets the user drag it
 * elsewhere by its id. The item registers itself as a listener of the document; each notice, and
 * each read that is not queued, ends in ShowValue, which formats the text, greys it when stale and
 * asks the parent for more width if needed. A drag passes through three steps: the monitor's event
 * marks it as wanted, the next mouse move starts it, and RunDrag reports a drop that nobody took.
 * The factory functions at the end choose the class and store the id in the attributes before
 * construction.
 */
#include "panels/control_item.h"

#include "documents/ui/inverter_document.h"
#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"
#include "panels/data_object_ziv_native_id.h"
#include "zkx/widgets/drag_start_monitor.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ControlItem, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ControlItemDummy, ControlItem);
wxIMPLEMENT_DYNAMIC_CLASS(ControlItemSpacer, ControlItem);
wxIMPLEMENT_DYNAMIC_CLASS(ControlItemError, ControlItem);

wxDEFINE_EVENT(EVT_CONTROLITEM_NOT_DROPPED, wxCommandEvent);
wxDEFINE_EVENT(EVT_CONTROLITEM_GROWN, wxCommandEvent);

namespace {


bool IsErrorWord(zkx::NativeID id)
{
    return ZIV::IsErrorWordId(id);
}

// A release where nothing takes the data ends the drag with "none" on some
// toolkits and "cancel" on others; Escape cancels while the button is still
// held, and that drag was not meant to go anywhere.
bool NothingTookIt(wxDragResult result)
{
    // A copy, a move or a drag error gives false, so none of them is reported to the parent. The
    // button state is read after the drag has ended, which is what tells a release from Escape.
    return result == wxDragNone || (result == wxDragCancel && !wxGetMouseState().LeftIsDown());
}

} // namespace

ControlItem::ControlItem(InverterDocument* document, const zk::PropertyMap& attributes, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), attributes_(attributes)
{
    // The order matters: SetDocument fills the labels that Build makes, and WatchForDrag uses the
    // monitor, so both must exist first.
    Build();
    Bind(wxEVT_COMMAND_ENTER, &ControlItem::OnValueChanged, this, kValueChangedId);
    dragMonitor_ = std::make_unique<zkx::DragStartMonitor>(this);
    WatchForDrag(this);
    // Mouse events do not travel from a child window to its parent, so a press on the label or the
    // value would be missed if only the panel were watched.
    for (wxWindow* child : GetChildren())
        WatchForDrag(child);
    Bind(zkxEVT_DRAG_START, &ControlItem::OnDragStart, this);
    // A virtual call in a constructor runs ControlItem's own version, even when the object being
    // built is of a derived class.
    SetDocument(document);
}

ControlItem::~ControlItem()
{
    // Leaves the document's listeners so that it keeps no pointer to a destroyed item. The
    // document must therefore still exist when the item dies, or SetDocument(nullptr) must have
    // been called before.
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
    // Leaving the old document first also makes a second call with the same document harmless: the
    // item is registered anew, not twice. With null the item only leaves, and the last text stays
    // on display.
    if (document_ != nullptr)
        document_->Core().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
    if (document_ != nullptr && label_ != nullptr) {
        // Both registrations use the same event id, so a new value and a change of the link reach
        // OnValueChanged alike; the latter is what updates the grey state.
        document_->Core().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetValueId());
        document_->Core().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId,
                                           zkx::document_notification::kCommunicationState);
        // The label is read only here; later notices refresh the value alone.
        label_->SetLabel(document_->Core().GetLabel(zkx::ToParameterGroupId(GetValueId())));
        ShowValue();
    }
}

void ControlItem::RequestValue()
{
    // Read once: every refresh tick asks each item.
    const zkx::NativeID id = GetValueId();
    // The check uses the parameter-group form of the id, while the request below passes the id as
    // it is stored.
    if (document_ == nullptr || !document_->Core().HasParameter(zkx::ToParameterGroupId(id)))
        return;
    // A queued read shows its answer when it arrives; without a link the
    // held value is shown again at once.
    if (!document_->Core().RequestValue(id))
        ShowValue();
}

wxString ControlItem::GetValueText() const
{
    return value_ != nullptr ? value_->GetLabel() : wxString();
}

// Needs a document; each caller checks document_ before calling.
void ControlItem::ShowValue()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    // A group-16 id shows the second value of its drive parameter.
    const bool second = zkx::NativeIdGroup(GetValueId()) == 16;
    const zkx::NativeID id = zkx::ToParameterGroupId(GetValueId());
    const double value = core.GetDouble(id, second ? zkx::ParameterAttributeNames::kValue2 : zkx::kValueKey, 0.0);
    // A negative precision would make "%.*f" fall back to six decimals, so it is raised to 0. With
    // precision 2 and unit "Hz", 49.987 becomes "49.99 Hz"; with precision -1 it becomes "50 Hz".
    const int precision = std::max(0, core.GetLong(id, zkx::kPrecKey, 0));
    wxString text = wxString::Format("%.*f", precision, value);
    const std::wstring unit = core.GetUnit(id);
    if (!unit.empty())
        text += " " + unit;
    value_->SetLabel(text);
    ShowStale(core.AreValuesStale());
    Layout();
    // Comes last because it measures the sizer with the new text already set.
    AskForRoom();
}

void ControlItem::AskForRoom()
{
    // Only the width counts: content needing 130 pixels in a client area of 120 asks for room,
    // content needing exactly 120 does not. A shrinking value never asks.
    if (GetSizer() == nullptr || GetParent() == nullptr || GetSizer()->CalcMin().x <= GetClientSize().x)
        return;
    wxCommandEvent grown(EVT_CONTROLITEM_GROWN, GetId());
    grown.SetEventObject(this);
    // Posted, not sent, so the parent lays out its items after ShowValue has returned and not in
    // the middle of it.
    wxPostEvent(GetParent(), grown);
}

void ControlItem::ShowStale(bool stale)
{
    // ShowValue calls this for each new value; without the early return, each one would recolour
    // and repaint the whole item.
    if (stale == stale_)
        return;
    stale_ = stale;
    // The null colour gives every window its theme's own colour back.
    const wxColour colour = stale ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : wxNullColour;
    SetForegroundColour(colour);
    // The texts are drawn by the child windows, so colouring the panel alone would not grey them.
    for (wxWindow* child : GetChildren())
        child->SetForegroundColour(colour);
    Refresh();
}

void ControlItem::OnValueChanged(wxCommandEvent&)
{
    // A notice that arrives while no document is set is dropped, since ShowValue would dereference
    // null.
    if (document_ != nullptr)
        ShowValue();
}

void ControlItem::DrawSelectionFrame()
{
    // This paints straight onto the window outside a paint event, so nothing redraws the frame
    // after the next repaint.
    wxClientDC dc(this);
    dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void ControlItem::DrawDropHighlight()
{
    wxClientDC dc(this);
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_BDIAGONAL_HATCH));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void ControlItem::WatchForDrag(wxWindow* window)
{
    // Binding the motion handler a second time would run OnDragMotion twice for each move.
    if (dragMonitor_->IsWatched(window))
        return;
    dragMonitor_->Watch(window);
    window->Bind(wxEVT_MOTION, &ControlItem::OnDragMotion, this);
}

void ControlItem::OnDragStart(wxCommandEvent&)
{
    const zkx::NativeID id = GetValueId();
    // An unset id or the error word is not draggable, and a drag already running does not start
    // another. The flag is assigned, not just set, so a refused start also clears an earlier wish.
    dragWanted_ = id != 0 && id != dravik::kErrorWordId && !dragging_;
}

void ControlItem::OnDragMotion(wxMouseEvent& event)
{
    // Skipped first, so that other handlers still see the move whatever happens below.
    event.Skip();
    if (!dragWanted_)
        return;
    // Any move ends the wish; one without the button held starts nothing.
    dragWanted_ = false;
    if (event.Dragging())
        RunDrag();
}

void ControlItem::RunDrag()
{
    const zkx::NativeID id = GetValueId();
    // Its constructor also publishes the id for GetDraggedId, and its destructor withdraws it. It
    // must therefore live in this function until DoDragDrop has returned.
    DataObjectZIVNativeID data(id);
    wxDropSource source(data, this);
    // An item without a "layout" attribute reads as empty and can only be copied.
    const bool mayMove = attributes_.GetString(L"layout", L"") == L"sidebar";
    // The item may be gone when the drag returns: its side bar can destroy it
    // on a drop elsewhere.
    wxWeakRef<ControlItem> self(this);
    dragging_ = true;
    // Blocks until the drag ends while other events are still handled, so IsDragging is true for
    // that whole time.
    const wxDragResult result = source.DoDragDrop(mayMove ? wxDrag_AllowMove : wxDrag_CopyOnly);
    // Nothing of the item may be touched before this test, not even dragging_.
    if (!self)
        return;
    dragging_ = false;
    if (NothingTookIt(result) && GetParent() != nullptr) {
        wxCommandEvent notDropped(EVT_CONTROLITEM_NOT_DROPPED, static_cast<int>(id));
        wxPostEvent(GetParent(), notDropped);
    }
}

// The null document means no listener is registered and both texts stay empty; the id can still be
// read from the attributes.
ControlItemDummy::ControlItemDummy(const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : ControlItem(nullptr, attributes, parent, id, pos, size, style, name)
{
}

ControlItemSpacer::ControlItemSpacer(const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : ControlItem(nullptr, attributes, parent, id, pos, size, style, name)
{
}

// The comparison is case-sensitive, so "spacer" gives null. The parent window owns the item
// returned.
ControlItem* CreateControlItem(const wxString& type, const zk::PropertyMap& attributes, InverterDocument* document,
                               wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    if (type == "Spacer")
        return new ControlItemSpacer(attributes, parent, id, pos, size, style, name);
    if (type == "ListCtrlError")
        return new ControlItemError(document, attributes, parent, id, pos, size, style, name);
    return nullptr;
}

ControlItem* CreateControlItemForParameter(zkx::NativeID id, InverterDocument* document,
                                           const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID windowId,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    // The test uses the parameter-group id, but the original id is stored below. A group-16 id
    // thus passes when its parameter exists and still shows the second value.
    if (document == nullptr || !document->Core().HasParameter(zkx::ToParameterGroupId(id)))
        return nullptr;
    // Works on a copy, so the caller's attributes stay unchanged. The id must be in place before
    // construction, because the constructor registers the listener for it.
    zk::PropertyMap bound(attributes);
    bound.SetULong(L"valueid", id);
    if (IsErrorWord(id))
        return CreateControlItem("ListCtrlError", bound, document, parent, windowId, pos, size, style, name);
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
    // The id is stored here as well, so code that reads "valueid" works the same on a dummy as on
    // a real item.
    zk::PropertyMap bound(attributes);
    bound.SetULong(L"valueid", id);
    return new ControlItemDummy(bound, parent, windowId, pos, size, style, name);
}
