/*
 * Fits one line of text per slice to its label and places the lines in a column beside the pie.
 * Measuring and laying out both go through FitLines and add the same margins, so a caller that
 * reserves the measured width gets a legend of that width.
 */
#include "charts/core/pie_legend.h"

#include <algorithm>

namespace charts {

namespace {

constexpr int kLegendMargin = 10;
constexpr int kLineGap = 6;

struct FittedLines {
    std::vector<ChartsLegendLine> lines;
    int width = 0;
    int step = 0;

    // The step counts a gap after each line, so the gap below the last is taken off: three lines
    // with a step of 22 are 60 high.
    int Height() const { return lines.empty() ? 0 : static_cast<int>(lines.size()) * step - kLineGap; }
};

FittedLines FitLines(ChartsCanvas& canvas, const std::vector<PieLegendEntry>& entries)
{
    const ChartsTextSettings text = PieLegendTextSettings();
    // A line is as tall as its text or its colour square, whichever is taller.
    const int square = text.GetSize() + 2;
    FittedLines fitted;
    int height = square;
    for (const PieLegendEntry& entry : entries) {
        ChartsLegendLine line(entry.colour, entry.label, text);
        line.FitToText(canvas);
        fitted.width = std::max(fitted.width, line.GetSize().width);
        height = std::max(height, line.GetSize().height);
        fitted.lines.push_back(std::move(line));
    }
    fitted.step = height + kLineGap;
    return fitted;
}

} // namespace

ChartsTextSettings PieLegendTextSettings()
{
    return {kFontFamilySwiss, 14, kFontStyleNormal, kFontWeightNormal, {60, 60, 60, 255}};
}

ChartsSize MeasurePieLegend(ChartsCanvas& canvas, const std::vector<PieLegendEntry>& entries)
{
    if (entries.empty())
        return {0, 0};
    const FittedLines fitted = FitLines(canvas, entries);
    return {fitted.width + 2 * kLegendMargin, fitted.Height() + 2 * kLegendMargin};
}

PieLegendLayout LayoutPieLegend(ChartsCanvas& canvas, ChartsSize area, const std::vector<PieLegendEntry>& entries)
{
    PieLegendLayout layout{area, {}};
    if (entries.empty())
        return layout;
    FittedLines fitted = FitLines(canvas, entries);
    layout.pieArea.width = std::max(0, area.width - fitted.width - 2 * kLegendMargin);
    const double x = layout.pieArea.width + kLegendMargin;
    // Half the height left over goes above the legend. A legend taller than the area starts at the
    // margin and runs on below the area's end.
    double y = std::max(kLegendMargin, (area.height - fitted.Height()) / 2);
    for (ChartsLegendLine& line : fitted.lines) {
        line.SetPosition(x, y);
        y += fitted.step;
    }
    layout.lines = std::move(fitted.lines);
    return layout;
}

} // namespace charts
