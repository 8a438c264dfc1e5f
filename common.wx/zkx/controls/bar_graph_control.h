#pragma once

#include "zk/controls/bar_layout.h"
#include "zkx/controls/drawn_captions.h"

#include <wx/window.h>

namespace zkx {

// A vertical bar that grows from the bottom by value / maximum, with a short
// text a fixed gap above it. It paints every pixel itself from its strips, so
// a repaint never flickers; the transparent variant (wxTRANSPARENT_WINDOW)
// paints what its parent shows instead of background strips.
class BarGraphControl : public wxWindow, public DrawnCaptionSource {
public:
    BarGraphControl() = default;
    BarGraphControl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "BarGraphControl");

    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "BarGraphControl");

    virtual void SetText(const wxString& text, bool repaint);
    virtual void SetMaximum(int32_t maximum, bool repaint);
    virtual void SetValue(int32_t value, bool repaint);
    virtual void SetTextAlignment(int flags, bool repaint);
    virtual void SetBorderHeight(int pixels, bool repaint);
    virtual void SetCenterGapHeight(int pixels, bool repaint);
    virtual void SetTextBorderWidth(int pixels, bool repaint);
    virtual void SetBarBorderWidth(int pixels, bool repaint);
    virtual void SetBarColour(const wxColour& colour, bool repaint);
    virtual void SetTextColour(const wxColour& colour, bool repaint);
    virtual void Paint();

    // The text in the strip above the bar; none while it is not drawn.
    std::vector<DrawnCaption> GetDrawnCaptions() const override;

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return transparent_; }

private:
    template <typename T>
    void Change(T& field, const T& value, bool repaint);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    bool transparent_ = false;
    int alignment_ = wxALIGN_CENTRE;
    zk::BarSettings settings_;
    wxColour textColour_ = *wxBLACK;
    wxColour barColour_ = *wxBLUE;

    wxDECLARE_DYNAMIC_CLASS(BarGraphControl);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
