/*
 * Turns a value and its maximum into a bar length and a caption, and compares two sets of inputs
 * so that a caller can skip both when nothing shown would differ.
 */
#include "panels/model/value_items/bar_graph_item_rules.h"

#include "panels/model/value_items/value_item_rules.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/value_format.h"

#include <algorithm>
#include <cmath>

namespace panels {

uint32_t BarGraphFill(double value, double maximum)
{
    // Written as a negation so that a NaN maximum also ends here.
    if (!(maximum > 0.0))
        return 0;
    // A value of 50 against 200 gives 2500.
    const double scaled = value * kBarGraphScale / maximum;
    if (std::isnan(scaled) || scaled <= 0.0)
        return 0;
    // Tested before the cast, because converting an infinite or too large double to an integer is
    // undefined.
    if (scaled >= kBarGraphScale)
        return kBarGraphScale;
    return static_cast<uint32_t>(scaled);
}

std::wstring BarGraphText(double value, int32_t precision, int32_t width, std::wstring_view unit)
{
    // Bounded as every display control bounds them, so no property asks for
    // an unbounded text.
    precision = std::min(precision, zk::ValueDisplayFormat::kMaxPrecision);
    // Only the upper end is bounded, so a negative width stays automatic.
    width = std::min(width, zk::ValueDisplayFormat::kMaxWidth);
    return zk::FormatDoubleValue(value, precision, width, unit, L"", zk::kValueUnitSeparator, L"");
}

bool SameBarGraphInputs(const BarGraphInputs& a, const BarGraphInputs& b)
{
    return IsSameShownNumber(a.value, b.value) && IsSameShownNumber(a.maximum, b.maximum) &&
           a.precision == b.precision && a.width == b.width && a.unit == b.unit;
}

} // namespace panels
