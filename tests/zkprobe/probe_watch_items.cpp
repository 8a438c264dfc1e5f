/*
 * Two commands that print what the watch item panels compute: the rows of the error list for two
 * pairs of words, and the column sizes for a number of values. The error command reads its words
 * and options, installs services that carry the chosen access level, and only then asks for the
 * rows and their texts. The column command chooses between the pane's and the frame's sizes.
 * Numbers in both go through ReadWord, so they share one rule for what counts as a number.
 */
#include "probe.h"

#include "drives/dravik/document/dravik_parameter_templates.h"
#include "panels/model/watch_items/actual_value_columns.h"
#include "panels/model/watch_items/error_list_rows.h"
#include "zk/app/headless_app_services.h"
#include "zk/value/number_scan.h"

#include <optional>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// A quiet run at the access level the error texts are shown for.
class WatchProbeServices : public zk::HeadlessAppServices {
public:
    // Read anew on each GetAccessLevel call. The --level option changes it before the services are
    // installed.
    int level = zk::kStartAccessLevel;
    int GetAccessLevel() const override { return level; }
};

std::optional<uint32_t> ReadWord(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::UnsignedRules(0));
    // The whole text has to be used up, so 12x is refused, and a leading minus is turned away
    // before the bits are looked at. The largest value let through is 4294967295, which keeps the
    // cast below from cutting anything off.
    if (text.empty() || text[0] == L'-' || *scan.end != 0 || scan.status != zk::IntegerScanStatus::Ok ||
        scan.bits > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<uint32_t>(scan.bits);
}

// error-rows E1 W1 E2 W2 [--solvane] [--sidebar] [--level N]
int RunErrorRows(const Command& command, const Args& args)
{
    if (args.size() < 4)
        return zkprobe::UsageError(command, L"expected E1 W1 E2 W2");
    uint32_t words[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        const auto word = ReadWord(args[i]);
        if (!word)
            return zkprobe::UsageError(command, L"not a 32-bit word: " + args[i]);
        words[i] = *word;
    }
    panels::ErrorListRowsOptions options;
    WatchProbeServices services;
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == L"--solvane") {
            // A Solvane drive's error words: one code in the second word.
            options.errorCode = true;
        } else if (args[i] == L"--sidebar") {
            options.sideBar = true;
        } else if (args[i] == L"--level" && i + 1 < args.size()) {
            // Takes the value and steps over it, so the loop does not read it as an option. A
            // --level at the very end has no value and is reported as an unknown argument.
            const auto level = ReadWord(args[++i]);
            if (!level || *level > 255)
                return zkprobe::UsageError(command, L"not an access level: " + args[i]);
            services.level = static_cast<int>(*level);
        } else {
            return zkprobe::UsageError(command, L"unknown argument: " + args[i]);
        }
    }
    // The installation refers to services, which is declared earlier and therefore destroyed
    // later. It stays in force until the return, so the rows and the error texts are both made at
    // the chosen level.
    const zk::AppServicesInstallation installation(services);
    // The order changes here: arguments come as E1 W1 E2 W2, but ErrorWords takes both W words
    // first and then both E words. Arguments 1 2 3 4 become {2, 4, 1, 3}.
    const panels::ErrorWords errorWords{words[1], words[3], words[0], words[2]};
    const panels::ErrorList list = panels::ErrorListRows(errorWords, options);
    zkprobe::Print(L"count=" + std::to_wstring(list.count) + L" reset=" + (list.resetEnabled ? L"1" : L"0"));
    dravik::DravikParameterTemplates templates;
    for (const panels::ErrorRow& row : list.rows) {
        std::wstring line;
        switch (row.kind) {
        case panels::ErrorRowKind::kNoError:
            line = L"- plain";
            break;
        case panels::ErrorRowKind::kErrorCode:
            // A code is printed as a bare number; only rows of the error number kind look up a
            // text.
            line = std::to_wstring(row.number) + L" code";
            break;
        case panels::ErrorRowKind::kErrorNumber:
            line = std::to_wstring(row.number) + (row.bold ? L" bold " : L" plain ") + templates.GetErrorText(row.number);
            if (row.warning)
                line += L" (Warning)";
            break;
        }
        zkprobe::Print(line);
    }
    return zkprobe::kSuccess;
}

// actual-columns N [--pane]
int RunActualColumns(const Command& command, const Args& args)
{
    // The size is tested before args[1] is read, so a single argument never reaches past the end.
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != L"--pane"))
        return zkprobe::UsageError(command, L"expected N [--pane]");
    const auto count = ReadWord(args[0]);
    if (!count)
        return zkprobe::UsageError(command, L"not a count: " + args[0]);
    const std::vector<size_t> sizes =
        args.size() == 2 ? panels::PaneColumnSizes(*count) : panels::FrameColumnSizes(*count);
    std::wstring line;
    // A space goes before each size but the first: 40 and 60 give "40 60". With no sizes an empty
    // line is printed.
    for (size_t size : sizes)
        line += (line.empty() ? L"" : L" ") + std::to_wstring(size);
    zkprobe::Print(line);
    return zkprobe::kSuccess;
}

const zkprobe::Registration errorRowsRegistration(
    zkprobe::MakeCommand("error-rows", "E1 W1 E2 W2 [--solvane] [--sidebar] [--level N]", RunErrorRows));
const zkprobe::Registration actualColumnsRegistration(
    zkprobe::MakeCommand("actual-columns", "N [--pane]", RunActualColumns));

} // namespace
