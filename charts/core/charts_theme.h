/*
 * Stores looks as shared option objects on two levels. ChartsTheme has one object per chart kind
 * and an ordered map of dataset themes; each ChartsDatasetTheme in turn has one object per dataset
 * kind. To find a dataset's look, code takes the global theme, asks it for the entry of a
 * ChartsDatasetKey, and calls the getter for the chart kind on the result. Getters return the
 * stored pointer, so an edit through it reaches every holder of that object, while a Replace call
 * leaves earlier holders with what they had.
 */
#pragma once

// The one theme of the chart controls: a default option set per chart kind
// and, per dataset index, the dataset looks.

#include "charts/core/charts_options.h"

#include <map>
#include <memory>
#include <string>

namespace charts {

// Index and name together identify a dataset: index 0 with an empty name and index 0 with the name
// "a" are two different keys.
struct ChartsDatasetKey {
    // The default lies outside the indices 0 to 2 that ChartsTheme fills, so a default key matches
    // none of them.
    int index = -1;
    std::wstring name;

    static ChartsDatasetKey FromIndex(int i) { return {i, std::wstring()}; }
    // Compares in declaration order, index before name, and gives std::map the less-than it sorts
    // by. Reordering the fields would change the order of the entries; a new field would become
    // part of the key.
    friend auto operator<=>(const ChartsDatasetKey&, const ChartsDatasetKey&) = default;
};

// The getters have the same names as the option types and hide them within the class. That is why
// the types are written with charts:: here and in the member definitions.
class ChartsDatasetTheme {
public:
    ChartsDatasetTheme();

    // Though const, the getters hand out pointers to modifiable options.
    std::shared_ptr<charts::AreaChartDatasetOptions> AreaChartDatasetOptions() const { return area_; }
    std::shared_ptr<charts::BarChartDatasetOptions> BarChartDatasetOptions() const { return bar_; }
    std::shared_ptr<charts::BoxPlotDatasetOptions> BoxPlotDatasetOptions() const { return boxPlot_; }
    std::shared_ptr<charts::ColumnChartDatasetOptions> ColumnChartDatasetOptions() const { return column_; }
    std::shared_ptr<charts::LineChartDatasetOptions> LineChartDatasetOptions() const { return line_; }
    std::shared_ptr<charts::StackedBarChartDatasetOptions> StackedBarChartDatasetOptions() const { return stackedBar_; }
    std::shared_ptr<charts::StackedColumnChartDatasetOptions> StackedColumnChartDatasetOptions() const
    {
        return stackedColumn_;
    }

    // Each keeps a copy of the given options.
    void ReplaceAreaChartDatasetOptions(const charts::AreaChartDatasetOptions& options);
    void ReplaceBarChartDatasetOptions(const charts::BarChartDatasetOptions& options);
    void ReplaceBoxPlotDatasetOptions(const charts::BoxPlotDatasetOptions& options);
    void ReplaceColumnChartDatasetOptions(const charts::ColumnChartDatasetOptions& options);
    void ReplaceLineChartDatasetOptions(const charts::LineChartDatasetOptions& options);
    void ReplaceStackedBarChartDatasetOptions(const charts::StackedBarChartDatasetOptions& options);
    void ReplaceStackedColumnChartDatasetOptions(const charts::StackedColumnChartDatasetOptions& options);

private:
    // The constructor fills these, and the Replace functions assign freshly made objects, so
    // neither leaves one empty.
    std::shared_ptr<charts::AreaChartDatasetOptions> area_;
    std::shared_ptr<charts::BarChartDatasetOptions> bar_;
    std::shared_ptr<charts::BoxPlotDatasetOptions> boxPlot_;
    std::shared_ptr<charts::ColumnChartDatasetOptions> column_;
    std::shared_ptr<charts::LineChartDatasetOptions> line_;
    std::shared_ptr<charts::StackedBarChartDatasetOptions> stackedBar_;
    std::shared_ptr<charts::StackedColumnChartDatasetOptions> stackedColumn_;
};

// The options per chart kind have no Replace function: they are changed in place through their
// getters. Only the dataset themes can be exchanged as whole objects.
class ChartsTheme {
public:
    ChartsTheme();

