/*
 * Category labels and datasets are gathered in ChartsCategoricalData, from which BarChart makes
 * its own Bar objects at construction. The chart does not keep the data, so datasets added
 * afterwards do not appear in it. Bars hold their value and are placed again from it whenever the
 * layout is due.
 */
#pragma once

// Horizontal bars per category: categories on a left axis, values along the
// bottom, one bar per dataset in each category's band.

#include "charts/core/chart.h"
#include "charts/core/charts_grid.h"
#include "charts/core/charts_rectangle.h"
#include "charts/core/charts_theme.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

// A named row of values, matched to the category labels by index.
class ChartsDoubleDataset {
public:
    ChartsDoubleDataset(std::wstring name, std::vector<double> data) : name_(std::move(name)), data_(std::move(data))
    {
    }
    const ChartsDatasetKey& GetKey() const { return key_; }
    const std::wstring& GetName() const { return name_; }
    const std::vector<double>& GetData() const { return data_; }

private:
    ChartsDatasetKey key_;
    std::wstring name_;
    std::vector<double> data_;
};

// Labels and datasets are not checked against each other: BarChart ignores surplus values and
// leaves a gap for missing ones.
class ChartsCategoricalData {
public:
    explicit ChartsCategoricalData(std::vector<std::wstring> labels) : labels_(std::move(labels)) {}
    static std::shared_ptr<ChartsCategoricalData> CreateShared(const std::vector<std::wstring>& labels)
    {
        return std::make_shared<ChartsCategoricalData>(labels);
    }

    // The order of adding decides a dataset's place within the band and its theme look. The
    // pointer must not be null, as BarChart reads through it unchecked.
    void AddDataset(std::shared_ptr<ChartsDoubleDataset> dataset) { datasets_.push_back(std::move(dataset)); }
    const std::vector<std::wstring>& GetLabels() const { return labels_; }
    const std::vector<std::shared_ptr<ChartsDoubleDataset>>& GetDatasets() const { return datasets_; }

private:
    std::vector<std::wstring> labels_;
    std::vector<std::shared_ptr<ChartsDoubleDataset>> datasets_;
};

class BarChart final : public Chart {
public:
    class Bar : public ChartsRectangle {
    public:
        // 25 by 50 is only a placeholder until ComputeLayout sets the real size.
        Bar(double value, std::shared_ptr<ChartTooltipProvider> provider, const ChartsRectangleSettings& settings)
            : ChartsRectangle(25, 50, std::move(provider), settings), value_(value)
        {
        }
        double GetValue() const { return value_; }

    private:
        double value_;
    };

    // One entry per category; a missing or non-finite value has no bar.
    using Dataset = std::vector<std::shared_ptr<Bar>>;

    BarChart(const std::shared_ptr<ChartsCategoricalData>& data, ChartsSize size);
    BarChart(const std::shared_ptr<ChartsCategoricalData>& data, std::shared_ptr<const BarChartOptions> options,
             ChartsSize size);

    const ChartsGeneralSettings& GetGeneralSettings() const override { return options_->general; }

    const ChartsGrid& GetGrid() const { return grid_; }
    const std::vector<Dataset>& GetDatasets() const { return datasets_; }
    // The thickness of every bar at the last layout; at most 0 when the
    // bands are too narrow for the bars.
    double GetBarThickness() const { return thickness_; }

protected:
    // Resizes the grid and drops the bar layout; the bars move only at the next layout.
    void ResizeContent(ChartsSize size) override;
    void ComputeLayout() override;
    void Render(ChartsCanvas& canvas, bool suppressTooltips) override;
    ChartsElementList FindElementsAt(ChartsPixel point) const override;

private:
    // Tells whether the last layout gave bars that can be drawn; IsShown then decides for one bar.
    bool BarsShown() const;
    bool IsShown(const std::shared_ptr<Bar>& bar) const;

    std::shared_ptr<const BarChartOptions> options_;
    ChartsGrid grid_;
    // In the order of the data, with as many slots in each as there are labels.
    std::vector<Dataset> datasets_;
    double thickness_ = 0;
    // False after a resize and for as long as the grid's own layout is due; positions and
    // thickness count only while it is true.
    bool laidOut_ = false;
};

} // namespace charts
