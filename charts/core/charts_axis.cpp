/*
 * Works out where an axis's ticks and labels stand and draws them, and chooses the round range of
 * a numerical axis. Constructors turn categories or range steps into labels through SetLabels. The
 * owner then fits the labels, gives the axis its two ends and calls PlaceLabels, in that order,
 * since tick spacing derives from the ends and label positions from the spacing and the label
 * sizes. A left axis runs upwards, towards smaller y, so its offsets are subtracted.
 */
#include "charts/core/charts_axis.h"

#include "charts/core/charts_number.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kTickLength = 5;
constexpr double kLeftLabelGap = 10;
constexpr double kBottomLabelGap = 8;
// Keeps the difference of two clamped ends, at most 2e300, within the range of a double.
constexpr double kLargestEnd = 1e300;
// Division leaves 0.07 / 0.01 a hair above 7: such a quotient is whole.
constexpr double kWholeTolerance = 1e-9;
constexpr double kSameEndsTolerance = 1e-12;
constexpr double kRelativeWidening = 1e-6;

ChartsLabelOptions AxisLabelOptions(const ChartsAxisSettings& settings)
{
    return ChartsLabelOptions(settings.GetLabelTextSettings(), false, ChartsBoxSettings(kChartsWhite, 0.0));
}

double ForgivingCeil(double quotient)
{
    const double nearest = std::round(quotient);
    if (std::fabs(quotient - nearest) <= kWholeTolerance * std::max(1.0, std::fabs(quotient)))
        return nearest;
    return std::ceil(quotient);
}

// The mirror case: a quotient a hair below 3 gives 3, not 2.
double ForgivingFloor(double quotient)
{
    const double nearest = std::round(quotient);
    if (std::fabs(quotient - nearest) <= kWholeTolerance * std::max(1.0, std::fabs(quotient)))
        return nearest;
    return std::floor(quotient);
}

} // namespace

ChartsAxis::ChartsAxis(std::string id, const ChartsAxisSettings& settings)
    : ChartsElement(std::shared_ptr<ChartTooltipProvider>()), settings_(settings), id_(std::move(id))
{
}

void ChartsAxis::SetLabels(const std::vector<std::wstring>& texts)
{
    const ChartsLabelOptions options = AxisLabelOptions(settings_);
    std::vector<ChartsLabel> labels;
    labels.reserve(texts.size());
    for (const std::wstring& text : texts)
        labels.emplace_back(text, options);
    labels_.Assign(labels.begin(), labels.end());
}

// A label type other than 0 adds a closing tick: four labels between ticks need five.
unsigned ChartsAxis::TickCount() const
{
    return static_cast<unsigned>(labels_.size()) + (settings_.GetLabelType() != 0 ? 1 : 0);
}

double ChartsAxis::TickSpacing() const
{
    double length = 0;
    if (settings_.IsLeft())
        length = start_.y - end_.y;
    else if (settings_.IsBottom())
        length = end_.x - start_.x;
    else
        return 0;
    // Counts the gaps the axis line is divided into: those between ticks, plus one for each margin
    // that is set. Four labels of type 1 without margins give 0 + 1 + 4 - 1 = 4 gaps, so an axis
    // 400 long has a spacing of 100. The signed type lets an axis without labels reach -1 instead
    // of wrapping round.
    const long intervals = (settings_.GetStartMargin() == 1 ? 1 : 0) + (settings_.GetLabelType() != 0 ? 1 : 0) +
                           static_cast<long>(labels_.size()) - (settings_.GetEndMargin() != 1 ? 1 : 0);
    if (intervals <= 0)
        return 0;
    return length / static_cast<double>(intervals);
}

double ChartsAxis::StartOffset() const
{
    return settings_.GetStartMargin() == 1 ? TickSpacing() : 0;
}

// Accepts an index past the last tick, which the grid uses for the line at the end margin.
ChartsPoint ChartsAxis::TickPosition(unsigned index) const
{
    const double spacing = TickSpacing();
    const double offset = StartOffset();
    if (settings_.IsLeft())
        return {start_.x, start_.y - index * spacing - offset};
    if (settings_.IsBottom())
        return {start_.x + index * spacing + offset, start_.y};
    return {};
}

// Fraction 0 is the start and 1 the end; values outside land on the extended line.
ChartsPoint ChartsAxis::PointAt(double fraction) const
{
    if (settings_.IsLeft())
        return {start_.x, start_.y - (start_.y - end_.y) * fraction};
    if (settings_.IsBottom())
        return {start_.x + (end_.x - start_.x) * fraction, start_.y};
    return {};
}

void ChartsAxis::SetEnds(ChartsPoint start, ChartsPoint end)
{
    start_ = start;
    end_ = end;
}

void ChartsAxis::PlaceLabels()
{
    const double spacing = TickSpacing();
    const double offset = StartOffset();
    const bool between = settings_.GetLabelType() == 1;
    for (size_t i = 0; i < labels_.size(); ++i) {
        ChartsLabel& label = labels_[i];
        const ChartsSize size = label.GetSize();
        if (settings_.IsLeft()) {
            double y = start_.y - i * spacing - size.height / 2 - offset;
            if (between)
                y -= spacing / 2;
            label.SetPosition({start_.x - kLeftLabelGap - size.width, y});
        } else if (settings_.IsBottom()) {
            // Subtracting half the width centres the label on its tick. With start 50, spacing
            // 100, no offset and width 30, label 1 begins at 50 + 100 - 15 = 135, or at 185 when
            // labels stand between ticks.
            double x = start_.x + i * spacing - size.width / 2 + offset;
            if (between)
                x += spacing / 2;
            label.SetPosition({x, start_.y + kBottomLabelGap});
        } else {
            label.SetPosition({});
        }
    }
}