    std::shared_ptr<charts::AreaChartOptions> AreaChartOptions() const { return area_; }
    std::shared_ptr<charts::BarChartOptions> BarChartOptions() const { return bar_; }
    std::shared_ptr<charts::BoxPlotOptions> BoxPlotOptions() const { return boxPlot_; }
    std::shared_ptr<charts::BubbleChartOptions> BubbleChartOptions() const { return bubble_; }
    std::shared_ptr<charts::CandlestickChartOptions> CandlestickChartOptions() const { return candlestick_; }
    std::shared_ptr<charts::ColumnChartOptions> ColumnChartOptions() const { return column_; }
    std::shared_ptr<charts::DoughnutChartOptions> DoughnutChartOptions() const { return doughnut_; }
    std::shared_ptr<charts::HistogramOptions> HistogramOptions() const { return histogram_; }
    std::shared_ptr<charts::LineChartOptions> LineChartOptions() const { return line_; }
    std::shared_ptr<charts::Math2DPlotOptions> Math2DPlotOptions() const { return math2D_; }
    std::shared_ptr<charts::OHLCChartOptions> OHLCChartOptions() const { return ohlc_; }
    // The PieChart constructor without an options argument keeps this very pointer, so an edit to
    // the object also affects pie charts that already exist, once they next read their options.
    std::shared_ptr<charts::PieChartOptions> PieChartOptions() const { return pie_; }
    std::shared_ptr<charts::PolarAreaChartOptions> PolarAreaChartOptions() const { return polarArea_; }
    std::shared_ptr<charts::RadarChartOptions> RadarChartOptions() const { return radar_; }
    std::shared_ptr<charts::ScatterPlotOptions> ScatterPlotOptions() const { return scatter_; }
    std::shared_ptr<charts::StackedBarChartOptions> StackedBarChartOptions() const { return stackedBar_; }
    std::shared_ptr<charts::StackedColumnChartOptions> StackedColumnChartOptions() const { return stackedColumn_; }
    std::shared_ptr<charts::TimeSeriesChartOptions> TimeSeriesChartOptions() const { return timeSeries_; }

    // A key without an entry is inserted with an empty pointer, which is
    // returned.
    std::shared_ptr<ChartsDatasetTheme> DatasetTheme(const ChartsDatasetKey& key);
    // Keeps the given pointer, unlike the Replace functions of ChartsDatasetTheme, which copy. An
    // empty pointer is stored as it is.
    void ReplaceDatasetTheme(const ChartsDatasetKey& key, std::shared_ptr<ChartsDatasetTheme> theme);
    // Also counts the empty entries that DatasetTheme inserts for unknown keys.
    size_t DatasetThemeCount() const { return datasetThemes_.size(); }

private:
    std::shared_ptr<charts::AreaChartOptions> area_;
    std::shared_ptr<charts::BarChartOptions> bar_;
    std::shared_ptr<charts::BoxPlotOptions> boxPlot_;
    std::shared_ptr<charts::BubbleChartOptions> bubble_;
    std::shared_ptr<charts::CandlestickChartOptions> candlestick_;
    std::shared_ptr<charts::ColumnChartOptions> column_;
    std::shared_ptr<charts::DoughnutChartOptions> doughnut_;
    std::shared_ptr<charts::HistogramOptions> histogram_;
    std::shared_ptr<charts::LineChartOptions> line_;
    std::shared_ptr<charts::Math2DPlotOptions> math2D_;
    std::shared_ptr<charts::OHLCChartOptions> ohlc_;
    std::shared_ptr<charts::PieChartOptions> pie_;
    std::shared_ptr<charts::PolarAreaChartOptions> polarArea_;
    std::shared_ptr<charts::RadarChartOptions> radar_;
    std::shared_ptr<charts::ScatterPlotOptions> scatter_;
    std::shared_ptr<charts::StackedBarChartOptions> stackedBar_;
    std::shared_ptr<charts::StackedColumnChartOptions> stackedColumn_;
    std::shared_ptr<charts::TimeSeriesChartOptions> timeSeries_;
    // Values can be empty pointers, so code that walks the map has to test them.
    std::map<ChartsDatasetKey, std::shared_ptr<ChartsDatasetTheme>> datasetThemes_;
};

// The process-wide theme, built on first use. GUI thread only.
const std::shared_ptr<ChartsTheme>& ChartsGlobalTheme();

} // namespace charts
