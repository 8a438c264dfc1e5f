/*
 * Paints tooltips, either one box for one element or a combined box with an optional title and a
 * line per element. A ChartsTooltipBox asks its provider for the text whenever it draws. The
 * combined box gathers anchors and lines through AddTooltip first; its Draw then measures them,
 * places the box and paints. Both pass their corner through KeepInside before painting.
 */
#include "charts/core/charts_tooltip.h"

#include <algorithm>

namespace charts {

// The outer max has to come last for the top left corner to win. In bounds 200 wide, a box 50 wide
// at x 180 moves to 150; one 250 wide gets min(180, -50) = -50, which max raises to 0.
ChartsPoint KeepInside(ChartsPoint corner, double width, double height, ChartsTooltipBounds bounds)
{
    if (bounds.width <= 0 || bounds.height <= 0)
        return corner;
    corner.x = std::max(0.0, std::min(corner.x, bounds.width - width));
    corner.y = std::max(0.0, std::min(corner.y, bounds.height - height));
    return corner;
}

// Wraps the plain text in a provider, so that Draw and AddTooltip need to handle just one kind of
// source.
ChartsTooltipBox::ChartsTooltipBox(ChartsPoint anchor, const std::wstring& text)
    : anchor_(anchor), provider_(std::make_shared<ChartTooltipProviderStatic>(std::wstring(), text, kChartsBlack))
{
}

// The provider must not be null, since Draw and AddTooltip call it without a test.
ChartsTooltipBox::ChartsTooltipBox(ChartsPoint anchor, std::shared_ptr<ChartTooltipProvider> provider)
    : anchor_(anchor), provider_(std::move(provider))
{
}

void ChartsTooltipBox::Draw(ChartsCanvas& canvas, ChartsTooltipBounds bounds) const
{
    const std::wstring text = provider_->GetText();
    const ChartsTextSettings font = settings_.TextSettings();
    const ChartsTextExtent extent = MeasureText(canvas, font, text);
    const double width = extent.width + 2 * settings_.horizontalInset;
    const double height = extent.height + 2 * settings_.verticalInset;
    // Centred over the anchor with the bottom edge on it: for the anchor (100, 80) and a 40 by 20
    // box the corner is (80, 60) before clamping.
    const ChartsPoint box = KeepInside({anchor_.x - width / 2, anchor_.y - height}, width, height, bounds);
    FillBox(canvas, settings_.box, box.x, box.y, width, height);
    canvas.DrawText(text, {box.x + settings_.horizontalInset, box.y + settings_.verticalInset}, font);
}

ChartsCombinedTooltipBox::ChartsCombinedTooltipBox(std::wstring title, const ChartsCombinedTooltipSettings& settings)
    : settings_(settings), title_(std::move(title))
{
}

// Text and colour are fetched here, once, so a later change in the provider does not reach the
// line.
void ChartsCombinedTooltipBox::AddTooltip(const ChartsTooltipBox& box)
{
    anchors_.push_back(box.GetAnchor());
    providers_.push_back(box.GetProvider());
    lines_.emplace_back(box.GetProvider()->GetAccentColour(), box.GetProvider()->GetText(), settings_.lineText);
}

bool ChartsCombinedTooltipBox::ShowsTitle() const
{
    // An empty title would still take a line's height.
    return settings_.showTitle && !title_.empty();
}

void ChartsCombinedTooltipBox::Draw(ChartsCanvas& canvas, ChartsTooltipBounds bounds)
{
    const bool showTitle = ShowsTitle();
    // Stays 0 by 0 without a title, so the sums below need no separate case.
    ChartsTextExtent titleSize;
    if (showTitle)
        titleSize = MeasureText(canvas, settings_.titleText, title_);

    double contentWidth = titleSize.width;
    double contentHeight = titleSize.height;
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].FitToText(canvas);
        contentWidth = std::max(contentWidth, static_cast<double>(lines_[i].GetSize().width));
        contentHeight += lines_[i].GetSize().height;
        // Puts spacing between rows but not before the first. A title 14 high, two lines of 10 and
        // a spacing of 3 make 14 + 13 + 13 = 40.
        if (showTitle || i > 0)
            contentHeight += settings_.lineSpacing;
    }
    const double width = contentWidth + 2 * settings_.horizontalInset;
    const double height = contentHeight + 2 * settings_.verticalInset;

    ChartsPoint reference;
    // The test for anchors also guards the divisions by their count. For anchors at y 40 and 80,
    // centre alignment refers to 60 and alignment 0 to 40, the topmost.
    if (!anchors_.empty() && (settings_.alignment == kAlignCenter || settings_.alignment == 0)) {
        double sumX = 0, sumY = 0, minY = anchors_.front().y;
        for (const ChartsPoint& anchor : anchors_) {
            sumX += anchor.x;
            sumY += anchor.y;
            minY = std::min(minY, anchor.y);
        }
        reference = {sumX / anchors_.size(), settings_.alignment == kAlignCenter ? sumY / anchors_.size() : minY};
    }

    ChartsPoint box{reference.x - width / 2, reference.y};
    if (settings_.alignment == kAlignCenter)
        box.y = reference.y - height / 2;
    else if (settings_.alignment == 0)
        box.y = reference.y - height;
    const ChartsPoint inside = KeepInside(box, width, height, bounds);
    // The content keeps its place inside the box wherever the box moves.
    const ChartsPoint shift{inside.x - box.x, inside.y - box.y};
    box = inside;

    // Alignment 0 starts from box.y, which already includes the shift; adding shift.y there would
    // move the content twice.
    ChartsPoint content{reference.x - contentWidth / 2 + shift.x, reference.y + shift.y};
    if (settings_.alignment == kAlignCenter)
        content.y = reference.y - contentHeight / 2 + shift.y;
    else if (settings_.alignment == 0)
        content.y = box.y + settings_.verticalInset;

    // Has to use the same spacing as the height sum above, or the lines would not fit the box.
    double lineY = content.y + titleSize.height + (titleSize.height != 0 ? settings_.lineSpacing : 0);
    for (ChartsLegendLine& line : lines_) {
        line.SetPosition(content.x, lineY);
        lineY += line.GetSize().height + settings_.lineSpacing;
    }

    ChartsPath path;
    // The box is filled first because later painting covers earlier painting.
    path.AddRoundedRectangle(box.x, box.y, width, height, settings_.cornerRadius);
    canvas.FillPath(path, settings_.boxColour);
    if (showTitle)
        canvas.DrawText(title_, content, settings_.titleText);
    for (const ChartsLegendLine& line : lines_)
        line.Draw(canvas);
}

} // namespace charts
