#pragma once

#include "feature_base/items/control_item.h"

class wxAnyButton;
class wxStaticText;

// A command button, with a picture or a text, that writes true to its
// parameter on every click and shows the drive's answer when it is an error.
class ControlItemPushButton : public ControlItem {
public:
    static constexpr int kButtonId = 6050;
    static constexpr int kWriteResultId = 6051;

    ControlItemPushButton(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    wxAnyButton* GetButton() const { return button_; }
    bool ShowsPicture() const { return picture_; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Press();

    wxAnyButton* button_ = nullptr;
    bool picture_ = false;
    wxString caption_;
    wxStaticText* numberText_ = nullptr;
    wxStaticText* captionText_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPushButton);
};
