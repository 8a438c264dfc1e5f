/*
 * Supplies default values for chart kinds through small structs layered by inheritance.
 * ChartsOptionsBase brings the general flags and margins, ChartsGridOptions adds a grid, and
 * RoundChartOptions adds an outline width and a cutout. The chart kinds build on these directly or
 * through another kind, adding fields or replacing inherited values in their constructors. The
 * dataset structs stand outside that tree and describe the look of a single dataset.
 */
#pragma once

// The option sets of every chart kind and the per-dataset looks the theme
// holds. Only the pie, doughnut and bar options are read by a drawn chart;
// the others keep their kinds' defaults for completeness of the theme.

#include "charts/core/charts_label.h"

#include <functional>

namespace charts {

// The outline and fill of a bar-shaped dataset.
class ChartsBarLikeDatasetOptions {
public:
    ChartsBarLikeDatasetOptions() = default;
    ChartsBarLikeDatasetOptions(const ChartsStrokeSettings& outline, ChartsColour fill)
        : outline_(outline), fill_(fill)
    {
    }
    const ChartsStrokeSettings& Outline() const { return outline_; }
    const ChartsColour& FillColour() const { return fill_; }

private:
    // These apply only to a default-constructed object; the other constructor replaces both
    // outline and fill.
    ChartsStrokeSettings outline_{kChartsBlack, 2, kPenStyleSolid};
    ChartsColour fill_ = kChartsWhite;
};

// A distinct type and not an alias, so a bar dataset's options cannot be passed where those of a
// column or stacked dataset are expected, although the content is the same. The using line brings
// in the constructor from outline and fill.
struct BarChartDatasetOptions : ChartsBarLikeDatasetOptions {
    using ChartsBarLikeDatasetOptions::ChartsBarLikeDatasetOptions;
};
struct ColumnChartDatasetOptions : ChartsBarLikeDatasetOptions {
    using ChartsBarLikeDatasetOptions::ChartsBarLikeDatasetOptions;
};
struct StackedBarChartDatasetOptions : ChartsBarLikeDatasetOptions {
    using ChartsBarLikeDatasetOptions::ChartsBarLikeDatasetOptions;
};
struct StackedColumnChartDatasetOptions : ChartsBarLikeDatasetOptions {
    using ChartsBarLikeDatasetOptions::ChartsBarLikeDatasetOptions;
};

struct AreaChartDatasetOptions {
    AreaChartDatasetOptions() = default;
    // One colour serves both fields, and the two flags keep their default of true.
    explicit AreaChartDatasetOptions(ChartsColour colour) : firstColour(colour), secondColour(colour) {}
    bool firstFlag = true;
    ChartsColour firstColour = kChartsBlack;
    bool secondFlag = true;
    ChartsColour secondColour = kChartsBlack;
};

struct BoxPlotDatasetOptions {
    ChartsColour firstColour{0, 0, 0, 128};
    ChartsColour secondColour{0, 205, 0, 96};
    int firstInteger = 3;
    int secondInteger = 20;
};

struct LineChartDatasetOptions {
    LineChartDatasetOptions() = default;
    // The parameters do not match the fields by number: the first goes to both firstColour and
    // secondColour, the second colours only the stroke, and the third goes to thirdColour. The
    // stroke is 1 wide here as in the default.
    LineChartDatasetOptions(ChartsColour first, ChartsColour second, ChartsColour third)
        : stroke(second, 1, kPenStyleSolid), firstColour(first), secondColour(first), thirdColour(third)
    {
    }
    bool firstFlag = true;
    ChartsStrokeSettings stroke{kChartsWhite, 1, kPenStyleSolid};
    ChartsColour firstColour = kChartsBlack;
    double size = 4.0;
    bool secondFlag = true;
    ChartsColour secondColour = kChartsBlack;
    int width = 2;
    bool thirdFlag = true;
    ChartsColour thirdColour = kChartsWhite;
};

// Options of charts with a grid.
struct ChartsGridOptions : ChartsOptionsBase {
    ChartsGridSettings grid;
};

// The general settings of the charts whose combined tooltip lists lines
// without a title above the highest element.
inline ChartsGeneralSettings UntitledTooltipSettings()
{
    // Starts from the defaults, so resizing and tooltips stay on. Callers assign the result to
    // their whole general record, which discards anything set in it before.
    ChartsGeneralSettings general;
    general.combinedTooltip.SetShowTitle(false);
    general.combinedTooltip.SetAlignment(0);
    return general;
}

struct BarChartOptions : ChartsGridOptions {
    // The base first builds the default grid, then the constructor replaces it as a whole, so grid
    // changes belong after construction.
    BarChartOptions();
    double barSpacing = 15.0;
    double datasetSpacing = 6.0;
};

struct ColumnChartOptions : ChartsGridOptions {
    ColumnChartOptions();
    double barSpacing = 15.0;
    double datasetSpacing = 6.0;
};

struct StackedBarChartOptions : ChartsGridOptions {
    StackedBarChartOptions();
    // The datasets of a stack share one bar, so there is no datasetSpacing here. The bar spacing
    // of 10 is smaller than the 15 of the other three bar-shaped kinds.
    double barSpacing = 10.0;
};

struct StackedColumnChartOptions : ChartsGridOptions {
    StackedColumnChartOptions();
    double barSpacing = 15.0;
};

struct RoundChartOptions : ChartsOptionsBase {
    // Without a default constructor, a derived kind must choose its cutout: 0 for the pie, 50 for
    // the doughnut.
    explicit RoundChartOptions(unsigned cutout) : cutoutPercentage(cutout) {}
    unsigned outlineWidth = 2;
    unsigned cutoutPercentage;
    unsigned GetOutlineWidth() const { return outlineWidth; }
    unsigned GetCutoutPercentage() const { return cutoutPercentage; }
};

struct PieChartOptions : RoundChartOptions {
    PieChartOptions() : RoundChartOptions(0) {}
};

struct DoughnutChartOptions : RoundChartOptions {
    // The cutout is the only default in which a doughnut differs from a pie.
    DoughnutChartOptions() : RoundChartOptions(50) {}
};

struct LineChartOptions : ChartsGridOptions {
    double real = 24.0;
};

struct AreaChartOptions : ChartsGridOptions {
    // Math2DPlotOptions inherits this constructor's effect, so its tooltip is untitled too.
    AreaChartOptions() { general = UntitledTooltipSettings(); }
    double firstReal = 4.0;
    int firstInteger = 1;
    int secondInteger = 2;
    double secondReal = 24.0;
};

struct Math2DPlotOptions : AreaChartOptions {
    // The identity makes the function callable before one is set: 3 gives 3. Assigning an empty
    // std::function would make a call throw std::bad_function_call.
    std::function<double(double)> firstFunction = [](double x) { return x; };
    std::function<double(double)> secondFunction = [](double x) { return x; };
};

struct HistogramOptions : ChartsGridOptions {
    HistogramOptions() { general = UntitledTooltipSettings(); }
    int integer = 2;
};

struct BubbleChartOptions : ChartsGridOptions {
    BubbleChartOptions() { general = UntitledTooltipSettings(); }
};

struct ScatterPlotOptions : ChartsGridOptions {
    ScatterPlotOptions() { general = UntitledTooltipSettings(); }
};

// Box plots, candlesticks and OHLC charts share one grid look.
struct ChartsFinancialGridOptions : ChartsGridOptions {
    // Runs for each of the three kinds below, which add nothing themselves; a change to it alters
    // all of them.
    ChartsFinancialGridOptions();
};
struct BoxPlotOptions : ChartsFinancialGridOptions {};
struct CandlestickChartOptions : ChartsFinancialGridOptions {};
struct OHLCChartOptions : ChartsFinancialGridOptions {};

struct ChartsRadialAxisSettings {
    // The owner has to state the kind, as there is no default: the polar area options pass 0 and
    // the radar options pass 1.
    explicit ChartsRadialAxisSettings(int kindValue) : kind(kindValue) {}
    int kind;
    int integer = 1;
    ChartsColour colour{0, 0, 0, 25};
    bool flag = true;
    // The true turns on the white box behind the text. Copies of these settings share this
    // constant label data, so another look needs a new ChartsLabelOptions.
    ChartsLabelOptions labels{
        ChartsTextSettings(kFontFamilySwiss, 12, kFontStyleNormal, kFontWeightNormal, {102, 102, 102, 255}), true,
        ChartsBoxSettings(kChartsWhite, 6.0)};
};

struct PolarAreaChartOptions : ChartsOptionsBase {
    ChartsRadialAxisSettings radialAxis{0};
    double real = 0.0;
};

struct RadarChartOptions : ChartsOptionsBase {
    ChartsRadialAxisSettings radialAxis{1};
};

struct TimeSeriesChartOptions : ChartsOptionsBase {};

} // namespace charts
