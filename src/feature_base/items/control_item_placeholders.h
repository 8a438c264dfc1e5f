#pragma once

#include "feature_base/items/control_item.h"

// The empty placeholder where no item type fits a parameter: it keeps the
// id in "valueid", takes no room, shows nothing and is never ok.
class ControlItemDummy : public ControlItem {
public:
    ControlItemDummy(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool IsRealItem() const override { return false; }
    bool ShowsDeviceValue() const override { return false; }
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override { return {0, 0}; }

    wxDECLARE_ABSTRACT_CLASS(ControlItemDummy);
};

// Room in a layout, in the bars' light grey.
class ControlItemSpacer : public ControlItem {
public:
    ControlItemSpacer(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                      wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool ShowsDeviceValue() const override { return false; }
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override { return {100, 30}; }

    wxDECLARE_ABSTRACT_CLASS(ControlItemSpacer);
};
