/*
 * Paints and hit-tests an upright rectangle held as a corner and a size. The border bits decide
 * how it is drawn: a full outline goes along with the fill in one call, while a partial one is
 * stroked edge by edge over it.
 */
#include "charts/core/charts_rectangle.h"

namespace charts {

ChartsRectangle::ChartsRectangle(double x, double y, std::shared_ptr<ChartTooltipProvider> provider,
                                 const ChartsRectangleSettings& settings)
    : ChartsElement(std::move(provider)), settings_(settings), x_(x), y_(y)
{
}

void ChartsRectangle::SetBorders(int borders)
{
    // The settings have no setters, so a new record carries the old outline and fill over.
    settings_ = ChartsRectangleSettings(settings_.Outline(), settings_.FillColour(), borders);
}

void ChartsRectangle::Draw(ChartsCanvas& canvas) const
{
    ChartsPath path;
    path.AddRectangle(x_, y_, width_, height_);
    const int borders = settings_.Borders();
    // An equality test, not a bit test: partial sets must go on to the single edges.
    if (borders == kBorderAll) {
        canvas.FillPath(path, settings_.FillColour(), &settings_.Outline());
        return;
    }
    canvas.FillPath(path, settings_.FillColour());
    const ChartsStrokeSettings& pen = settings_.Outline();
    const double right = x_ + width_;
    const double bottom = y_ + height_;
    if (borders & kBorderTop)
        canvas.StrokeLine({x_, y_}, {right, y_}, pen);
    if (borders & kBorderRight)
        canvas.StrokeLine({right, y_}, {right, bottom}, pen);
    if (borders & kBorderBottom)
        canvas.StrokeLine({x_, bottom}, {right, bottom}, pen);
    if (borders & kBorderLeft)
        canvas.StrokeLine({x_, y_}, {x_, bottom}, pen);
}

bool ChartsRectangle::HitTest(ChartsPixel point) const
{
    // With x_ 10 and width_ 5, both 10 and 15 hit. A negative width or height matches no point.
    return x_ <= point.x && point.x <= x_ + width_ && y_ <= point.y && point.y <= y_ + height_;
}

} // namespace charts
