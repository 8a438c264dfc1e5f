#include "feature_base/items/control_item.h"

#include "shell/inverter_document.h"
#include "drives/common/drive_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "feature_base/data_objects/data_object_ziv_native_id.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/items/control_item_placement.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/drag_start_monitor.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/utils.h>
#include <wx/weakref.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItem, wxPanel);

wxDEFINE_EVENT(EVT_CONTROLITEM_NOT_DROPPED, wxCommandEvent);
wxDEFINE_EVENT(EVT_CONTROLITEM_GROWN, wxCommandEvent);

namespace {

using Names = panels::ControlItemAttributeNames;

// A release where nothing takes the data ends the drag with "none" on some
// toolkits and "cancel" on others; Escape cancels while the button is still
// held, and that drag was not meant to go anywhere.
bool NothingTookIt(wxDragResult result)
{
    return result == wxDragNone || (result == wxDragCancel && !wxGetMouseState().LeftIsDown());
}

panels::ItemOffset OffsetOf(const ControlItem& item, double scale, const wxSize& size)
{
    const zk::PropertyMap& attributes = item.GetProperties();
    return panels::PlacementOffset(attributes.GetLong(Names::kX, 0), attributes.GetLong(Names::kY, 0),
                                   {size.x, size.y}, scale,
                                   attributes.GetString(std::wstring(Names::kAnchor), L""));
}

} // namespace

ControlItem::ControlItem(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : document_(document), attributes_(attributes)
{
    // Colours set before the window exists reach the toolkit with it, in
    // one restyle instead of one per colour: a page has many items.
    ApplyBackground(parent);
    Create(parent, id, pos, size, style | wxTAB_TRAVERSAL, name);
    if (IsTransparent() && parent != nullptr)
        KeepParentColours(*parent);
    parameterId_ = attributes_.GetULong(Names::kParamObjId, 0);
    valueId_ = attributes_.GetULong(Names::kValueId, 0);
    deviceValue_ = ZIV::IsDeviceValueId(parameterId_);
    dragMonitor_ = std::make_unique<zkx::DragStartMonitor>(this);
    Bind(zkxEVT_DRAG_START, &ControlItem::OnDragStart, this);
    Bind(wxEVT_PAINT, &ControlItem::OnPaint, this);
    WatchForDrag(this);
}

ControlItem::~ControlItem()
{
    dragMonitor_->UnwatchAll();
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = nullptr;
}

bool ControlItem::IsTransparent() const
{
    return attributes_.GetStringStrict(Names::kBackground, L"inherit") == L"transparent";
}

void ControlItem::ApplyBackground(const wxWindow* parent)
{
    const std::wstring background = attributes_.GetStringStrict(Names::kBackground, L"inherit");
    if (background == L"transparent") {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        return;
    }
    if (background == L"inherit") {
        // Given even where they are the parent's defaults: the item's own
        // windows take them from it.
        if (parent != nullptr) {
            SetBackgroundColour(parent->GetBackgroundColour());
            SetForegroundColour(parent->GetForegroundColour());
        }
        SetBackgroundStyle(wxBG_STYLE_SYSTEM);
        return;
    }
    // A text that is no colour gives an invalid one: the default background.
    SetBackgroundColour(wxColour(background));
}

void ControlItem::KeepParentColours(const wxWindow& parent)
{
    // A see-through item paints all of its area itself, so the toolkit's
    // style for its colours would show nothing, and each such restyle is
    // costly on a page of many items. The colours are only kept, for the
    // item's own windows to take, as they take colours given the usual way.
    wxWindowBase::SetBackgroundColour(parent.GetBackgroundColour());
    wxWindowBase::SetForegroundColour(parent.GetForegroundColour());
}

void ControlItem::SetDocument(InverterDocument* document)
{
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
}

void ControlItem::RequestValue()
{
    if (document_ != nullptr && deviceValue_ && ok_)
        document_->Core().Drive().RequestValue(parameterId_);
}

void ControlItem::ApplyLayout(double scale, int originX, int originY)
{
    const wxSize current = GetSize();
    const panels::ItemSize size = panels::ScaledItemSize(
        attributes_.GetLong(Names::kWidth, 0), attributes_.GetLong(Names::kHeight, 0), scale,
        attributes_.GetString(std::wstring(Names::kScaling), L""), {current.x, current.y});
    // Size and place in one step: each is a request to the toolkit.
    const wxSize least = LeastLayoutSize();
    const wxSize scaled(std::max(size.width, least.x), std::max(size.height, least.y));
    SetSize(wxRect(PlacedPosition(scale, originX, originY, scaled), scaled), wxSIZE_USE_EXISTING);
}

void ControlItem::Place(double scale, int originX, int originY)
{
    Move(PlacedPosition(scale, originX, originY, GetSize()));
}

wxPoint ControlItem::PlacedPosition(double scale, int originX, int originY, const wxSize& size) const
{
    const panels::ItemOffset offset = OffsetOf(*this, scale, size);
    wxPoint position(originX + offset.x, originY + offset.y);
    if (placementPanel_ != nullptr)
        position -= ParentOffsetInPlacementPanel();
    else if (GetParent() != nullptr)
        position = GetParent()->ScreenToClient(position);
    return position;
}

wxPoint ControlItem::GetPlacementOrigin(double scale) const
{
    wxPoint position = GetPosition();
    if (placementPanel_ != nullptr)
        position += ParentOffsetInPlacementPanel();
    else if (GetParent() != nullptr)
        position = GetParent()->ClientToScreen(position);
    const panels::ItemOffset offset = OffsetOf(*this, scale, GetSize());
    return {position.x - offset.x, position.y - offset.y};
}

wxPoint ControlItem::ParentOffsetInPlacementPanel() const
{
    wxPoint offset;
    for (const wxWindow* window = GetParent(); window != nullptr && window != placementPanel_;
         window = window->GetParent())
        offset += window->GetPosition();
    return offset;
}

int ControlItem::GetNumberWidth() const
{
    return zkx::GetTextSize(this, "88.888 ").x;
}

int ControlItem::GetTextWidth() const
{
    return zkx::GetTextSize(this, "MMMMMMMMM").x;
}

void ControlItem::DrawSelectionFrame()
{
    selectionFrame_ = true;
    Refresh();
}

void ControlItem::DrawDropHighlight()
{
    dropHighlight_ = true;
    Refresh();
}

void ControlItem::ClearFeedback()
{
    if (!selectionFrame_ && !dropHighlight_)
        return;
    selectionFrame_ = false;
    dropHighlight_ = false;
    Refresh();
}

void ControlItem::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // See-through items show what their parent paints beneath them.
    if (GetBackgroundStyle() == wxBG_STYLE_PAINT)
        zkx::PaintParentBackground(this, dc);
    PaintItem(dc);
    PaintFeedback(dc);
}

