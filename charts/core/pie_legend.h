#pragma once

// The legend of a pie: one line per slice, its colour square and its label,
// stacked right of the pie and centred in height. The pie keeps the part of
// the area left of the legend, so the two never overlap.

#include "charts/core/charts_legend_line.h"

#include <string>
#include <vector>

namespace charts {

struct PieLegendEntry {
    ChartsColour colour;
    std::wstring label;
};

struct PieLegendLayout {
    // The pie's part of the area, from its left top corner.
    ChartsSize pieArea;
    std::vector<ChartsLegendLine> lines;
};

ChartsTextSettings PieLegendTextSettings();

// The room the legend takes beside the pie, its margins included.
ChartsSize MeasurePieLegend(ChartsCanvas& canvas, const std::vector<PieLegendEntry>& entries);

// Without entries the pie keeps the whole area. An area too narrow for the
// legend leaves the pie none.
PieLegendLayout LayoutPieLegend(ChartsCanvas& canvas, ChartsSize area, const std::vector<PieLegendEntry>& entries);

} // namespace charts
