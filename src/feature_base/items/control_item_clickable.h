#pragma once

#include "feature_base/items/control_item.h"

#include <wx/colour.h>

// The base of the items a click runs a command from: while the mouse is
// over it the item shows the "selected" frame, else the "border" frame,
// 3 pixels wide, and the parent shows the hand cursor. Release over the
// item, Return or keypad Enter run "command": a link opens in the browser,
// any other text goes to the parent as a command event. An item without a
// command is inert and draws no frame.
class ControlItemClickable : public ControlItem {
public:
    static constexpr int kFrameWidth = 3;

    ControlItemClickable(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool ShowsDeviceValue() const override { return false; }
    void RunCommand();
    bool IsHovered() const { return hoverCount_ > 0; }

protected:
    void PaintItem(wxDC& dc) override;
    const wxString& GetCommand() const { return command_; }

private:
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    bool focused_ = false;
    int hoverCount_ = 0;
    wxColour border_;
    wxColour selected_;
    wxString command_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemClickable);
};

// An invisible clickable area over a schematic picture: it shows what its
// parent paints there, and its frames.
class ControlItemRect : public ControlItemClickable {
public:
    ControlItemRect(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    wxDECLARE_ABSTRACT_CLASS(ControlItemRect);
};
