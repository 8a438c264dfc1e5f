#pragma once

#include "zkx/controls/xy_graph_control.h"

#include <array>
#include <cstdint>

// The time graph's plot: each curve may draw a short-dashed line at its
// mean over a range of its pairs, up to its newest sample.
class XYGraphWithMeanValue : public zkx::XYGraphControl {
public:
    using XYGraphControl::XYGraphControl;

    // There is no way back: a mean line stays on.
    void EnableMeanLine(int curve);
    void SetMeanRange(int curve, uint32_t first, uint32_t last);
    // The mean of the curve's pairs in its range, the default for none; NaN
    // for a curve beyond the last.
    double GetMean(int curve, double defaultValue) const;
    bool IsMeanLineEnabled(int curve) const;
    // x of the first curve's pair, the default beyond its pairs.
    double GetFirstCurveX(uint32_t index, double defaultValue) const;

    wxRect Draw(wxDC& dc) override;

private:
    struct MeanLineRecord {
        bool enabled = false;
        uint32_t first = 0;
        uint32_t last = UINT32_MAX;
    };
    std::array<MeanLineRecord, kCurveCount> means_;
};
