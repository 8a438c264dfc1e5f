#include "probe.h"

#include "app/panes/schematic_layout.h"
#include "zk/restext/error_texts.h"

#include <cwchar>

namespace {

using zkprobe::Args;
using zkprobe::Command;

std::wstring ShortNumber(double value)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", value);
    return text;
}

int ReadSchematicLayout(const Command& command, const Args& args)
{
    std::wstring language;
    std::wstring file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--lang" && i + 1 < args.size())
            language = args[++i];
        else if (file.empty())
            file = args[i];
        else
            return zkprobe::UsageError(command, L"schematic-layout takes one file");
    }
    if (file.empty())
        return zkprobe::UsageError(command, L"schematic-layout needs a file");

    const std::wstring path = schematic::ChooseLanguageVariant(file, language);
    const schematic::Reading reading = schematic::ReadLayout(path);
    switch (reading.result) {
    case schematic::ReadResult::kRead:
        break;
    case schematic::ReadResult::kBroken:
        zkprobe::PrintError(zkx::texts::application::E1001.Format4(path, std::to_wstring(reading.parse.line),
                                                                   std::to_wstring(reading.parse.column),
                                                                   zk::XmlErrorText(reading.parse)));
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
    return zkprobe::kSuccess;
}

const zkprobe::Registration schematicLayout(
    zkprobe::MakeCommand("schematic-layout", "FILE [--lang CODE]", ReadSchematicLayout));

} // namespace
