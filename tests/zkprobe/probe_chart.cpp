/*
 * Works out a chart's value axis or a pie's geometry without drawing, and prints the numbers in
 * the charts' own number format. Both handlers take their options first, read the remaining
 * arguments through ParseValues and pass the values to the chart code. The command constants
 * double as the source of the usage message, so handlers and constants refer to each other.
 */
#include "probe.h"

#include "charts/core/charts_axis.h"
#include "charts/core/charts_number.h"
#include "charts/core/charts_theme.h"
#include "charts/core/pie_geometry.h"
#include "zk/format/number_parsing.h"
#include "zk/value/number_parse.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// Declared ahead because the constants below store the handlers, while the handlers use the
// constants in UsageError.
int RunAxis(const Args& args);
int RunPie(const Args& args);

const Command kAxis{"chart axis", "[--zero] VALUE...", RunAxis};
const Command kPie{"chart pie", "WIDTH HEIGHT [--cutout PERCENT] VALUE...", RunPie};
const zkprobe::Registration axisRegistration(kAxis);
const zkprobe::Registration pieRegistration(kPie);

// Appends the numbers and stops at the first argument that is not one, leaving those read before
// it in the vector. An empty range succeeds, so a caller that needs a value has to check for that.
bool ParseValues(Args::const_iterator first, Args::const_iterator last, std::vector<double>& values)
{
    for (auto arg = first; arg != last; ++arg) {
        const zk::DoubleParseResult parsed = zk::ParseDoubleText(*arg, 0.0, zk::kParseInCLocale | zk::kParseSpecialWords);
        if (parsed.error || !parsed.complete)
            return false;
        values.push_back(parsed.value);
    }
    return true;
}

// The value axis over the values, as a bar chart makes it with --zero.
int RunAxis(const Args& args)
{
    const bool zero = !args.empty() && args[0] == L"--zero";
    std::vector<double> values;
    if (!ParseValues(args.begin() + (zero ? 1 : 0), args.end(), values) || values.empty())
        return zkprobe::UsageError(kAxis, L"expected numbers");
    // fmin and fmax pass over NaN; the axis deals with the infinities.
    double minimum = values.front();
    // Starting from the first value works even when it is NaN: for NaN, 2 and 7 the loop arrives
    // at 2 and 7.
    double maximum = values.front();
    for (double value : values) {
        minimum = std::fmin(minimum, value);
        maximum = std::fmax(maximum, value);
    }
    charts::ChartsAxisSettings settings(static_cast<int>(charts::ChartsAxisPosition::Bottom));
    // The range is widened to take in zero and the start is pinned to its lower end. Values 3 and
    // 5 give 0 to 5 with the start at 0; -4 and -2 give -4 to 0 with the start at -4.
    if (zero) {
        minimum = std::min(minimum, 0.0);
        maximum = std::max(maximum, 0.0);
        settings.SetFixedStart(minimum);
    }
    const charts::ChartsNumericalAxis axis("y", minimum, maximum, settings);
    std::wstring line = charts::FormatChartNumber(axis.GetMinValue()) + L".." +
                        charts::FormatChartNumber(axis.GetMaxValue()) + L" step " +
                        charts::FormatChartNumber(axis.GetStep()) + L":";
    for (size_t i = 0; i < axis.GetLabels().size(); ++i)
        line += L" " + axis.GetLabels()[i].GetText();
    zkprobe::Print(line);
    return zkprobe::kSuccess;
}

// The pie's place in a WIDTH x HEIGHT area with the theme's outline, and
// each value's angles in the order given.
int RunPie(const Args& args)
{
    int32_t width = 0, height = 0, cutout = 0;
    if (args.size() < 2 || !zk::ParseWholeLong(args[0], 10, width) || !zk::ParseWholeLong(args[1], 10, height))
        return zkprobe::UsageError(kPie, L"expected the area's width and height");
    // The size check above makes this position valid; with two arguments it is the end.
    auto first = args.begin() + 2;
    if (first != args.end() && *first == L"--cutout") {
        // The option needs a value after it, and a negative one is refused because it is cast to
        // unsigned for the geometry.
        if (first + 1 == args.end() || !zk::ParseWholeLong(*(first + 1), 10, cutout) || cutout < 0)
            return zkprobe::UsageError(kPie, L"expected a cutout percentage");
        first += 2;
    }
    std::vector<double> values;
    // Unlike the axis, the pie accepts an empty list of values.
    if (!ParseValues(first, args.end(), values))
        return zkprobe::UsageError(kPie, L"expected numbers");

    // The outline comes from the global theme, so the printed geometry changes when the theme's
    // outline width does.
    const unsigned outline = charts::ChartsGlobalTheme()->PieChartOptions()->GetOutlineWidth();
    const charts::PieGeometry geometry =
        charts::ComputePieGeometry({width, height}, outline, static_cast<unsigned>(cutout));
    using charts::FormatChartNumber;
    zkprobe::Print(L"centre " + FormatChartNumber(geometry.cx) + L" " + FormatChartNumber(geometry.cy) + L" r " +
                   FormatChartNumber(geometry.radius) + L" inner " + FormatChartNumber(geometry.innerRadius));
    for (const charts::PieSpan& span : charts::ComputePieSpans(values))
        zkprobe::Print(FormatChartNumber(span.start) + L" " + FormatChartNumber(span.end));
    return zkprobe::kSuccess;
}

} // namespace
