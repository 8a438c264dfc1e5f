/*
 * Registers a command that builds a spline table from a point text, evaluates it at one x and
 * prints the result.
 */
#include "probe.h"

#include "zk/spline/c_locale_number.h"
#include "zk/spline/spline_table.h"

#include <cstdio>
#include <limits>

namespace {

using zkprobe::Args;
using zkprobe::Command;

std::wstring NumberText(double value)
{
    // The longest text, such as -1.234567890123456e-308, takes 23 characters and the closing zero.
    char text[40];
    std::snprintf(text, sizeof text, "%.16g", value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

int EvaluateSplineCommand(const Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"spline takes a point text and an x");
    wchar_t* end = nullptr;
    const double x = zk::ReadCLocaleDouble(args[1].c_str(), &end);
    // An unmoved end pointer means that no number was read; the second test refuses leftovers, as
    // in "1.5z".
    if (end == args[1].c_str() || *end != L'\0')
        return zkprobe::UsageError(command, L"x is not a number: " + args[1]);
    zk::SplineTable table;
    if (!table.SetPoints(args[0])) {
        zkprobe::Print(L"refused");
        return zkprobe::kFailure;
    }
    zkprobe::Print(NumberText(table.Evaluate(x, std::numeric_limits<double>::quiet_NaN())));
    return zkprobe::kSuccess;
}

const Command spline{"spline", "POINTS X", {}};
const zkprobe::Registration splineRegistration(
    {spline.words, spline.usage, [](const Args& args) { return EvaluateSplineCommand(spline, args); }});

} // namespace
