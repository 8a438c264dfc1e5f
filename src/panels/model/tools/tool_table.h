#pragma once

#include "zk/restext/res_text.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace panels {

// One tool of the tool bars: command id, image file relative to the program
// folder and its three texts (none where the row has none).
struct ToolTableRow {
    const wchar_t* name_;
    std::int32_t commandId_;
    const wchar_t* imageFile_;
    const zkx::ResText* label_;
    const zkx::ResText* shortHelp_;
    const zkx::ResText* longHelp_;
};

// The fixed table: row 0 stands for a name no tool has, rows 1 to 29 are
// the tools.
std::span<const ToolTableRow> ToolTable();

// A tool looked up by its exact name (case counts); row 0 when none has it.
class ToolTableEntry {
public:
    explicit ToolTableEntry(std::wstring_view name);

    bool IsValid() const { return index_ != 0; }
    std::int32_t GetIndex() const { return index_; }
    std::wstring GetName() const;
    std::int32_t GetCommandId() const;
    // The image file made absolute against the running program's folder, or
    // against the folder of the given program file (tests).
    std::wstring GetImageFileName() const;
    std::wstring GetImageFileName(const std::filesystem::path& programFile) const;
    // A single blank for a row without label, so the tool keeps its place.
    std::wstring GetLabel() const;
    std::wstring GetShortHelp() const;
    std::wstring GetLongHelp() const;
    // Disconnect, read and Control act on a drive's link: a document
    // without a drive has nothing for them to do.
    bool NeedsDrive() const;

private:
    const ToolTableRow& Row() const;

    std::int32_t index_ = 0;
};

} // namespace panels
