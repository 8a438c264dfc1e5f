#pragma once

// The frame of a chart with axes: it fits the two axes into the drawing
// area, paints the grid lines and the axes and maps data to window points.

#include "charts/core/charts_axis.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

class ChartsValueMapper {
public:
    ChartsValueMapper() = default;
    ChartsValueMapper(ChartsSize size, std::shared_ptr<ChartsAxis> xAxis, std::shared_ptr<ChartsAxis> yAxis)
        : size_(size), xAxis_(std::move(xAxis)), yAxis_(std::move(yAxis))
    {
    }

    // The point of the X axis's tick index and of the value on the numerical
    // Y axis; (0, 0) when the axes do not stand one left and one bottom.
    ChartsPoint PointAtTick(unsigned index, double value) const;
    ChartsPoint PointAtValues(double x, double y) const;

    const ChartsSize& GetSize() const { return size_; }
    void SetSize(ChartsSize size) { size_ = size; }
    const std::shared_ptr<ChartsAxis>& GetXAxis() const { return xAxis_; }
    const std::shared_ptr<ChartsAxis>& GetYAxis() const { return yAxis_; }

private:
    ChartsSize size_{0, 0};
    std::shared_ptr<ChartsAxis> xAxis_;
    std::shared_ptr<ChartsAxis> yAxis_;
};

class ChartsGrid : public ChartsElement {
public:
    ChartsGrid();
    ChartsGrid(ChartsPoint position, ChartsSize size, std::shared_ptr<ChartsAxis> xAxis,
               std::shared_ptr<ChartsAxis> yAxis, const ChartsGridSettings& settings);
    ChartsGrid(ChartsPoint position, ChartsSize size, double minX, double maxX, double minY, double maxY,
               const ChartsGridSettings& settings);

    void Draw(ChartsCanvas& canvas) const override;
    bool HitTest(ChartsPixel) const override { return false; }
    ChartsPoint GetTooltipAnchor() const override { return {}; }

    void Resize(ChartsSize size);
    void LayoutAxes(ChartsCanvas& canvas);
    // False when the axes leave no room for a plot.
    bool HasPlotArea() const;

    const ChartsValueMapper& GetMapper() const { return mapper_; }
    const ChartsGridSettings& GetSettings() const { return settings_; }

    // Operations of a grid of two numerical axes.
    bool Zoom(int direction);
    void Scroll(double fx, double fy);
    void SetAxisRange(const std::string& id, double minimum, double maximum);
    void SetAxisLabels(const std::string& id, const std::vector<std::wstring>& labels,
                       const ChartsAxisSettings& settings);
    void Reset(ChartsPoint position, ChartsSize size, std::shared_ptr<ChartsAxis> xAxis,
               std::shared_ptr<ChartsAxis> yAxis, const ChartsGridSettings& settings);
    void SetSettings(const ChartsGridSettings& settings) { settings_ = settings; }

    struct Range {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    const Range& GetCurrentRange() const { return current_; }
    bool IsLayoutDue() const { return layoutDue_; }

private:
    const ChartsAxis* VerticalAxis() const;
    const ChartsAxis* HorizontalAxis() const;
    void DrawHorizontalLines(ChartsCanvas& canvas, const ChartsAxis& vertical, const ChartsAxis& horizontal) const;
    void DrawVerticalLines(ChartsCanvas& canvas, const ChartsAxis& vertical, const ChartsAxis& horizontal) const;
    void RebuildNumericalAxes();
    void RebuildMapper();

    ChartsGridSettings settings_;
    std::shared_ptr<ChartsAxis> xAxis_;
    std::shared_ptr<ChartsAxis> yAxis_;
    ChartsValueMapper mapper_;
    bool layoutDue_ = true;
    Range current_;
    Range initial_;
};

} // namespace charts
