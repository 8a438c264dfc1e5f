#pragma once

// The boxes a chart paints over itself for the elements under the mouse.

#include "charts/core/charts_legend_line.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

// Keeps boxes inside the drawing area; an empty bounds leaves them alone.
struct ChartsTooltipBounds {
    double width = 0;
    double height = 0;
};

class ChartsTooltipBox {
public:
    ChartsTooltipBox(ChartsPoint anchor, const std::wstring& text);
    ChartsTooltipBox(ChartsPoint anchor, std::shared_ptr<ChartTooltipProvider> provider);

    void Draw(ChartsCanvas& canvas, ChartsTooltipBounds bounds = {}) const;

    ChartsPoint GetAnchor() const { return anchor_; }
    const std::shared_ptr<ChartTooltipProvider>& GetProvider() const { return provider_; }

private:
    ChartsTooltipSettings settings_;
    ChartsPoint anchor_;
    std::shared_ptr<ChartTooltipProvider> provider_;
};

class ChartsCombinedTooltipBox {
public:
    explicit ChartsCombinedTooltipBox(std::wstring title,
                                      const ChartsCombinedTooltipSettings& settings = ChartsCombinedTooltipSettings());

    void AddTooltip(const ChartsTooltipBox& box);
    void Draw(ChartsCanvas& canvas, ChartsTooltipBounds bounds = {});

private:
    bool ShowsTitle() const;

    ChartsCombinedTooltipSettings settings_;
    std::wstring title_;
    std::vector<ChartsPoint> anchors_;
    std::vector<std::shared_ptr<ChartTooltipProvider>> providers_;
    std::vector<ChartsLegendLine> lines_;
};

// Moves a box of the given extent at x, y into the bounds, the top left
// corner winning when the box is larger.
ChartsPoint KeepInside(ChartsPoint corner, double width, double height, ChartsTooltipBounds bounds);

} // namespace charts
