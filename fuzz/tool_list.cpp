// Developer tool lists of any bytes: every non-empty line after the header
// ends up exactly once, accepted by the rule or refused with its E1011 line.
#include "app/model/tool_list.h"
#include "zk/csv/text_file_decoding.h"
#include "zk/text_encoding/text_file_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zk::DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const app::ToolList list = app::ParseToolList(text);
    const std::vector<std::wstring> lines = zkx::SplitTextLines(text);
    std::size_t toolLines = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        toolLines += lines[i].empty() ? 0 : 1;
    if (list.tools_.size() + list.refused_.size() != toolLines)
        std::abort();
    for (const app::ToolLine& tool : list.tools_) {
        if (tool.name_.empty() || tool.command_.empty() || (tool.type_ != L"wait" && tool.type_ != L"nowait"))
            std::abort();
        if (tool.lineNumber_ < 2 || tool.lineNumber_ > lines.size() || lines[tool.lineNumber_ - 1] != tool.text_)
            std::abort();
    }
    for (const app::ToolLine& bad : list.refused_) {
        if (!app::FormatToolLineError(bad).starts_with(L"E1011 Error in line " + std::to_wstring(bad.lineNumber_)))
            std::abort();
    }
    return 0;
}
