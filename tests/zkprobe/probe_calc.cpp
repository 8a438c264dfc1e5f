/*
 * Evaluates a formula or a spline at one point and prints the number. Both handlers read their
 * numbers through NumberArgument, fill a table from the arguments, evaluate it and print through
 * NumberText. Malformed arguments exit with kUsage; a formula or point text that the library
 * refuses prints a short line on standard output and exits with kFailure.
 */
#include "probe.h"

#include "zk/rpn/rpn_calculator.h"
#include "zk/rpn/rpn_variable_table.h"
#include "zk/spline/spline_table.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_scan.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace {

using zkprobe::Args;
using zkprobe::Command;

std::wstring NumberText(double value)
{
    char text[40];
    // Sixteen significant digits print 0.1 as "0.1", where seventeen would show
    // 0.10000000000000001. The longest finite result, such as -1.234567890123456e-308, has 23
    // characters.
    std::snprintf(text, sizeof text, "%.16g", value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A number argument, read in the "C" locale; none when it is not a whole number.
std::optional<double> NumberArgument(const std::wstring& text)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), zk::kScanInCLocale);
    // The scan must end at the terminator, so "1.5x" is refused instead of read as 1.5.
    if (scan.status == zk::DoubleScanStatus::NoNumber || *scan.end != L'\0')
        return std::nullopt;
    return scan.value;
}

int EvaluateFormulaCommand(const Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"rpn takes a formula");
    zk::RPNVariableTable variables;
    for (size_t i = 1; i < args.size(); ++i) {
        // Without an equals sign the name is the whole argument, but the value stays empty, so the
        // assignment is refused.
        const size_t equals = args[i].find(L'=');
        const auto variable = zk::RPNVariableTable::ParseName(zk::WideToUtf8(args[i].substr(0, equals)));
        const auto value = equals == std::wstring::npos ? std::nullopt : NumberArgument(args[i].substr(equals + 1));
        if (!variable || !value)
            return zkprobe::UsageError(command, L"not a variable assignment: " + args[i]);
        variables.SetProperty(variable->id, variable->key, *value);
    }
    zk::RPNCalculator calculator;
    if (!calculator.Parse(zk::WideToUtf8(args[0]).c_str(), &variables)) {
        zkprobe::Print(L"parse-error line=" + std::to_wstring(calculator.GetErrorLine()) +
                       L" col=" + std::to_wstring(calculator.GetErrorColumn()));
        return zkprobe::kFailure;
    }
    const zk::RPNResult result = calculator.Evaluate(&variables, nullptr);
    if (!result.Succeeded()) {
        zkprobe::Print(L"eval-error");
        return zkprobe::kFailure;
    }
    zkprobe::Print(NumberText(result.value));
    return zkprobe::kSuccess;
}

int EvaluateSplineCommand(const Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"spline takes a point text and an x");
    const auto x = NumberArgument(args[1]);
    if (!x)
        return zkprobe::UsageError(command, L"x is not a number: " + args[1]);
    zk::SplineTable table;
    if (!table.SetPoints(args[0])) {
        zkprobe::Print(L"refused");
        return zkprobe::kFailure;
    }
    zkprobe::Print(NumberText(table.Evaluate(*x, std::numeric_limits<double>::quiet_NaN())));
    return zkprobe::kSuccess;
}

// Serves the usage message, so its run stays empty. It stands before the registration because
// objects in one file are initialised in order, and the registration copies its words and usage.
const Command rpn{"rpn", "FORMULA [NAME=VALUE...]", {}};
const zkprobe::Registration rpnRegistration(
    {rpn.words, rpn.usage, [](const Args& args) { return EvaluateFormulaCommand(rpn, args); }});

const Command spline{"spline", "POINTS X", {}};
const zkprobe::Registration splineRegistration(
    {spline.words, spline.usage, [](const Args& args) { return EvaluateSplineCommand(spline, args); }});

} // namespace
