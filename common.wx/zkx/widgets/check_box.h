#pragma once

// The check box that control items embed: a borderless container in the
// item's colours around a real check box with a 3-pixel margin. Focus given
// to the container passes inward; without a label the container draws the
// focus cue the bare check box would not show.

#include <wx/control.h>

class wxCheckBox;

namespace zkx {

class CheckBox : public wxControl {
public:
    CheckBox(wxWindow* owner, wxWindowID id, const wxString& label);

    bool GetValue() const;
    void SetValue(bool value);
    // Empty removes the tool tip.
    void SetToolTip(const wxString& tip);
    wxCheckBox* GetCheckBox() const { return check_; }

    // Only the inner check box changes state; the container stays enabled.
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnInnerFocus(wxFocusEvent& event);

    wxWindow* owner_;
    wxCheckBox* check_ = nullptr;
    bool hasFocus_ = false;
    bool noLabel_;
};

} // namespace zkx
