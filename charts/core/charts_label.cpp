/*
 * Measures and paints single texts and whole label lists. FitToText has to run before Draw when
 * the options have a background, because the box is sized from the stored extent. FitAll fits a
 * whole list and records its widest label for MaxWidth.
 */
#include "charts/core/charts_label.h"

namespace charts {

ChartsLabel::ChartsLabel(std::wstring text, ChartsLabelOptions options)
    : ChartsElement(std::shared_ptr<ChartTooltipProvider>()), options_(std::move(options)), text_(std::move(text))
{
}

void ChartsLabel::Draw(ChartsCanvas& canvas) const
{
    // TextSettings() and Box() dereference the shared values, so options without them must leave
    // here.
    if (!options_.HasData())
        return;
    if (options_.HasBackground()) {
        const ChartsSize box{static_cast<int>(size_.width + margins_.GetTotalHorizontalMargin()),
                             static_cast<int>(size_.height + margins_.GetTotalVerticalMargin())};
        FillBox(canvas, options_.Box(), position_, box);
    }
    canvas.DrawText(text_, position_, options_.TextSettings());
}

void ChartsLabel::FitToText(ChartsCanvas& canvas)
{
    if (!options_.HasData()) {
        size_ = {0, 0};
        return;
    }
    const ChartsTextExtent extent = MeasureText(canvas, options_.TextSettings(), text_);
    size_ = {static_cast<int>(extent.width), static_cast<int>(extent.height)};
}

void ChartsLabelSet::FitAll(ChartsCanvas& canvas)
{
    // Restarting at 0 keeps the width of earlier, longer labels out of the new maximum.
    maxWidth_ = 0;
    for (ChartsLabel& label : labels_) {
        label.FitToText(canvas);
        if (label.GetSize().width > maxWidth_)
            maxWidth_ = label.GetSize().width;
    }
}

void ChartsLabelSet::DrawAll(ChartsCanvas& canvas) const
{
    for (const ChartsLabel& label : labels_)
        label.Draw(canvas);
}

} // namespace charts
