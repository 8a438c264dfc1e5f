/*
 * Lays out a pair of axes in the chart's area, draws them over their grid lines and maps data
 * values to points. The vertical and horizontal roles follow from where the x axis stands, so the
 * same code serves charts lying on their side. Zoom, Scroll and the setters replace axis objects
 * rather than change them. RebuildMapper must follow each replacement, as the mapper holds its own
 * pointers to the axes; it also marks the layout due for LayoutAxes, which has to run before
 * drawing or mapping.
 */
#include "charts/core/charts_grid.h"

#include <cmath>

namespace charts {

namespace {

constexpr double kBaselineGap = 20;
// Equal to the gap the axis code leaves beside left labels, so the widest label starts at x 0 or
// further right.
constexpr double kLabelGap = 10;
const ChartsStrokeSettings kMinorPen({0, 0, 0, 12}, 1, kPenStyleSolid);

const ChartsNumericalAxis* AsNumerical(const std::shared_ptr<ChartsAxis>& axis)
{
    return dynamic_cast<const ChartsNumericalAxis*>(axis.get());
}

// Not clamped: on an axis from 0 to 50, value 20 gives 0.4 and 60 gives 1.2. The divisor is not 0,
// because ComputeNumericalRange keeps the ends apart.
double Fraction(const ChartsNumericalAxis& axis, double value)
{
    return (value - axis.GetMinValue()) / (axis.GetMaxValue() - axis.GetMinValue());
}

ChartsPoint LastTick(const ChartsAxis& axis)
{
    const unsigned count = axis.TickCount();
    // Without ticks, count - 1 would wrap to a huge index.
    return count == 0 ? axis.GetStartPoint() : axis.TickPosition(count - 1);
}

} // namespace

ChartsPoint ChartsValueMapper::PointAtTick(unsigned index, double value) const
{
    const ChartsNumericalAxis* y = AsNumerical(yAxis_);
    if (!xAxis_ || !y)
        return {};
    const double f = Fraction(*y, value);
    const ChartsAxisSettings& xs = xAxis_->GetSettings();
    const ChartsAxisSettings& ys = y->GetSettings();
    if (xs.IsBottom() && ys.IsLeft())
        return {xAxis_->TickPosition(index).x, y->PointAt(f).y};
    if (xs.IsLeft() && ys.IsBottom())
        return {y->PointAt(f).x, xAxis_->TickPosition(index).y};
    return {};
}

ChartsPoint ChartsValueMapper::PointAtValues(double x, double y) const
{
    const ChartsNumericalAxis* xa = AsNumerical(xAxis_);
    const ChartsNumericalAxis* ya = AsNumerical(yAxis_);
    if (!xa || !ya)
        return {};
    const double fx = Fraction(*xa, x);
    const double fy = Fraction(*ya, y);
    if (xa->GetSettings().IsBottom() && ya->GetSettings().IsLeft())
        return {xa->PointAt(fx).x, ya->PointAt(fy).y};
    if (xa->GetSettings().IsLeft() && ya->GetSettings().IsBottom())
        return {ya->PointAt(fy).x, xa->PointAt(fx).y};
    return {};
}

ChartsGrid::ChartsGrid() : ChartsElement(std::shared_ptr<ChartTooltipProvider>()) {}

// The mapper takes the members, not the parameters, which have been moved from by then. Members
// are initialised in the order of their declaration, so the axes must be declared before the
// mapper.
ChartsGrid::ChartsGrid(ChartsPoint, ChartsSize size, std::shared_ptr<ChartsAxis> xAxis,
                       std::shared_ptr<ChartsAxis> yAxis, const ChartsGridSettings& settings)
    : ChartsElement(std::shared_ptr<ChartTooltipProvider>()), settings_(settings), xAxis_(std::move(xAxis)),
      yAxis_(std::move(yAxis)), mapper_(size, xAxis_, yAxis_)
{
}

ChartsGrid::ChartsGrid(ChartsPoint, ChartsSize size, double minX, double maxX, double minY, double maxY,
                       const ChartsGridSettings& settings)
    : ChartsElement(std::shared_ptr<ChartTooltipProvider>()), settings_(settings), current_{minX, maxX, minY, maxY},
      initial_{minX, maxX, minY, maxY}
{
    // Has to come first, because RebuildMapper carries the size over from the old mapper.
    mapper_.SetSize(size);
    RebuildNumericalAxes();
}

void ChartsGrid::Resize(ChartsSize size)
{
    mapper_.SetSize(size);
    layoutDue_ = true;
}

// The x axis's setting alone decides; the y axis is taken to stand on the other side.
const ChartsAxis* ChartsGrid::VerticalAxis() const
{
    if (!xAxis_ || !yAxis_)
        return nullptr;
    if (xAxis_->GetSettings().IsLeft())
        return xAxis_.get();
    if (xAxis_->GetSettings().IsBottom())
        return yAxis_.get();
    return nullptr;
}

const ChartsAxis* ChartsGrid::HorizontalAxis() const
{
    if (!xAxis_ || !yAxis_)
        return nullptr;
    if (xAxis_->GetSettings().IsBottom())
        return xAxis_.get();
    if (xAxis_->GetSettings().IsLeft())
        return yAxis_.get();
    return nullptr;
}

void ChartsGrid::LayoutAxes(ChartsCanvas& canvas)
{
    // Without axes the layout stays due, so it is done once they exist.
    if (!layoutDue_ || !xAxis_ || !yAxis_)
        return;
    const ChartsSize size = mapper_.GetSize();
    const double labelSize = yAxis_->GetSettings().GetLabelTextSettings().GetSize();
    // Leaves room below for the labels: height 300 and label size 10 put the baseline at 270.
    const double baseline = size.height - labelSize - kBaselineGap;
    yAxis_->FitLabels(canvas);
    xAxis_->FitLabels(canvas);

    ChartsAxis* horizontal = const_cast<ChartsAxis*>(HorizontalAxis());
    ChartsAxis* vertical = const_cast<ChartsAxis*>(VerticalAxis());
    if (horizontal && vertical) {
        // The plot starts right of the widest vertical label, or further in if half the first
        // horizontal label needs more room. Vertical labels 30 wide ask for 40; a first horizontal
        // label 100 wide moves the start to 50.
        double left = vertical->GetLabels().MaxWidth() + kLabelGap;
        double right = 0;
        const ChartsLabelSet& labels = horizontal->GetLabels();
        if (!labels.empty()) {
            const double halfFirst = labels[0].GetSize().width / 2;
            if (halfFirst > left)
                left = halfFirst;
            right = labels[labels.size() - 1].GetSize().width / 2;
        }
        horizontal->SetEnds({left, baseline}, {size.width - right, baseline});
        vertical->SetEnds({left, baseline}, {left, labelSize});
    }
    // Must follow SetEnds, as label positions are computed from the ends.
    yAxis_->PlaceLabels();
    xAxis_->PlaceLabels();
    layoutDue_ = false;
}

bool ChartsGrid::HasPlotArea() const
{
    const ChartsAxis* horizontal = HorizontalAxis();
    const ChartsAxis* vertical = VerticalAxis();
    if (!horizontal || !vertical)
        return false;
    // Labels can eat up a small window: width 40 with left 40 and right 15 puts the end at 25,
    // before the start.
    return horizontal->GetEndPoint().x > horizontal->GetStartPoint().x &&
           vertical->GetStartPoint().y > vertical->GetEndPoint().y;
}

void ChartsGrid::Draw(ChartsCanvas& canvas) const
{
    const ChartsAxis* vertical = VerticalAxis();
    const ChartsAxis* horizontal = HorizontalAxis();
    if (!vertical || !horizontal)
        return;
    if (settings_.horizontalLines.shown)
        DrawHorizontalLines(canvas, *vertical, *horizontal);
    if (settings_.verticalLines.shown)
        DrawVerticalLines(canvas, *vertical, *horizontal);
    xAxis_->Draw(canvas);
    yAxis_->Draw(canvas);
}

void ChartsGrid::DrawHorizontalLines(ChartsCanvas& canvas, const ChartsAxis& vertical,
                                     const ChartsAxis& horizontal) const
{
    const ChartsGridLineSettings& lines = settings_.horizontalLines;
    const ChartsStrokeSettings pen(lines.colour, lines.width, kPenStyleSolid);
    ChartsPoint end = LastTick(horizontal);
    if (horizontal.GetSettings().GetEndMargin() == 1)
        end.x += horizontal.TickSpacing();
    const double right = end.x + horizontal.GetSettings().GetOverhang();
    // Spacing 100 with 4 minor lines gives 20. Minor lines go below their major line and so fill
    // the interval back to the previous tick.
    const double minorStep = vertical.TickSpacing() / (lines.minorLines + 1);
    for (unsigned i = 1; i < vertical.TickCount(); ++i) {
        const ChartsPoint s = vertical.TickPosition(i);
        canvas.StrokeLine(s, {right, s.y}, pen);
        for (int k = 1; k <= lines.minorLines; ++k)
            canvas.StrokeLine({s.x, s.y + k * minorStep}, {right, s.y + k * minorStep}, kMinorPen);
    }
}

void ChartsGrid::DrawVerticalLines(ChartsCanvas& canvas, const ChartsAxis& vertical,
                                   const ChartsAxis& horizontal) const
{
    const ChartsGridLineSettings& lines = settings_.verticalLines;
    const ChartsStrokeSettings pen(lines.colour, lines.width, kPenStyleSolid);
    const double top = LastTick(vertical).y - vertical.GetSettings().GetOverhang();
    const double minorStep = horizontal.TickSpacing() / (lines.minorLines + 1);
    // Without a start margin tick 0 lies on the vertical axis and needs no line. An end margin
    // adds a line one spacing past the last tick.
    const unsigned first = horizontal.GetSettings().GetStartMargin() == 1 ? 0 : 1;
    const unsigned last = horizontal.TickCount() + (horizontal.GetSettings().GetEndMargin() == 1 ? 1 : 0);
    for (unsigned i = first; i < last; ++i) {
        const ChartsPoint s = horizontal.TickPosition(i);
        canvas.StrokeLine(s, {s.x, top}, pen);
        for (int k = 1; k <= lines.minorLines; ++k)
            canvas.StrokeLine({s.x - k * minorStep, s.y}, {s.x - k * minorStep, top}, kMinorPen);
    }
}

// Replaces both axes, categorical ones included, from the unrounded ends in current_. An end fixed
// in the settings overrides these, so it stays put while zooming and scrolling.
void ChartsGrid::RebuildNumericalAxes()
{
    xAxis_ = ChartsNumericalAxis::Make("x", current_.minX, current_.maxX, settings_.xAxis);
    yAxis_ = ChartsNumericalAxis::Make("y", current_.minY, current_.maxY, settings_.yAxis);
    RebuildMapper();
}

void ChartsGrid::RebuildMapper()
{
    mapper_ = ChartsValueMapper(mapper_.GetSize(), xAxis_, yAxis_);
    layoutDue_ = true;
}

bool ChartsGrid::Zoom(int direction)
{
    if (direction == 0) {
        current_ = initial_;
        RebuildNumericalAxes();
        return true;
    }
    // Zooming in takes a quarter off each side and halves the range; zooming out adds half on each
    // side and doubles it, so the two undo each other. 0 to 8 becomes 2 to 6, and then 4 / -2 = -2
    // gives 0 to 8 again.
    const double divisor = direction > 0 ? 4 : -2;
    const double dx = (current_.maxX - current_.minX) / divisor;
    const double dy = (current_.maxY - current_.minY) / divisor;
    const auto outside = [](double d) { return std::fabs(d) > 1000 || std::fabs(d) < 0.001; };
    // Both axes are checked before either changes, so a refused zoom leaves the grid untouched.
    if (outside(dx) || outside(dy))
        return false;
    current_.minX += dx;
    current_.maxX -= dx;
    current_.minY += dy;
    current_.maxY -= dy;
    RebuildNumericalAxes();
    return true;
}

// fx and fy are fractions of the current range: 0.25 moves 0 to 8 on to 2 to 10, keeping its
// width.
void ChartsGrid::Scroll(double fx, double fy)
{
    const double dx = (current_.maxX - current_.minX) * fx;
    const double dy = (current_.maxY - current_.minY) * fy;
    current_.minX += dx;
    current_.maxX += dx;
    current_.minY += dy;
    current_.maxY += dy;
    RebuildNumericalAxes();
}

void ChartsGrid::SetAxisRange(const std::string& id, double minimum, double maximum)
{
    if (id == "x") {
        // The initial range changes too, so Zoom(0) returns to this one.
        current_.minX = initial_.minX = minimum;
        current_.maxX = initial_.maxX = maximum;
        xAxis_ = ChartsNumericalAxis::Make("x", minimum, maximum, settings_.xAxis);
    } else if (id == "y") {
        current_.minY = initial_.minY = minimum;
        current_.maxY = initial_.maxY = maximum;
        yAxis_ = ChartsNumericalAxis::Make("y", minimum, maximum, settings_.yAxis);
    }
    RebuildMapper();
}

void ChartsGrid::SetAxisLabels(const std::string& id, const std::vector<std::wstring>& labels,
                               const ChartsAxisSettings& settings)
{
    if (id == "x")
        xAxis_ = ChartsCategoricalAxis::Make("x", labels, settings);
    else if (id == "y")
        yAxis_ = ChartsCategoricalAxis::Make("y", labels, settings);
    RebuildMapper();
}

void ChartsGrid::Reset(ChartsPoint, ChartsSize size, std::shared_ptr<ChartsAxis> xAxis,
                       std::shared_ptr<ChartsAxis> yAxis, const ChartsGridSettings& settings)
{
    settings_ = settings;
    xAxis_ = std::move(xAxis);
    yAxis_ = std::move(yAxis);
    mapper_.SetSize(size);
    RebuildMapper();
}

} // namespace charts
