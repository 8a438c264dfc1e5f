/*
 * Three probe commands run the value display format, the meter scale and the meter motion on
 * command-line input and print what comes out. Each handler checks its argument count before it
 * touches an argument, turns bad input into a usage error, and otherwise prints and returns
 * success. Numbers enter through one shared parser, so limits, targets and values alike may be
 * infinite or not a number. The registrations at the end run during static initialization and tie
 * each name to its handler.
 */
#include "probe.h"

#include "zk/controls/meter_scale.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/number_parsing.h"
#include "zk/property/property_map.h"
#include "zk/text_encoding/utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cwchar>
#include <limits>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// Numbers also as "nan", "inf" and "-inf", which the checks feed in.
bool ParseControlNumber(const std::wstring& text, double& value)
{
    // The match is exact and case-sensitive; other spellings, such as "NaN" or "+inf", are left to
    // ParseWholeDouble.
    if (text == L"nan") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == L"inf" || text == L"-inf") {
        value = text[0] == L'-' ? -INFINITY : INFINITY;
        return true;
    }
    return zk::ParseWholeDouble(text, value);
}

// Fifteen significant digits drop binary rounding noise: the sum 0.1 + 0.2 prints as 0.3, not
// 0.30000000000000004.
std::wstring ExactNumber(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.15g", value);
    return buffer;
}

// Stops at the first null, array or nested object, with the earlier keys already in the map, so a
// caller must discard the map on false.
bool FillMap(const nlohmann::json& object, zk::PropertyMap& map)
{
    if (!object.is_object())
        return false;
    for (const auto& [key, value] : object.items()) {
        const std::wstring name = zk::Utf8ToWide(key);
        // The order of the tests picks the stored type: 5 becomes a long, while 5.0 and
        // 3000000000, which is above INT32_MAX, become doubles.
        if (value.is_string())
            map.SetString(name, zk::Utf8ToWide(value.get<std::string>()));
        else if (value.is_boolean())
            map.SetBool(name, value.get<bool>());
        else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
            map.SetLong(name, static_cast<int32_t>(value.get<int64_t>()));
        else if (value.is_number())
            map.SetDouble(name, value.get<double>());
        else
            return false;
    }
    return true;
}

int DisplayFormat(const Command& command, const Args& args)
{
    double value = 0.0;
    if (args.size() != 2 || !ParseControlNumber(args[1], value))
        return zkprobe::UsageError(command, L"display-format takes a JSON property object and a number");
    // The last argument turns exceptions off, so malformed text yields a discarded value that is
    // tested below.
    const auto json = nlohmann::json::parse(zk::WideToUtf8(args[0]), nullptr, false);
    zk::PropertyMap map;
    if (json.is_discarded() || !FillMap(json, map))
        return zkprobe::UsageError(command, L"the properties are not a flat JSON object");
    zkprobe::Print(zk::ValueDisplayFormat(map).FormatDouble(value));
    return zkprobe::kSuccess;
}

int MeterScale(const Command& command, const Args& args)
{
    double lo = 0.0;
    double hi = 0.0;
    int32_t height = 0;
    int32_t zeroDot = 0;
    if (args.size() != 4 || !ParseControlNumber(args[0], lo) || !ParseControlNumber(args[1], hi) ||
        !zk::ParseWholeLong(args[2], 10, height) || !zk::ParseWholeLong(args[3], 10, zeroDot))
        return zkprobe::UsageError(command, L"meter-scale takes two limits, a height and the width of \"0.\"");
    const zk::MeterScale s = zk::AutoScale(lo, hi, height, zeroDot);
    zkprobe::Print(L"start=" + ExactNumber(s.startValue) + L" end=" + ExactNumber(s.endValue) + L" increment=" +
                   ExactNumber(s.markerIncrement) + L" thin=" + std::to_wstring(s.thinFactor) + L" medium=" +
                   std::to_wstring(s.mediumFactor) + L" thick=" + std::to_wstring(s.thickFactor) +
                   L" text_factor=" + std::to_wstring(s.textFactor) + L" text_precision=" +
                   std::to_wstring(s.textPrecision));
    return zkprobe::kSuccess;
}

int MeterSteps(const Command& command, const Args& args)
{
    double from = 0.0;
    double to = 0.0;
    double span = 0.0;
    if ((args.size() != 2 && args.size() != 3) || !ParseControlNumber(args[0], from) || !ParseControlNumber(args[1], to) ||
        (args.size() == 3 && !ParseControlNumber(args[2], span)))
        return zkprobe::UsageError(command, L"meter-steps takes a start, a target and optionally the scale's span");
    // Without a span the distance travelled stands in for it: from 20 to 50 gives 30, and so does
    // 50 to 20.
    if (args.size() == 2)
        span = std::fabs(to - from);
    zk::MeterMotion motion;
    motion.SetSpan(span);
    // The motion is first run to rest at the start value without printing, so the steps shown
    // below belong to the move to the target alone.
    motion.SetTarget(from);
    while (!motion.Tick()) {
    }
    motion.SetTarget(to);
    int ticks = 0;
    bool atRest = false;
    // The tick that reports rest is printed and counted too, so the count equals the number of
    // values printed and is at least one.
    while (!atRest) {
        atRest = motion.Tick();
        ++ticks;
        zkprobe::Print(ExactNumber(motion.GetCurrent()));
    }
    zkprobe::Print(L"rest after " + std::to_wstring(ticks) + L" ticks");
    return zkprobe::kSuccess;
}

const zkprobe::Registration displayFormat(zkprobe::MakeCommand("display-format", "JSON VALUE", DisplayFormat));
const zkprobe::Registration meterScale(zkprobe::MakeCommand("meter-scale", "LO HI HEIGHT ZERO_DOT_WIDTH", MeterScale));
const zkprobe::Registration meterSteps(zkprobe::MakeCommand("meter-steps", "FROM TO [SPAN]", MeterSteps));

} // namespace
