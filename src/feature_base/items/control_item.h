#pragma once

#include "model/native_id.h"
#include "zk/property/property_map.h"
#include "zk/value/variant_value.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/panel.h>

#include <memory>

class InverterDocument;
namespace zkx {
class DragStartMonitor;
}

// Posted to an item's parent when a drag of the item ended with nothing
// taking it; the event's id is the item's "valueid".
wxDECLARE_EVENT(EVT_CONTROLITEM_NOT_DROPPED, wxCommandEvent);
// Posted to an item's parent when its content grew wider than the item: a
// longer value would otherwise cut its label short. The parent lays its
// items out again.
wxDECLARE_EVENT(EVT_CONTROLITEM_GROWN, wxCommandEvent);

// The item's place and size from "x", "y", "width" and "height", each
// falling back to the given one.
wxPoint AttributePosition(const zk::PropertyMap& attributes, const wxPoint& fallback);
wxSize AttributeSize(const zk::PropertyMap& attributes, const wxSize& fallback);

// The base of every control item: a small window bound to one parameter or
// value of a document, described by its attributes. It keeps the binding,
// places and scales itself in a layout, drags its "valueid" out, shows the
// selection frame and the drop highlight, and records whether its type
// built it completely. An item that shows a document value registers with
// the document in its own constructor; the base only ever removes it.
class ControlItem : public wxPanel, public zkx::BackgroundPainter {
public:
    ControlItem(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItem() override;

    // The value as the user set it; null in the base.
    virtual zk::VariantValue GetValue() const { return {}; }
    virtual void SetValue(const zk::VariantValue&) {}
    // Asks the document to read the parameter from the drive; nothing
    // without a document, for an id that is no drive value, or for an item
    // that was not built.
    virtual void RequestValue();
    // The one id RequestValue asks for when that is all it does (the rest
    // being ShowHeldValue when the read is not queued); 0 for items that ask
    // otherwise or not at all.
    virtual zkx::NativeID PlainRequestId() const { return 0; }
    virtual void ShowHeldValue() {}
    // Leaves every listener list of the old document and keeps the new one
    // without joining it.
    virtual void SetDocument(InverterDocument* document);
    // False only for the placeholder, which the side bar passes over.
    virtual bool IsRealItem() const { return true; }
    // Items that show a drive value make their schematic refresh.
    virtual bool ShowsDeviceValue() const { return true; }
    // Resizes to "width" x "height" at the scale (unless "scaling" is
    // "no"), never smaller than LeastLayoutSize, then places the item;
    // the origin is in screen coordinates.
    virtual void ApplyLayout(double scale, int originX, int originY);
    // The size below which the item would cut what it shows.
    virtual wxSize LeastLayoutSize() const { return {0, 0}; }
    virtual wxWindow* GetWindow() { return this; }
    // The shown value as text, for the value items; empty for the others.
    virtual wxString GetValueText() const { return {}; }
    // True while the shown value is stale because the drive is off line.
    virtual bool ShowsStaleValue() const { return false; }

    // A see-through item passes what its parent shows on to an item laid
    // over it; an opaque one gives its background colour.
    void PaintChildBackground(wxDC& dc, const wxRect& area) override;

    zk::PropertyMap& GetProperties() { return attributes_; }
    const zk::PropertyMap& GetProperties() const { return attributes_; }
    InverterDocument* GetDocument() const { return document_; }
    zkx::NativeID GetValueId() const { return valueId_; }
    zkx::NativeID GetParameterId() const { return parameterId_; }

    bool IsOk() const { return ok_; }
    wxString GetErrorText() const { return errorText_; }
    void SetErrorText(const wxString& text) { errorText_ = text; }
    bool IsTransparent() const;

    // Moves the item so its anchor point lies at "x"/"y" times the scale
    // from the origin (screen coordinates, or those of the placement panel
    // when it has one); its size stays.
    void Place(double scale, int originX, int originY);
    // The origin that places the item where it is now, at its current size.
    wxPoint GetPlacementOrigin(double scale) const;
    // An ancestor whose coordinates the origins are in from now on. A page
    // of many items places them all this way: each screen position asks the
    // display server and waits for its answer, and a page laid out before it
    // shows has no screen positions yet.
    void SetPlacementPanel(const wxWindow* panel) { placementPanel_ = panel; }
    // The standard widths of a value field ("88.888 ") and of a caption.
    int GetNumberWidth() const;
    int GetTextWidth() const;

    // The dotted blue frame of the item whose context menu is open, and the
    // red hatching where a dragged item will land. Both are drawn by the
    // item's paint handler, so the next repaint keeps them; each stays
    // until it is cleared.
    void DrawSelectionFrame();
    void DrawDropHighlight();
    void ClearFeedback();
    bool ShowsSelectionFrame() const { return selectionFrame_; }
    bool ShowsDropHighlight() const { return dropHighlight_; }
    bool IsDragging() const { return dragging_; }

protected:
    void SetOk() { ok_ = true; }
    // Start, stop and command buttons only mean something to a drive: a
    // file's document has none to send them to.
    bool CommandsReachADrive() const;
    // For an item bound to a fixed parameter whatever "paramobjid" says;
    // whether it is a drive value still follows "paramobjid".
    void SetParameterId(zkx::NativeID id) { parameterId_ = id; }
    // Hands a child window to the drag monitor; the drag itself starts on
    // the window's next move.
    void WatchForDrag(wxWindow* window);
    // What the item paints itself, over what its parent shows beneath a
    // transparent item and under the feedback frames; nothing in the base.
    virtual void PaintItem(wxDC&) {}

    InverterDocument* document_ = nullptr;
    zk::PropertyMap attributes_;

private:
    // Before the window is created.
    void ApplyBackground(const wxWindow* parent);
    // After it is created, for a see-through item.
    void KeepParentColours(const wxWindow& parent);
    // Where Place puts the item at the given size, in its parent's client
    // coordinates.
    wxPoint PlacedPosition(double scale, int originX, int originY, const wxSize& size) const;
    // Where the parent's client area lies in the placement panel's.
    wxPoint ParentOffsetInPlacementPanel() const;
    void OnPaint(wxPaintEvent& event);
    void PaintFeedback(wxDC& dc) const;
    // The toolkit begins a drag only while it handles a mouse event, and the
    // monitor's event comes queued: it marks the drag as wanted, and the next
    // move with the button still held starts it.
    void OnDragStart(wxCommandEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    // Drags "valueid" (never 0 or the error word); a side-bar item may be
    // moved, any other only copied.
    void RunDrag();

    zkx::NativeID parameterId_ = 0;
    // Read once: every refresh tick asks each item for it.
    zkx::NativeID valueId_ = 0;
    bool deviceValue_ = false;
    bool ok_ = false;
    wxString errorText_;
    std::unique_ptr<zkx::DragStartMonitor> dragMonitor_;
    bool dragWanted_ = false;
    bool dragging_ = false;
    bool selectionFrame_ = false;
    bool dropHighlight_ = false;
    const wxWindow* placementPanel_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItem);
};
