/*
 * Keeps the text, look and place of one tooltip line; its size stays 0 by 0 until FitToText runs,
 * and Draw needs only the position.
 */
#pragma once

// A small colour square followed by a text: one line of a combined tooltip.

#include "charts/core/charts_element.h"

namespace charts {

class ChartsLegendLine : public ChartsElement {
public:
    ChartsLegendLine(ChartsColour colour, std::wstring text, const ChartsTextSettings& textSettings);

    void Draw(ChartsCanvas& canvas) const override;
    bool HitTest(ChartsPixel) const override { return false; }
    ChartsPoint GetTooltipAnchor() const override { return {}; }

    void FitToText(ChartsCanvas& canvas);
    void SetPosition(double x, double y) { position_ = {x, y}; }
    ChartsPoint GetPosition() const { return position_; }
    ChartsSize GetSize() const { return size_; }

    // Measured from the left edge of the square, whose side is the font size plus 2, so the square
    // stays clear of the text for font sizes below 18.
    static constexpr double kTextOffset = 20.0;
    static constexpr double kCornerRadius = 3.0;

private:
    ChartsTextSettings textSettings_;
    ChartsPoint position_;
    ChartsSize size_{0, 0};
    ChartsColour colour_;
    std::wstring text_;
};

} // namespace charts
