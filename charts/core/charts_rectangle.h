/*
 * Pairs a look that is fixed once built with a rectangle whose place and size may change. The
 * constructor takes no size, so a new rectangle is 0 by 0 until SetSize is called. Drawing, hit
 * testing and the tooltip anchor all use the same four numbers, so moving or resizing needs no
 * further update.
 */
#pragma once

#include "charts/core/charts_element.h"

namespace charts {

class ChartsRectangleSettings {
public:
    ChartsRectangleSettings(const ChartsStrokeSettings& outline, ChartsColour fill, int borders)
        : outline_(outline), fill_(fill), borders_(borders)
    {
    }
    const ChartsStrokeSettings& Outline() const { return outline_; }
    const ChartsColour& FillColour() const { return fill_; }
    // Which edges are stroked: kBorderTop, kBorderRight, ... bits.
    int Borders() const { return borders_; }

private:
    ChartsStrokeSettings outline_;
    ChartsColour fill_;
    int borders_;
};

class ChartsRectangle : public ChartsElement {
public:
    ChartsRectangle(double x, double y, std::shared_ptr<ChartTooltipProvider> provider,
                    const ChartsRectangleSettings& settings);

    void Draw(ChartsCanvas& canvas) const override;
    // Both edges count as inside.
    bool HitTest(ChartsPixel point) const override;
    // The centre of the rectangle: x_ 10 with width_ 30 gives 25.
    ChartsPoint GetTooltipAnchor() const override { return {x_ + width_ * 0.5, y_ + height_ * 0.5}; }

    void SetPosition(ChartsPoint position)
    {
        x_ = position.x;
        y_ = position.y;
    }
    void SetSize(double width, double height)
    {
        width_ = width;
        height_ = height;
    }
    void SetBorders(int borders);
    // The top left corner, as the bottom edge lies at y_ plus the height.
    ChartsPoint GetPosition() const { return {x_, y_}; }
    double GetWidth() const { return width_; }
    double GetHeight() const { return height_; }
    const ChartsRectangleSettings& GetSettings() const { return settings_; }

private:
    ChartsRectangleSettings settings_;
    double x_;
    double y_;
    double width_ = 0;
    double height_ = 0;
};

} // namespace charts
