/*
 * Holds the rules an XY graph applies to its settings: where the y maximum comes from, the ASCII
 * form of a formula, the x positions of a curve and the shortest usable trace interval. The
 * functions keep no state, and the sample limit is shared with the time graph through
 * BoundedCurvePairs.
 */
#include "panels/model/watch_items/xy_graph_rules.h"

#include "panels/model/watch_items/time_graph_track.h"
#include "zk/value/number_parse.h"

#include <cmath>
#include <limits>

namespace panels {

YMaxSource ReadYMaxSource(std::wstring_view attribute)
{
    YMaxSource source;
    if (!attribute.starts_with(kParameterPrefix))
        return source;
    source.fromParameter = true;
    const std::wstring number(attribute.substr(kParameterPrefix.size()));
    const zk::Int64ParseResult parsed = zk::ParseInt64Text(number, 0, 0);
    // After the prefix, a bad number still leaves fromParameter true, with id at its default. The
    // range check has to precede the narrowing cast.
    if (number.empty() || parsed.error || !parsed.complete || !parsed.digits || parsed.value < 0 ||
        parsed.value > std::numeric_limits<NativeID>::max())
        return source;
    source.id = static_cast<NativeID>(parsed.value);
    return source;
}

std::string FormulaToAscii(std::wstring_view formula)
{
    std::string ascii;
    ascii.reserve(formula.size());
    for (wchar_t c : formula)
        ascii.push_back(static_cast<uint32_t>(c) > 127 ? '_' : static_cast<char>(c));
    return ascii;
}

std::vector<double> CurveXPositions(double minimum, double maximum, uint32_t samples)
{
    const uint32_t count = BoundedCurvePairs(samples);
    std::vector<double> xs;
    // One sample would make the divisor below zero.
    if (count < 2)
        return xs;
    // Both ends are included: 5 samples from 0 to 10 give a step of 2.5.
    const double step = (maximum - minimum) / (count - 1);
    xs.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        xs.push_back(i * step + minimum);
    return xs;
}

bool TraceIntervalUsable(double seconds)
{
    return std::isfinite(seconds) && seconds >= kMinimumTraceInterval;
}

} // namespace panels