void ChartsAxis::Draw(ChartsCanvas& canvas) const
{
    const ChartsStrokeSettings pen(settings_.GetLineColour(), settings_.GetLineWidth(), kPenStyleSolid);
    const double overhang = settings_.GetOverhang();
    if (settings_.IsLeft()) {
        canvas.StrokeLine(start_, {end_.x, end_.y - overhang}, pen);
        for (unsigned i = 0; i < TickCount(); ++i) {
            const ChartsPoint tick = TickPosition(i);
            canvas.StrokeLine({start_.x - kTickLength, tick.y}, {start_.x, tick.y}, pen);
        }
    } else if (settings_.IsBottom()) {
        canvas.StrokeLine(start_, {end_.x + overhang, end_.y}, pen);
        for (unsigned i = 0; i < TickCount(); ++i) {
            const ChartsPoint tick = TickPosition(i);
            canvas.StrokeLine({tick.x, start_.y}, {tick.x, start_.y + kTickLength}, pen);
        }
    }
    labels_.DrawAll(canvas);
}

ChartsCategoricalAxis::ChartsCategoricalAxis(std::string id, const std::vector<std::wstring>& labels,
                                             const ChartsAxisSettings& settings)
    : ChartsAxis(std::move(id), settings)
{
    SetLabels(labels);
}

std::shared_ptr<ChartsAxis> ChartsCategoricalAxis::Make(std::string id, const std::vector<std::wstring>& labels,
                                                        const ChartsAxisSettings& settings)
{
    return std::make_shared<ChartsCategoricalAxis>(std::move(id), labels, settings);
}

ChartsNumericalRange ComputeNumericalRange(double minimum, double maximum, const ChartsAxisSettings& settings)
{
    // Fixed ends replace the data's ends first, so they pass through the same checks, swap and
    // rounding as measured values.
    if (settings.GetStartMode() == 1)
        minimum = settings.GetStartValue();
    if (settings.GetEndMode() == 1)
        maximum = settings.GetEndValue();
    if (!std::isfinite(minimum))
        minimum = std::isfinite(maximum) ? maximum : 0;
    if (!std::isfinite(maximum))
        maximum = minimum;
    minimum = std::clamp(minimum, -kLargestEnd, kLargestEnd);
    maximum = std::clamp(maximum, -kLargestEnd, kLargestEnd);
    // A fixed start may lie above the data's maximum.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // Equal ends widen by half a unit; ends a few units of the last place
    // apart count as equal, and next to large magnitudes half a unit would
    // vanish, so the widening grows with them.
    if (maximum - minimum <= std::max(std::fabs(minimum), std::fabs(maximum)) * kSameEndsTolerance) {
        const double half = std::max(0.5, std::fabs(maximum) * kRelativeWidening);
        minimum = maximum - half;
        maximum = maximum + half;
    }

    ChartsNumericalRange range;
    const double span = maximum - minimum;
    // The largest power of ten not above the span: ends 3 and 47 give span 44 and step 10, so the
    // range becomes 0 to 50 in 5 steps.
    range.step = std::pow(10.0, std::floor(std::log10(span)));
    // The power of ten below the smallest spans underflows to 0.
    if (!(range.step > 0))
        range.step = span;
    // log10 may land a hair beside a whole power: keep span / step in [1, 10),
    // so the axis has at most 12 labels.
    else if (span / range.step >= 10)
        range.step *= 10;
    else if (span / range.step < 1)
        range.step /= 10;
    const double top = ForgivingCeil(maximum / range.step) * range.step;
    const double bottom = ForgivingFloor(minimum / range.step) * range.step;
    // Adding 0.0 turns a negative zero into a plain one.
    range.minimum = bottom + 0.0;
    range.maximum = top + 0.0;
    range.steps = static_cast<unsigned>(std::lround((top - bottom) / range.step));
    return range;
}

ChartsNumericalAxis::ChartsNumericalAxis(std::string id, double minimum, double maximum,
                                         const ChartsAxisSettings& settings)
    : ChartsAxis(std::move(id), settings), range_(ComputeNumericalRange(minimum, maximum, settings))
{
    std::vector<std::wstring> texts;
    texts.reserve(range_.steps + 1);
    // Multiplies instead of adding step after step, so rounding errors do not pile up; n steps
    // need n + 1 labels.
    for (unsigned k = 0; k <= range_.steps; ++k)
        texts.push_back(FormatChartNumber(k * range_.step + range_.minimum + 0.0));
    SetLabels(texts);
}

std::shared_ptr<ChartsAxis> ChartsNumericalAxis::Make(std::string id, double minimum, double maximum,
                                                      const ChartsAxisSettings& settings)
{
    return std::make_shared<ChartsNumericalAxis>(std::move(id), minimum, maximum, settings);
}

} // namespace charts
