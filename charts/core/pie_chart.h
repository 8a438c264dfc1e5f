#pragma once

// Pie and doughnut charts of observable slice data, one slice per label.

#include "charts/core/chart.h"
#include "charts/core/chart_observable_value.h"
#include "charts/core/charts_theme.h"
#include "charts/core/pie_geometry.h"
#include "charts/core/pie_legend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace charts {

class ChartSliceData {
public:
    ChartSliceData(double value, ChartsColour colour, std::wstring label)
        : value_(value), colour_(colour), label_(std::move(label))
    {
    }

    double GetValue() const { return value_; }
    void SetValue(double value) { value_ = value; }
    const ChartsColour& GetColour() const { return colour_; }
    const std::wstring& GetLabel() const { return label_; }

    // "label: value"
    std::wstring MakeTooltipText() const;

private:
    double value_;
    ChartsColour colour_;
    std::wstring label_;
};

using ChartSliceMap = std::map<std::wstring, ChartSliceData>;

// Keyed by label: a slice whose label is there already adds its value to it,
// the first colour staying.
class PieChartData : public ChartObservableValue<ChartSliceMap> {
public:
    static std::shared_ptr<PieChartData> CreateShared() { return std::make_shared<PieChartData>(); }

    void AddSlice(const ChartSliceData& slice);
    void AddSlices(const std::vector<ChartSliceData>& slices);
    void ReplaceSlices(const std::vector<ChartSliceData>& slices);

private:
    void Insert(const ChartSliceData& slice);
};

class DoughnutAndPieChartBase : public Chart {
public:
    class SliceArc : public ChartsArc {
    public:
        SliceArc(const PieGeometry& geometry, const ChartSliceData& slice, unsigned outlineWidth);
        double GetValue() const { return value_; }

    private:
        double value_;
    };

    DoughnutAndPieChartBase(std::shared_ptr<PieChartData> data, ChartsSize size);

    virtual const RoundChartOptions& GetRoundOptions() const = 0;

    void RebuildSlices(const ChartSliceMap& slices);
    // A data update: new slices now, their angles at the next paint.
    void OnDataChanged(const ChartSliceMap& slices);

    const std::vector<std::shared_ptr<SliceArc>>& GetSlices() const { return slices_; }
    double GetTotal() const { return total_; }
    PieGeometry Geometry() const;
    const std::shared_ptr<PieChartData>& GetData() const { return data_; }

    // The legend takes its room right of the pie; without it the pie has
    // the whole area.
    void ShowLegend(bool show);
    bool IsLegendShown() const { return legendShown_; }
    // The lines of the last paint.
    const std::vector<ChartsLegendLine>& GetLegendLines() const { return legendLines_; }
    std::vector<PieLegendEntry> LegendEntries() const;

protected:
    ~DoughnutAndPieChartBase() = default;

    void ResizeContent(ChartsSize) override {}
    void ComputeLayout() override;
    void Render(ChartsCanvas& canvas, bool suppressTooltips) override;
    ChartsElementList FindElementsAt(ChartsPixel point) const override;

private:
    std::shared_ptr<PieChartData> data_;
    void LayOutLegend(ChartsCanvas& canvas);

    std::vector<std::shared_ptr<SliceArc>> slices_;
    double total_ = 0;
    bool legendShown_ = false;
    ChartsSize pieArea_{0, 0};
    std::vector<ChartsLegendLine> legendLines_;
};

class PieChart final : public DoughnutAndPieChartBase {
public:
    // With the theme's pie options.
    PieChart(std::shared_ptr<PieChartData> data, ChartsSize size);
    // Doughnut options (a cutout) make it a doughnut.
    PieChart(std::shared_ptr<PieChartData> data, std::shared_ptr<const RoundChartOptions> options, ChartsSize size);

    const ChartsGeneralSettings& GetGeneralSettings() const override { return options_->general; }
    const RoundChartOptions& GetRoundOptions() const override { return *options_; }

private:
    std::shared_ptr<const RoundChartOptions> options_;
};

} // namespace charts
