/*
 * Gives elements their tooltip provider and implements the ring or pie slice: its outline, hit
 * test and tooltip anchor. Both the constructor and SetAngles bring angles into one turn, and a
 * start above the end then means the slice crosses angle 0. Drawing, hit testing and anchoring
 * rely on that convention. As y grows downwards, growing angles run clockwise on the screen.
 */
#include "charts/core/charts_element.h"

#include <cmath>

namespace charts {

namespace {

// Takes off one turn at most, so it suits angles from 0 to two turns. Exactly one turn stays as it
// is: reducing it to 0 would leave a full circle without span.
double ReduceAngle(double angle)
{
    return angle > kTwoPi ? angle - kTwoPi : angle;
}

} // namespace

ChartsElement::ChartsElement() : ChartsElement(std::wstring()) {}

ChartsElement::ChartsElement(const std::wstring& tooltipText)
    : provider_(std::make_shared<ChartTooltipProviderStatic>(std::wstring(), tooltipText, kChartsBlack))
{
}

ChartsElement::ChartsElement(std::shared_ptr<ChartTooltipProvider> provider) : provider_(std::move(provider)) {}

ChartsArc::ChartsArc(double x, double y, double startAngle, double endAngle, double radius, double innerRadius,
                     const std::wstring& tooltipText, const ChartsArcSettings& settings)
    : ChartsElement(tooltipText), settings_(settings), x_(x), y_(y), radius_(radius), innerRadius_(innerRadius)
{
    SetAngles(startAngle, endAngle);
}

void ChartsArc::SetCenter(double x, double y)
{
    x_ = x;
    y_ = y;
}

void ChartsArc::SetRadiuses(double radius, double innerRadius)
{
    radius_ = radius;
    innerRadius_ = innerRadius;
}

void ChartsArc::SetAngles(double startAngle, double endAngle)
{
    startAngle_ = ReduceAngle(startAngle);
    endAngle_ = ReduceAngle(endAngle);
}

double ChartsArc::Span() const
{
    return startAngle_ <= endAngle_ ? endAngle_ - startAngle_ : kTwoPi - startAngle_ + endAngle_;
}

void ChartsArc::Draw(ChartsCanvas& canvas) const
{
    ChartsPath path;
    if (innerRadius_ > 0) {
        path.AddArc(x_, y_, innerRadius_, startAngle_, endAngle_, true);
        // Runs back along the outer edge, so that both arcs form a single closed outline.
        path.AddArc(x_, y_, radius_, endAngle_, startAngle_, false);
    } else {
        path.AddArc(x_, y_, radius_, endAngle_, startAngle_, false);
        path.LineTo(x_, y_);
    }
    path.Close();

    // A white outline wider than a thin slice's arc would paint the slice
    // white: with thousands of slices the whole pie would vanish.
    const double span = Span();
    const unsigned width = settings_.GetOutlineWidth();
    if (width > 0 && radius_ * span >= 2.0 * width) {
        const ChartsStrokeSettings outline(kChartsWhite, static_cast<int>(width), kPenStyleSolid);
        canvas.FillPath(path, settings_.GetFillColour(), &outline);
    } else {
        canvas.FillPath(path, settings_.GetFillColour());
    }
}

bool ChartsArc::HitTest(ChartsPixel point) const
{
    // Equal angles would fall into the wrapping case below and match every direction.
    if (startAngle_ == endAngle_)
        return false;
    const double dx = point.x - x_;
    const double dy = point.y - y_;
    const double distance = std::sqrt(dx * dx + dy * dy);
    double angle = std::atan2(dy, dx);
    if (angle < 0)
        angle += kTwoPi;
    // A tiny negative angle rounds up to a whole turn.
    if (angle >= kTwoPi)
        angle -= kTwoPi;

    // Across 0 either side suffices: from 6 to 1, angle 0.5 lies inside and 3 outside. The end is
    // excluded, so neighbours sharing an edge are not both hit.
    const bool inAngle = startAngle_ < endAngle_ ? startAngle_ <= angle && angle < endAngle_
                                                 : startAngle_ <= angle || angle < endAngle_;
    return inAngle && innerRadius_ <= distance && distance <= radius_;
}

ChartsPoint ChartsArc::GetTooltipAnchor() const
{
    // Across angle 0 the middle lies half the span past the start, not
    // between the two numbers on the far side.
    const double middle = startAngle_ + Span() / 2;
    const double radius = innerRadius_ + (radius_ - innerRadius_) / 2;
    return {x_ + radius * std::cos(middle), y_ + radius * std::sin(middle)};
}

} // namespace charts
