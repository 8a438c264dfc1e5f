#pragma once

#include "zk/controls/gauge_geometry.h"
#include "zk/property/property_map.h"

#include <wx/control.h>

class wxBitmap;
class wxDC;

namespace zkx {

// A round dial drawn entirely from named properties: face, scale of markers
// and numbers along an arc, one or two label lines, the value as text, an
// anti-aliased pointer and a centre disc with a ring. "gauge style" 1 gives a
// rectangular face over the whole window; otherwise the corners outside the
// circle show what the parent shows.
class CircularGaugeControl : public wxControl {
public:
    CircularGaugeControl() = default;
    CircularGaugeControl(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                         const wxString& name = "CircularGaugeControl");

    virtual bool Create(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name);
    virtual void SetProperties(const zk::PropertyMap& properties);
    virtual void SetValue(double value);
    virtual void Paint();

    void SetDisplayValue(double value);
    void SetProperty(const wxString& key, const zk::VariantValue& value);
    const zk::PropertyMap& GetProperties() const { return properties_; }

    int GetRadius() const { return GetSize().x / 2 - 1; }
    bool HasTransparentBackground() override { return true; }

    // Draws the whole dial into a bitmap of the client size; with the
    // background, the round style's corners show what the parent shows.
    void Render(wxBitmap& bitmap, bool withBackground);

protected:
    zk::PropertyMap properties_;

private:
    struct PointerPlan {
        bool scale = false;
        bool pointer = false;
        zk::PolarResult end;
        int width = 0;
        wxColour colour;
    };

    // Everything up to the pointer, which is blended into the pixels after.
    PointerPlan DrawDial(wxDC& dc, int style);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CircularGaugeControl);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
