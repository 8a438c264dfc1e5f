#pragma once

#include "model/native_id.h"
#include "zk/property/property_map.h"

#include <wx/panel.h>

#include <memory>

class InverterDocument;
class wxStaticText;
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

// One parameter of a document in a pane: its label and its value with
// precision and unit, following the parameter's changes. The typed items
// (bar graphs, gauges, LEDs, graphs) replace this plain form later.
class ControlItem : public wxPanel {
public:
    // The id of the listener event that tells the item its value changed.
    static constexpr int kValueChangedId = 6101;

    ControlItem() = default;
    // Joins the document's listeners for the attributes' "valueid" and for
    // the changes of its link.
    ControlItem(InverterDocument* document, const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id,
                const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItem() override;

    // Asks the document to read the value; one that queues no read has it
    // shown again at once. No document or no parameter, nothing.
    virtual void RequestValue();
    virtual void SetDocument(InverterDocument* document);
    virtual bool IsRealItem() const { return true; }
    // A dotted blue rectangle over the client area: the item whose context
    // menu is open. A refresh with erase removes it.
    void DrawSelectionFrame();
    // A white hatched rectangle: the place a dragged item will land.
    void DrawDropHighlight();
    bool IsDragging() const { return dragging_; }

    zk::PropertyMap& GetProperties() { return attributes_; }
    const zk::PropertyMap& GetProperties() const { return attributes_; }
    zkx::NativeID GetValueId() const { return attributes_.GetULong(L"valueid", 0); }
    wxString GetValueText() const;
    // Greyed while the document's values are stale (its drive is off line),
    // live again when the link is back; the typed items inherit it.
    bool ShowsStaleValue() const { return stale_; }

protected:
    InverterDocument* document_ = nullptr;
    zk::PropertyMap attributes_;

private:
    void Build();
    void ShowValue();
    void ShowStale(bool stale);
    void AskForRoom();
    void OnValueChanged(wxCommandEvent& event);
    // Hands a window to the drag monitor; the drag itself starts on the
    // window's next move.
    void WatchForDrag(wxWindow* window);
    // The toolkit begins a drag only while it handles a mouse event, and the
    // monitor's event comes queued: it marks the drag as wanted, and the next
    // move with the button still held starts it.
    void OnDragStart(wxCommandEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    // Drags "valueid" (never 0 or the error word); a side-bar item may be
    // moved, any other only copied.
    void RunDrag();

    wxStaticText* label_ = nullptr;
    wxStaticText* value_ = nullptr;
    std::unique_ptr<zkx::DragStartMonitor> dragMonitor_;
    bool dragWanted_ = false;
    bool dragging_ = false;
    bool stale_ = false;

    wxDECLARE_DYNAMIC_CLASS(ControlItem);
};

// The placeholder where no item type fits the parameter: it keeps the id
// in "valueid" and shows nothing.
class ControlItemDummy : public ControlItem {
public:
    ControlItemDummy() = default;
    ControlItemDummy(const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name);

    void RequestValue() override {}
    bool IsRealItem() const override { return false; }

    wxDECLARE_DYNAMIC_CLASS(ControlItemDummy);
};

// The empty item a side bar shows where a dragged item would land.
class ControlItemSpacer : public ControlItem {
public:
    ControlItemSpacer() = default;
    ControlItemSpacer(const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                      const wxSize& size, long style, const wxString& name);
    void RequestValue() override {}

    wxDECLARE_DYNAMIC_CLASS(ControlItemSpacer);
};

// The item of the error words, type "ListCtrlError"; it shows the word's
// value until the error list of the control panels replaces it.
class ControlItemError : public ControlItem {
public:
    using ControlItem::ControlItem;
    ControlItemError() = default;

    wxDECLARE_DYNAMIC_CLASS(ControlItemError);
};

// An item by its type name ("Spacer", "ListCtrlError"); null for any other.
ControlItem* CreateControlItem(const wxString& type, const zk::PropertyMap& attributes, InverterDocument* document,
                               wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name);

// The item for a parameter the document holds, with "valueid" set; null
// without document or parameter.
ControlItem* CreateControlItemForParameter(zkx::NativeID id, InverterDocument* document,
                                           const zk::PropertyMap& attributes, wxWindow* parent, wxWindowID windowId,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name);
// The same, else a dummy holding the id.
ControlItem* CreateControlItemForParameterOrDummy(zkx::NativeID id, InverterDocument* document,
                                                  const zk::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId, const wxPoint& pos, const wxSize& size,
                                                  long style, const wxString& name);
