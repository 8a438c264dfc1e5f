/*
 * Reads a schematic layout file and prints its header values, the scale for a picture in a host of
 * a given size, and one line per control. The options are read first; the language then takes part
 * in choosing which variant of the file is opened. A file that is missing or broken, or lacks a
 * description or background, ends the command with a message of its own. Controls of unknown type
 * are reported but do not fail it.
 */
#include "probe.h"

#include "app/panes/schematic_layout.h"
#include "panels/model/items/control_item_type_names.h"
#include "zk/value/number_scan.h"

#include <climits>
#include <cwchar>
#include <optional>

namespace {

using zkprobe::Args;
using zkprobe::Command;

std::wstring ShortNumber(double value)
{
    // %g keeps six significant digits and drops trailing zeros: 1.0 prints as 1 and 0.12345678 as
    // 0.123457.
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", value);
    return text;
}

// A whole decimal text from 1 up to INT_MAX.
std::optional<int> SchematicProbeSide(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(10));
    // Refuses 0, -5, 12px and 2147483648. What is left fits an int, so the cast below is exact.
    if (scan.status != zk::IntegerScanStatus::Ok || *scan.end != L'\0' || scan.negative || scan.bits == 0 ||
        scan.bits > INT_MAX)
        return std::nullopt;
    return static_cast<int>(scan.bits);
}

struct SchematicProbeOptions {
    std::wstring language;
    std::wstring file;
    // Empty until given; the reader fills them in pairs of width and height.
    std::optional<int> pictureWidth, pictureHeight, hostWidth, hostHeight;
    bool fixed = false;
};

// Empty when the arguments were read, else the problem.
std::wstring ReadSchematicProbeOptions(const Args& args, SchematicProbeOptions& options)
{
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--lang" && i + 1 < args.size()) {
            options.language = args[++i];
        } else if ((args[i] == L"--picture" || args[i] == L"--host") && i + 2 < args.size()) {
            // Noted before ++i moves off the option. The next two lines take the width and then
            // the height, so --picture 800 600 uses up three arguments.
            const bool picture = args[i] == L"--picture";
            (picture ? options.pictureWidth : options.hostWidth) = SchematicProbeSide(args[++i]);
            (picture ? options.pictureHeight : options.hostHeight) = SchematicProbeSide(args[++i]);
            if (!(picture ? options.pictureHeight && options.pictureWidth : options.hostHeight && options.hostWidth))
                return L"sizes are two whole numbers above 0";
        } else if (args[i] == L"--fixed") {
            options.fixed = true;
        } else if (options.file.empty()) {
            // The first text that matches no option is the file; a second one is an error.
            options.file = args[i];
        } else {
            return L"schematic-layout takes one file";
        }
    }
    if (options.file.empty())
        return L"schematic-layout needs a file";
    // Each pair is complete by now or has returned an error, so comparing the widths covers the
    // heights too.
    if (options.pictureWidth.has_value() != options.hostWidth.has_value())
        return L"--picture and --host go together";
    return {};
}

int ReadSchematicLayout(const Command& command, const Args& args)
{
    SchematicProbeOptions options;
    if (const std::wstring problem = ReadSchematicProbeOptions(args, options); !problem.empty())
        return zkprobe::UsageError(command, problem);

    const std::wstring path = schematic::ChooseLanguageVariant(options.file, options.language);
    const schematic::Reading reading = schematic::ReadLayout(path);
    // The results listed after kRead all return, so the layout is used below only when it was read
    // in full.
    switch (reading.result) {
    case schematic::ReadResult::kRead:
        break;
    case schematic::ReadResult::kBroken:
        zkprobe::PrintError(L"E1001 line " + std::to_wstring(reading.parse.line) + L" column " +
                            std::to_wstring(reading.parse.column) + L": " + zk::XmlErrorText(reading.parse));
        return zkprobe::kFailure;
    case schematic::ReadResult::kMissing:
        zkprobe::PrintError(L"zkprobe: no layout '" + path + L"'");
        return zkprobe::kFailure;
    case schematic::ReadResult::kNoDescription:
        zkprobe::PrintError(L"zkprobe: '" + path + L"' has no description");
        return zkprobe::kFailure;
    case schematic::ReadResult::kNoBackground:
        zkprobe::PrintError(L"zkprobe: '" + path + L"' has no background");
        return zkprobe::kFailure;
    }
    const schematic::Layout& layout = reading.layout;
    zkprobe::Print(L"read=" + path + L" name=" + layout.name + L" background=" + layout.background +
                   L" scaling=" + (layout.autoScaling ? L"auto" : L"off") + L" min=" + ShortNumber(layout.minScale) +
                   L" max=" + ShortNumber(layout.maxScale) + L" controls=" + std::to_wstring(layout.controls.size()));
    // The width stands for all four sides: the option reader refuses half a pair, or one pair
    // without the other, so the dereferences below are valid.
    if (options.pictureWidth) {
        // As the pane does it: without auto scaling, or in a host without
        // room, the scale stays 1.
        double scale = schematic::FitScale(*options.hostWidth, *options.hostHeight, *options.pictureWidth,
                                           *options.pictureHeight, layout.minScale, layout.maxScale);
        if (!layout.autoScaling || options.fixed || scale <= 0.0)
            scale = 1.0;
        zkprobe::Print(L"scale=" + ShortNumber(scale));
    }
    // Counts from 1 and goes up for unknown types too, so the numbers match the places in the
    // layout: with a bad second control the lines start with 1, E1002 2 and 3.
    int position = 0;
    for (const zk::PropertyMap& control : layout.controls) {
        ++position;
        const std::wstring type = control.GetString(L"type", L"");
        if (!panels::IsControlItemTypeName(type)) {
            zkprobe::Print(L"E1002 " + std::to_wstring(position) + L" " + type + L": unknown type");
            continue;
        }
        const schematic::ControlPoint point = schematic::ControlPosition(control);
        zkprobe::Print(std::to_wstring(position) + L" " + type + L" x=" + std::to_wstring(point.x) +
                       L" y=" + std::to_wstring(point.y));
    }
    return zkprobe::kSuccess;
}

const zkprobe::Registration schematicLayout(zkprobe::MakeCommand(
    "schematic-layout", "FILE [--lang CODE] [--picture W H --host W H] [--fixed]", ReadSchematicLayout));

} // namespace
