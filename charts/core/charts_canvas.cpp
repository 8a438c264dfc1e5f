/*
 * Records path steps while tracking whether their coordinates are finite, and offers box filling
 * and text measuring on top of the canvas interface.
 */
#include "charts/core/charts_canvas.h"

#include <cmath>

namespace charts {

void ChartsPath::Add(const Op& op)
{
    // Once false, the flag stays false, so a single bad coordinate marks the whole path.
    finite_ = finite_ && std::isfinite(op.a) && std::isfinite(op.b) && std::isfinite(op.c) && std::isfinite(op.d) &&
              std::isfinite(op.e);
    ops_.push_back(op);
}

void FillBox(ChartsCanvas& canvas, const ChartsBoxSettings& box, double x, double y, double width, double height)
{
    ChartsPath path;
    path.AddRoundedRectangle(x, y, width, height, box.GetCornerRadius());
    canvas.FillPath(path, box.GetColour());
}

void FillBox(ChartsCanvas& canvas, const ChartsBoxSettings& box, ChartsPoint position, ChartsSize size)
{
    FillBox(canvas, box, position.x, position.y, size.width, size.height);
}

ChartsTextExtent MeasureText(ChartsCanvas& canvas, const ChartsTextSettings& font, const std::wstring& text)
{
    // The extent thus does not depend on the font's own colour.
    const ChartsTextSettings black(font.GetFamily(), font.GetSize(), font.GetStyle(), font.GetWeight(), kChartsBlack);
    return canvas.MeasureText(black, text);
}

} // namespace charts
