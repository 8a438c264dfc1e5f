/*
 * Reads the developer tool list: the file's bytes are decoded to text, split into lines and then
 * into fields, and each line ends up among the accepted or the refused tools. A bad line does not
 * stop the rest, and it keeps its fields and line number so that a message can quote them.
 */
#include "app/model/tool_list.h"

#include "zk/csv/csv_format.h"
#include "zk/csv/csv_string.h"
#include "zk/csv/text_file_decoding.h"
#include "zk/platform/file_read.h"
#include "zk/restext/error_texts.h"
#include "zk/text_encoding/text_file_encoding.h"

namespace app {
namespace {

constexpr wchar_t kWait[] = L"wait";
constexpr wchar_t kNoWait[] = L"nowait";
// The list is a handful of lines a developer writes; anything larger is no tool list.
constexpr std::size_t kToolListLimit = std::size_t{1} << 20;

// The type is compared exactly, so "Wait" is refused just like a missing name or command.
bool IsAccepted(const ToolLine& line)
{
    return !line.name_.empty() && (line.type_ == kWait || line.type_ == kNoWait) && !line.command_.empty();
}

} // namespace

ToolLine SplitToolLine(std::wstring_view line)
{
    ToolLine tool;
    tool.text_ = line;
    // The empty separator text asks for detection, which happens for each line separately, so one
    // file may mix separators.
    const zkx::CsvString split(tool.text_, L"", zkx::kDefaultCsvQuote);
    const zkx::CsvFields& fields = split.GetFields();
    std::wstring* targets[] = {&tool.name_, &tool.type_, &tool.command_};
    // Stops at the shorter of the two lists: a fourth field is ignored and missing ones stay
    // empty, which IsAccepted then refuses.
    for (std::size_t i = 0; i < std::size(targets) && i < fields.size(); ++i)
        *targets[i] = fields[i];
    return tool;
}

ToolList ParseToolList(std::wstring_view text)
{
    ToolList list;
    const std::vector<std::wstring> lines = zkx::SplitTextLines(text);
    // Starts at 1 to pass over the header, whatever it contains. Skipped empty lines still count,
    // so the first line after the header is number 2 and the numbers match the file.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        if (lines[index].empty())
            continue;
        ToolLine tool = SplitToolLine(lines[index]);
        tool.lineNumber_ = index + 1;
        (IsAccepted(tool) ? list.tools_ : list.refused_).push_back(std::move(tool));
    }
    return list;
}

ToolListRead ReadToolList(const std::filesystem::path& file, ToolList& list)
{
    // Cleared first, so a failed read does not leave the tools of an earlier one behind.
    list = {};
    std::string bytes;
    switch (zk::ReadWholeFile(file.string(), bytes, kToolListLimit)) {
    case zk::FileReadResult::kRead: break;
    case zk::FileReadResult::kNotFound: return ToolListRead::kMissing;
    case zk::FileReadResult::kNoPermission:
    case zk::FileReadResult::kNotAFile:
    case zk::FileReadResult::kTooLarge:
    case zk::FileReadResult::kReadFailed: return ToolListRead::kUnreadable;
    }
    list = ParseToolList(zk::DecodeTextFile(bytes));
    return ToolListRead::kRead;
}

std::wstring FormatToolLineError(const ToolLine& line)
{
    return zkx::texts::application::E1011.Format4(std::to_wstring(line.lineNumber_), line.name_, line.type_,
                                                  line.command_);
}

} // namespace app
