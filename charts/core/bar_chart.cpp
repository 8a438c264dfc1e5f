/*
 * Builds the axes and one bar per finite value at construction, and places the bars later, when a
 * canvas is at hand. Render lays out the axes first; ComputeLayout then derives the common bar
 * thickness from the category band and sets each bar's rectangle. A new size only marks this
 * layout as stale. Drawing and hit testing both depend on its result, through BarsShown for the
 * chart and IsShown for a single bar.
 */
#include "charts/core/bar_chart.h"

#include "charts/core/charts_number.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

struct ValueRange {
    double minimum = 0;
    double maximum = 0;
};

// The finite values of every dataset, and 0: bars grow from 0, so the value
// axis always shows it.
ValueRange RangeOf(const ChartsCategoricalData& data)
{
    // Both ends start at 0, so values 4 and 7 give 0 to 7, and 3, -2 and NaN give -2 to 3.
    ValueRange range;
    const size_t categories = data.GetLabels().size();
    for (const auto& dataset : data.GetDatasets()) {
        const std::vector<double>& values = dataset->GetData();
        // Values beyond the last label have no band and must not stretch the axis.
        for (size_t j = 0; j < std::min(categories, values.size()); ++j) {
            if (!std::isfinite(values[j]))
                continue;
            range.minimum = std::min(range.minimum, values[j]);
            range.maximum = std::max(range.maximum, values[j]);
        }
    }
    return range;
}

// A fixed start above the smallest value would cut bars off.
ChartsAxisSettings ValueAxisSettings(ChartsAxisSettings settings, const ValueRange& range)
{
    // The minimum is at most 0, so every positive fixed start is dropped, while -10 stays for a
    // minimum of -2.
    if (settings.GetStartMode() == 1 && settings.GetStartValue() > range.minimum)
        settings.SetAutomaticStart();
    return settings;
}

// The theme's look for the dataset at this position, or default options where the theme has none.
BarChartDatasetOptions DatasetOptions(int index)
{
    const std::shared_ptr<ChartsDatasetTheme> theme =
        ChartsGlobalTheme()->DatasetTheme(ChartsDatasetKey::FromIndex(index));
    return theme ? *theme->BarChartDatasetOptions() : BarChartDatasetOptions();
}

} // namespace

BarChart::BarChart(const std::shared_ptr<ChartsCategoricalData>& data, ChartsSize size)
    : BarChart(data, ChartsGlobalTheme()->BarChartOptions(), size)
{
}

BarChart::BarChart(const std::shared_ptr<ChartsCategoricalData>& data, std::shared_ptr<const BarChartOptions> options,
                   ChartsSize size)
    : Chart(size), options_(std::move(options))
{
    // The parameter has been moved from by now; only the member may be read.
    const ChartsGridSettings& gridSettings = options_->grid;
    const ValueRange range = RangeOf(*data);
    // The value axis is named "y" and uses the yAxis settings although it runs horizontally; the
    // categories are the grid's x axis and run down the side.
    auto valueAxis =
        ChartsNumericalAxis::Make("y", range.minimum, range.maximum, ValueAxisSettings(gridSettings.yAxis, range));
    auto categoryAxis = ChartsCategoricalAxis::Make("x", data->GetLabels(), gridSettings.xAxis);
    grid_ = ChartsGrid({0, 0}, {0, 0}, categoryAxis, valueAxis, gridSettings);
    // The grid was made with no size; this gives it the chart's size less the margins, so it must
    // follow the assignment of grid_.
    ResizeContent(size);

    const std::vector<std::wstring>& labels = data->GetLabels();
    for (size_t i = 0; i < data->GetDatasets().size(); ++i) {
        const BarChartDatasetOptions look = DatasetOptions(static_cast<int>(i));
        const ChartsRectangleSettings settings(look.Outline(), look.FillColour(),
                                               kBorderTop | kBorderRight | kBorderBottom);
        const std::vector<double>& values = data->GetDatasets()[i]->GetData();
        // Every dataset gets one slot per label, whatever its own length; slots without a finite
        // value stay null. FindElementsAt relies on the equal lengths.
        Dataset bars(labels.size());
        for (size_t j = 0; j < std::min(labels.size(), values.size()); ++j) {
            if (!std::isfinite(values[j]))
                continue;
            auto provider =
                std::make_shared<ChartTooltipProviderStatic>(labels[j], FormatChartNumber(values[j]), look.FillColour());
            bars[j] = std::make_shared<Bar>(values[j], std::move(provider), settings);
        }
        datasets_.push_back(std::move(bars));
    }
}