void ControlItem::PaintChildBackground(wxDC& dc, const wxRect& area)
{
    auto* painter = dynamic_cast<zkx::BackgroundPainter*>(GetParent());
    if (GetBackgroundStyle() == wxBG_STYLE_PAINT && painter != nullptr) {
        painter->PaintChildBackground(dc, wxRect(area.GetPosition() + GetPosition(), area.GetSize()));
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, area.width, area.height);
}

void ControlItem::PaintFeedback(wxDC& dc) const
{
    const wxRect area(wxPoint(0, 0), GetClientSize());
    if (dropHighlight_) {
        dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
        dc.SetBrush(wxBrush(wxColour(255, 0, 0), wxBRUSHSTYLE_BDIAGONAL_HATCH));
        dc.DrawRectangle(area);
    }
    if (selectionFrame_) {
        dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(area);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

bool ControlItem::CommandsReachADrive() const
{
    return document_ != nullptr && document_->Core().Connection().HasDevicePort();
}

void ControlItem::WatchForDrag(wxWindow* window)
{
    if (dragMonitor_->IsWatched(window))
        return;
    dragMonitor_->Watch(window);
    window->Bind(wxEVT_MOTION, &ControlItem::OnDragMotion, this);
}

void ControlItem::OnDragStart(wxCommandEvent&)
{
    const zkx::NativeID id = GetValueId();
    dragWanted_ = id != 0 && id != drives::kErrorWord2Id && !dragging_;
}

void ControlItem::OnDragMotion(wxMouseEvent& event)
{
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
    DataObjectZIVNativeID data(id);
    wxDropSource source(data, this);
    const bool mayMove = attributes_.GetStringStrict(Names::kLayout, L"left") == panels::kSideBarLayout;
    // The item may be gone when the drag returns: its side bar can destroy it
    // on a drop elsewhere.
    wxWeakRef<ControlItem> self(this);
    dragging_ = true;
    const wxDragResult result = source.DoDragDrop(mayMove ? wxDrag_AllowMove : wxDrag_CopyOnly);
    if (!self)
        return;
    dragging_ = false;
    selectionFrame_ = false;
    dropHighlight_ = false;
    Refresh();
    Update();
    if (NothingTookIt(result) && GetParent() != nullptr) {
        wxCommandEvent notDropped(EVT_CONTROLITEM_NOT_DROPPED, static_cast<int>(id));
        wxPostEvent(GetParent(), notDropped);
    }
}

wxPoint AttributePosition(const zk::PropertyMap& attributes, const wxPoint& fallback)
{
    using Names = panels::ControlItemAttributeNames;
    const zk::Point point = zk::GetPoint(attributes, {fallback.x, fallback.y}, Names::kX, Names::kY);
    return {point.x, point.y};
}

wxSize AttributeSize(const zk::PropertyMap& attributes, const wxSize& fallback)
{
    using Names = panels::ControlItemAttributeNames;
    const zk::Size size = zk::GetSize(attributes, {fallback.x, fallback.y}, Names::kWidth, Names::kHeight);
    return {size.width, size.height};
}
