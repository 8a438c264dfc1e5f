/*
 * Registers three commands that put a value through the library's formatting and print the result:
 * a number with automatic decimals, a number with fixed decimals and a unit, and a time. Each
 * checks its argument count before it parses, and answers bad input with a usage error.
 */
#include "probe.h"

#include "zk/format/number_parsing.h"
#include "zk/format/time_value_format.h"
#include "zk/format/value_format.h"
#include "zk/value/number_parse.h"


namespace {

using zkprobe::Args;
using zkprobe::Command;

// The whole text must be a decimal number: "12x" is refused because the parse is not complete. The
// value is written even on failure, so test the result first.
bool ParseWholeInt64(const std::wstring& text, int64_t& value)
{
    const zk::Int64ParseResult result = zk::ParseInt64Text(text, 10, 0);
    value = result.value;
    return result.digits && result.complete && !result.error;
}

int FormatAuto(const Command& command, const Args& args)
{
    double value = 0.0;
    if (args.size() != 1 || !zk::ParseWholeDouble(args[0], value))
        return zkprobe::UsageError(command, L"format auto takes one number");
    // The first -1 stands where format fixed passes its count of decimals; that command refuses
    // negative counts, so it cannot end up here.
    zkprobe::Print(zk::FormatDoubleValue(value, -1, -1, L"", zk::kValueUnitSeparator, zk::kValueUnitSeparator, L""));
    return zkprobe::kSuccess;
}

int FormatFixed(const Command& command, const Args& args)
{
    double value = 0.0;
    int32_t decimals = 0;
    if (args.size() != 3 || !zk::ParseWholeDouble(args[0], value) || !zk::ParseWholeLong(args[1], 10, decimals) ||
        decimals < 0)
        return zkprobe::UsageError(command, L"format fixed takes a number, a count of decimals and a unit");
    zkprobe::Print(
        zk::FormatDoubleValue(value, decimals, -1, args[2], zk::kValueUnitSeparator, zk::kValueUnitSeparator, L""));
    return zkprobe::kSuccess;
}

int FormatTime(const Command& command, const Args& args)
{
    int64_t ticks = 0;
    if (args.size() != 1 || !ParseWholeInt64(args[0], ticks))
        return zkprobe::UsageError(command, L"format time takes a time in units of 100 ns");
    // One second is 10,000,000 ticks.
    zkprobe::Print(zk::TimeValueFormat().Format(ticks));
    return zkprobe::kSuccess;
}

const zkprobe::Registration formatAuto(zkprobe::MakeCommand("format auto", "VALUE", FormatAuto));
const zkprobe::Registration formatFixed(zkprobe::MakeCommand("format fixed", "VALUE DECIMALS UNIT", FormatFixed));
const zkprobe::Registration formatTime(zkprobe::MakeCommand("format time", "TICKS", FormatTime));

} // namespace