void BarChart::ResizeContent(ChartsSize size)
{
    const ChartsMargins& margins = options_->margins;
    grid_.Resize({static_cast<int>(size.width - margins.GetTotalHorizontalMargin()),
                  static_cast<int>(size.height - margins.GetTotalVerticalMargin())});
    laidOut_ = false;
}

void BarChart::ComputeLayout()
{
    // Zeroed first, so that each early return below leaves BarsShown false.
    thickness_ = 0;
    // Without laid out axes there are no tick positions to use; Render tries again once the grid
    // has them.
    laidOut_ = !grid_.IsLayoutDue();
    const size_t n = datasets_.size();
    if (!laidOut_ || n == 0)
        return;
    const ChartsAxis& categories = *grid_.GetMapper().GetXAxis();
    const double band = categories.TickSpacing();
    const double barSpacing = options_->barSpacing;
    const double datasetSpacing = options_->datasetSpacing;
    // A band of 50 with bar spacing 5, dataset spacing 2 and two datasets gives (50 - 10 - 2) / 2
    // = 19. The bars then start 5 and 26 into the band, and the second ends at 45, leaving 5 free.
    thickness_ = (band - 2 * barSpacing - datasetSpacing * (n - 1)) / n;
    // Written as a negation so that NaN is turned away as well.
    if (!(thickness_ > 0))
        return;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < datasets_[i].size(); ++j) {
            Bar* bar = datasets_[i][j].get();
            if (!bar)
                continue;
            // Tick j + 1 is taken as the upper edge of category j's band, and the datasets are
            // stacked downwards from it.
            const unsigned tick = static_cast<unsigned>(j + 1);
            const double top = categories.TickPosition(tick).y + barSpacing + (datasetSpacing + thickness_) * i;
            const double zero = grid_.GetMapper().PointAtTick(tick, 0).x;
            const double end = grid_.GetMapper().PointAtTick(tick, bar->GetValue()).x;
            // A negative value ends left of zero: with zero at 100 and the end at 60, the bar
            // starts at 60 and is 40 wide.
            bar->SetPosition({std::min(zero, end), top});
            bar->SetSize(std::fabs(end - zero), thickness_);
            // The edge on the zero line stays open, left of it as right of it.
            bar->SetBorders(end < zero ? kBorderTop | kBorderLeft | kBorderBottom
                                       : kBorderTop | kBorderRight | kBorderBottom);
        }
    }
}

bool BarChart::BarsShown() const
{
    return laidOut_ && thickness_ > 0 && grid_.HasPlotArea();
}

// A value of 0 has no width and is neither drawn nor found. Bars have a placeholder width until
// they are placed, so BarsShown has to be checked first.
bool BarChart::IsShown(const std::shared_ptr<Bar>& bar) const
{
    return bar && bar->GetWidth() > 0;
}

void BarChart::Render(ChartsCanvas& canvas, bool suppressTooltips)
{
    grid_.LayoutAxes(canvas);
    // The grid's layout may have just arrived: the bars follow it.
    if (!laidOut_)
        MarkLayoutDue();
    LayoutIfNeeded();
    // A chart without datasets still draws its empty grid; one whose bars do not fit draws
    // nothing.
    if (!grid_.HasPlotArea() || (!datasets_.empty() && !BarsShown()))
        return;
    grid_.Draw(canvas);
    for (const Dataset& dataset : datasets_)
        for (const auto& bar : dataset)
            if (IsShown(bar))
                bar->Draw(canvas);
    // Tooltips come last so that no bar covers them.
    if (!suppressTooltips)
        DrawTooltips(canvas);
}

// A hit on one bar returns the shown bars of all datasets in that category, so a tooltip can
// compare them.
ChartsElementList BarChart::FindElementsAt(ChartsPixel point) const
{
    ChartsElementList found;
    if (!BarsShown())
        return found;
    const size_t categories = datasets_.empty() ? 0 : datasets_.front().size();
    for (size_t j = 0; j < categories; ++j) {
        const bool hit = std::any_of(datasets_.begin(), datasets_.end(),
                                     [&](const Dataset& dataset) { return IsShown(dataset[j]) && dataset[j]->HitTest(point); });
        if (!hit)
            continue;
        for (const Dataset& dataset : datasets_)
            if (IsShown(dataset[j]))
                found.push_back(dataset[j]);
    }
    return found;
}

} // namespace charts
