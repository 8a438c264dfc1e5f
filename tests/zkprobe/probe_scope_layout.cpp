// The oscilloscope diagram's layout and refresh divider from the command
// line, so that a script can check them against its own arithmetic.
#include "probe.h"

#include "scope/model/scope_diagram_layout.h"
#include "zk/value/number_scan.h"

#include <cwchar>
#include <optional>
#include <string>

namespace {

// Declared ahead because the registrations below name the handlers before their bodies.
int RunScopeLayout(const zkprobe::Command& command, const zkprobe::Args& args);
int RunScopeDivider(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration scopeLayoutRegistration(zkprobe::MakeCommand(
    "scope-layout", "W H LEGEND_W LEGEND_H SCALE_W SCALE_H RECORDS", RunScopeLayout));
const zkprobe::Registration scopeDividerRegistration(
    zkprobe::MakeCommand("scope-divider", "TIME_PER_DIV SAMPLES", RunScopeDivider));

// Accepts a text only if the whole of it is one signed decimal integer within int; otherwise
// returns nullopt, so that each caller words its own usage error. 12 gives 12, while 12x fails
// because the scan stops before the terminator.
std::optional<int> LayoutInteger(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(10));
    if (text.empty() || *scan.end != 0 || scan.status == zk::IntegerScanStatus::OutOfRange)
        return std::nullopt;
    // The comparison is made in 64 bits before narrowing: 2147483648 is refused here, where a
    // direct cast to int would turn it into a negative number.
    const auto value = static_cast<std::int64_t>(scan.bits);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

void PrintRect(const wchar_t* name, const zk::Rect& r)
{
    zkprobe::Print(std::wstring(name) + L" " + std::to_wstring(r.x) + L" " + std::to_wstring(r.y) + L" " +
                   std::to_wstring(r.width) + L" " + std::to_wstring(r.height));
}

int RunScopeLayout(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() != 7)
        return zkprobe::UsageError(command, L"expected seven integers");
    int values[7] = {};
    for (std::size_t i = 0; i < 7; ++i) {
        const std::optional<int> value = LayoutInteger(args[i]);
        if (!value)
            return zkprobe::UsageError(command, L"not an integer: " + args[i]);
        values[i] = *value;
    }
    // The diagram starts at the origin with W by H; then come the legend size, the scale size and
    // the record count, in the order of the usage text. The count goes in unclamped, so the layout
    // sees exactly what was typed.
    const scope::ScopeDiagramLayout layout = scope::LayoutScopeDiagram(
        {0, 0, values[0], values[1]}, {values[2], values[3]}, {values[4], values[5]}, values[6]);
    PrintRect(L"plot", layout.plot);
    PrintRect(L"time", layout.timeLabels);
    PrintRect(L"marker", layout.markerStrip);
    // The print loop needs its own clamp before it indexes the legend cells: -3 prints no legend
    // line, and a count above kDiagramRecords prints kDiagramRecords of them.
    const int records = values[6] < 0 ? 0 : values[6] > scope::kDiagramRecords ? scope::kDiagramRecords : values[6];
    for (int i = 0; i < records; ++i)
        PrintRect(L"legend", layout.legendCells[static_cast<std::size_t>(i)]);
    PrintRect(L"range", layout.rangeBar);
    PrintRect(L"date", layout.dateLine);
    PrintRect(L"scale", layout.scaleStrip);
    zkprobe::Print(L"line " + std::to_wstring(layout.scaleLineHeight));
    return zkprobe::kSuccess;
}

int RunScopeDivider(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected the time per division and the sample count");
    wchar_t* end = nullptr;
    const double timePerDivision = std::wcstod(args[0].c_str(), &end);
    const std::optional<int> samples = LayoutInteger(args[1]);
    // Both arguments are judged together after both parses. The sign test must come before the
    // cast below, since -1 would become 4294967295 as uint32_t.
    if (args[0].empty() || *end != 0 || !samples || *samples < 0)
        return zkprobe::UsageError(command, L"expected a number of seconds and a sample count");
    zkprobe::Print(L"m=" + std::to_wstring(scope::RefreshDivider(timePerDivision,
                                                                  static_cast<std::uint32_t>(*samples))));
    return zkprobe::kSuccess;
}

} // namespace
