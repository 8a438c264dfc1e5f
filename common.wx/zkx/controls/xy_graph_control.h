#pragma once

#include "zk/controls/polygon_evaluator.h"
#include "zk/series/value_pair_array.h"

#include <wx/window.h>

#include <array>

class wxDC;

namespace zkx {

struct XYGraphCurve {
    zk::ValuePairArray points;
    wxColour colour = *wxBLACK;
    int width = 1;
    zk::CurveRange range;
};

// Up to four curves of (x, y) points as polylines in a framed plot with an
// optional square grid. Setters take effect on the next paint; none repaints.
class XYGraphControl : public wxWindow {
public:
    static constexpr int kCurveCount = 4;

    XYGraphControl() = default;
    XYGraphControl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "XYGraphControl");

    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "XYGraphControl");

    virtual void SetShowEndMarker(int show) { showEndMarker_ = show; }
    virtual void ClearCurves();
    // Negative counts give 0; at most PolygonEvaluator::kMaxCapacity.
    virtual void SetMaxPoints(int count);
    virtual void SetBorderColour(const wxColour& colour) { borderColour_ = colour; }
    virtual void SetGridColour(const wxColour& colour) { gridColour_ = colour; }
    virtual void SetGridDivisions(int divisions) { gridDivisions_ = divisions; }
    virtual void SetCurveRange(int index, double xMinimum, double yMinimum, double xMaximum, double yMaximum);
    virtual void SetCurveXRange(int index, double xMinimum, double xMaximum);
    virtual void SetCurveYRange(int index, double yMinimum, double yMaximum);
    virtual void SetCurveColour(int index, const wxColour& colour);
    virtual void SetCurveWidth(int index, int width);
    virtual void AddPoint(int index, double x, double y);
    // Draws everything and answers the plot rectangle, into which subclasses
    // may draw more.
    virtual wxRect Draw(wxDC& dc);

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return transparent_; }
    const XYGraphCurve& GetCurve(int index) const { return curves_[index]; }

private:
    XYGraphCurve* Curve(int index);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    std::array<XYGraphCurve, kCurveCount> curves_;
    bool transparent_ = false;
    wxColour borderColour_ = *wxBLACK;
    wxColour gridColour_ = wxColour(192, 192, 192);
    int gridDivisions_ = 10;
    int showEndMarker_ = 1;

    wxDECLARE_DYNAMIC_CLASS(XYGraphControl);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
