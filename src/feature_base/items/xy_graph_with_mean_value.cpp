/*
 * Lays dashed mean lines over the base class's plot. The settings sit per curve in means_; the
 * setters only store them, and Draw works out each enabled curve's mean afresh, so a change shows
 * at the next Draw.
 */
#include "feature_base/items/xy_graph_with_mean_value.h"

#include "panels/model/watch_items/time_graph_track.h"

#include <wx/dc.h>

#include <cmath>
#include <limits>

namespace {

// Guards the unchecked indexing of means_: the first index refused at the top is kCurveCount
// itself.
bool IsCurve(int curve)
{
    return curve >= 0 && curve < zkx::XYGraphControl::kCurveCount;
}

} // namespace

void XYGraphWithMeanValue::EnableMeanLine(int curve)
{
    if (IsCurve(curve))
        means_[curve].enabled = true;
}

void XYGraphWithMeanValue::SetMeanRange(int curve, uint32_t first, uint32_t last)
{
    if (IsCurve(curve)) {
        means_[curve].first = first;
        means_[curve].last = last;
    }
}

double XYGraphWithMeanValue::GetMean(int curve, double defaultValue) const
{
    // NaN instead of the default lets a caller tell a wrong index from a curve without a mean.
    if (!IsCurve(curve))
        return std::numeric_limits<double>::quiet_NaN();
    return GetCurve(curve).points.GetMeanY(defaultValue, means_[curve].first, means_[curve].last);
}

bool XYGraphWithMeanValue::IsMeanLineEnabled(int curve) const
{
    return IsCurve(curve) && means_[curve].enabled;
}

double XYGraphWithMeanValue::GetFirstCurveX(uint32_t index, double defaultValue) const
{
    // The call needs a y as well, which is dropped.
    double x = defaultValue;
    double y = 0.0;
    return GetCurve(0).points.GetPairValues(index, x, y) ? x : defaultValue;
}

wxRect XYGraphWithMeanValue::Draw(wxDC& dc)
{
    // The base paints first, so the mean lines lie on top of the curves.
    const wxRect plot = XYGraphControl::Draw(dc);
    const panels::PlotRect area{plot.x, plot.y, plot.width, plot.height};
    for (int curve = 0; curve < kCurveCount; ++curve) {
        if (!means_[curve].enabled)
            continue;
        const zkx::XYGraphCurve& shown = GetCurve(curve);
        // With NaN as the default, a curve without pairs is not taken for one with a mean of 0.
        const double mean = GetMean(curve, std::numeric_limits<double>::quiet_NaN());
        const auto line = panels::MeanLineIn(area, mean, shown.points.GetMaxX(0.0), shown.range.xMinimum,
                                             shown.range.xMaximum, shown.range.yMinimum, shown.range.yMaximum);
        if (!line)
            continue;
        dc.SetPen(wxPen(shown.colour, shown.width, wxPENSTYLE_SHORT_DASH));
        dc.DrawLine(plot.x, line->y, line->xEnd, line->y);
    }
    return plot;
}
