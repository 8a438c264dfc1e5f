/*
 * Constructs two items that show no device value: an empty dummy, and a spacer that fills its area
 * with a fixed grey.
 */
#include "feature_base/items/control_item_placeholders.h"

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemDummy, ControlItem);
wxIMPLEMENT_ABSTRACT_CLASS(ControlItemSpacer, ControlItem);

// The caller's size is left unnamed and replaced by zero, so a layout cannot give the dummy room.
// SetOk is not called, which keeps it not ok.
ControlItemDummy::ControlItemDummy(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize&, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, wxSize(0, 0), style, name)
{
}

ControlItemSpacer::ControlItemSpacer(const zk::PropertyMap& attributes, InverterDocument* document,
                                     wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    SetBackgroundColour(wxColour(220, 223, 229));
    Layout();
    SetOk();
}
