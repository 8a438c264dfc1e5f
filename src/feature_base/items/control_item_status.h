#pragma once

#include "feature_base/items/control_item.h"

class wxTextCtrl;

// The drive's state as a coloured read-only text, type "Status": the
// document writes and colours it. Its place and size are "x", "y", "width"
// and "height"; it needs a document that has the drive state (E1007, E1008).
class ControlItemStatus : public ControlItem {
public:
    // The listener event that tells the item the state changed.
    static constexpr int kStateChangedId = 6001;

    ControlItemStatus(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                      wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool ShowsDeviceValue() const override { return false; }
    // The size it was built with and its font at the scale (unless
    // "scaling" is "no"), then the place.
    void ApplyLayout(double scale, int originX, int originY) override;
    void UpdateState();
    wxTextCtrl* GetStateControl() const { return state_; }

private:
    void OnStateChanged(wxCommandEvent& event);

    wxTextCtrl* state_ = nullptr;
    int basePointSize_ = 0;
    wxSize initialSize_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemStatus);
};
