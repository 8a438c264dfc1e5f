/*
 * Replays a series of setpoint operations against one SetpointRange and prints what each would
 * write, as the zkprobe command setpoint. One index reads the arguments from left to right: four
 * limits, then options, then operations. An operation other than pos turns into an asked value,
 * SetSetpoint decides what is written, and a written value becomes the current one from which
 * later key operations start. Output is gathered and printed at the end, so a usage error in a
 * late operation leaves no partial result.
 */
#include "probe.h"

#include "panels/model/value_items/setpoint_range.h"
#include "zk/value/number_scan.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using panels::SetpointKey;

// Scans by C-locale rules, so the decimal sign does not follow the machine's settings. The whole
// text must be used and the status must be Ok, so a number the scan flags is refused too.
std::optional<double> ReadSetpointNumber(const std::wstring& text)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), zk::kScanInCLocale);
    if (text.empty() || *scan.end != 0 || scan.status != zk::DoubleScanStatus::Ok)
        return std::nullopt;
    return scan.value;
}

std::optional<int> ReadSetpointWhole(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(0));
    if (text.empty() || *scan.end != 0 || scan.status == zk::IntegerScanStatus::OutOfRange)
        return std::nullopt;
    const auto number = static_cast<int64_t>(scan.bits);
    if (number < -1000000000 || number > 1000000000)
        return std::nullopt;
    return static_cast<int>(number);
}

std::wstring SetpointText(double value)
{
    std::array<char, 64> text{};
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // such as 0.1, and ignores the locale. It needs at most 24 characters for a double, so the
    // buffer cannot run out.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::wstring(text.data(), end);
}

std::optional<SetpointKey> SetpointKeyNamed(const std::wstring& name)
{
    static const std::pair<const wchar_t*, SetpointKey> keys[] = {
        {L"Home", SetpointKey::kHome},   {L"End", SetpointKey::kEnd},      {L"0", SetpointKey::kZero},
        {L"5", SetpointKey::kFive},      {L"Right", SetpointKey::kRight},  {L"Up", SetpointKey::kUp},
        {L"PageUp", SetpointKey::kPageUp}, {L"Left", SetpointKey::kLeft}, {L"Down", SetpointKey::kDown},
        {L"PageDown", SetpointKey::kPageDown},
    };
    for (const auto& [keyName, key] : keys)
        if (name == keyName)
            return key;
    return std::nullopt;
}

// The value a setpoint item writes for each operation, from the document
// setpoint --from on; each written value becomes the document's, as the
// drive reports it back.
int RunSetpoint(const Command& command, const Args& args)
{
    if (args.size() < 4)
        return zkprobe::UsageError(command, L"expected L NN NP H");
    double limits[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> limit = ReadSetpointNumber(args[i]);
        if (!limit)
            return zkprobe::UsageError(command, L"not a number: " + args[i]);
        limits[i] = *limit;
    }
    double current = 0.0;
    int width = 200;
    size_t i = 4;
    // Options are taken only between the limits and the first operation; the first other word ends
    // the loop and i stays on it. A closing --from without a value also ends it and is then
    // reported below as missing its argument.
    for (; i + 1 < args.size() && (args[i] == L"--from" || args[i] == L"--slider-width"); i += 2) {
        if (args[i] == L"--from") {
            const std::optional<double> from = ReadSetpointNumber(args[i + 1]);
            if (!from)
                return zkprobe::UsageError(command, L"not a number: " + args[i + 1]);
            current = *from;
        } else {
            const std::optional<int> pixels = ReadSetpointWhole(args[i + 1]);
            if (!pixels)
                return zkprobe::UsageError(command, L"not a width: " + args[i + 1]);
            width = *pixels;
        }
    }
    const panels::SetpointRange range({limits[0], limits[1], limits[2], limits[3]}, width);
    std::wstring output;
    while (i < args.size()) {
        const std::wstring& op = args[i++];
        if (i == args.size())
            return zkprobe::UsageError(command, L"missing the argument of " + op);
        const std::wstring& argument = args[i++];
        std::wstring line = op + L" " + argument;
        std::optional<double> asked;
        if (op == L"set" || op == L"slider" || op == L"pos") {
            // Both readings are tried up front because the operations differ: 2.5 is a number but
            // not whole, so set accepts it and slider refuses it.
            const std::optional<double> number = ReadSetpointNumber(argument);
            const std::optional<int> position = ReadSetpointWhole(argument);
            if (op == L"set" && number) {
                asked = *number;
            } else if (op == L"slider" && position) {
                asked = range.SliderPositionToValue(*position);
            } else if (op == L"pos" && number) {
                output += line + L" -> " + std::to_wstring(range.ValueToSliderPosition(*number)) + L"\n";
                // A query only: it skips SetSetpoint, so the current value stays as it was.
                continue;
            } else {
                return zkprobe::UsageError(command, L"not a number: " + argument);
            }
        } else if (op == L"key") {
            const std::optional<SetpointKey> key = SetpointKeyNamed(argument);
            if (!key)
                return zkprobe::UsageError(command, L"unknown key " + argument);
            bool ctrl = false;
            bool shift = false;
            // Modifiers follow the key in any order and are added to the echoed line. The loop
            // leaves i on the next operation.
            for (; i < args.size() && (args[i] == L"ctrl" || args[i] == L"shift"); ++i) {
                (args[i] == L"ctrl" ? ctrl : shift) = true;
                line += L" " + args[i];
            }
            asked = range.ValueForKey(*key, ctrl, shift, current);
        } else {
            return zkprobe::UsageError(command, L"unknown operation " + op);
        }
        const std::optional<double> written = range.SetSetpoint(*asked);
        // When nothing is written the current value stays, so the next key starts from the same
        // value as this one.
        if (written)
            current = *written;
        output += line + L" -> " + (written ? SetpointText(*written) : std::wstring(L"nothing")) + L"\n";
    }
    // Drops the last line break. Without operations the output is empty, and pop_back on an empty
    // string is undefined.
    if (!output.empty())
        output.pop_back();
    zkprobe::Print(output);
    return zkprobe::kSuccess;
}

const zkprobe::Registration setpointCommand(zkprobe::MakeCommand(
    "setpoint", "L NN NP H [--from V] [--slider-width W] (set X|slider POS|pos V|key NAME [ctrl] [shift])...",
    RunSetpoint));

} // namespace
