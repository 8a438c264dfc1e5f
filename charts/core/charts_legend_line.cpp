/*
 * Paints one tooltip line as a colour square with a text to its right, and measures the two
 * together as one size.
 */
#include "charts/core/charts_legend_line.h"

namespace charts {

ChartsLegendLine::ChartsLegendLine(ChartsColour colour, std::wstring text, const ChartsTextSettings& textSettings)
    : ChartsElement(std::shared_ptr<ChartTooltipProvider>()), textSettings_(textSettings), colour_(colour),
      text_(std::move(text))
{
}

void ChartsLegendLine::Draw(ChartsCanvas& canvas) const
{
    // The square grows with the font: size 14 gives a side of 16, leaving 4 before the text at
    // kTextOffset.
    const double side = textSettings_.GetSize() + 2;
    ChartsPath square;
    square.AddRoundedRectangle(position_.x, position_.y, side, side, kCornerRadius);
    // White first, so a translucent colour shows over white and not over the
    // dark tooltip box.
    canvas.FillPath(square, kChartsWhite);
    canvas.FillPath(square, colour_);
    canvas.DrawText(text_, {position_.x + kTextOffset, position_.y}, textSettings_);
}

void ChartsLegendLine::FitToText(ChartsCanvas& canvas)
{
    // The offset is added before truncation, so a text 50.6 wide gives 70.
    const ChartsTextExtent extent = MeasureText(canvas, textSettings_, text_);
    size_ = {static_cast<int>(extent.width + kTextOffset), static_cast<int>(extent.height)};
}

} // namespace charts
