#pragma once

#include "zkx/controls/drawn_captions.h"

#include <wx/window.h>

// A push button with a two-band gradient face and a centred label, the header
// of the task bar's groups. Pressing captures the mouse; releasing inside
// queues one wxEVT_BUTTON. The six colours are for the owner to set.
class wxGradientButton : public wxWindow, public zkx::DrawnCaptionSource {
public:
    static constexpr int kId = 6001;

    wxGradientButton() = default;
    wxGradientButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, const wxString& label, const wxSize& size);

    wxString GetLabel() const override { return label_; }
    // The task bar renames its groups, so the drawn label follows.
    void SetLabel(const wxString& label) override;
    bool IsPressed() const { return HasCapture(); }
    std::vector<zkx::DrawnCaption> GetDrawnCaptions() const override;

    wxColour normalTopStart_;
    wxColour normalTopEnd_;
    wxColour normalBottomStart_;
    wxColour normalBottomEnd_;
    wxColour pressedTop_;
    wxColour pressedBottom_;

protected:
    wxSize DoGetBestSize() const override;

private:
    void SetDefaultColours();
    void SetDefaultStyle();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxString label_;

    wxDECLARE_DYNAMIC_CLASS(wxGradientButton);
    wxDECLARE_EVENT_TABLE();
};
